// The sandbox advertising network inside the application: the sample advertisement watched to the end or
// skipped, the back key kept from the game while it shows, scripted load and show failures, a network that
// never starts, no fill, and the banner.
#include <cstdlib>
#include <map>

#include "shell/PopupManager.h"
#include "shell/ads/GoogleAdsManager.h"
#include "shell/ads/MyAdsManager.h"
#include "shell/ads/SandboxAdNetwork.h"
#include "tests/support/AppFixture.h"

namespace {
// Sets sandbox variables for one test and restores the environment after it.
class ScopedEnv final {
public:
    explicit ScopedEnv(std::map<std::string, std::string> vars) : _vars(std::move(vars)) {
        for (const auto& [name, value] : _vars)
            setenv(name.c_str(), value.c_str(), 1);
    }
    // Goes through the stored names again, which is why the map is kept as a member after the
    // constructor has used it.
    ~ScopedEnv() {
        for (const auto& [name, value] : _vars)
            unsetenv(name.c_str());
    }
    // A copy's destructor would unset the variables while the original still needs them.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::map<std::string, std::string> _vars;
};

AppOptions SandboxOptions() {
    AppOptions o = FakeAppOptions();
    o.sandboxAds = true;
    return o;
}
}  // namespace

// Runs a whole App on the sandbox network and notes the reward advertisement's events in heard, in
// the order they arrive. Tests call Start first, since app and the managers it reaches do not
// exist before that.
class SandboxTest : public ::testing::Test {
protected:
    void Start(std::map<std::string, std::string> env = {}) {
        _env = std::make_unique<ScopedEnv>(std::move(env));
        app = std::make_unique<App>(SandboxOptions());
        // The variables are gone before the first frame, so a test can rely only on settings read
        // while the App was being built.
        _env.reset();
        heard.clear();
        subs += MyAdsManager::Get().OnRewardAdsShowingEvent.Subscribe(
            [this](AdsPlacement) { heard.push_back("showing"); });
        subs += MyAdsManager::Get().OnUserEarnedRewardEvent.Subscribe(
            [this](AdsPlacement) { heard.push_back("reward"); });
        subs += MyAdsManager::Get().OnRewardAdsClosedEvent.Subscribe(
            [this](AdsPlacement) { heard.push_back("closed"); });
        subs += MyAdsManager::Get().OnRewardAdsFailedToShowEvent.Subscribe(
            [this](AdsPlacement, const std::string& m) { heard.push_back("failed: " + m); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->Frame(Engine::FRAME_STEP);
    }
    // Counts 60 frames to the second. Adding 0.5 before the cast rounds to the nearest frame, so
    // 0.6 s gives 36 frames even if the float product falls slightly short.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    Node* Find(const std::string& name) { return app->GetScene().Root().Find(name); }
    bool Shown(const std::string& name) {
        Node* n = Find(name);
        // Being found is not enough: a node can be in the tree while inactive, or already marked
        // destroyed.
        return n && n->ActiveInHierarchy() && !n->IsDestroyed();
    }
    void Tap(const std::string& name) {
        Node* n = Find(name);
        ASSERT_TRUE(n && n->ActiveInHierarchy()) << name;
        const Vec2 at = n->WorldCenter();
        app->GetScene().GetInput().PointerDown(0, at);
        // Press and release each get a frame of their own, so the input is processed as two
        // separate steps.
        Frames(1);
        app->GetScene().GetInput().PointerUp(0, at);
        Frames(1);
    }
    bool WaitLoaded(float seconds = 3) {
        // Stops at the first loaded frame or at the time limit, 180 frames for the default 3 s.
        // The state is read once more afterwards, so a load on the very last frame still counts.
        for (int i = 0; i < seconds * 60 && !MyAdsManager::Get().IsRewardAdsLoaded(); ++i)
            Frames(1);
        return MyAdsManager::Get().IsRewardAdsLoaded();
    }

    LogCapture log;
    std::unique_ptr<ScopedEnv> _env;
    std::unique_ptr<App> app;
    std::vector<std::string> heard;
    // Members are destroyed in reverse order, so the subscriptions go first, before heard, which
    // their handlers write to, and before app. The log is declared first and so outlives the App.
    SubscriptionBag subs;
};

TEST_F(SandboxTest, TheSampleAdvertisementPaysWhenWatchedToTheEndAndClosesWithItsButton) {
    Start();
    ASSERT_TRUE(WaitLoaded());
    MyAdsManager::Get().ShowRewardAds(AdsPlacement::REWARD_ENERGY);
    Frames(1);
    EXPECT_TRUE(Shown("SandboxAdPrefab"));
    EXPECT_TRUE(Shown("SandboxAdSkip"));
    EXPECT_FALSE(Shown("SandboxAdClose"));
    EXPECT_TRUE(app->AdNetwork().IsShowingFullScreen());

    // The back key belongs to the advertisement: the game does not ask to quit.
    app->GetScene().GetInput().PressBack();
    Frames(2);
    EXPECT_FALSE(PopupManager::Get().HasOpeningPopup());

    // Together with the three frames above, this reaches about 4.55 s with no reward yet. The next
    // 0.6 s ends at about 5.15 s, so the reward has to fall between the two.
    Seconds(4.5f);
    EXPECT_EQ(heard, std::vector<std::string>{"showing"});
    Seconds(0.6f);
    EXPECT_EQ(heard, (std::vector<std::string>{"showing", "reward"}));
    EXPECT_TRUE(Shown("SandboxAdClose"));
    EXPECT_FALSE(Shown("SandboxAdSkip"));
    Tap("SandboxAdClose");
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"showing", "reward", "closed"}));
    EXPECT_FALSE(Shown("SandboxAdPrefab"));
    EXPECT_FALSE(app->AdNetwork().IsShowingFullScreen());
    // The back key is the game's again.
    app->GetScene().GetInput().PressBack();
    Frames(2);
    EXPECT_NE(PopupManager::Get().GetOpeningPopup(PopupType::POPUP_QUIT_GAME), nullptr);
    EXPECT_TRUE(WaitLoaded());  // the next one loads
}

