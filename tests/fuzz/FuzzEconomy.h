// Short sessions of the economy for fuzz targets (level ends, rewards, the daily quest, offers, rate-us, a
// save and a second start) on fake services. What does not read the stored records (the configuration, the
// prize boxes, analytics) is made once per fuzzing process; each input starts only the managers that read
// them, on services of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "features/store/StoreItemDataModel.h"
#include "features/store/StoreManager.h"
#include "profile/ResourceAnalytics.h"
#include "tests/features/EconomyRun.h"

// A stamp near the seeds' own (2025-12-23 09:00 UTC), so their times mean something.
inline constexpr std::int64_t FUZZ_NOW_MS = 1'766'480'400'000;

// The two offers the seeds of "offer" name.
inline std::vector<StoreItemDataModel> FuzzOffers() {
    std::vector<StoreItemDataModel> offers(2);
    offers[0].id = "LoseOffer";
    offers[0].packageType = IapPackageType::OFFER;
    offers[0].appearConditionData =
        AppearConditionDataModel{AppearConditionType::LEVEL_LOSE_STREAK, 2, 1, OfferRepeatType::DAILY, 1, 1};
    offers[1].id = "EnergyOffer";
    offers[1].packageType = IapPackageType::OFFER;
    offers[1].appearConditionData =
        AppearConditionDataModel{AppearConditionType::NOT_ENOUGH_ENERGY, 0, 1, OfferRepeatType::HOURLY, 6, 3};
    return offers;
}

// What every input shares, made once per fuzzing process. Analytics sends nowhere, and the inventory's
// reports go to a sink that checks their numbers without building the events (two JSON documents a change,
// more than the rest of an input's play); the analytics manager serves the features that report to it.
struct FuzzWorld {
    struct Discarding final : IAnalyticsService {
        void Send(const Json&) override {}
    };
    struct CheckedResources final : IResourceAnalytics {
        CheckedResources() { Instance = this; }
        ~CheckedResources() override { Instance = nullptr; }
        void TrackResourceSource(CommodityType, std::int32_t amount, std::int32_t,
                                 std::string_view) override {
            if (amount <= 0)
                __builtin_trap();  // a gain of nothing is reported as a spending
        }
        void TrackResourceSink(CommodityType, std::int32_t amount, std::int32_t, std::string_view) override {
            if (amount < 0)
                __builtin_trap();  // a spending is reported as the amount spent
        }
    };
    FuzzWorld() { config.ApplyConfig(EconomyConfig()); }
    Discarding engineAnalytics, gameAnalytics;
    AnalyticManager analytics{engineAnalytics, gameAnalytics};
    CheckedResources resources;  // after the analytics manager: the inventory reports here
    GameConfigManager config;
    PrizeBoxManager prizes{FixedBoxes()};
    StoreManager store;  // sells nothing here; the offers hear its purchases
    const std::vector<StoreItemDataModel> offers = FuzzOffers();
};

// One start of the app: the managers that read the stored records, in start-up order.
struct FuzzStart {
    explicit FuzzStart(FuzzWorld& world) : offers{[&world] { return world.offers; }} { account.Start(); }
    // A word-search level that ends: the game-end event, then the level up, as the game screen does it.
    void EndLevel(GameStatus status, GameMode mode = GameMode::NORMAL) {
        const FinishedLevel level{mode, false};
        GameScreenEvents::Instance->OnGameEnd.Invoke(status, &level, GameType::WORD_SEARCH);
        account.LevelUp(mode);
    }

    InventoryManager inventory;
    AccountManager account;  // before the features: they join its save cascade
    OfferManager offers;
    RateUsManager rate;
    DailyQuestManager quests;
};

// What a player does in a few minutes: every manager reads and changes what it loaded.
inline void PlayALittle(FuzzStart& run) {
    AccountManager& account = run.account;
    run.EndLevel(GameStatus::WIN);
    run.EndLevel(GameStatus::LOSE);
    run.EndLevel(GameStatus::LOSE, GameMode::TIME_CHALLENGE);
    account.WordStackLevelUp();
    account.UpdateBonusWordCount(1);
    for (auto type : {CommodityType::BOOST_HINT, CommodityType::BOOST_CLEAR, CommodityType::BOOST_SHUFFLE})
        account.IsBoostUnlocked(type, GameType::WORD_SEARCH);
    account.IsBannerAdsUnlocked();
    if (account.CanClaimDailyGift())
        account.ClaimDailyGift();
    account.OpenButterflyChest();
    for (int t = 0; t < ToInt(CommodityType::TOTAL); ++t)
        run.inventory.GetQuantity(static_cast<CommodityType>(t));
    run.inventory.AdjustCommodity(CommodityType::ENERGY, -1, "play_level");
    run.quests.GenerateNewDailyQuest();
    run.quests.HasDailyQuestInProgress();
    if (run.quests.ShouldAutoSurfaceDailyQuest())
        run.quests.UpdateAutoSurfaceTime();
    run.quests.OnFoundWordStackWord();
    if (run.quests.HasPendingRewardToClaim())
        run.quests.ClaimReward();
    run.offers.GetEnergyOffer(account.Level());
    run.offers.GetLevelLoseOffer(account.Level(), account.LostStreakCount());
    run.offers.OnOfferPurchased("EnergyOffer");
    if (run.rate.OnLevelWin()) {
        run.rate.OnRateUsShowed();
        run.rate.OnRespondedRateUsPopup(RateUsStatus::CLICK_LATER);
    }
    account.Save();
}

