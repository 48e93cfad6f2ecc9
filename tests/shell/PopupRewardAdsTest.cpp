// The energy choices of a player without energy, the rewarded-ad popup that pays exactly once whatever the
// order of the network's reports, its failures, and the reward icon's flight and doubled quantity.
#include "features/analytics/AnalyticManager.h"
#include "platform/ScriptedAdNetwork.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "shell/LoadingViewModel.h"
#include "shell/MyAssetManager.h"
#include "shell/PopupManager.h"
#include "shell/ads/MyAdsManager.h"
#include "shell/popups/BaseNotificationViewModel.h"
#include "shell/popups/NotificationManager.h"
#include "shell/popups/PopupRewardAdsViewModel.h"
#include "shell/rewards/CommodityRewardViewModel.h"
#include "shell/rewards/RewardHold.h"
#include "shell/rewards/RewardTarget.h"
#include "tests/support/AppFixture.h"

namespace {
// Counts the reward icons that reach the node it sits on.
class CollisionCounter final : public Component, public IRewardCollisionTarget {
public:
    // Counts calls without asking which icon came, so tests compare the total with the number of
    // icons they launched.
    void OnCollisionEvent() override { ++arrivals; }
    int arrivals = 0;
};
}  // namespace

// Follows a reward from the player's tap to the energy bar: the popup shows an advertisement, the
// test plays the network's part by calling EarnReward and Close, the popup pays into the
// inventory, and an icon carries the amount to the bar. Start must run before energyBar or counter
// is used, and again after the app is rebuilt, because both point into the current app's node
// tree.
class RewardAdsTest : public AppTest {
protected:
    // Start-up with the top bar; the counter listens on its energy bar, where the icons land.
    void Start() {
        StartGame();
        energyBar = Find(std::string(RewardTargets::ENERGY_BAR));
        // Fatal assertions compile only in functions that return void, so this set-up cannot move
        // into the constructor.
        ASSERT_NE(energyBar, nullptr);
        counter = &energyBar->AddComponent<CollisionCounter>();
    }
    // The cast is unchecked and holds only while the app's options supply the scripted network. It
    // is fetched on each call because some tests replace the app.
    ScriptedAdNetwork& network() { return static_cast<ScriptedAdNetwork&>(app->AdNetwork()); }
    int Energy() { return InventoryManager::Get().GetQuantity(CommodityType::ENERGY); }
    PopupRewardAdsViewModel* Popup() {
        return static_cast<PopupRewardAdsViewModel*>(
            PopupManager::Get().GetOpeningPopup(PopupType::POPUP_REWARD_ADS));
    }
    bool ToastShown(NotificationToastType type) { return NotificationManager::Get().IsThisTypeShowing(type); }
    std::string ToastText(NotificationToastType type) {
        for (auto* toast : NotificationManager::Get().Toasts())
            if (toast->Type() == type)
                return toast->Title() + " / " + toast->Content();
        return "<no toast>";
    }
    // A player out of energy asks to play: the popup opens and the player taps the watch button.
    void OpenAndWatch() {
        Start();
        InventoryManager::Get().AdjustCommodity(CommodityType::ENERGY, -Energy(), "play_level");
        Seconds(1);  // the home screen has risen in
        Tap("PlayButton");
        Frames(20);  // opened and animated in
        ASSERT_NE(Popup(), nullptr);
        Tap("WatchButton");
        // From here the advertisement is open and unanswered; each test continues with its own
        // order of reports.
        ASSERT_EQ(Popup()->RewardAdsState(), LevelEndRewardAdsState::SHOWING_ADS);
        ASSERT_TRUE(LoadingViewModel::Get().IsShown());
    }
    int Icons() {
        int n = 0;
        PopupManager::Get().GetNode().Walk([&](Node& node) {
            // An icon already destroyed but still in the tree does not count.
            n += node.GetComponent<CommodityRewardViewModel>() && !node.IsDestroyed() ? 1 : 0;
        });
        return n;
    }

    Node* energyBar = nullptr;
    CollisionCounter* counter = nullptr;
};

