// The new-player entry of each commodity: the configured list, completed by safe built-in entries.
#pragma once

#include <array>

#include "profile/CommodityDataModel.h"
#include "profile/ConfigDataModel.h"

inline constexpr int COMMODITY_TYPE_COUNT = static_cast<int>(CommodityType::TOTAL);

// One entry per type, indexed by the type's value. A type the configuration lacks takes the built-in entry,
// so every stored commodity can be built; a later configured entry of a type replaces an earlier one.
std::array<CommodityDataModel, COMMODITY_TYPE_COUNT> NEW_PLAYER_INVENTORY(const ConfigDataModel& config);

// The built-in entry of a type: energy 5 of at most 5, one more every 30 minutes; 3 of each boost; 200 coins.
CommodityDataModel DefaultNewPlayerEntry(CommodityType type);

// The configuration in force (the code defaults when no configuration manager exists).
const ConfigDataModel& CurrentConfig();
