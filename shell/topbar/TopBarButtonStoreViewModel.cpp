// The sale tag follows the store: checked at start, after every purchase and when the store popup closes.
#include "shell/topbar/TopBarButtonStoreViewModel.h"

#include "engine/Node.h"
#include "engine/Tweens.h"
#include "features/offer/AccountPurchasedPackages.h"
#include "features/store/StoreManager.h"
#include "shell/PopupManager.h"

void TopBarButtonStoreViewModel::Awake() {
    saleTag = GetNode().Find("SaleTag");
}

void TopBarButtonStoreViewModel::OnEnable() {
    // A purchase can end the last sale (a one-time bundle bought): check after each one, and again when
    // the store closes.
    _purchased = StoreManager::Get().OnStorePurchasedSuccess.Subscribe(
        [this](const PurchasingStoreItemModel&) { UpdateSaleTag(); });
    _popupClosed = PopupManager::Get().OnClosePopup.Subscribe([this](PopupType type) {
        if (type == PopupType::POPUP_STORE || type == PopupType::POPUP_OFFER)
            UpdateSaleTag();
    });
}

void TopBarButtonStoreViewModel::OnDisable() {
    _popupClosed.Reset();
    _purchased.Reset();
}

void TopBarButtonStoreViewModel::UpdateSaleTag() {
    if (!saleTag)
        return;
    const AccountPurchasedPackages purchased;
    const bool onSale = StoreManager::Get().AnyStoreItemOnSale(purchased);
    if (onSale == saleTag->ActiveSelf())
        return;
    saleTag->SetActive(onSale);
    if (onSale) {
        // A slow sway draws the eye to the tag without pulling it from the counters.
        Tweens::Kill(*saleTag);
        saleTag->rect.rotation = -8;
        Tweens::Rotate(*saleTag, 8, 0.9f).SetEase(Ease::IN_OUT_SINE).SetLoops(-1, true);
    }
}

bool TopBarButtonStoreViewModel::IsSaleTagShown() const {
    return saleTag && saleTag->ActiveSelf();
}
