// The boost panel in the running app: lock, count and price, the tap's checks and toasts, one boost per
// touch, the entrance, and the coin advertisement that pays once whatever order its reports come in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "profile/AccountManager.h"
#include "profile/InventoryManager.h"
#include "profile/NewPlayerInventory.h"
#include "shell/LocalizationManager.h"
#include "shell/boosts/BoostPanelHost.h"
#include "tests/support/AppFixture.h"
#include "wordsearch/views/BoostItemViewModel.h"
#include "wordsearch/views/BoostPanelViewModel.h"
#include "wordsearch/views/RewardAdsBoostItemViewModel.h"

namespace {
// A game view whose boosts answer what the test sets, counting the calls; a success is paid as the
// word-search model pays it (one held, else the price in coins).
class FakeGameView final : public IBoostGameView {
public:
    // The three entry points pass their own type to Use, so the recorded type shows which boost
    // the panel asked for.
    UseBoostErrorCode UseHintBoost() override { return Use(CommodityType::BOOST_HINT); }
    UseBoostErrorCode UseClearBoost() override { return Use(CommodityType::BOOST_CLEAR); }
    UseBoostErrorCode UseShuffleBoost() override { return Use(CommodityType::BOOST_SHUFFLE); }

    // Stays in force for later taps until a test sets another answer.
    UseBoostErrorCode answer = UseBoostErrorCode::SUCCESS;
    std::vector<CommodityType> calls;

private:
    // The call is recorded before the answer is looked at, so refused attempts are counted too.
    // Only a success touches the inventory: with two clears held one is taken, while with no hint
    // held and 100 coins the price of 100 leaves 0 coins.
    UseBoostErrorCode Use(CommodityType type) {
        calls.push_back(type);
        if (answer == UseBoostErrorCode::SUCCESS) {
            auto& inventory = *InventoryManager::Instance;
            if (inventory.GetQuantity(type) > 0)
                inventory.AdjustCommodity(type, -1, "use_boost");
            else
                inventory.AdjustCommodity(CommodityType::COIN, -CurrentConfig().BOOST_COST_GOLD.at(type),
                                          "use_boost");
        }
        return answer;
    }
};

// One recorded ShowToast call. It holds its own copies of the strings, so a test can read them
// after the call has returned.
struct Toast {
    NotificationToastType type;
    std::string title, text;
};

// The shell side, recording what the panel asked for; the ad reports are raised by the test.
class FakeHost final : public IBoostPanelHost, public IRewardAds {
public:
    // Answers from the real localization table, so expected texts can be looked up by the same key
    // through Localized.
    std::string GetLocalizedValue(std::string_view key) override {
        return LocalizationManager::Get().GetLocalizedValue(key);
    }
    void ShowToast(NotificationToastType type, const std::string& title, const std::string& text) override {
        toasts.push_back({type, title, text});
    }
    void ShowLoading() override { loading = true; }
    void HideLoading() override { loading = false; }
    // The host is its own advertisement service: the events a test raises on this object are the
    // ones handed out by Events.
    IRewardAds& RewardAds() override { return *this; }
    // Advertisements are available for whatever placement is asked, so a tap on the coin button is
    // not turned away for lack of one.
    bool IsRewardAdsAvailable(AdsPlacement, std::int32_t) override { return true; }
    void ShowRewardAds(AdsPlacement placement) override { requests.push_back(placement); }
    RewardAdsEvents Events() override { return {showing, earned, closed, failed}; }
    void TrackWatchRewardAdsForCoin(const RewardItemModel&) override { ++tracked; }
    // Answers false after recording the reward. The coin tests still expect the balance to rise,
    // so the payment must not depend on a true answer here.
    bool ShowRewardToken(const RewardItemModel& reward, Vec2) override {
        tokens.push_back(reward);
        return false;
    }