TEST_F(RewardAdsTest, TheRewardPaysOnceAndClosesThePopupWhateverTheOrderOfRewardAndClose) {
    // Each case: what the network reports and when, in frames after the advertisement opened.
    enum class Step { REWARD, CLOSE, WAIT_1S, WAIT_2S, WAIT_4S };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Only the fourth case sets it: its reward comes 4 s after the close, past the wait, while
        // the third case's comes after 2 s and is still in time.
        bool cancelToast;  // the 3 s wait ran out before the reward
    };
    const Case cases[] = {
        {"reward, then close", {Step::REWARD, Step::WAIT_1S, Step::CLOSE}, false},
        {"reward and close in one frame", {Step::REWARD, Step::CLOSE}, false},
        {"close, reward 2 s later", {Step::CLOSE, Step::WAIT_2S, Step::REWARD}, false},
        {"close, reward after the wait", {Step::CLOSE, Step::WAIT_4S, Step::REWARD}, true},
        {"reward, close, a second reward", {Step::REWARD, Step::CLOSE, Step::REWARD}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh app for each case, so energy, toasts and arrivals from the one before cannot
        // leak into the checks.
        app.reset();
        app = std::make_unique<App>(FakeAppOptions());
        OpenAndWatch();
        for (Step step : c.steps) {
            switch (step) {
                case Step::REWARD:
                    network().EarnReward();
                    break;
                case Step::CLOSE:
                    network().Close();
                    break;
                case Step::WAIT_1S:
                    Seconds(1);
                    break;
                case Step::WAIT_2S:
                    Seconds(2);
                    break;
                case Step::WAIT_4S:
                    Seconds(4);
                    break;
            }
            // A frame follows every step, so the app handles one report before the next arrives.
            Frames(1);
        }
        Frames(5);
        // In the last case a second payment would make this 4.
        EXPECT_EQ(Energy(), 2);
        EXPECT_EQ(PopupManager::Get().GetOpeningPopup(PopupType::POPUP_REWARD_ADS), nullptr);
        EXPECT_FALSE(LoadingViewModel::Get().IsShown());
        EXPECT_EQ(ToastShown(NotificationToastType::SHOW_ADS_ERROR), c.cancelToast);
        EXPECT_EQ(Icons(), 1);
        // Paid and kept, but the energy bar shows it when the icon lands.
        EXPECT_EQ(RewardHolds::Held(CommodityType::ENERGY), 2);
        // The bar shows the inventory less what is held: 2 - 2 = 0. Once the icon lands the hold
        // is released and the same 2 becomes visible.
        EXPECT_EQ(TextOf("EnergyValue"), "0 / 5");
        Seconds(1.5f);  // 1 s before the flight, half of the flight
        EXPECT_EQ(Icons(), 1);
        EXPECT_EQ(TextOf("EnergyValue"), "0 / 5");
        Seconds(1.0f);  // landed, and the counter has counted up
        EXPECT_EQ(Icons(), 0);
        // One arrival matches the single payment, also when the reward was reported twice.
        EXPECT_EQ(counter->arrivals, 1);
        EXPECT_EQ(RewardHolds::Held(CommodityType::ENERGY), 0);
        EXPECT_EQ(TextOf("EnergyValue"), "2 / 5");
        EXPECT_EQ(Energy(), 2);
    }
}

