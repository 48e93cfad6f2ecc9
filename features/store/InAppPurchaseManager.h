// The adapter to the platform's purchase service: registers the products once per run, keeps their prices,
// buys the product of a store item and turns the service's reports into the store's three events.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "features/store/StoreItemDataModel.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "platform/IPurchaseService.h"
#include "platform/Required.h"

class InAppPurchaseManager final : public IPurchaseListener {
public:
    // The service is not owned and must outlive the manager.
    explicit InAppPurchaseManager(IPurchaseService& service);
    ~InAppPurchaseManager() override;
    InAppPurchaseManager(const InAppPurchaseManager&) = delete;
    InAppPurchaseManager& operator=(const InAppPurchaseManager&) = delete;

    static InAppPurchaseManager* Instance;

    static InAppPurchaseManager& Get() { return RequireInstance(Instance, "InAppPurchaseManager"); }

    // Registers `productIds` as consumables with the service; only the first call of a run does anything.
    void Start(const std::vector<std::string>& productIds);
    bool IsInitialized() const { return _initialized; }
    // Buys the item's product with the item id attached; every failure is raised as OnPurchaseFailedEvent.
    void PurchaseStoreItem(const StoreItemDataModel& item);
    // The service's price text of a product, or none.
    std::optional<std::string> GetLocalizedPrize(const std::string& productId) const;
    const PurchaseProduct* GetProduct(std::string_view productId) const;
    // A purchase was granted: the service may forget it (committed with the grant's flush).
    void FinishTransaction(const PurchaseTransaction& transaction);

    std::map<std::string, std::string> localizedPrices;
    std::vector<std::string> availableProductIds;

    Event<const std::string&> OnPurchaseStartEvent;
    // A paid purchase of a registered product, with the service's product.
    Event<const PurchaseTransaction&, const PurchaseProduct*> OnPurchaseSuccessedEvent;
    // (code, the service's reason or the catch-all, the product id)
    Event<PurchaseErrorCode, PurchaseFailureReason, const std::string&> OnPurchaseFailedEvent;
    // The payment of the product waits for the payer.
    Event<const std::string&> OnPurchaseDeferredEvent;

    void OnInitialized(const std::vector<PurchaseProduct>& products) override;
    void OnInitializeFailed(std::string_view reason) override;
    void ProcessPurchase(const PurchaseTransaction& transaction) override;
    void OnPurchaseFailed(std::string_view productId, PurchaseFailureReason reason) override;
    void OnPurchaseDeferred(std::string_view productId) override;

private:
    void Fail(PurchaseErrorCode code, PurchaseFailureReason reason, const std::string& productId);

    IPurchaseService& _service;
    bool _started = false;
    bool _initialized = false;
    std::vector<PurchaseProduct> _products;
};