// The plays of one record each: what reads or changes that record, then its own save (the whole save
// cascade writes and the next start reads every record, most of an input's cost) and the flush.
inline void PlayProfile(FuzzStart& run) {
    AccountManager& account = run.account;
    const FinishedLevel level{GameMode::TIME_CHALLENGE, false};  // the lose streak counts the game's end
    GameScreenEvents::Instance->OnGameEnd.Invoke(GameStatus::LOSE, &level, GameType::WORD_SEARCH);
    account.IncreaseRewardProgress();  // the chapter step of a level's end
    account.UpdateBonusWordCount(1);
    for (auto type : {CommodityType::BOOST_HINT, CommodityType::BOOST_CLEAR, CommodityType::BOOST_SHUFFLE})
        account.IsBoostUnlocked(type, GameType::WORD_STACK);
    account.IsBannerAdsUnlocked();
    account.IsThisPackagePurchased("StarterBundle");
    if (account.CanClaimDailyGift())
        account.ClaimDailyGift();  // saves
    else
        account.Save();
}

inline void PlayInventory(FuzzStart& run) {
    for (int t = 0; t < ToInt(CommodityType::TOTAL); ++t)
        run.inventory.GetQuantity(static_cast<CommodityType>(t));
    run.inventory.AdjustCommodity(CommodityType::ENERGY, -1, "play_level");
    run.inventory.AdjustCommodity(CommodityType::COIN, 25, "bonus_word");
    run.account.OpenButterflyChest();
    run.account.HasEnergyToPlay();
    run.inventory.Save();
    Services::Get().Store().Flush();
}

inline void PlayQuest(FuzzStart& run) {
    run.quests.HasDailyQuestInProgress();
    if (run.quests.ShouldAutoSurfaceDailyQuest())
        run.quests.UpdateAutoSurfaceTime();
    run.quests.OnFoundWordStackWord();
    const FinishedLevel level{GameMode::NORMAL, false};  // the quest counts the game's end
    GameScreenEvents::Instance->OnGameEnd.Invoke(GameStatus::WIN, &level, GameType::WORD_SEARCH);
    if (run.quests.HasPendingRewardToClaim())
        run.quests.ClaimReward();
    run.quests.GenerateNewDailyQuest();
    run.quests.Save();
    Services::Get().Store().Flush();
}

inline void PlayOffers(FuzzStart& run) {
    run.offers.GetEnergyOffer(run.account.Level());
    run.offers.GetLevelLoseOffer(run.account.Level(), 3);
    run.offers.OnOfferPurchased("EnergyOffer");
    run.offers.OnOfferPurchased("LoseOffer");
    run.offers.GetEnergyOffer(run.account.Level());
    run.offers.Save();
    Services::Get().Store().Flush();
}

inline void PlayRateUs(FuzzStart& run) {
    if (run.rate.OnLevelWin()) {
        run.rate.OnRateUsShowed();
        run.rate.OnRespondedRateUsPopup(RateUsStatus::CLICK_LATER);
    }
    run.rate.OnLevelWin();
    run.rate.Save();
    Services::Get().Store().Flush();
}

// The fake services of one input, as FakePlatform but over a data folder made once for the whole fuzzing
// process: a folder made and removed for every input would cost more than the input itself.
struct FuzzPlatform {
    static const std::filesystem::path& DataFolder() {
        static const TempFileSystem folder;  // lives as long as the fuzzing process
        return folder.DataFolder();
    }
    MemoryKeyValueStore store;
    FakeClock clock{FUZZ_NOW_MS};
    FileSystem files{DataFolder(), {}};
    ScriptedRandom random{12345};
    ScriptedHttpClient http;
    RecordingCrashBreadcrumbs breadcrumbs;
    Services services{{store, clock, random, http, files, breadcrumbs}, 12345};
};

// Two starts of the app on a store holding `text` under `key` (an empty key: a new player's empty store):
// the first reads it, plays (by default a little of everything) and saves, the second reads what the first
// saved, a day later.
// Under `configuration` when given, else the economy's own (EconomyConfig).
inline void PlayWithStoredRecord(std::string_view key, const std::string& text, bool upgraded = true,
                                 void (*play)(FuzzStart&) = PlayALittle,
                                 const ConfigDataModel* configuration = nullptr) {
    FuzzPlatform platform;   // no content: the configuration is the one given, the prize boxes are fixed
    static FuzzWorld world;  // made under the first input's services, which it reads only while it is made
    if (configuration)
        world.config.ApplyConfig(*configuration);
    if (!key.empty()) {
        if (upgraded)
            platform.store.SetInt("upws", 1);
        if (key != "pd")
            platform.store.SetString("pd", R"({"level":12,"stackLevel":3})");
        platform.store.SetString(key, text);
    }
    {
        FuzzStart run(world);
        play(run);
    }
    platform.clock.AdvanceMs(26 * 3'600'000);
    FuzzStart again(world);
    again.quests.GenerateNewDailyQuest();
}