TEST_F(RewardAdsTest, AnAdvertisementClosedEarlyShowsTheCancelToastAndThePopupStaysForAnotherTry) {
    OpenAndWatch();
    network().Close();
    // The checks sit on both sides of the 3 s wait: at 2.9 s the overlay still covers the popup
    // and no toast is up, at 3.1 s the two have changed places.
    Seconds(2.9f);
    EXPECT_FALSE(ToastShown(NotificationToastType::SHOW_ADS_ERROR));
    EXPECT_TRUE(LoadingViewModel::Get().IsShown());
    Seconds(0.2f);
    EXPECT_EQ(ToastText(NotificationToastType::SHOW_ADS_ERROR),
              "Video closed / The video was closed before the end.");
    EXPECT_FALSE(LoadingViewModel::Get().IsShown());
    EXPECT_NE(Popup(), nullptr);
    EXPECT_EQ(Energy(), 0);

    // The next advertisement has loaded meanwhile: watched to the end it pays.
    Tap("WatchButton");
    // No frame is run between the two reports, so the popup has to cope with both before its next
    // update.
    network().EarnReward();
    network().Close();
    Frames(3);
    EXPECT_EQ(Energy(), 2);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(RewardAdsTest, BackDuringTheCancelWaitClosesThePopupAndItsLoadingOverlay) {
    OpenAndWatch();
    network().Close();
    Seconds(1);
    ASSERT_TRUE(LoadingViewModel::Get().IsShown());
    Back();
    Seconds(1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(LoadingViewModel::Get().IsShown());
    // The next back asks to quit, and that question takes taps.
    Back();
    Frames(20);
    EXPECT_FALSE(LoadingViewModel::Get().IsShown());
    EXPECT_NE(PopupManager::Get().GetOpeningPopup(PopupType::POPUP_QUIT_GAME), nullptr);
    // More than 5 s have now passed since the close, so the 3 s wait begun by the closed popup
    // would have run out. It must neither bring the overlay back nor pay.
    Seconds(3);
    EXPECT_FALSE(LoadingViewModel::Get().IsShown());
    EXPECT_EQ(Energy(), 0);
}

TEST_F(RewardAdsTest, AFailedShowSaysSoWithTheNetworksMessageAndGrantsNothing) {
    Start();
    // Set before the watch button is tapped, so the advertisement still loads and the popup can
    // open; only showing it fails.
    network().failShows = true;
    InventoryManager::Get().AdjustCommodity(CommodityType::ENERGY, -Energy(), "play_level");
    ScreenManager::Get().ShowEnergyOffer();
    Frames(20);
    Tap("WatchButton");
    Frames(2);
    EXPECT_EQ(ToastText(NotificationToastType::SHOW_ADS_ERROR),
              "The video could not be shown. / " + network().showFailMessage);
    EXPECT_FALSE(LoadingViewModel::Get().IsShown());
    EXPECT_NE(Popup(), nullptr);
    // Longer than the cancel wait, so a late grant would be noticed too.
    Seconds(4);
    EXPECT_EQ(Energy(), 0);
}

TEST_F(RewardAdsTest, AWatchWithNothingLoadedSaysNotReady) {
    OpenAndWatch();
    // Must come before Close, since the next load follows the first advertisement's end. The first
    // one was already loaded, which is why the popup could open at all.
    network().fills = false;  // the next load finds nothing
    network().Close();
    Seconds(3.5f);
    ASSERT_FALSE(MyAdsManager::Get().IsRewardAdsLoaded());
    // The not-ready message uses the same toast type, and a type already showing refuses new text.
    // The old toast must therefore be gone, or its words would be read below.
    Seconds(6);  // the cancel toast of the first try has gone
    ASSERT_FALSE(ToastShown(NotificationToastType::SHOW_ADS_ERROR));
    Tap("WatchButton");
    EXPECT_EQ(ToastText(NotificationToastType::SHOW_ADS_ERROR),
              "The video could not be shown. / No video is ready right now. Try again later.");
    EXPECT_FALSE(LoadingViewModel::Get().IsShown());
    EXPECT_EQ(Energy(), 0);
}

TEST_F(RewardAdsTest, WithoutEnergyTheAdvertisementIsOfferedUnderTheCapElseTheToastAndTheStore) {
    Start();
    InventoryManager::Get().AdjustCommodity(CommodityType::ENERGY, -Energy(), "play_level");
    ScreenManager::Get().ShowEnergyOffer();
    Frames(2);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->Reward().type, CommodityType::ENERGY);
    // Compared with the configuration here and with the literal "2" on screen below, so changing
    // the configured amount means changing the text check as well.
    EXPECT_EQ(Popup()->Reward().quantity, GameConfigManager::Get().ConfigDataModel().REWARD_ADS_ENERGY);
    EXPECT_EQ(TextOf("Quantity"), "2");
    EXPECT_EQ(TextOf("VideosLeft"), "Free videos left today: 5");
    Popup()->Close(true);
    Frames(1);

    // Over the cap: the toast and the store, together.
    app->Platform().Store().SetInt("adscREWARD_ENERGY", 5);
    // The count matters only together with its date: five videos dated today use up the five shown
    // as left above. The date comes from the app's own clock, so both sides agree on what today
    // is.
    app->Platform().Store().SetString("adsdREWARD_ENERGY",
                                      MyAdsManager::DateText(app->Platform().Clock().UtcNowMs()));
    ScreenManager::Get().ShowEnergyOffer();
    Frames(2);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(ToastText(NotificationToastType::NOT_ENOUGH_ENERGY),
              "Out of energy / You need energy to play. Wait for it to refill or get more.");
    EXPECT_NE(PopupManager::Get().GetOpeningPopup(PopupType::POPUP_STORE), nullptr);
}

TEST_F(RewardAdsTest, NoAdvertisementLoadedOrANetworkThatNeverStartsLeadsToTheToastAndTheStore) {
    for (bool neverStarts : {false, true}) {
        SCOPED_TRACE(neverStarts ? "the network never starts" : "nothing fills");
        app.reset();
        app = std::make_unique<App>(FakeAppOptions());
        // Both switches are set between building the app and Start, so start-up already runs with
        // them. In the first pass the network starts but has nothing to show; in the second it
        // does not start either.
        network().fills = false;
        network().initialises = !neverStarts;
        Start();
        Seconds(2);
        InventoryManager::Get().AdjustCommodity(CommodityType::ENERGY, -Energy(), "play_level");
        Tap("PlayButton");  // asks for the energy choices
        Frames(2);
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_TRUE(ToastShown(NotificationToastType::NOT_ENOUGH_ENERGY));
        EXPECT_EQ(Energy(), 0);
    }
}

TEST_F(RewardAdsTest, ThePopupReportsTheOfferAndTheWatchToAnalytics) {
    OpenAndWatch();
    // Refers to the running app's own list, which also holds events from start-up, hence the
    // filtering by name.
    auto& events = static_cast<RecordingAnalyticsService&>(app->Platform().EngineAnalytics()).events;
    int offers = 0, watches = 0;
    for (const Json& e : events) {
        const std::string text = e.dump();
        if (text.find("ads_noenergy_offer") != std::string::npos) {
            ++offers;
            // Depends on the dump writing no space after the colon.
            EXPECT_NE(text.find("\"level\":0"), std::string::npos) << text;  // the level minus 1
            EXPECT_NE(text.find("ENERGY"), std::string::npos) << text;
        }
        watches += text.find("ads_noenergy_watch") != std::string::npos ? 1 : 0;
    }
    // Exactly one each: opening the popup reports the offer once and the tap reports the watch
    // once.
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(watches, 1);
}

TEST_F(RewardAdsTest, EveryRewardIconFliesIntoTheEnergyBarWhateverItsCommodity) {
    Start();
    const CommodityType types[] = {CommodityType::ENERGY, CommodityType::BOOST_HINT,
                                   CommodityType::BOOST_CLEAR, CommodityType::BOOST_SHUFFLE,
                                   CommodityType::COIN};
    int done = 0;
    for (CommodityType type : types) {
        auto* icon = MyAssetManager::Get().LoadUnder<CommodityRewardViewModel>("CommodityRewardPrefab",
                                                                               PopupManager::Get().GetNode());
        ASSERT_NE(icon, nullptr);
        icon->Init(RewardItemModel{type, 3, nullptr}, {1, 1}, true, 0.2f, {0, 0});
        // The callback runs later, during the waits below, and writes to done by reference, so
        // done has to live until the flights end.
        icon->FlyToTarget(*energyBar, 0.5f, [&] { ++done; });
    }
    EXPECT_EQ(log.Count("Prefab"), 0);  // every sprite exists
    Frames(2);
    EXPECT_EQ(Icons(), 5);
    Seconds(1.6f);
    EXPECT_EQ(Icons(), 0);
    // Two separate signals for each flight: the callback given to FlyToTarget and the collision
    // event on the target. Five icons must produce five of both, coins and boosts included,
    // because the target passed in decides where they fly.
    EXPECT_EQ(done, 5);
    EXPECT_EQ(counter->arrivals, 5);
}

TEST_F(RewardAdsTest, TheDoubledRewardShowsTwiceItsOwnQuantity) {
    Start();
    // The node tree owns the icon and the returned pointer only borrows it. It must not be read
    // once the icon has landed and been destroyed.
    auto make = [&](int quantity) {
        auto* icon = MyAssetManager::Get().LoadUnder<CommodityRewardViewModel>("CommodityRewardPrefab",
                                                                               PopupManager::Get().GetNode());
        icon->Init(RewardItemModel{CommodityType::COIN, quantity, nullptr}, {1, 1}, true, 1, {0, 0});
        return icon;
    };
    CommodityRewardViewModel* coins = make(25);
    // A second quantity shows that each icon doubles its own number: 25 becomes 50 and 7 becomes
    // 14.
    CommodityRewardViewModel* more = make(7);
    EXPECT_EQ(coins->QuantityText(), "x25");
    coins->OnDoubleReward(*energyBar);
    more->OnDoubleReward(*energyBar);
    Seconds(0.2f);
    EXPECT_EQ(coins->QuantityText(), "x25");  // still growing
    // The text changes somewhere between 0.2 s and 0.4 s after the call, so the two checks bracket
    // the moment.
    Seconds(0.2f);
    EXPECT_EQ(coins->QuantityText(), "x50");
    EXPECT_EQ(more->QuantityText(), "x14");
    Seconds(2.7f);  // 1.5 s before the flight and 1 s of flight
    EXPECT_EQ(Icons(), 0);
    EXPECT_EQ(counter->arrivals, 2);
}
