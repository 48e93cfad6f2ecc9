// A fake platform with the profile managers of one app run; Restart() ends the run and starts a new one.
#pragma once

#include <memory>

#include "platform/FakePlatform.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "profile/PrizeBoxManager.h"

struct ProfileRun {
    ProfileRun() : prizes(PrizeBoxManager::LoadAuthoredBoxes()) {}
    GameConfigManager config;
    PrizeBoxManager prizes;
    InventoryManager inventory;
    AccountManager account;
};

// A box that always yields `quantity` coins.
inline PrizeBoxDataModel CoinBox(const std::string& id, std::int32_t quantity) {
    return PrizeBoxDataModel{id, {PrizeBoxItemDataModel{CommodityType::COIN, quantity, quantity, 1}}};
}

constexpr std::int64_t MINUTE_MS = 60 * 1000;
constexpr std::int64_t DAY_MS = 24 * 60 * MINUTE_MS;
