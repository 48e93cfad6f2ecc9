// What the purchase path shows the player, drawn by the view layer: the claim of a granted purchase, the end
// of the loading overlay, and the purchase toasts.
#pragma once

#include "platform/IPurchaseService.h"

struct PurchasingStoreItemModel;

class IStorePresenter {
public:
    virtual ~IStorePresenter() = default;

    // Called before the purchase's view hears of the success, while its commodity views still stand.
    virtual void ShowClaim(const PurchasingStoreItemModel& purchase) = 0;
    virtual void HideLoading() = 0;
    // The PURCHASE_ERROR toast with the reason.
    virtual void ShowPurchaseError(PurchaseFailureReason reason) = 0;
    // The payment waits for the payer: the items come once it is paid.
    virtual void ShowPurchasePending() = 0;
};
