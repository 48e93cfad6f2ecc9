// The store: the catalogue in force and its price points (item lookups, tab lists, offers, the sale tag) and
// the purchase path (one purchase at a time, the grant, the bought list, the claim, the failure toasts).
//
// A paid purchase is granted exactly once: its transaction id is recorded with the grant, the service's
// transaction is finished, and one flush of the account's save commits all three. A kill before that flush
// leaves the transaction unfinished and the service reports it again at the next start.
#pragma once

#include <any>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "features/store/IPurchasedPackages.h"
#include "features/store/PricePointDataModel.h"
#include "features/store/PurchasingStoreItemModel.h"
#include "features/store/StoreItemDataModel.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "platform/IPurchaseService.h"
#include "platform/Required.h"

class AccountManager;
class GameConfigManager;
class IStorePresenter;
class IStorePurchaseView;
class InAppPurchaseManager;
class InventoryManager;

class StoreManager final {
public:
    // The transaction ids already granted, { "granted": [ ... ] }.
    static constexpr const char* PURCHASE_DATA = "iap";

    // Loads the price points and the built-in catalogue, then registers with the configuration manager (if
    // one exists) for the cached and downloaded catalogues. With a purchase adapter it sells: the account
    // and the inventory must exist then (a MissingInstanceError otherwise). Neither argument is owned.
    explicit StoreManager(InAppPurchaseManager* purchases = nullptr, IStorePresenter* presenter = nullptr);
    ~StoreManager();
    StoreManager(const StoreManager&) = delete;
    StoreManager& operator=(const StoreManager&) = delete;

    static StoreManager* Instance;

    static StoreManager& Get() { return RequireInstance(Instance, "StoreManager"); }

    // Replaces the whole catalogue with the document's items, in order.
    void OnDataLoadedFromServer(const StoreItemCollectionDataModel& collection);

    // Items are returned as copies: a download may replace the catalogue while a screen still shows one.
    std::optional<StoreItemDataModel> GetStoreItem(const std::string& id) const;
    // The items of a tab in the order of its configured list; ids missing from the catalogue are skipped.
    std::vector<StoreItemDataModel> GetStoreListByCategory(StoreCategory category) const;
    std::vector<StoreItemDataModel> GetAllOffers() const;
    std::optional<PricePointDataModel> GetPricePoint(const std::string& id) const;
    // Some tab item is on sale and is not a one-time item already bought (the top bar's sale tag).
    bool AnyStoreItemOnSale(const IPurchasedPackages& purchased) const;
    // Whether an item can be sold: a known price point whose product is registered, grants of known types
    // and positive quantities, and for an offer appearance rules with a positive purchase limit. A bad item
    // is logged once (per catalogue) and left out of the tabs and the offers.
    bool IsSellable(const StoreItemDataModel& item) const;

    // ---- purchases
    // Starts buying `item` unless a purchase is in progress; `commodityViews` are the claim's start points
    // (kept as given) and `view` hears how it ended.
    void Purchase(const StoreItemDataModel& item, std::any commodityViews, IStorePurchaseView* view);
    const std::optional<PurchasingStoreItemModel>& PurchasingItem() const { return purhchasingItemDataModel; }
    bool WasGranted(const std::string& transactionId) const { return _granted.contains(transactionId); }
    // A view going away is no longer told about the purchase in progress.
    void ForgetView(const IStorePurchaseView& view);

    // Raised after every granted purchase (the offers count it, the top bar's sale tag follows).
    Event<const PurchasingStoreItemModel&> OnStorePurchasedSuccess;

    // Content files Config/pricePoints.json and Config/store.json; empty (after logging) when unreadable.
    static std::vector<PricePointDataModel> LoadPricePoints();
    static StoreItemCollectionDataModel LoadBuiltInCatalogue();

    std::vector<PricePointDataModel> pricePoints;
    std::vector<StoreItemDataModel> allStoreItems;

private:
    void OnPurchaseSuccessed(const PurchaseTransaction& transaction, const PurchaseProduct* product);
    void OnPurchaseFailed(PurchaseErrorCode code, PurchaseFailureReason reason);
    void OnPurchaseDeferred();
    // The item a transaction paid for: the one it names, else the first item sold for its product.
    std::optional<StoreItemDataModel> ItemFor(const PurchaseTransaction& transaction) const;
    void Grant(PurchasingStoreItemModel purchase, const PurchaseTransaction& transaction,
               const PurchaseProduct* product);
    void SaveGranted();

    GameConfigManager* _configManager = nullptr;  // not owned; the one we registered with
    InAppPurchaseManager* _purchases = nullptr;   // not owned; null: nothing is sold
    IStorePresenter* _presenter = nullptr;        // not owned; may be null (no views)
    AccountManager* _account = nullptr;           // not owned; set when selling
    InventoryManager* _inventory = nullptr;
    std::optional<PurchasingStoreItemModel> purhchasingItemDataModel;
    std::set<std::string> _granted;
    std::vector<std::string> _grantedOrder;      // the record keeps the order of the grants
    mutable std::set<std::string> _reportedBad;  // bad items already logged for this catalogue
    SubscriptionBag _subs;
};
