// The level end in the running app: the bar and its timing, the chest and the offered advertisement, the
// second payment made exactly once in every order of the ad reports, playing on with and without energy,
// leaving in the middle of an advertisement, and the doubled reward found again by the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Prefab.h"
#include "features/rateus/RateUsManager.h"
#include "platform/ScriptedAdNetwork.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "screens/GameScreenViewModel.h"
#include "screens/LevelEndViewModel.h"
#include "shell/LoadingViewModel.h"
#include "shell/LocalizationManager.h"
#include "shell/PopupManager.h"
#include "shell/ads/MyAdsManager.h"
#include "shell/boosts/BoostPanelHost.h"
#include "shell/boosts/BoostPanelShellHost.h"
#include "shell/popups/BaseNotificationViewModel.h"
#include "shell/popups/NotificationManager.h"
#include "shell/rewards/CommodityRewardViewModel.h"
#include "shell/rewards/RewardTarget.h"
#include "tests/support/AppFixture.h"
#include "wordsearch/views/BoostPanelViewModel.h"

namespace {
// Advertisements whose offer the test sets and whose reports it raises.
class ScriptedAds final : public IRewardAds {
public:
    bool IsRewardAdsAvailable(AdsPlacement placement, std::int32_t) override {
        return available && placement == AdsPlacement::REWARD_DOUBLE_LEVEL_END;
    }
    void ShowRewardAds(AdsPlacement placement) override { requests.push_back(placement); }
    RewardAdsEvents Events() override { return {showing, earned, closed, failed}; }

    bool available = true;
    std::vector<AdsPlacement> requests;
    Event<AdsPlacement> showing, earned, closed;
    Event<AdsPlacement, const std::string&> failed;
};

// What a chapter chest pays in these tests.
const RewardList CHEST{{CommodityType::BOOST_HINT, 2, nullptr}, {CommodityType::COIN, 40, nullptr}};

class LevelEndTest : public AppTest {
protected:
    void SetUp() override {
        StartGame();
        ads = std::make_unique<ScriptedAds>();
    }
    LevelEndViewModel& Open(GameStatus status, std::optional<RewardList> rewards,
                            GameType type = GameType::WORD_SEARCH, GameMode mode = GameMode::NORMAL) {
        auto tree = Prefabs::Instantiate("LevelEndScreenPrefab");
        EXPECT_TRUE(tree);
        node = &app->MainScene()->AddChild(std::move(tree));
        view = node->GetComponent<LevelEndViewModel>();
        view->SetRewardAds(*ads);
        view->startNextLevel = [this] { ++nextLevels; };
        view->Init(status, std::move(rewards), type, mode);
        return *view;
    }
    // Nodes of the level end (the home screen below has buttons of the same names).
    Node* In(const char* name) { return node->Find(name); }
    bool ShownIn(const char* name) {
        Node* n = In(name);
        return n && n->ActiveInHierarchy();
    }
    void TapIn(const char* name) {
        const Vec2 at = In(name)->WorldCenter();
        scene().GetInput().PointerDown(0, at);
        Frames(1);
        scene().GetInput().PointerUp(0, at);
        Frames(1);
    }
    CanvasGroup* Group(const char* name) { return In(name)->GetComponent<CanvasGroup>(); }
    // Shown, faded in and taking taps.
    bool Offered(const char* name) {
        CanvasGroup* g = Group(name);
        return g && g->GetNode().ActiveInHierarchy() && g->interactable && g->alpha > 0.5f;
    }
    int Held(CommodityType type) { return InventoryManager::Get().GetQuantity(type); }
    void Hold(CommodityType type, int quantity) {
        InventoryManager::Get().AdjustCommodity(type, quantity - Held(type), "cheat");
    }
    std::vector<std::string> ToastTexts() {
        std::vector<std::string> texts;
        for (auto* t : NotificationManager::Get().Toasts())
            texts.push_back(t->Content());
        return texts;
    }
    std::string Localized(const char* key) { return LocalizationManager::Get().GetLocalizedValue(key); }
    void CloseEveryPopup() {
        for (int i = 0; i < 10 && PopupManager::Get().HasOpeningPopup(); ++i) {
            Frames(1);
            PopupManager::Get().CloseTopPopup();
            Seconds(0.5f);
        }
    }
    // Opens a won level that completed a chapter and runs to the point where both buttons are offered.
    void OpenChestWithAdsOffered() {
        Open(GameStatus::WIN, CHEST);
        Seconds(3.5f);
        ASSERT_TRUE(Offered("ButtonWatchAds"));
    }

