// The sale tag follows the store: checked at start and again when the store popup closes.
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
    // A purchase made in the store can end the last sale (a one-time bundle bought): check again when the
    // store closes.
    // STORE: also call UpdateSaleTag after each successful purchase once the purchase flow raises one.
    if (PopupManager::Instance)
        _popupClosed = PopupManager::Instance->OnClosePopup.Subscribe([this](PopupType type) {
            if (type == PopupType::POPUP_STORE || type == PopupType::POPUP_OFFER)
                UpdateSaleTag();
        });
}

void TopBarButtonStoreViewModel::OnDisable() {
    _popupClosed.Reset();
}

void TopBarButtonStoreViewModel::UpdateSaleTag() {
    if (!saleTag)
        return;
    const AccountPurchasedPackages purchased;
    const bool onSale = StoreManager::Instance && StoreManager::Instance->AnyStoreItemOnSale(purchased);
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