TEST_F(SandboxTest, SkippingBeforeTheEndClosesWithoutAReward) {
    Start({{"WORDGAME_ADS_WATCH_SECONDS", "3"}});
    ASSERT_TRUE(WaitLoaded());
    MyAdsManager::Get().ShowRewardAds(AdsPlacement::REWARD_COIN);
    Seconds(1);
    Tap("SandboxAdSkip");
    // Runs well past the 3 s watch time, so a reward still being counted down after the skip would
    // turn up in heard.
    Seconds(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"showing", "closed"}));
    EXPECT_FALSE(Shown("SandboxAdPrefab"));
}

TEST_F(SandboxTest, AScriptedLoadFailureIsRetriedAndAScriptedShowFailureReportsTheSandboxMessage) {
    // Only attempt 1 of each kind is scripted to fail, so the second load and the second show go
    // through.
    Start({{"WORDGAME_ADS_LOAD_FAIL", "1"}, {"WORDGAME_ADS_SHOW_FAIL", "1"}});
    // Long enough for the first load to fail, but short of the 5 s retry, so the failure count is
    // still exactly 1.
    Seconds(2.5f);
    EXPECT_FALSE(MyAdsManager::Get().IsRewardAdsLoaded());
    EXPECT_EQ(GoogleAdsManager::Get().RewardFailedCount(), 1);
    EXPECT_TRUE(log.Contains("HandleRewardedAdFailedToLoad ===No fill"));
    ASSERT_TRUE(WaitLoaded(7));  // the retry after 5 s

    MyAdsManager::Get().ShowRewardAds(AdsPlacement::REWARD_ENERGY);
    Frames(2);
    // Exactly two events, with the failure last: a failed show brings neither a reward nor a
    // closed event.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], "failed: The sandbox could not show the advertisement");
    EXPECT_FALSE(Shown("SandboxAdPrefab"));
    // The second show works.
    ASSERT_TRUE(WaitLoaded());
    MyAdsManager::Get().ShowRewardAds(AdsPlacement::REWARD_ENERGY);
    Frames(1);
    EXPECT_TRUE(Shown("SandboxAdPrefab"));
}

