// The store catalogue in force and its lookups.
#include "features/store/StoreManager.h"

#include "platform/Bounds.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "profile/GameConfigManager.h"

StoreManager* StoreManager::Instance = nullptr;

namespace {
std::optional<Json> ReadContentDocument(const std::string& relativePath) {
    if (!Services::Instance)
        return std::nullopt;
    const auto text = Services::Instance->Files().ReadContent(relativePath);
    if (!text) {
        Log::Errorf("StoreManager content file {} is missing", relativePath);
        return std::nullopt;
    }
    try {
        return JsonRead::ParseObject(*text);
    } catch (const JsonTypeError& e) {
        Log::Errorf("StoreManager content file {} cannot be read: {}", relativePath, e.what());
        return std::nullopt;
    }
}

const std::vector<std::string>& TabList(const ConfigDataModel& config, StoreCategory category) {
    static const std::vector<std::string> none;
    switch (category) {
        case StoreCategory::CATEGORY_ENERGY:
            return config.STORE_LISTING_CATEGORY_ENERGY;
        case StoreCategory::CATEGORY_BOOST:
            return config.STORE_LISTING_CATEGORY_BOOST;
        case StoreCategory::CATEGORY_BUNDLE:
            return config.STORE_LISTING_CATEGORY_BUNDLE;
        case StoreCategory::CATEGORY_COIN:
            return config.STORE_LISTING_CATEGORY_COIN;
        default:
            return none;
    }
}
}  // namespace

StoreManager::StoreManager() : pricePoints(LoadPricePoints()), allStoreItems(LoadBuiltInCatalogue().items) {
    Instance = this;
    if (GameConfigManager::Instance) {
        _configManager = GameConfigManager::Instance;
        _configManager->SetStoreCatalogueHandler([this](const Json& document) {
            StoreItemCollectionDataModel collection;
            collection.FromJson(document);  // throws before anything changes
            OnDataLoadedFromServer(collection);
        });
    }
}

StoreManager::~StoreManager() {
    if (_configManager && GameConfigManager::Instance == _configManager)
        _configManager->SetStoreCatalogueHandler({});
    if (Instance == this)
        Instance = nullptr;
}

std::vector<PricePointDataModel> StoreManager::LoadPricePoints() {
    std::vector<PricePointDataModel> points;
    const auto document = ReadContentDocument("Config/pricePoints.json");
    if (!document)
        return points;
    try {
        JsonRead::Value(*document, "pricePoints", points);
    } catch (const JsonTypeError& e) {
        Log::Errorf("StoreManager content file Config/pricePoints.json cannot be read: {}", e.what());
        points.clear();
    }
    Bounds::Truncate(points, StoreItemCollectionDataModel::MAX_ITEMS, "Config/pricePoints.json pricePoints");
    return points;
}

StoreItemCollectionDataModel StoreManager::LoadBuiltInCatalogue() {
    StoreItemCollectionDataModel collection;
    const auto document = ReadContentDocument("Config/store.json");
    if (!document)
        return collection;
    try {
        collection.FromJson(*document);
    } catch (const JsonTypeError& e) {
        Log::Errorf("StoreManager content file Config/store.json cannot be read: {}", e.what());
        collection.items.clear();
    }
    return collection;
}

void StoreManager::OnDataLoadedFromServer(const StoreItemCollectionDataModel& collection) {
    allStoreItems.clear();
    allStoreItems.insert(allStoreItems.end(), collection.items.begin(), collection.items.end());
}

std::optional<StoreItemDataModel> StoreManager::GetStoreItem(const std::string& id) const {
    for (const auto& item : allStoreItems) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

std::vector<StoreItemDataModel> StoreManager::GetStoreListByCategory(StoreCategory category) const {
    static const ConfigDataModel codeDefaults;  // immutable defaults when no configuration manager runs
    const ConfigDataModel& config =
        GameConfigManager::Instance ? GameConfigManager::Instance->ConfigDataModel() : codeDefaults;
    std::vector<StoreItemDataModel> list;
    for (const auto& id : TabList(config, category)) {
        if (auto item = GetStoreItem(id))
            list.push_back(std::move(*item));
    }
    return list;
}

std::vector<StoreItemDataModel> StoreManager::GetAllOffers() const {
    std::vector<StoreItemDataModel> offers;
    for (const auto& item : allStoreItems) {
        if (item.packageType == IapPackageType::OFFER)
            offers.push_back(item);
    }
    return offers;
}

std::optional<PricePointDataModel> StoreManager::GetPricePoint(const std::string& id) const {
    for (const auto& point : pricePoints) {
        if (point.id == id)
            return point;
    }
    return std::nullopt;
}

bool StoreManager::AnyStoreItemOnSale(const IPurchasedPackages& purchased) const {
    for (int tab = 0; tab < ToInt(StoreCategory::TOTAL); ++tab) {
        for (const auto& item : GetStoreListByCategory(static_cast<StoreCategory>(tab))) {
            if (item.IsOnSale() &&
                (item.limitType != PurchaseLimitType::ONE_TIME || !purchased.IsThisPackagePurchased(item.id)))
                return true;
        }
    }
    return false;
}
