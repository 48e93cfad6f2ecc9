// The store catalogue in force and its price points: item lookups, tab lists, offers and the sale tag.
// The purchase path lives with the store screens.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/store/IPurchasedPackages.h"
#include "features/store/PricePointDataModel.h"
#include "features/store/StoreItemDataModel.h"
#include "foundation/Enums.h"

class GameConfigManager;

class StoreManager final {
public:
    // Loads the price points and the built-in catalogue, then registers with the configuration manager (if
    // one exists) for the cached and downloaded catalogues.
    StoreManager();
    ~StoreManager();
    StoreManager(const StoreManager&) = delete;
    StoreManager& operator=(const StoreManager&) = delete;

    static StoreManager* Instance;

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

    // Content files Config/pricePoints.json and Config/store.json; empty (after logging) when unreadable.
    static std::vector<PricePointDataModel> LoadPricePoints();
    static StoreItemCollectionDataModel LoadBuiltInCatalogue();

    std::vector<PricePointDataModel> pricePoints;
    std::vector<StoreItemDataModel> allStoreItems;

private:
    GameConfigManager* _configManager = nullptr;  // not owned; the one we registered with
};
