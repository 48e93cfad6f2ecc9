// The purchase adapter: start-up, buying a product and the service's reports.
#include "features/store/InAppPurchaseManager.h"

#include <algorithm>

#include "platform/Log.h"

// Stands between the platform's purchase service and the store. Start hands over the product ids,
// OnInitialized stores what the service knows about them, and only then can PurchaseStoreItem
// reach the service. Its reports come back through the listener methods and leave as events, which
// StoreManager subscribes to. A paid transaction stays open here until the store has granted it
// and calls FinishTransaction.
InAppPurchaseManager* InAppPurchaseManager::Instance = nullptr;

InAppPurchaseManager::InAppPurchaseManager(IPurchaseService& service) : _service(service) {
    Instance = this;
    _service.SetListener(this);
}

InAppPurchaseManager::~InAppPurchaseManager() {
    // The service outlives this object, so it must not keep a pointer to it.
    _service.SetListener(nullptr);
    if (Instance == this)
        Instance = nullptr;
}

void InAppPurchaseManager::Start(const std::vector<std::string>& productIds) {
    if (_started)
        return;
    // Set before Initialize, so a call made from within it cannot register the products twice.
    _started = true;
    _service.Initialize(productIds);
}

void InAppPurchaseManager::OnInitialized(const std::vector<PurchaseProduct>& products) {
    Log::Info("OnInitialized: PASS");
    _initialized = true;
    _products = products;
    availableProductIds.clear();
    for (const auto& product : products) {
        // A product without a price text gets no entry, so GetLocalizedPrize returns none for it
        // rather than an empty string.
        if (!product.localizedPrice.empty())
            localizedPrices[product.id] = product.localizedPrice;
        availableProductIds.push_back(product.id);
    }
}

void InAppPurchaseManager::OnInitializeFailed(std::string_view reason) {
    // _initialized is left as it was; if OnInitialized never came, purchases end with NOT_INIT.
    Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") + std::string(reason));
}

void InAppPurchaseManager::PurchaseStoreItem(const StoreItemDataModel& item) {
    const std::string productId = item.GetSKU();
    // Both refusals below raise the failure event before this method returns, so the caller must
    // have recorded its purchase beforehand.
    if (!IsInitialized()) {
        Log::Info("BuyProductID FAIL. Not initialized.");
        Fail(PurchaseErrorCode::NOT_INIT, PurchaseFailureReason::UNKNOWN, productId);
        return;
    }
    const PurchaseProduct* product = GetProduct(productId);
    // An item whose price point is unknown has an empty SKU and normally ends here too, since no
    // product matches it.
    if (!product || !product->availableToPurchase) {
        Log::Info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
        Fail(PurchaseErrorCode::NOT_AVAILABLE_TO_PURCHASE, PurchaseFailureReason::UNKNOWN, productId);
        return;
    }
    Log::Infof("Purchasing product asychronously: '{0}'", productId);
    OnPurchaseStartEvent.Invoke(productId);
    // The item id goes along because several items can share one product; StoreManager compares it
    // with the transaction's payload.
    _service.Purchase(productId, item.id);
}

void InAppPurchaseManager::ProcessPurchase(const PurchaseTransaction& transaction) {
    // Before OnInitialized the list is empty, so a transaction reported that early counts as
    // unrecognized.
    const bool known =
        std::ranges::find(availableProductIds, transaction.productId) != availableProductIds.end();
    if (!known) {
        // Left unfinished rather than consumed: it was paid for, and a later catalogue may know the product.
        Log::Infof("ProcessPurchase: FAIL. Unrecognized product: '{0}'", transaction.productId);
        Fail(PurchaseErrorCode::UNRECOGNIZED_PRODUCT, PurchaseFailureReason::UNKNOWN, transaction.productId);
        return;
    }
    Log::Info("ProcessPurchase== purchase succes " + transaction.productId);
    OnPurchaseSuccessedEvent.Invoke(transaction, GetProduct(transaction.productId));
}

void InAppPurchaseManager::OnPurchaseFailed(std::string_view productId, PurchaseFailureReason reason) {
    Log::Infof("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}", productId,
               EnumName(reason));
    // The platform's own reason is passed on here, while the adapter's own refusals use UNKNOWN.
    Fail(PurchaseErrorCode::NATIVE_ERROR, reason, std::string(productId));
}

void InAppPurchaseManager::OnPurchaseDeferred(std::string_view productId) {
    Log::Infof("OnPurchaseDeferred: product '{0}' waits for its payment", productId);
    OnPurchaseDeferredEvent.Invoke(std::string(productId));
}

std::optional<std::string> InAppPurchaseManager::GetLocalizedPrize(const std::string& productId) const {
    auto it = localizedPrices.find(productId);
    if (it == localizedPrices.end())
        return std::nullopt;
    return it->second;
}

// The pointer refers into _products and is valid only until the next OnInitialized replaces that
// list.
const PurchaseProduct* InAppPurchaseManager::GetProduct(std::string_view productId) const {
    for (const auto& product : _products)
        if (product.id == productId)
            return &product;
    return nullptr;
}

void InAppPurchaseManager::FinishTransaction(const PurchaseTransaction& transaction) {
    _service.FinishTransaction(transaction.transactionId);
}

void InAppPurchaseManager::Fail(PurchaseErrorCode code, PurchaseFailureReason reason,
                                const std::string& productId) {
    OnPurchaseFailedEvent.Invoke(code, reason, productId);
}
