// The new-player entries of the commodities.
#include "profile/NewPlayerInventory.h"

#include "platform/Log.h"
#include "profile/GameConfigManager.h"

// Supplies one starting entry per commodity type, taking the configured list first and built-in
// amounts for types it leaves out. CurrentConfig provides the configuration that InventoryManager
// passes in.
CommodityDataModel DefaultNewPlayerEntry(CommodityType type) {
    CommodityDataModel entry;
    entry.type = type;
    switch (type) {
        case CommodityType::ENERGY:
            entry.quantity = 5;
            entry.maxQuantity = 5;
            entry.isRechargeable = true;
            // 1,800,000 ms for each unit, so refilling from 0 to the maximum of 5 takes two and a
            // half hours.
            entry.rechargeTimeForOneItemMilli = 30 * 60 * 1000;
            break;
        case CommodityType::COIN:
            entry.quantity = 200;
            break;
        default:
            entry.quantity = 3;
            break;
    }
    return entry;
}

std::array<CommodityDataModel, COMMODITY_TYPE_COUNT> NEW_PLAYER_INVENTORY(const ConfigDataModel& config) {
    std::array<CommodityDataModel, COMMODITY_TYPE_COUNT> entries;
    std::array<bool, COMMODITY_TYPE_COUNT> configured{};
    for (const auto& item : config.NEW_PLAYER_INVENTORY_LIST) {
        const int t = ToInt(item.type);
        if (t < 0 || t >= COMMODITY_TYPE_COUNT) {
            Log::Warningf("NEW_PLAYER_INVENTORY_LIST entry of unknown type {} ignored", t);
            continue;
        }
        // The last entry of a repeated type wins. It replaces the built-in entry whole, with no
        // merging of single fields.
        entries[static_cast<std::size_t>(t)] = item;
        configured[static_cast<std::size_t>(t)] = true;
    }
    for (int t = 0; t < COMMODITY_TYPE_COUNT; ++t) {
        // A separate flag is needed because a configured quantity of 0 is valid and must not be
        // mistaken for a gap.
        if (!configured[static_cast<std::size_t>(t)])
            entries[static_cast<std::size_t>(t)] = DefaultNewPlayerEntry(static_cast<CommodityType>(t));
    }
    return entries;
}

const ConfigDataModel& CurrentConfig() {
    // Optional by design: the rules' models read the built-in values when no configuration manager runs
    // (the models are tested without one); the game always has one.
    static const ConfigDataModel defaults;  // immutable code defaults, not a manager
    return GameConfigManager::Instance ? GameConfigManager::Get().ConfigDataModel() : defaults;
}
