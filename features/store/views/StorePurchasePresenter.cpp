// The purchase path's claim, overlay and toasts.
#include "features/store/views/StorePurchasePresenter.h"

#include "engine/Node.h"
#include "features/store/views/StoreClaimPurchaseViewModel.h"
#include "features/store/views/StoreTexts.h"
#include "shell/LoadingViewModel.h"
#include "shell/LocalizationManager.h"
#include "shell/MyAssetManager.h"
#include "shell/PopupManager.h"
#include "shell/popups/NotificationManager.h"

// Turns the outcomes of a purchase into calls on the shell's singletons. The presenter keeps no
// state, so its methods can be called in any order and each stands alone. ShowClaim loads the
// claim onto the popup layer and hands it the purchase; it keeps no pointer to it, because the
// claim destroys its own node when its icons are done. The two toasts take their words from
// StoreTexts.
void StorePurchasePresenter::ShowClaim(const PurchasingStoreItemModel& purchase) {
    auto* claim = MyAssetManager::Get().LoadUnder<StoreClaimPurchaseViewModel>(
        CLAIM_PREFAB, PopupManager::Get().PopupLayer());
    // A prefab that fails to load shows no claim. Init has to follow every successful load, since
    // it also arranges how the claim ends.
    if (claim)
        claim->Init(purchase);
}

void StorePurchasePresenter::HideLoading() {
    LoadingViewModel::Get().Hide();
}

// The localised message is a format string that takes the reason as its argument. ReasonText falls
// back to the reason's name, so the message names a cause even when that reason has no
// translation.
void StorePurchasePresenter::ShowPurchaseError(PurchaseFailureReason reason) {
    NotificationManager::Get().ShowToastNotification(
        NotificationToastType::PURCHASE_ERROR, StoreTexts::Localized("PurchaseErrorTitle"),
        LocalizationManager::Format(StoreTexts::Localized("PurchaseErrorMessage"),
                                    StoreTexts::ReasonText(reason)));
}

// NotificationToastType has no member for a pending purchase, so this goes out as PURCHASE_ERROR
// too; only the title and message set it apart from a failure.
void StorePurchasePresenter::ShowPurchasePending() {
    NotificationManager::Get().ShowToastNotification(NotificationToastType::PURCHASE_ERROR,
                                                     StoreTexts::Localized("PurchasePendingTitle"),
                                                     StoreTexts::Localized("PurchasePendingMessage"));
}