TEST_F(SandboxTest, EveryLoadFailingLeavesNothingToOffer) {
    // Three ways to end up without an advertisement: each load fails, nothing is filled, or the
    // network does not start. Only the last leaves the manager uninitialised.
    for (const auto& [name, value] : std::map<std::string, std::string>{
             {"WORDGAME_ADS_LOAD_FAIL", "all"}, {"WORDGAME_ADS_FILL", "0"}, {"WORDGAME_ADS_NO_INIT", "1"}}) {
        SCOPED_TRACE(name);
        // The old App has to go before Start builds the next one; assigning over it would
        // construct the new App while the old one was still alive.
        app.reset();
        Start({{name, value}});
        // Passes the 5 s retry, so a second attempt has had its chance as well.
        Seconds(8);
        EXPECT_FALSE(MyAdsManager::Get().IsRewardAdsAvailable(AdsPlacement::REWARD_ENERGY, -1));
        EXPECT_EQ(GoogleAdsManager::Get().IsInited(), name != "WORDGAME_ADS_NO_INIT");
    }
}

TEST_F(SandboxTest, TheBannerAppearsAtTheBottomOnceItHasLoadedAndGoesWhenHidden) {
    Start();
    Seconds(1);
    GoogleAdsManager::Get().ShowBanner();
    // This reports that the banner was asked for, not that it is visible: it is already true while
    // the prefab is not shown.
    EXPECT_TRUE(GoogleAdsManager::Get().IsBannerShowing());
    EXPECT_FALSE(Shown("SandboxBannerPrefab"));  // asked for, not yet filled
    Seconds(2);
    ASSERT_TRUE(Shown("SandboxBannerPrefab"));
    const Node* banner = Find("SandboxBannerPrefab");
    // Y grows downwards here, so centre plus half the height is the banner's lower edge, which
    // must meet the canvas height within one unit.
    EXPECT_NEAR(banner->WorldCenter().y + banner->RectSize().y / 2, app->GetScene().CanvasSize().y, 1.0f);
    GoogleAdsManager::Get().HideBanner();
    Frames(1);
    EXPECT_FALSE(Shown("SandboxBannerPrefab"));
}

TEST(SandboxSettings, FailurePlansReadAllOrAListOfAttempts) {
    using Plan = SandboxAdNetwork::FailurePlan;
    EXPECT_TRUE(Plan::Parse("all", "Sandbox ads", "an attempt").Fails(1));
    EXPECT_TRUE(Plan::Parse("all", "Sandbox ads", "an attempt").Fails(99));
    // Attempts are counted from 1, and a list fails just the attempts it names: 2 and 3 fail,
    // while 1 and 4 go through.
    const Plan some = Plan::Parse("2,3", "Sandbox ads", "an attempt");
    EXPECT_FALSE(some.Fails(1));
    EXPECT_TRUE(some.Fails(2));
    EXPECT_TRUE(some.Fails(3));
    EXPECT_FALSE(some.Fails(4));
    EXPECT_FALSE(Plan::Parse("", "Sandbox ads", "an attempt").Fails(1));
    // Created after the earlier plans were parsed, so the count below covers only the bad list.
    LogCapture log;
    // Bad entries are logged and dropped one by one without losing the rest: x is no number and 0
    // lies below the first attempt, giving two messages, while 1 still fails.
    const Plan bad = Plan::Parse("x,0,1", "Sandbox ads", "an attempt");
    EXPECT_TRUE(bad.Fails(1));
    EXPECT_FALSE(bad.Fails(0));
    EXPECT_EQ(log.Count("is not an attempt number"), 2);
}
