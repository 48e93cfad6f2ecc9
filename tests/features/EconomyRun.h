// One run of the app's economy on a given store: every profile and feature manager in start-up order.
#pragma once

#include <string>
#include <vector>

#include "features/analytics/AnalyticManager.h"
#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "features/dailyquest/DailyQuestManager.h"
#include "features/offer/OfferManager.h"
#include "features/rateus/RateUsManager.h"
#include "features/store/StoreManager.h"
#include "platform/FakePlatform.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "profile/PrizeBoxManager.h"

// A store that remembers the order of writes and flushes.
class OrderedStore final : public IKeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return _inner.HasKey(key); }
    std::optional<std::string> FindString(std::string_view key) const override {
        return _inner.FindString(key);
    }
    std::optional<std::int64_t> FindInt(std::string_view key) const override { return _inner.FindInt(key); }
    void SetString(std::string_view key, std::string_view value) override {
        writes.emplace_back(key);
        _inner.SetString(key, value);
    }
    void SetInt(std::string_view key, std::int64_t value) override {
        writes.emplace_back(key);
        _inner.SetInt(key, value);
    }
    void DeleteKey(std::string_view key) override { _inner.DeleteKey(key); }
    bool Flush() override {
        writes.emplace_back("flush");
        return _inner.Flush();
    }
    std::vector<std::string> writes;

private:
    MemoryKeyValueStore _inner;
};

// The configuration of these runs: a daily quest from 08:00 and fixed prize boxes.
inline ConfigDataModel EconomyConfig() {
    ConfigDataModel c;
    c.DAILY_QUEST_CONFIG.unlockLevel = 1;
    c.DAILY_QUEST_CONFIG.prizeBoxId = "DailyQuestPrizeBox";
    c.DAILY_QUEST_CONFIG.startTimestamp = "08:00:00";
    c.DAILY_QUEST_CONFIG.endTimestamp = "00:00:00";
    c.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST = {{DailyQuestType::WIN_ALL_LEVEL, 1, 3}};
    return c;
}

inline std::vector<PrizeBoxDataModel> FixedBoxes() {
    auto box = [](const char* id, CommodityType t, int q) {
        return PrizeBoxDataModel{id, {PrizeBoxItemDataModel{t, q, q, 1}}};
    };
    return {box("EpisodePrizeBox", CommodityType::COIN, 100),
            box("ButterflyPrizeBox", CommodityType::BOOST_HINT, 1),
            box("DailyGiftPrizeBox", CommodityType::ENERGY, 3),
            box("DailyQuestPrizeBox", CommodityType::BOOST_CLEAR, 2)};
}

struct EconomyRun {
    explicit EconomyRun(std::vector<StoreItemDataModel> offerCatalogue = {},
                        ConfigDataModel configuration = EconomyConfig())
        : prizes(FixedBoxes()), catalogue(std::move(offerCatalogue)) {
        config.ApplyConfig(std::move(configuration));
        account.Start();
    }
    // A word-search level that ends: the game-end event, then the level up, as the game screen does it.
    std::optional<RewardList> EndLevel(GameStatus status, GameMode mode = GameMode::NORMAL) {
        const FinishedLevel level{mode, false};
        GameScreenEvents::Instance->OnGameEnd.Invoke(status, &level, GameType::WORD_SEARCH);
        return account.LevelUp(mode);
    }

    RecordingAnalyticsService engineAnalytics, gameAnalytics;
    GameConfigManager config;
    AnalyticManager analytics{engineAnalytics, gameAnalytics};
    PrizeBoxManager prizes;
    InventoryManager inventory;
    AccountManager account;  // before the features: they join its save cascade
    std::vector<StoreItemDataModel> catalogue;
    StoreManager store;  // the offers hear its purchases
    OfferManager offers{[this] { return catalogue; }};
    RateUsManager rate;
    DailyQuestManager quests;
    DailyPuzzleManager dailyPuzzles;
};
