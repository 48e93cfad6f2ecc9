// What the purchase path shows, on the shell: the claim on the popup layer, the loading overlay and the
// purchase toasts.
#pragma once

#include "features/store/IStorePresenter.h"

class StorePurchasePresenter final : public IStorePresenter {
public:
    static constexpr const char* CLAIM_PREFAB = "StoreClaimPurchasePrefab";

    void ShowClaim(const PurchasingStoreItemModel& purchase) override;
    void HideLoading() override;
    void ShowPurchaseError(PurchaseFailureReason reason) override;
    void ShowPurchasePending() override;
};
