// The ad managers on the whole application over the scripted network: daily caps per placement and their
// roll-over at the UTC day, retry delays of failed loads, the banner requests, the hand-over of the reward
// to the next frame, and a network that never starts.
#include <filesystem>

#include "foundation/KeyConstants.h"
#include "platform/ScriptedAdNetwork.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "shell/ads/GoogleAdsManager.h"
#include "shell/ads/MyAdsManager.h"
#include "tests/support/AppFixture.h"

namespace {
constexpr std::int64_t DAY_MS = 24LL * 60 * 60 * 1000;
}

class AdsTest : public AppTest {
protected:
    ScriptedAdNetwork& network() { return static_cast<ScriptedAdNetwork&>(app->AdNetwork()); }
    MyAdsManager& ads() { return *MyAdsManager::Instance; }
    FakeClock& clock() { return *app->Platform().SteppedClock(); }
    IKeyValueStore& store() { return app->Platform().Store(); }
    // Shows a rewarded advertisement for the placement, closes it and lets the next one load.
    void WatchOne(AdsPlacement placement) {
        ASSERT_TRUE(ads().IsRewardAdsLoaded());
        ads().ShowRewardAds(placement);
        ASSERT_TRUE(network().Close());
        Frames(2);
    }
};

TEST_F(AdsTest, TheEnergyCapOfFiveRefusesTheSixthViewOfTheDayAndTheNextUtcDayOffersAgain) {
    StartGame();
    const int cap = GameConfigManager::Get().ConfigDataModel().REWARD_ADS_ENERGY_CAP_PER_DAY;
    ASSERT_EQ(cap, 5);
    clock().SetUtcMs(clock().UtcNowMs() / DAY_MS * DAY_MS + DAY_MS - 60'000);  // 23:59 UTC
    for (int view = 0; view < cap; ++view) {
        EXPECT_TRUE(ads().IsRewardAdsAvailable(AdsPlacement::REWARD_ENERGY, cap)) << view;
        WatchOne(AdsPlacement::REWARD_ENERGY);
    }
    EXPECT_EQ(ads().GetAdsCountByPlacement(AdsPlacement::REWARD_ENERGY), 5);
    EXPECT_FALSE(ads().IsRewardAdsAvailable(AdsPlacement::REWARD_ENERGY, cap));
    // Another placement counts on its own.
    EXPECT_TRUE(ads().IsRewardAdsAvailable(AdsPlacement::REWARD_DOUBLE_LEVEL_END, cap));
    EXPECT_EQ(store().GetInt("adscREWARD_ENERGY"), 5);

    clock().AdvanceMs(60'000);  // midnight UTC
    EXPECT_EQ(ads().GetAdsCountByPlacement(AdsPlacement::REWARD_ENERGY), 0);
    EXPECT_TRUE(ads().IsRewardAdsAvailable(AdsPlacement::REWARD_ENERGY, cap));
    WatchOne(AdsPlacement::REWARD_ENERGY);  // the first view of the new day stores 1 with the new date
    EXPECT_EQ(store().GetInt("adscREWARD_ENERGY"), 1);
    EXPECT_EQ(store().GetString("adsdREWARD_ENERGY"), MyAdsManager::DateText(clock().UtcNowMs()));
}

TEST_F(AdsTest, AClockSetBackADayKeepsTheCountOfTheLaterDay) {
    StartGame();
    const int cap = GameConfigManager::Get().ConfigDataModel().REWARD_ADS_ENERGY_CAP_PER_DAY;
    for (int view = 0; view < cap - 1; ++view)
        WatchOne(AdsPlacement::REWARD_ENERGY);
    const std::string watchedOn = MyAdsManager::DateText(clock().UtcNowMs());
    clock().SetUtcMs(clock().UtcNowMs() - DAY_MS);  // the device clock set back a day
    EXPECT_EQ(ads().GetAdsCountByPlacement(AdsPlacement::REWARD_ENERGY), cap - 1);
    WatchOne(AdsPlacement::REWARD_ENERGY);  // the last view of the cap, counted on the later day
    EXPECT_EQ(store().GetString("adsdREWARD_ENERGY"), watchedOn);
    EXPECT_FALSE(ads().IsRewardAdsAvailable(AdsPlacement::REWARD_ENERGY, cap));
    clock().SetUtcMs(clock().UtcNowMs() + DAY_MS);  // back to the real day: still capped
    EXPECT_FALSE(ads().IsRewardAdsAvailable(AdsPlacement::REWARD_ENERGY, cap));
    clock().SetUtcMs(clock().UtcNowMs() + DAY_MS);  // the next real day offers again
    EXPECT_TRUE(ads().IsRewardAdsAvailable(AdsPlacement::REWARD_ENERGY, cap));
}

TEST_F(AdsTest, OfferingFollowsTheCapTheStoredDayAndWhetherAnAdvertisementIsLoaded) {
    StartGame();
    const std::string today = MyAdsManager::DateText(clock().UtcNowMs());
    const std::string yesterday = MyAdsManager::DateText(clock().UtcNowMs() - DAY_MS);
    const std::string tomorrow = MyAdsManager::DateText(clock().UtcNowMs() + DAY_MS);
    struct Case {
        int cap;
        int stored;
        std::string date;
        bool loaded;
        bool offered;
    };
    const Case cases[] = {
        {5, 4, today, true, true},
        {5, 5, today, true, false},
        {5, 6, today, true, false},
        {0, 0, today, true, false},
        {-1, 100, today, true, true},
        {5, 5, yesterday, true, true},
        {5, 5, "", true, true},
        // A stored day later than today (the clock set back) is not a new day; a malformed one is no day.
        {5, 5, tomorrow, true, false},
        {5, 4, tomorrow, true, true},
        {5, 5, "9999-99-9x", true, true},
        {-1, 0, today, false, false},
        {5, 0, today, false, false},
    };
    for (const Case& c : cases) {
        store().SetInt("adscREWARD_COIN", c.stored);
        if (c.date.empty())
            store().DeleteKey("adsdREWARD_COIN");
        else
            store().SetString("adsdREWARD_COIN", c.date);
        if (!c.loaded && ads().IsRewardAdsLoaded()) {
            network().fills = false;  // the loaded one is used up and the next load finds nothing
            ads().ShowRewardAds(AdsPlacement::REWARD_DOUBLE_DAILY_GIFT);
            network().Close();
            Frames(2);
        }
        EXPECT_EQ(ads().IsRewardAdsAvailable(AdsPlacement::REWARD_COIN, c.cap), c.offered)
            << "cap " << c.cap << " stored " << c.stored << " on '" << c.date << "' loaded " << c.loaded;
    }
}

TEST_F(AdsTest, TodaysCountIsKeptInTheStoreAcrossARestart) {
    const auto dir = std::filesystem::temp_directory_path() / "wordgame-ads-count";
    std::filesystem::remove_all(dir);
    AppOptions options = FakeAppOptions();
    options.fakeServices = false;  // SQLite in the data folder, the sandbox network
    options.dataDir = dir.string();
    app.reset();
    {
        App first(options);
        for (int i = 0; i < 200 && !MyAdsManager::Get().IsRewardAdsLoaded(); ++i)
            first.Frame(Engine::FRAME_STEP);
        ASSERT_TRUE(MyAdsManager::Get().IsRewardAdsLoaded());
        MyAdsManager::Get().ShowRewardAds(AdsPlacement::REWARD_ENERGY);
        first.Frame(Engine::FRAME_STEP);
        // The app ends while the advertisement shows.
    }
    {
        App second(options);
        EXPECT_EQ(MyAdsManager::Get().GetAdsCountByPlacement(AdsPlacement::REWARD_ENERGY), 1);
    }
    std::filesystem::remove_all(dir);
}

TEST(AdsRetry, TheDelayGrowsByFiveSecondsUpToAMinute) {
    const std::pair<int, float> cases[] = {{1, 5}, {2, 10}, {3, 15}, {11, 55}, {12, 60}, {13, 60}, {100, 60}};
    for (auto [failures, seconds] : cases)
        EXPECT_FLOAT_EQ(GoogleAdsManager::RetryDelay(failures), seconds) << failures;
}

TEST_F(AdsTest, FailedRewardedLoadsAreRetriedAfterFiveTenAndFifteenSecondsAndASuccessResetsTheDelay) {
    network().fills = false;
    Frames(2);
    const auto& loads = network().RewardedLoadTimes();
    ASSERT_EQ(loads.size(), 1u);
    // Delays run on frame time; read the stamps in the clock's own measure of a second of frames.
    const std::int64_t before = clock().UtcNowMs();
    Seconds(1);
    const double second = static_cast<double>(clock().UtcNowMs() - before);
    Seconds(30);
    ASSERT_EQ(loads.size(), 4u);  // the first load and three retries
    EXPECT_NEAR(loads[1] - loads[0], 5 * second, 40);
    EXPECT_NEAR(loads[2] - loads[1], 10 * second, 40);
    EXPECT_NEAR(loads[3] - loads[2], 15 * second, 40);
    EXPECT_EQ(GoogleAdsManager::Get().RewardFailedCount(), 4);  // the third retry failed too
    EXPECT_TRUE(log.Contains("HandleRewardedAdFailedToLoad ===No fill"));

    network().fills = true;
    Seconds(20.5f);  // the fourth retry, 20 s after the third, finds one
    ASSERT_EQ(loads.size(), 5u);
    EXPECT_TRUE(MyAdsManager::Get().IsRewardAdsLoaded());
    EXPECT_EQ(GoogleAdsManager::Get().RewardFailedCount(), 0);

    // After a success the next failure waits 5 s again.
    network().fills = false;
    MyAdsManager::Get().ShowRewardAds(AdsPlacement::REWARD_COIN);
    network().Close();
    Frames(2);
    ASSERT_EQ(loads.size(), 6u);
    Seconds(5.1f);
    ASSERT_EQ(loads.size(), 7u);
    EXPECT_NEAR(loads[6] - loads[5], 5 * second, 40);
}

TEST_F(AdsTest, TheBannerIsAskedForOnceAtStartUpAndItsFlagStaysWithoutContent) {
    AccountManager::Get().MoveToLevel(10);  // the banner unlocks at level 10
    network().initialises = false;
    network().fills = false;
    StartGame();
    // A level start while the network still starts asks again: one banner all the same.
    if (!ads().IsBannerShowing())
        ads().ShowBanner();
    Frames(10);
    EXPECT_EQ(network().BannersCreated(), 0);
    network().initialises = true;
    Frames(3);
    EXPECT_EQ(network().BannersCreated(), 1);
    EXPECT_EQ(log.Count("GoogleAdsManager: Showbanner"), 1);
    EXPECT_TRUE(log.Contains("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_TRUE(ads().IsBannerShowing());
}

TEST_F(AdsTest, NoBannerBelowTheUnlockLevel) {
    StartGame();
    Frames(5);
    EXPECT_EQ(network().BannersCreated(), 0);
    EXPECT_FALSE(ads().IsBannerShowing());
}

TEST_F(AdsTest, ARewardAndACloseInTheSameFrameReachTheListenersCloseFirst) {
    StartGame();
    std::vector<std::string> heard;
    SubscriptionBag subs;
    subs += ads().OnRewardAdsShowingEvent.Subscribe(
        [&](AdsPlacement p) { heard.push_back("showing " + std::string(EnumName(p))); });
    subs += ads().OnUserEarnedRewardEvent.Subscribe(
        [&](AdsPlacement p) { heard.push_back("reward " + std::string(EnumName(p))); });
    subs += ads().OnRewardAdsClosedEvent.Subscribe(
        [&](AdsPlacement p) { heard.push_back("closed " + std::string(EnumName(p))); });
    ads().ShowRewardAds(AdsPlacement::REWARD_DOUBLE_DAILY_QUEST);
    network().EarnReward();
    network().Close();
    EXPECT_EQ(heard, (std::vector<std::string>{"showing REWARD_DOUBLE_DAILY_QUEST",
                                               "closed REWARD_DOUBLE_DAILY_QUEST"}));
    Frames(1);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2], "reward REWARD_DOUBLE_DAILY_QUEST");
    EXPECT_TRUE(log.Contains("HandleRewardedAdRewarded event received for 1 Reward"));
}

TEST_F(AdsTest, ANetworkThatNeverStartsOffersNothingAndAShowSaysNotReady) {
    network().initialises = false;
    StartGame();
    Seconds(5);
    EXPECT_FALSE(GoogleAdsManager::Get().IsInited());
    EXPECT_FALSE(ads().IsRewardAdsAvailable(AdsPlacement::REWARD_ENERGY, -1));
    std::vector<std::string> failures;
    Subscription sub = ads().OnRewardAdsFailedToShowEvent.Subscribe(
        [&](AdsPlacement, const std::string& message) { failures.push_back(message); });
    ads().ShowRewardAds(AdsPlacement::REWARD_ENERGY);
    EXPECT_EQ(failures, std::vector<std::string>{"No video is ready right now. Try again later."});
    EXPECT_EQ(ads().GetAdsCountByPlacement(AdsPlacement::REWARD_ENERGY), 0);

    // A configuration listing no usable network answers the same way instead of leaving the caller waiting.
    ConfigDataModel config = GameConfigManager::Get().ConfigDataModel();
    config.ADS_PROVIDERS.clear();
    GameConfigManager::Get().ApplyConfig(config);
    ads().ShowRewardAds(AdsPlacement::REWARD_ENERGY);
    EXPECT_EQ(failures.size(), 2u);
}

TEST_F(AdsTest, AnAdvertisementThatFailsToShowIsReplacedByANewLoad) {
    StartGame();
    network().failShows = true;
    std::vector<std::string> failures;
    Subscription sub = ads().OnRewardAdsFailedToShowEvent.Subscribe(
        [&](AdsPlacement, const std::string& message) { failures.push_back(message); });
    ads().ShowRewardAds(AdsPlacement::REWARD_ENERGY);
    Frames(1);
    EXPECT_EQ(failures, std::vector<std::string>{network().showFailMessage});
    EXPECT_TRUE(log.Contains("HandleRewardedAdFailedToShow event received with message: "));
    Frames(2);
    EXPECT_EQ(network().RewardedLoadTimes().size(), 2u);
    EXPECT_TRUE(ads().IsRewardAdsLoaded());
}
