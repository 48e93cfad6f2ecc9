// The player's commodities.
#include "profile/InventoryManager.h"

#include <string>

#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "platform/RandomAndTime.h"
#include "platform/Services.h"
#include "profile/Breadcrumb.h"
#include "profile/NewPlayerInventory.h"
#include "profile/ResourceAnalytics.h"
#include "profile/Saturating.h"
#include "profile/StoredRecord.h"

// Keeps the player's commodities in memory, one model per type, with a separate list for their
// order. Init must run first: it fills both from the new-player list or from the stored record,
// repairing bad values and adding types the record lacks. AdjustCommodity then changes a quantity,
// tells the listeners and reports to analytics. It does not write anything itself; Save turns the
// models back into the stored record.
InventoryManager* InventoryManager::Instance = nullptr;

InventoryManager::InventoryManager() {
    Instance = this;
}

InventoryManager::~InventoryManager() {
    if (Instance == this)
        Instance = nullptr;
}

// Map and order list are cleared together because Save looks up every type of the list in the map.
// Calling this again discards unsaved changes.
void InventoryManager::Init(bool isNewPlayer) {
    _inventory.clear();
    _order.clear();
    if (isNewPlayer)
        InitNewPlayerInventory();
    else
        InitExistPlayerInventory();
}

void InventoryManager::InitNewPlayerInventory() {
    LeaveBreadcrumb("InventoryManager InitNewPlayerInventory Start");
    const auto entries = NEW_PLAYER_INVENTORY(CurrentConfig());
    for (const auto& entry : entries) {
        // The entry serves both as the starting state and as the rule, since a new player has no
        // stored state.
        CommodityModel source = CommodityModel::FromStored(entry, entry);
        Put(entry.type, source.Clone(entry));
    }
    LeaveBreadcrumb("InventoryManager InitNewPlayerInventory Complete");
}

void InventoryManager::InitExistPlayerInventory() {
    LeaveBreadcrumb("InventoryManager InitExistPlayerInventory Start");
    const auto entries = NEW_PLAYER_INVENTORY(CurrentConfig());
    IKeyValueStore& store = Services::Get().Store();
    InventoryDataModel stored;
    StoredRecord::Read(store, KeyConstants::INVENTORY, stored);
    std::vector<std::string> corrections;
    // Each item is a copy, so the repairs below leave the list as it was read.
    for (CommodityDataModel item : stored.items) {
        const int t = ToInt(item.type);
        // Must come before the lookup below, which uses the type number as an index.
        if (t < 0 || t >= COMMODITY_TYPE_COUNT) {
            Log::Warningf("InventoryManager stored item of unknown type {} ignored", t);
            continue;
        }
        // Relies on the new-player list holding one entry per type, placed at the type's own
        // number.
        const CommodityDataModel& rule = entries[static_cast<std::size_t>(t)];
        // A count below 0 would bar every start of a level and never refill to a playable amount.
        if (item.quantity < 0) {
            corrections.push_back(
                fmt::format("{} quantity {} is taken as 0", EnumName(item.type), item.quantity));
            item.quantity = 0;
        }
        // Only types that refill are checked. With a refill time of 600,000 ms, a stored -5 or
        // 900,000 becomes 600,000, a full wait, while 0 is kept.
        if (rule.rechargeTimeForOneItemMilli > 0 &&
            (item.rechargeTimeLeftMilli < 0 ||
             item.rechargeTimeLeftMilli > rule.rechargeTimeForOneItemMilli)) {
            corrections.push_back(fmt::format("{} refill time left {} ms is taken as {} ms",
                                              EnumName(item.type), item.rechargeTimeLeftMilli,
                                              rule.rechargeTimeForOneItemMilli));
            item.rechargeTimeLeftMilli = rule.rechargeTimeForOneItemMilli;
        }
        const std::int64_t now = WordSearch::Utils::GetCurrentUtcLong();
        // A stored 0 is left alone. NotFarAhead returns an acceptable time unchanged, so a
        // different result marks one too far ahead, which would otherwise hold up the refill until
        // the device clock caught up.
        if (item.lastRechargeDateMilli != 0 &&
            WordSearch::Utils::NotFarAhead(item.lastRechargeDateMilli, now) != item.lastRechargeDateMilli) {
            Log::Warningf(
                "InventoryManager {} refill clock is more than a day ahead of the device clock; it runs "
                "from now",
                EnumName(item.type));
            item.lastRechargeDateMilli = now;
        }
        Put(item.type, CommodityModel::FromStored(item, rule));
    }
    // Nothing has been written to this key in the loop, so the text fetched here is still the
    // record as it was before the repairs.
    StoredRecord::KeepCorrectedRecord(store, KeyConstants::INVENTORY,
                                      store.GetString(KeyConstants::INVENTORY), corrections);
    // Types the record did not contain, such as one introduced after it was saved, start as they
    // would for a new player. With an empty record, that is every type in the list.
    for (const auto& entry : entries) {
        if (!_inventory.contains(entry.type)) {
            CommodityModel source = CommodityModel::FromStored(entry, entry);
            Put(entry.type, source.Clone(entry));
        }
    }
    LeaveBreadcrumb("InventoryManager InitExistPlayerInventory Complete");
}

