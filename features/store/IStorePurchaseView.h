// A view that starts purchases (the store and offer popups): told how its purchase ended. A view that goes
// away is forgotten by the store, so a purchase that ends later never calls it.
#pragma once

struct PurchasingStoreItemModel;

class IStorePurchaseView {
public:
    virtual void OnPurchaseSuccess(const PurchasingStoreItemModel& purchase) = 0;
    virtual void OnPurchaseFailed(const PurchasingStoreItemModel& purchase) = 0;

protected:
    IStorePurchaseView() = default;
    virtual ~IStorePurchaseView();
    IStorePurchaseView(const IStorePurchaseView&) = delete;
    IStorePurchaseView& operator=(const IStorePurchaseView&) = delete;
};