    std::unique_ptr<ScriptedAds> ads;
    Node* node = nullptr;
    LevelEndViewModel* view = nullptr;
    int nextLevels = 0;
};
}  // namespace

TEST_F(LevelEndTest, AWinWithoutAChapterGrowsTheBarOneStepAndOffersPlayAfterPointEightSeconds) {
    auto config = GameConfigManager::Get().ConfigDataModel();
    config.RATE_US_ENABLE = true;
    config.RATE_US_DAY_TO_SHOW = 0;
    GameConfigManager::Get().ApplyConfig(config);
    int prompts = 0;
    RateUsManager::Get().openPrompt = [&] { ++prompts; };
    AccountManager::Get().IncreaseRewardProgress();
    AccountManager::Instance
        ->IncreaseRewardProgress();  // the level just played was the second of the chapter
    auto& levelEnd = Open(GameStatus::WIN, std::nullopt);
    const int max = levelEnd.MaxLevelOfThisChapter();
    ASSERT_GT(max, 2);
    EXPECT_EQ(levelEnd.Progress(), 2);
    auto* fill = In("RewardSliderFill")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f / static_cast<float>(max));
    EXPECT_EQ(In("RewardValueText")->GetComponent<Text>()->GetText(), "1 / " + std::to_string(max));
    EXPECT_TRUE(ShownIn("LevelWinImage"));
    EXPECT_FALSE(ShownIn("LevelFailImage"));

    auto tappable = [this] { return ShownIn("ButtonLevelGroup") && Group("ButtonLevelGroup")->interactable; };
    Seconds(0.75f);
    EXPECT_FALSE(tappable());
    Seconds(0.2f);  // 0.95 s: the fade started at 0.8 s
    EXPECT_TRUE(tappable());
    EXPECT_TRUE(ShownIn("PlayButton"));
    EXPECT_FALSE(ShownIn("WordStackButton"));
    EXPECT_FALSE(ShownIn("ButtonChallengeGroup"));
    EXPECT_EQ(prompts, 0);
    Seconds(0.9f);  // 1.85 s: the rate-us check ran at 1.8 s
    EXPECT_EQ(prompts, 1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 2.0f / static_cast<float>(max));
    EXPECT_EQ(In("RewardValueText")->GetComponent<Text>()->GetText(), "2 / " + std::to_string(max));
    EXPECT_FALSE(ShownIn("ButtonCollect"));
    EXPECT_FALSE(ShownIn("ButtonWatchAds"));
    Seconds(3);
    EXPECT_EQ(prompts, 1);
    RateUsManager::Get().openPrompt = nullptr;
}

TEST_F(LevelEndTest, AChapterChestShowsItsRewardsAndTheAdvertisementWithCollect) {
    auto& levelEnd = Open(GameStatus::WIN, CHEST);
    EXPECT_EQ(levelEnd.Progress(), levelEnd.MaxLevelOfThisChapter());
    Seconds(3.3f);
    EXPECT_TRUE(Offered("ButtonWatchAds"));
    EXPECT_TRUE(Offered("ButtonCollect"));
    EXPECT_FLOAT_EQ(In("RewardSliderFill")->GetComponent<Image>()->fillAmount, 1.0f);
    std::vector<std::string> quantities;
    for (const auto& child : In("RewardRow")->Children())
        if (child->ActiveSelf())
            quantities.push_back(child->Find("Quantity")->GetComponent<Text>()->GetText());
    EXPECT_EQ(quantities, (std::vector<std::string>{"x2", "x40"}));
    EXPECT_FALSE(ShownIn("ButtonLevelGroup"));

    // Without an advertisement the collect button comes alone, at once.
    node->Destroy();
    ads->available = false;
    Open(GameStatus::WIN, CHEST);
    Seconds(3.3f);
    EXPECT_TRUE(Offered("ButtonCollect"));
    EXPECT_FALSE(ShownIn("ButtonWatchAds"));
}