// The later model wins for a repeated type: coins 10, hint 1, coins 30 gives the order coins,
// hint, with 30 coins.
void InventoryManager::Put(CommodityType type, CommodityModel model) {
    // A type seen again keeps its first place, as the record had it.
    if (!_inventory.contains(type))
        _order.push_back(type);
    _inventory[type] = std::move(model);
}

std::int32_t InventoryManager::GetQuantity(CommodityType type) {
    auto it = _inventory.find(type);
    if (it == _inventory.end()) {
        Log::Errorf("InventoryManager GetQuantity error: {} not exist!", EnumName(type));
        return 0;
    }
    return it->second.Quantity();
}

// Returns null for a type not held. The pointer leads into the map, so it must not be kept across
// Init, which empties it.
CommodityModel* InventoryManager::GetCommodityModel(CommodityType type) {
    auto it = _inventory.find(type);
    return it == _inventory.end() ? nullptr : &it->second;
}

// A positive value is a gain, a negative one a spending. For a type not held, nothing changes and
// neither listeners nor analytics hear of it.
void InventoryManager::AdjustCommodity(CommodityType type, std::int32_t value, std::string_view context,
                                       bool waitForCollisionAnim) {
    auto it = _inventory.find(type);
    if (it == _inventory.end())
        return;
    CommodityModel& model = it->second;
    const std::int32_t previous = model.Quantity();
    model.SetQuantity(SaturatingAdd(previous, value));
    // Start the refill clock at the spending itself, not at the next read, so time closed right after
    // counts.
    model.RechargeCommodity();
    OnCommodityChange.Invoke(model, previous, waitForCollisionAnim);
    IResourceAnalytics& analytics = IResourceAnalytics::Get();
    // Read after the listeners have run, so a change they make to the same commodity is included
    // in the balance.
    const std::int32_t balance = model.RawQuantity();
    if (value <= 0)
        analytics.TrackResourceSink(type, SaturatingAdd(0, -std::int64_t{value}), balance, context);
    else
        analytics.TrackResourceSource(type, value, balance, context);
}

void InventoryManager::Save() {
    commodityModels.clear();
    // Walking _order keeps the record's sequence stable from one save to the next. The lookup
    // cannot miss, as Put adds a type to both containers.
    for (CommodityType type : _order)
        commodityModels.push_back(_inventory.at(type).ToRawData());
    _inventoryDataModel.items = commodityModels;
    const std::string json = _inventoryDataModel.ToJson().dump();
    Log::Info("InventoryManave=Save== " + json);
    Services::Get().Store().SetString(KeyConstants::INVENTORY, json);
}