    Event<AdsPlacement> showing, earned, closed;
    // Carries the reason as text; the advertisement test expects that text to reach the player in
    // a toast.
    Event<AdsPlacement, const std::string&> failed;
    std::vector<Toast> toasts;
    std::vector<AdsPlacement> requests;
    std::vector<RewardItemModel> tokens;
    bool loading = false;
    int tracked = 0;
};

// Runs the panel inside the started app with a fake game and a fake host. The panel gets plain
// pointers to both through Init, while the fixture keeps ownership of them.
class BoostPanelTest : public AppTest {
protected:
    void SetUp() override {
        StartGame();
        Open("BoostPanelViewModelPrefab");
    }
    // Replaces whatever panel is open with a fresh one. Init comes before TransitionIn so that the
    // panel has its game and host when the entrance begins. A failed ASSERT leaves this helper
    // only; the calling test goes on.
    void Open(const char* prefab) {
        if (panelNode)
            panelNode->Destroy();
        // A frame passes between destroying the old panel and building the new one. Tests find
        // buttons by name, and reopening the same prefab brings the same names back.
        Frames(1);
        auto tree = Prefabs::Instantiate(prefab);
        ASSERT_TRUE(tree);
        // Ownership of the tree moves to the scene; panelNode only refers to it.
        panelNode = &app->MainScene()->AddChild(std::move(tree));
        panel = panelNode->GetComponent<BoostPanelViewModel>();
        ASSERT_TRUE(panel);
        panel->Init(&game, host.get());
        panel->TransitionIn(nullptr);
        // Longer than the 0.6 s stagger of three buttons and the fade after it, so tests start
        // with the entrance finished.
        Seconds(1.5f);
    }
    // Sets an absolute amount by applying the difference: going from 1 to 4 adjusts by +3, and
    // from 3 to 0 by -3.
    void Hold(CommodityType type, int quantity) {
        auto& inventory = *InventoryManager::Instance;
        inventory.AdjustCommodity(type, quantity - inventory.GetQuantity(type), "cheat");
    }
    int Held(CommodityType type) { return InventoryManager::Get().GetQuantity(type); }
    // The level is moved before the panel is switched off and on, because that switch is what
    // redraws the buttons for the new level.
    void AtLevel(int level) {
        AccountManager::Get().MoveToLevel(level);
        // A refresh of what is shown, as when the panel is enabled for a level.
        panelNode->SetActive(false);
        panelNode->SetActive(true);
        Frames(1);
    }
    // A child counts as shown only if its parents are active as well. A child that cannot be found
    // reads as not shown, so an expected false does not prove that the node exists.
    bool ShownIn(const std::string& button, const std::string& child) {
        Node* n = panelNode->Find(button + "/" + child);
        return n && n->ActiveInHierarchy();
    }
    std::string TextIn(const std::string& button, const std::string& child) {
        Node* n = panelNode->Find(button + "/" + child);
        Text* t = n ? n->GetComponentInChildren<Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    std::string Localized(const char* key) { return LocalizationManager::Get().GetLocalizedValue(key); }
    // Two fingers pressed on two nodes in one frame and lifted together in the next.
    void TapTogether(const std::string& a, const std::string& b) {
        // Both positions are read before either press, so nothing the first press sets off can
        // move the second target. The two names may be the same, which puts two fingers on one
        // button.
        const Vec2 pa = Find(a)->WorldCenter(), pb = Find(b)->WorldCenter();
        scene().GetInput().PointerDown(0, pa);
        scene().GetInput().PointerDown(1, pb);
        Frames(1);
        scene().GetInput().PointerUp(0, pa);
        scene().GetInput().PointerUp(1, pb);
        Frames(1);
    }
    // Looked up at each use instead of being stored, since Open replaces the panel and its
    // buttons.
    RewardAdsBoostItemViewModel& CoinButton() {
        return *Find("CoinAdsButton")->GetComponent<RewardAdsBoostItemViewModel>();
    }

    FakeGameView game;
    std::unique_ptr<FakeHost> host = std::make_unique<FakeHost>();
    Node* panelNode = nullptr;
    BoostPanelViewModel* panel = nullptr;
};
}  // namespace

TEST_F(BoostPanelTest, EntranceShowsEveryButtonAndReportsOnceAfterTheStagger) {
    int complete = 0;
    // Subscribed after SetUp has already played one entrance, so the count covers only the one
    // started below.
    Subscription s = panel->OnBoostViewTransitionInComplete.Subscribe([&] { ++complete; });
    // The buttons are taken out first; otherwise they would already be visible from SetUp and the
    // entrance would prove nothing.
    panel->TransitionOut();
    Seconds(1);
    for (auto* b : panel->Buttons())
        EXPECT_FALSE(b->GetNode().ActiveSelf()) << b->GetNode().Name();
    panel->TransitionIn(nullptr);
    // The checks straddle the 0.6 s mark: no report at 0.55 s, one at 0.65 s. A further 0.3 s lets
    // the last button reach full alpha and would reveal a second report only if it changed the
    // count checked above.
    Seconds(0.55f);  // three buttons: 0.6 s
    EXPECT_EQ(complete, 0);
    Seconds(0.1f);
    EXPECT_EQ(complete, 1);
    Seconds(0.3f);
    for (auto* b : panel->Buttons()) {
        EXPECT_TRUE(b->GetNode().ActiveSelf());
        EXPECT_FLOAT_EQ(b->GetNode().GetComponent<CanvasGroup>()->alpha, 1);
        EXPECT_GE(b->GetNode().RectSize().x, 130);  // a finger's target
    }
    // The lookup goes by boost type and gives null for a type this panel has no button for, here
    // the shuffle.
    EXPECT_EQ(panel->GetBoostViewMode(CommodityType::BOOST_HINT),
              Find("HintButton")->GetComponent<BoostItemViewModel>());
    EXPECT_EQ(panel->GetBoostViewMode(CommodityType::BOOST_SHUFFLE), nullptr);
}

TEST_F(BoostPanelTest, LockCountAndPriceFollowTheLevelAndTheInventory) {
    // In each row exactly one of lock, count and price is true. The shown text is compared only
    // for count or price, so the locked row leaves it empty.
    struct Case {
        int level, hints, coins;
        bool lock, count, price;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {2, 3, 500, true, false, false, ""},   // one below UNLOCK_BOOST_HINT: neither count nor price
        {3, 3, 500, false, true, false, "3"},  // the unlock level itself
        {3, 1, 0, false, true, false, "1"},
        {3, 0, 99, false, false, true, "100"},  // none held: the price, whatever the coins
    };
    // The inventory is set before AtLevel, whose redraw then sees the level, the hints and the
    // coins of this row together.
    for (const auto& c : cases) {
        Hold(CommodityType::BOOST_HINT, c.hints);
        Hold(CommodityType::COIN, c.coins);
        AtLevel(c.level);
        const std::string at = "level " + std::to_string(c.level) + " hints " + std::to_string(c.hints);
        EXPECT_EQ(ShownIn("HintButton", "LockIcon"), c.lock) << at;
        EXPECT_EQ(ShownIn("HintButton", "Quantity"), c.count) << at;
        EXPECT_EQ(ShownIn("HintButton", "GoldCost"), c.price) << at;
        if (c.count) {
            EXPECT_EQ(TextIn("HintButton", "QuantityText"), c.shown) << at;
        }
        if (c.price) {
            EXPECT_EQ(TextIn("HintButton", "GoldText"), c.shown) << at;
        }
    }
    // A change of the inventory redraws at once.
    Hold(CommodityType::BOOST_HINT, 4);
    // Read without AtLevel or a frame in between: the inventory change itself must update the
    // text. The last row left the level at 3, so the hint is unlocked.
    EXPECT_EQ(TextIn("HintButton", "QuantityText"), "4");
    // The coin button shows its reward, the same 50 that the advertisement tests expect to be
    // added.
    EXPECT_EQ(TextIn("CoinAdsButton", "GoldText"), "+50");
}

TEST_F(BoostPanelTest, LockedAndPoorTapsToastWithoutAskingTheGame) {
    // One level below the hint's unlock at 3; the clear is likewise tried at 5, one below its 6.
    AtLevel(2);
    Tap("HintButton");
    ASSERT_EQ(host->toasts.size(), 1u);
    EXPECT_EQ(host->toasts[0].type, NotificationToastType::HINT_NOTIF);
    EXPECT_EQ(host->toasts[0].title, Localized("BoostLockedTitle"));
    EXPECT_EQ(host->toasts[0].text, "This boost unlocks at level 3.");
    AtLevel(5);
    Tap("ClearButton");  // clear unlocks at 6
    ASSERT_EQ(host->toasts.size(), 2u);
    EXPECT_EQ(host->toasts[1].type, NotificationToastType::CLEAR_NOTIF);
    EXPECT_EQ(host->toasts[1].text, "This boost unlocks at level 6.");

    // Now the level is high enough and the means are not: no hint held and 99 coins against a
    // price of 100.
    AtLevel(3);
    Hold(CommodityType::BOOST_HINT, 0);
    Hold(CommodityType::COIN, 99);
    Tap("HintButton");
    ASSERT_EQ(host->toasts.size(), 3u);
    EXPECT_EQ(host->toasts[2].title, Localized("NotEnoughBoostTitle"));
    // Covers the three taps so far: the panel stopped them itself, before the game was asked.
    EXPECT_TRUE(game.calls.empty());
    EXPECT_EQ(Held(CommodityType::COIN), 99);

    Hold(CommodityType::COIN, 100);  // exactly the price
    Tap("HintButton");
    // With 100 coins the tap reaches the game, which takes the whole price. Still no hint is held,
    // so the button goes on showing the price.
    EXPECT_EQ(game.calls, std::vector<CommodityType>{CommodityType::BOOST_HINT});
    EXPECT_EQ(Held(CommodityType::COIN), 0);
    EXPECT_TRUE(ShownIn("HintButton", "GoldCost"));
}

TEST_F(BoostPanelTest, EachAnswerOfTheGameHasItsToast) {
    // Level 10 is past the clear's unlock at 6 and clears are held, so the panel's own checks let
    // the taps through and the game's answer decides the toast.
    AtLevel(10);
    Hold(CommodityType::BOOST_CLEAR, 2);
    struct Case {
        UseBoostErrorCode answer;
        const char* title;  // none: no toast
    };
    // The success comes first and takes the clears from 2 to 1. The one left keeps the later taps
    // from failing for lack of stock.
    const std::vector<Case> cases = {{UseBoostErrorCode::SUCCESS, nullptr},
                                     {UseBoostErrorCode::NOT_ENOUGH, nullptr},
                                     {UseBoostErrorCode::ALREADY_USED, "MaxBoostCapTitle"},
                                     {UseBoostErrorCode::LOCKED, "BoostLockedTitle"},
                                     {UseBoostErrorCode::CANT_FIND_WORD, "CantFindWordBoostTitle"},
                                     {UseBoostErrorCode::CANT_SHUFFLE, nullptr}};
    for (const auto& c : cases) {
        // Emptied for each row so that the size check speaks of this tap alone.
        host->toasts.clear();
        game.answer = c.answer;
        Tap("ClearButton");
        if (c.title) {
            ASSERT_EQ(host->toasts.size(), 1u) << EnumName(c.answer);
            EXPECT_EQ(host->toasts[0].title, Localized(c.title)) << EnumName(c.answer);
            EXPECT_EQ(host->toasts[0].type, NotificationToastType::CLEAR_NOTIF);
        } else {
            EXPECT_TRUE(host->toasts.empty()) << EnumName(c.answer);
        }
    }
    EXPECT_EQ(Held(CommodityType::BOOST_CLEAR), 1);  // only the success was paid
    EXPECT_EQ(TextIn("ClearButton", "QuantityText"), "1");
}

// The word-stack panel's shuffle is always unlocked; a game that has no shuffle answers LOCKED and the
// player reads the locked toast with the clear's unlock level.
TEST_F(BoostPanelTest, AShuffleTheGameRefusesShowsTheLockedToast) {
    // Swaps out the panel opened by SetUp, which has no shuffle button.
    Open("WordStackBoostPanelPrefab");
    AccountManager::Get().MoveToWordStackLevel(1);
    game.answer = UseBoostErrorCode::LOCKED;
    Tap("ShuffleButton");
    // The call proves that the refusal came from the game and not from a lock check in the panel,
    // although level 1 is below the unlock levels of the other boosts.
    ASSERT_EQ(game.calls, std::vector<CommodityType>{CommodityType::BOOST_SHUFFLE});
    ASSERT_EQ(host->toasts.size(), 1u);
    EXPECT_EQ(host->toasts[0].text, "This boost unlocks at level 6.");
    // The refusal shows a toast but leaves the button without a lock.
    EXPECT_FALSE(ShownIn("ShuffleButton", "LockIcon"));
}

TEST_F(BoostPanelTest, OneTouchStartsOneBoostHoweverManyFingersAreDown) {
    AtLevel(10);
    Hold(CommodityType::BOOST_HINT, 5);
    Hold(CommodityType::BOOST_CLEAR, 5);
    TapTogether("HintButton", "ClearButton");
    // Which of the two buttons wins is left open; what counts is that one of them does.
    EXPECT_EQ(game.calls.size(), 1u);
    // Two fingers on one button also start one boost. The total of 2 shows as well that the block
    // from the first touch was lifted once the fingers were up.
    TapTogether("HintButton", "HintButton");
    EXPECT_EQ(game.calls.size(), 2u);
    // Ten boosts were held and two were used. The sum is checked because either button may have
    // won the first touch.
    EXPECT_EQ(Held(CommodityType::BOOST_HINT) + Held(CommodityType::BOOST_CLEAR), 8);
}

TEST_F(BoostPanelTest, CoinAdvertisementPaysOnceInEveryOrderOfItsReports) {
    // The steps are the reports raised after the tap, in order. A close without a reward starts a
    // wait; when it runs out the cancel toast appears, yet a reward that comes later is still
    // paid, so the third row expects both.
    struct Case {
        const char* name;
        std::vector<std::string> steps;  // "show", "earn", "close", "wait", "fail"
        bool paid, cancelToast;
    };
    const std::vector<Case> cases = {
        {"reward then close", {"show", "earn", "close", "wait"}, true, false},
        {"close then reward within the wait", {"show", "close", "earn", "wait"}, true, false},
        {"close, the wait runs out, a late reward", {"show", "close", "wait", "earn"}, true, true},
        {"close and no reward", {"show", "close", "wait"}, false, true},
        {"reward reported twice", {"show", "earn", "earn", "close", "close", "wait"}, true, false},
        {"failed to show", {"fail"}, false, false},
    };
    for (const auto& c : cases) {
        // A new host for each row starts its toasts, requests, tokens and counters from nothing.
        host = std::make_unique<FakeHost>();
        Open("BoostPanelViewModelPrefab");
        Hold(CommodityType::COIN, 10);
        Tap("CoinAdsButton");
        ASSERT_EQ(host->requests, std::vector<AdsPlacement>{AdsPlacement::REWARD_COIN}) << c.name;
        // Loading starts and the request is tracked on the tap itself, before any report has come
        // in.
        EXPECT_TRUE(host->loading) << c.name;
        EXPECT_EQ(host->tracked, 1) << c.name;
        // Any word other than the four report names falls through to the wait of 3.1 s, which must
        // outlast the panel's own wait for a late reward.
        for (const auto& step : c.steps) {
            if (step == "show")
                host->showing(AdsPlacement::REWARD_COIN);
            else if (step == "earn")
                host->earned(AdsPlacement::REWARD_COIN);
            else if (step == "close")
                host->closed(AdsPlacement::REWARD_COIN);
            else if (step == "fail")
                host->failed(AdsPlacement::REWARD_COIN, "no fill");
            else
                Seconds(3.1f);
            Frames(1);
        }
        // From 10 coins one payment of 50 gives 60. A second payment for the repeated reward would
        // give 110 and a second token.
        EXPECT_EQ(Held(CommodityType::COIN), c.paid ? 60 : 10) << c.name;
        EXPECT_EQ(host->tokens.size(), c.paid ? 1u : 0u) << c.name;
        EXPECT_FALSE(host->loading) << c.name;
        // The toasts are searched as a whole, so the result does not hang on their order.
        bool cancel = false, failed = false;
        for (const auto& t : host->toasts) {
            EXPECT_EQ(t.type, NotificationToastType::SHOW_ADS_ERROR);
            cancel = cancel || t.text == Localized("TexAdsCancel");
            failed = failed || t.text == "no fill";
        }
        EXPECT_EQ(cancel, c.cancelToast) << c.name;
        // Tied to the row's name: renaming that row means changing this string too.
        EXPECT_EQ(failed, std::string(c.name) == "failed to show") << c.name;
        // However the advertisement ended, the button must be free for the next tap.
        EXPECT_FALSE(CoinButton().IsWaitingForAds()) << c.name;
    }
}

TEST_F(BoostPanelTest, CoinButtonIgnoresOtherPlacementsAndTapsWhileAnAdvertisementRuns) {
    Hold(CommodityType::COIN, 0);
    Tap("CoinAdsButton");
    Tap("CoinAdsButton");  // the second tap waits for the first advertisement
    EXPECT_EQ(host->requests.size(), 1u);
    // A full run of another placement while the coin advertisement is still pending. It must
    // neither pay nor end the pending one.
    host->showing(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
    host->earned(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
    host->closed(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
    // Longer than the wait for a late reward: had the other placement's close started that wait, a
    // cancel toast would show by now.
    Seconds(3.5f);
    EXPECT_EQ(Held(CommodityType::COIN), 0);
    EXPECT_TRUE(host->toasts.empty());
    host->showing(AdsPlacement::REWARD_COIN);
    host->earned(AdsPlacement::REWARD_COIN);
    host->closed(AdsPlacement::REWARD_COIN);
    // The balance is read with no frame in between, so the payment happens while the reports are
    // being raised.
    EXPECT_EQ(Held(CommodityType::COIN), 50);
    Tap("CoinAdsButton");  // a new advertisement once the last has paid
    EXPECT_EQ(host->requests.size(), 2u);
    // The second advertisement reports its close before its reward and must still pay, taking 50
    // to 100. This also shows that the guard against double payment is reset for each
    // advertisement.
    host->showing(AdsPlacement::REWARD_COIN);
    host->closed(AdsPlacement::REWARD_COIN);
    host->earned(AdsPlacement::REWARD_COIN);
    EXPECT_EQ(Held(CommodityType::COIN), 100);
}