// One case per order of the advertisement's reports.
struct AdsReportCase {
    const char* name;
    std::vector<std::string> steps;  // "show", "earn", "close", "wait" (past the 3 s), "fail"
    bool paid, cancelToast;
};

class LevelEndAdsReportTest : public LevelEndTest, public ::testing::WithParamInterface<AdsReportCase> {};

TEST_P(LevelEndAdsReportTest, TheSecondPaymentHappensOnce) {
    const AdsReportCase& c = GetParam();
    Hold(CommodityType::BOOST_HINT, 5);
    OpenChestWithAdsOffered();
    TapIn("ButtonWatchAds");
    ASSERT_EQ(ads->requests, std::vector<AdsPlacement>{AdsPlacement::REWARD_DOUBLE_LEVEL_END});
    EXPECT_TRUE(LoadingViewModel::Get().IsShown());
    for (const auto& step : c.steps) {
        if (step == "show")
            ads->showing(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
        else if (step == "earn")
            ads->earned(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
        else if (step == "close")
            ads->closed(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
        else if (step == "fail")
            ads->failed(AdsPlacement::REWARD_DOUBLE_LEVEL_END, "no fill");
        else
            Seconds(3.1f);
        Frames(1);
    }
    EXPECT_EQ(Held(CommodityType::BOOST_HINT), c.paid ? 7 : 5);
    EXPECT_FALSE(LoadingViewModel::Get().IsShown());
    const auto toasts = ToastTexts();
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), Localized("TexAdsCancel")), c.cancelToast ? 1 : 0);
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "no fill"), std::string(c.name) == "FailedToShow");
    // Paid: the play button follows; not paid: the choice is open again and the button works.
    EXPECT_EQ(view->IsRewardSelected(), c.paid);
    Seconds(2);
    EXPECT_EQ(ShownIn("ButtonLevelGroup"), c.paid);
    if (!c.paid) {
        TapIn("ButtonWatchAds");
        EXPECT_EQ(ads->requests.size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, LevelEndAdsReportTest,
    ::testing::Values(
        AdsReportCase{"RewardBeforeTheClose", {"show", "earn", "close", "wait"}, true, false},
        AdsReportCase{"RewardWithinTheWait", {"show", "close", "earn", "wait"}, true, false},
        AdsReportCase{"RewardAfterTheWait", {"show", "close", "wait", "earn"}, true, true},
        AdsReportCase{"NoReward", {"show", "close", "wait"}, false, true},
        AdsReportCase{"EveryReportTwice", {"show", "earn", "earn", "close", "close", "wait"}, true, false},
        AdsReportCase{"FailedToShow", {"fail"}, false, false}),
    [](const ::testing::TestParamInfo<AdsReportCase>& info) { return std::string(info.param.name); });

TEST_F(LevelEndTest, OnlyTheFirstOfCollectAndWatchCounts) {
    OpenChestWithAdsOffered();
    Seconds(3);
    ASSERT_TRUE(Offered("ButtonCollect"));
    TapIn("ButtonCollect");
    TapIn("ButtonWatchAds");
    EXPECT_TRUE(ads->requests.empty());
    EXPECT_TRUE(view->IsRewardSelected());
    Seconds(1.5f);
    EXPECT_TRUE(Offered("ButtonLevelGroup"));
    // The icons flew into the top bar and went.
    Seconds(1);
    for (const auto& child : In("RewardRow")->Children())
        EXPECT_FALSE(child->ActiveSelf() && !child->IsDestroyed()) << child->Name();
}

TEST_F(LevelEndTest, ALostLevelShowsTheLoseBannerAndNeverMovesTheBar) {
    AccountManager::Get().IncreaseRewardProgress();
    auto& levelEnd = Open(GameStatus::LOSE, CHEST);  // a loss that completed the chapter
    auto* fill = In("RewardSliderFill")->GetComponent<Image>();
    const float before = fill->fillAmount;
    Seconds(1.5f);
    EXPECT_TRUE(ShownIn("LevelFailImage"));
    EXPECT_FALSE(ShownIn("LevelWinImage"));
    EXPECT_FLOAT_EQ(fill->fillAmount, before);
    EXPECT_EQ(
        In("RewardValueText")->GetComponent<Text>()->GetText(),
        std::to_string(levelEnd.Progress() - 1) + " / " + std::to_string(levelEnd.MaxLevelOfThisChapter()));
    EXPECT_TRUE(Offered("ButtonLevelGroup"));
    EXPECT_FALSE(ShownIn("ButtonCollect"));
    EXPECT_FALSE(ShownIn("ButtonWatchAds"));
    EXPECT_TRUE(In("RewardRow")->Children().empty());  // no chest opened

    // Playing on after a completed chapter changes the chapter picture, which then starts the next level.
    TapIn("PlayButton");
    EXPECT_TRUE(ScreenManager::Get().GetNode().Find("FadeBackground")->ActiveInHierarchy());
    EXPECT_EQ(nextLevels, 0);
    EXPECT_FALSE(Find("LevelEndScreenPrefab"));
}

TEST_F(LevelEndTest, PlayOnNeedsEnergyExceptForWordStackAndStartsOneLevel) {
    struct Case {
        GameType type;
        GameMode mode;
        const char* button;
    };
    for (const Case c : {Case{GameType::WORD_SEARCH, GameMode::NORMAL, "PlayButton"},
                         Case{GameType::WORD_SEARCH, GameMode::TIME_CHALLENGE, "ChallengeButton"}}) {
        nextLevels = 0;
        Hold(CommodityType::ENERGY, 0);
        Open(GameStatus::WIN, std::nullopt, c.type, c.mode);
        Seconds(2);
        TapIn(c.button);
        EXPECT_EQ(nextLevels, 0) << c.button;
        EXPECT_FALSE(node->IsDestroyed()) << c.button;
        // The energy choices: the rewarded-ad popup, or the out-of-energy toast on the way to the store.
        EXPECT_TRUE(PopupManager::Get().HasOpeningPopup() || log.Contains("OpenPopup") ||
                    Find("BaseNotificationViewModelPrefab"))
            << c.button;
        // The energy choice (the rewarded-ad popup) is turned down.
        for (int i = 0; i < 5 && PopupManager::Get().HasOpeningPopup(); ++i) {
            Frames(1);
            PopupManager::Get().CloseTopPopup();
            Seconds(0.5f);
        }
        Hold(CommodityType::ENERGY, 1);
        // Two fingers on the play button: one level.
        const Vec2 at = In(c.button)->WorldCenter();
        scene().GetInput().PointerDown(0, at);
        scene().GetInput().PointerDown(1, at);
        Frames(1);
        scene().GetInput().PointerUp(0, at);
        scene().GetInput().PointerUp(1, at);
        // And a second tap in the same frame, from inside the frame as a button's would be.
        app->beforeFrame = [this](float) { view->OnClickPlay(); };
        Frames(1);
        app->beforeFrame = nullptr;
        EXPECT_EQ(nextLevels, 1) << c.button;
        EXPECT_FALSE(Find("LevelEndScreenPrefab")) << c.button;
    }
    // A word-stack level costs no energy: playing on does not wait for it.
    nextLevels = 0;
    Hold(CommodityType::ENERGY, 0);
    Open(GameStatus::WIN, std::nullopt, GameType::WORD_STACK, GameMode::TOTAL);
    Seconds(2);
    EXPECT_TRUE(ShownIn("WordStackButton"));
    EXPECT_FALSE(ShownIn("PlayButton"));
    TapIn("WordStackButton");
    EXPECT_EQ(nextLevels, 1);
}

// The game screen goes (the home button) while the advertisement runs.
TEST_F(LevelEndTest, LeavingDuringTheAdvertisementLosesNoRewardAndClearsTheOverlay) {
    Hold(CommodityType::BOOST_HINT, 0);
    OpenChestWithAdsOffered();
    TapIn("ButtonWatchAds");
    ads->showing(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
    ads->earned(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
    node->Destroy();
    Frames(1);
    EXPECT_EQ(Held(CommodityType::BOOST_HINT), 2);
    EXPECT_FALSE(LoadingViewModel::Get().IsShown());
    ads->closed(AdsPlacement::REWARD_DOUBLE_LEVEL_END);  // the view is gone: nothing more happens
    Seconds(3.5f);
    EXPECT_EQ(Held(CommodityType::BOOST_HINT), 2);

    // Gone before the reward was reported: the late report is still paid, once, and the overlay does not
    // stay.
    node = nullptr;
    OpenChestWithAdsOffered();
    TapIn("ButtonWatchAds");
    ads->showing(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
    ads->closed(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
    node->Destroy();
    Frames(1);
    EXPECT_FALSE(LoadingViewModel::Get().IsShown());
    EXPECT_EQ(Held(CommodityType::BOOST_HINT), 2);
    ads->earned(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
    ads->earned(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
    Frames(1);
    EXPECT_EQ(Held(CommodityType::BOOST_HINT), 4);

    // A late listener gives up when another advertisement starts, or after its wait.
    OpenChestWithAdsOffered();
    TapIn("ButtonWatchAds");
    ads->showing(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
    node->Destroy();
    Frames(1);
    ads->showing(AdsPlacement::REWARD_COIN);
    ads->earned(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
    Frames(1);
    EXPECT_EQ(Held(CommodityType::BOOST_HINT), 4);
    EXPECT_FALSE(Find("LevelEndLateReward"));
    OpenChestWithAdsOffered();
    TapIn("ButtonWatchAds");
    node->Destroy();
    Frames(1);
    Seconds(LevelEndLateReward::WAIT_SECONDS + 0.5f);
    EXPECT_FALSE(Find("LevelEndLateReward"));
    ads->earned(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
    EXPECT_EQ(Held(CommodityType::BOOST_HINT), 4);
}

// The doubled chest is in the store at once: a new run on the same data folder holds it.
TEST(LevelEndSaveTest, TheSecondPaymentIsFoundByTheNextRun) {
    TempFileSystem folder;
    AppOptions options = FakeAppOptions();
    options.fakeServices = false;
    options.dataDir = folder.DataFolder().string();
    int hints = 0;
    {
        App app(options);
        for (int i = 0; i < 120 && !ScreenManager::Get().IsStarted(); ++i)
            app.Frame(Engine::FRAME_STEP);
        hints = InventoryManager::Get().GetQuantity(CommodityType::BOOST_HINT);
        ScriptedAds ads;
        Node& node = app.MainScene()->AddChild(Prefabs::Instantiate("LevelEndScreenPrefab"));
        auto* view = node.GetComponent<LevelEndViewModel>();
        view->SetRewardAds(ads);
        view->Init(GameStatus::WIN, CHEST, GameType::WORD_SEARCH, GameMode::NORMAL);
        for (int i = 0; i < 400; ++i)
            app.Frame(Engine::FRAME_STEP);
        view->OnClickWatchAds();
        ads.showing(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
        ads.earned(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
        ads.closed(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
        ASSERT_EQ(InventoryManager::Get().GetQuantity(CommodityType::BOOST_HINT), hints + 2);
        AccountManager::enableSave = false;  // a killed app: no save on the way out
        app.GetEngine().Frame(Engine::FRAME_STEP);
    }
    AccountManager::enableSave = true;
    App again(options);
    for (int i = 0; i < 120 && !ScreenManager::Get().IsStarted(); ++i)
        again.Frame(Engine::FRAME_STEP);
    EXPECT_EQ(InventoryManager::Get().GetQuantity(CommodityType::BOOST_HINT), hints + 2);
}

// The level end and the boost panel's coin button on the game's own ad manager and the scripted network: the
// whole chain, from the tap to one payment.
class RewardViewsOnTheAdManagerTest : public AppTest {
protected:
    ScriptedAdNetwork& network() { return static_cast<ScriptedAdNetwork&>(app->AdNetwork()); }
    bool WaitLoaded() {
        for (int i = 0; i < 600 && !MyAdsManager::Get().IsRewardAdsLoaded(); ++i)
            Frames(1);
        return MyAdsManager::Get().IsRewardAdsLoaded();
    }
};

TEST_F(RewardViewsOnTheAdManagerTest, TheChestIsPaidOnceMoreThroughTheRealAdManager) {
    StartGame();
    ASSERT_TRUE(WaitLoaded());
    const int hints = InventoryManager::Get().GetQuantity(CommodityType::BOOST_HINT);
    Node& node = app->MainScene()->AddChild(Prefabs::Instantiate("LevelEndScreenPrefab"));
    auto* view = node.GetComponent<LevelEndViewModel>();
    view->Init(GameStatus::WIN, CHEST, GameType::WORD_SEARCH, GameMode::NORMAL);
    Seconds(3.5f);
    ASSERT_TRUE(node.Find("ButtonWatchAds")->ActiveInHierarchy());
    view->OnClickWatchAds();
    Frames(2);
    EXPECT_EQ(view->RewardAdsState(), LevelEndRewardAdsState::SHOWING_ADS);
    network().EarnReward();
    network().Close();  // the close reaches the views first, the reward a frame later
    Frames(3);
    EXPECT_EQ(InventoryManager::Get().GetQuantity(CommodityType::BOOST_HINT), hints + 2);
    EXPECT_EQ(view->RewardAdsState(), LevelEndRewardAdsState::REWARD_ADDED);
    Seconds(4);
    EXPECT_EQ(InventoryManager::Get().GetQuantity(CommodityType::BOOST_HINT), hints + 2);
    EXPECT_FALSE(LoadingViewModel::Get().IsShown());
}

TEST_F(RewardViewsOnTheAdManagerTest, TheCoinButtonPaysOnceAndItsTokenFliesIntoTheCoinCounter) {
    StartGame();
    ASSERT_TRUE(WaitLoaded());
    ASSERT_TRUE(RewardTargets::Find(BoostPanelShellHost::COIN_COUNTER));
    BoostPanelShellHost host;
    Node& node = app->MainScene()->AddChild(Prefabs::Instantiate("BoostPanelViewModelPrefab"));
    auto* panel = node.GetComponent<BoostPanelViewModel>();
    panel->Init(nullptr, &host);
    panel->TransitionIn(nullptr);
    Seconds(1);
    const int coins = InventoryManager::Get().GetQuantity(CommodityType::COIN);
    const Vec2 at = node.Find("CoinAdsButton")->WorldCenter();
    scene().GetInput().PointerDown(0, at);
    Frames(1);
    scene().GetInput().PointerUp(0, at);
    Frames(2);
    EXPECT_TRUE(LoadingViewModel::Get().IsShown());
    network().EarnReward();
    Frames(2);
    network().Close();
    Frames(2);
    EXPECT_EQ(InventoryManager::Get().GetQuantity(CommodityType::COIN), coins + 50);
    EXPECT_FALSE(LoadingViewModel::Get().IsShown());
    int tokens = 0;
    app->MainScene()->Walk([&](Node& n) { tokens += n.GetComponent<CommodityRewardViewModel>() ? 1 : 0; });
    EXPECT_EQ(tokens, 1);
    Seconds(3);
    tokens = 0;
    app->MainScene()->Walk(
        [&](Node& n) { tokens += n.GetComponent<CommodityRewardViewModel>() && !n.IsDestroyed() ? 1 : 0; });
    EXPECT_EQ(tokens, 0);  // landed and gone
    EXPECT_EQ(InventoryManager::Get().GetQuantity(CommodityType::COIN), coins + 50);
    node.Destroy();
}

// On the real game screen: a level that completes the chapter ends, the player watches the advertisement and
// presses back (home) after it closed but before its reward was reported. The late reward is paid once,
// nothing is left on screen, and the home button afterwards pays nothing more.
TEST_F(RewardViewsOnTheAdManagerTest, BackDuringTheAdvertisementLosesNoRewardAndPaysNothingTwice) {
    StartGame();
    ASSERT_TRUE(WaitLoaded());
    const int chapterLength = AccountManager::Get().GetNumberOfLevelForClaimReward(false);
    for (int i = 1; i < chapterLength; ++i)
        AccountManager::Get().IncreaseRewardProgress();  // this level is the chapter's last
    std::map<CommodityType, int> before;
    for (auto type : {CommodityType::BOOST_HINT, CommodityType::BOOST_CLEAR, CommodityType::BOOST_SHUFFLE,
                      CommodityType::COIN})
        before[type] = InventoryManager::Get().GetQuantity(type);
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH});
    auto game = [] { return GameScreenViewModel::Instance; };
    for (int i = 0; i < 240 && !(game() && game()->GameView()); ++i)
        Frames(1);
    ASSERT_TRUE(game() && game()->GameView());
    Seconds(2);
    game()->GameView()->CheatWinLevel();
    LevelEndViewModel* view = nullptr;
    for (int i = 0; i < 600 && !view; ++i) {
        Frames(1);
        if (Node* n = Find("LevelEndScreenPrefab"))
            view = n->GetComponent<LevelEndViewModel>();
    }
    ASSERT_TRUE(view);
    Seconds(4);
    // The chest paid at the level up, before the view came: what it was is what the level end shows.
    std::map<CommodityType, int> chest;
    for (auto& [type, quantity] : before)
        chest[type] = InventoryManager::Get().GetQuantity(type) - quantity;
    view->OnClickWatchAds();
    Frames(2);
    ASSERT_EQ(view->RewardAdsState(), LevelEndRewardAdsState::SHOWING_ADS);
    network().Close();
    Frames(1);
    Back();  // the game screen's back key goes home: the level end goes with the game screen
    Frames(3);
    ASSERT_EQ(ScreenManager::Get().CurrentScreenType(), ScreenType::SCREEN_HOME);
    ASSERT_FALSE(Find("LevelEndScreenPrefab"));
    EXPECT_FALSE(LoadingViewModel::Get().IsShown());
    network().EarnReward();  // reported late
    Frames(3);
    for (auto& [type, quantity] : before)
        EXPECT_EQ(InventoryManager::Get().GetQuantity(type), quantity + 2 * chest[type]) << EnumName(type);
    EXPECT_FALSE(Find("LevelEndLateReward"));
    network().EarnReward();  // a repeated report pays nothing
    Seconds(1);
    for (auto& [type, quantity] : before)
        EXPECT_EQ(InventoryManager::Get().GetQuantity(type), quantity + 2 * chest[type]) << EnumName(type);
}

// A level lost to the clock says so; any other loss says the level failed.
TEST_F(LevelEndTest, ATimedLossSaysTimeIsUpAndAnyOtherLossThatTheLevelFailed) {
    const std::pair<GameMode, const char*> cases[] = {{GameMode::TIME_PER_WORD, "Time is up"},
                                                      {GameMode::TIME_PER_LEVEL, "Time is up"},
                                                      {GameMode::TIME_CHALLENGE, "Time is up"},
                                                      {GameMode::NORMAL, "Level failed"},
                                                      {GameMode::HIDDEN_LETTER, "Level failed"}};
    for (const auto& [mode, banner] : cases) {
        Open(GameStatus::LOSE, std::nullopt, GameType::WORD_SEARCH, mode);
        Seconds(1.5f);
        ASSERT_TRUE(ShownIn("LevelFailImage"));
        EXPECT_EQ(In("LevelFailImage")->Find("Label")->GetComponent<Text>()->GetText(), banner)
            << EnumName(mode);
        node->Destroy();
        Frames(1);
    }
}

// The level end names the level and its theme above the chapter card; a level without a theme shows no line.
TEST_F(LevelEndTest, TheLevelEndShowsTheLevelAndItsTheme) {
    auto& themed = Open(GameStatus::WIN, std::nullopt);
    themed.SetLevelTheme("Level 24", "Tools");
    Seconds(1.5f);
    EXPECT_TRUE(ShownIn("ThemeLine"));
    EXPECT_EQ(themed.LevelThemeText(), "Level 24 · Tools");
    node->Destroy();
    Frames(1);

    auto& plain = Open(GameStatus::WIN, std::nullopt);
    plain.SetLevelTheme("Level 24", "");
    Seconds(1.5f);
    EXPECT_FALSE(ShownIn("ThemeLine"));
    EXPECT_EQ(plain.LevelThemeText(), "");
}
