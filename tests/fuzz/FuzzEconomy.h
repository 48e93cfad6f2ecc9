// One short session of the economy for fuzz targets (level ends, rewards, the daily quest, offers, rate-us, a
// save and a second start) on fake services.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/store/StoreItemDataModel.h"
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

// What a player does in a few minutes: every manager reads and changes what it loaded.
inline void PlayALittle(EconomyRun& run) {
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

// Two starts of the app on a store holding `text` under `key` (an empty key: a new player's empty store):
// the first reads it, plays and saves, the second reads what the first saved, a day later.
inline void PlayWithStoredRecord(std::string_view key, const std::string& text, bool upgraded = true,
                                 ConfigDataModel configuration = EconomyConfig()) {
    FakePlatform platform;  // no content: the configuration is the one given, the prize boxes are fixed
    platform.clock.SetUtcMs(FUZZ_NOW_MS);
    if (!key.empty()) {
        if (upgraded)
            platform.store.SetInt("upws", 1);
        if (key != "pd")
            platform.store.SetString("pd", R"({"level":12,"stackLevel":3})");
        platform.store.SetString(key, text);
    }
    const auto offers = FuzzOffers();
    {
        EconomyRun run(offers, configuration);
        PlayALittle(run);
    }
    platform.clock.AdvanceMs(26 * 3'600'000);
    EconomyRun again(offers, configuration);
    again.quests.GenerateNewDailyQuest();
}
