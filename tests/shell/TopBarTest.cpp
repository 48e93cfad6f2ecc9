// The top bar: the energy countdown and refill, the counters, the buttons that follow the screen, the
// title, and the safe area.
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAudio.h"

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "profile/AccountManager.h"
#include "profile/InventoryManager.h"
#include "shell/BaseScreenViewModel.h"
#include "shell/PopupManager.h"
#include "shell/topbar/EnergyBarViewModel.h"
#include "shell/topbar/TopBarTitleViewModel.h"
#include "shell/topbar/TopBarViewModel.h"

namespace {
// In milliseconds, and 64 bits wide like the times it is multiplied into.
constexpr std::int64_t MINUTE = 60'000;

// Pass a positive amount; the sign is turned here because the inventory takes a signed change.
void Spend(CommodityType type, int amount) {
    InventoryManager::Get().AdjustCommodity(type, -amount, "test");
}
}  // namespace

TEST(EnergyCountdown, ShowsMinutesAndSecondsOfTheTimeLeft) {
    // The first case is 3,725,000 ms, or 3,725 s: 62 minutes and 5 seconds, of which the minutes
    // past the hour are 2. An exact hour therefore reads like no time at all, and a negative rest
    // is held at zero.
    const std::pair<std::int64_t, const char*> cases[] = {
        {62 * MINUTE + 5'000, "02:05"},  // whole hours are not shown
        {45'000, "00:45"},
        {45'999, "00:45"},  // seconds are cut, not rounded
        {59 * MINUTE + 59'999, "59:59"},
        {60 * MINUTE, "00:00"},
        {999, "00:00"},
        {0, "00:00"},
        {-5'000, "00:00"}};
    for (auto [ms, shown] : cases)
        EXPECT_EQ(EnergyBarViewModel::FormatCountdown(ms), shown) << ms;
}

TEST_F(AppTest, EnergyRefilledByTheClockShowsWithinOneStepAndTheCountdownGoesAtFull) {
    StartGame();
    EnergyBarViewModel& bar = *TopBarViewModel::Get().energyBarViewModel;
    EXPECT_EQ(TextOf("EnergyValue"), "5 / 5");
    EXPECT_FALSE(Shown("Cooldown"));

    Spend(CommodityType::ENERGY, 1);
    // Gives the counter time to reach its new text and uses up half a second of the refill time.
    Seconds(0.5f);
    EXPECT_EQ(TextOf("EnergyValue"), "4 / 5");
    ASSERT_TRUE(Shown("Cooldown"));
    // One refill takes 30 minutes; with half a second gone, 29:59.5 is left and the fraction is
    // cut.
    EXPECT_EQ(TextOf("CooldownText"), "29:59");

    // The refill raises no change event: the bar's own step finds it.
    int changes = 0;
    // Subscribed after the spending, so that change is not counted, and kept in a variable for the
    // rest of the test.
    Subscription sub = InventoryManager::Get().OnCommodityChange.Subscribe(
        [&](const CommodityModel&, std::int32_t, bool) { ++changes; });
    // Jumps past the 29:59.5 that are left, so exactly the one missing unit is due.
    app->Platform().SteppedClock()->AdvanceMs(30 * MINUTE);
    Frames(2);  // two frames of 1/60 s hold at least one step of 0.02 s
    // The bar's own state is checked first, since the text may need the half second below to
    // follow.
    EXPECT_EQ(bar.LastEnergy(), 5);
    EXPECT_FALSE(bar.IsCountdownShown());
    Seconds(0.5f);
    EXPECT_EQ(TextOf("EnergyValue"), "5 / 5");
    // Still zero, so the new value can't have come through the change event.
    EXPECT_EQ(changes, 0);
}

TEST_F(AppTest, EnergyGrantedUpToFullHidesTheCountdownTheClockKeeps) {
    StartGame();
    Spend(CommodityType::ENERGY, 1);
    Seconds(0.5f);
    ASSERT_TRUE(Shown("Cooldown"));
    // A reward lifts the energy to its maximum while the refill clock runs: the clock stays, the countdown
    // goes.
    InventoryManager::Get().AdjustCommodity(CommodityType::ENERGY, 1, "test");
    Seconds(0.5f);
    EXPECT_EQ(TextOf("EnergyValue"), "5 / 5");
    EXPECT_FALSE(Shown("Cooldown"));
    // Spent again, the countdown returns.
    Spend(CommodityType::ENERGY, 1);
    // The countdown must come back although the clock was never restarted by a full refill in
    // between.
    Seconds(0.5f);
    EXPECT_TRUE(Shown("Cooldown"));
}

TEST_F(AppTest, CoinsCountUpToTheirNewAmount) {
    StartGame();
    EXPECT_EQ(TextOf("GoldText"), "200");
    InventoryManager::Get().AdjustCommodity(CommodityType::COIN, 9800, "test");
    // Six frames are about 0.1 s, which is in the middle of the count, so the text must be neither
    // the old amount nor the new one.
    Frames(6);
    const std::string during = TextOf("GoldText");
    EXPECT_NE(during, "200");
    EXPECT_NE(during, "10K");
    Seconds(1);
    // 200 and 9,800 make 10,000, which the counter shortens to 10K.
    EXPECT_EQ(TextOf("GoldText"), "10K");
}

TEST_F(AppTest, SettingsShowAtHomeAndTheHomeButtonInAGame) {
    StartGame();
    EXPECT_TRUE(Shown("SettingsButton"));
    EXPECT_FALSE(Shown("HomeButton"));
    // The change is announced directly, with no move and no frame in between, so the buttons must
    // switch within this call.
    ScreenManager::Get().OnScreenChanged(ScreenType::SCREEN_GAME);
    EXPECT_FALSE(Shown("SettingsButton"));
    EXPECT_TRUE(Shown("HomeButton"));
    ScreenManager::Get().OnScreenChanged(ScreenType::SCREEN_HOME);
    EXPECT_TRUE(Shown("SettingsButton"));

    // Made only now, so that its counts start with the store tap.
    RecordingAudio audio;
    Tap("StoreButton");
    EXPECT_EQ(audio.Count(AudioID::BUTTON_CLICK), 1);
    Frames(1);
    Back();  // the store covers the bar
    // The store must have closed before the settings button can be tapped.
    Seconds(0.5f);
    Tap("SettingsButton");
    Frames(2);
    EXPECT_NE(PopupManager::Get().GetOpeningPopup(PopupType::POPUP_SETTING), nullptr);
    // At least two, not exactly: closing the store may play a click of its own.
    EXPECT_GE(audio.Count(AudioID::BUTTON_CLICK), 2);
}

TEST_F(AppTest, TheBonusWordJarFollowsTheCount) {
    StartGame();
    EXPECT_EQ(TextOf("BonusWordButton/Badge"), "0/20");
    AccountManager::Get().UpdateBonusWordCount(5);
    Seconds(0.5f);
    EXPECT_EQ(TextOf("BonusWordButton/Badge"), "5/20");
    // 5 of the 20 words needed fill a quarter of the jar.
    EXPECT_FLOAT_EQ(Find("BonusWordButton/Fill")->GetComponent<Image>()->fillAmount, 0.25f);
}

TEST_F(AppTest, APresentedTitleSettlesUnderTheBarAndHomeClearsIt) {
    StartGame();
    TopBarViewModel::Get().SetTitle("Level 7", true);
    // About two thirds of a second in, the title is still shown large over the dimmed screen.
    Frames(40);
    EXPECT_TRUE(Shown("TitleDim"));
    EXPECT_GT(Find("Title")->rect.scale.x, 1.2f);
    Seconds(3);
    EXPECT_FALSE(Shown("TitleDim"));
    EXPECT_EQ(TextOf("TitleText"), "Level 7");
    // Once settled, the title must be back at its own scale and place, with nothing left over from
    // the animation.
    EXPECT_FLOAT_EQ(Find("Title")->rect.scale.x, 1);
    EXPECT_EQ(Find("Title")->rect.anchoredPosition, (Vec2{0, 0}));

    TopBarViewModel::Get().SetTitle("Level 8", true);
    // Short enough that the second title is still being presented when the home screen returns.
    Frames(10);
    Node& home = ScreenManager::Get().CurrentScreen()->GetNode();
    // Switching the node off and on runs what the screen does when it is shown, without a real
    // change of screen.
    home.SetActive(false);
    home.SetActive(true);  // coming home clears the title at once, mid-presentation too
    Frames(1);
    EXPECT_EQ(TextOf("TitleText"), "");
    EXPECT_FALSE(Shown("TitleDim"));
    EXPECT_FALSE(Shown("Plate"));
    EXPECT_FALSE(TopBarViewModel::Get().titleViewModel->IsPresenting());
}

// Builds its own App and not the fixture's, because the insets have to be in the options before
// the app starts.
TEST(TopBarSafeArea, TheBarComesDownBelowTheTopInset) {
    // Declared before the app, so it outlives the app and still catches what is logged while the
    // app shuts down.
    LogCapture log;
    AppOptions options = FakeAppOptions();
    options.safeInsets = Insets{0, 90, 0, 30};
    App app(options);
    // Runs until the screens have started; the limit keeps a failed start from looping for ever.
    for (int i = 0; i < 120 && !ScreenManager::Get().IsStarted(); ++i)
        app.Frame(Engine::FRAME_STEP);
    app.Frame(Engine::FRAME_STEP);
    app.Frame(Engine::FRAME_STEP);
    Node* bar = app.GetScene().Root().Find("Bar");
    ASSERT_NE(bar, nullptr);
    // Maps the top edge of the bar into canvas space, where y grows downwards, so the edge has to
    // lie at the top inset of 90.
    EXPECT_NEAR(bar->WorldMatrix().Apply({0, bar->LocalRect().y}).y, 90, 0.5f);
}

TEST_F(AppTest, ABonusWordFliesIntoTheJarInCapitalsAndTheJarBounces) {
    StartGame();
    // Shares its name with the flying copy, so the lookups below give the parent's name too, to
    // tell the two apart.
    Node& word = ScreenManager::Get().CurrentScreen()->GetNode().CreateChild("ConnectWord");
    word.rect.anchoredPosition = {0, 400};
    word.rect.sizeDelta = {600, 120};
    Text& text = word.AddComponent<Text>();
    text.fontSize = 90;
    text.SetText("cat");
    Frames(1);

    TopBarViewModel::Get().ShowBonusWordAnim("cat", text);
    Node* fly = Find("TopBarScreenPrefab/ConnectWord");
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->GetComponent<Text>()->GetText(), "CAT");
    // The copy has to start at the height of the word it stands for, although it hangs under
    // another parent.
    EXPECT_NEAR(fly->WorldPosition().y, word.WorldPosition().y, 0.5f);
    // A little longer than the flight, so the copy is gone and the jar's bounce has begun.
    Seconds(TopBarViewModel::BONUS_WORD_FLY_DURATION + 0.1f);
    EXPECT_EQ(Find("TopBarScreenPrefab/ConnectWord"), nullptr);
    EXPECT_EQ(Find("BonusWordButton/Icon")->GetComponent<Animator>()->CurrentState(), "Scale");

    // A word found before sends nothing flying; the jar only turns, in a state of its own.
    TopBarViewModel::Get().ShowBonusWordDuplicateAnim();
    EXPECT_EQ(Find("BonusWordButton/Icon")->GetComponent<Animator>()->CurrentState(), "Rotate");
}

TEST_F(AppTest, AResizedWindowLaysTheBarAndTheScreenOutAgainInsideTheSafeArea) {
    StartGame();
    // Maps two opposite corners into canvas space. That gives the true box for moved and scaled
    // nodes, but not for rotated ones.
    auto box = [](const Node& n) {
        const Rect r = n.LocalRect();
        const Affine m = n.WorldMatrix();
        const Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
        return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    // A tall phone (canvas 864 units wide), then the same with a notch and a gesture bar.
    scene().SetScreenSize(1080, 2400);
    Frames(2);
    // The bar is made for 1080 units, and 864 / 1080 = 0.8.
    EXPECT_FLOAT_EQ(Find("Bar")->rect.scale.x, 0.8f);
    Rect store = box(*Find("StoreButton"));
    EXPECT_LE(store.x + store.w, 864.5f);
    EXPECT_GE(box(*Find("SettingsButton")).x, 0.f);
    // Insets are given in pixels: 125 / 1.25 = 100 and 75 / 1.25 = 60.
    scene().SetSafeInsets(Insets{0, 125, 0, 75});  // 100 and 60 units
    Frames(2);
    EXPECT_NEAR(box(*Find("Bar")).y, 100, 0.5f);
    const Rect play = box(*Find("PlayButton"));
    EXPECT_LE(play.y + play.h, 1920 - 60 + 0.5f);
    EXPECT_LE(play.x + play.w, 864.5f);
    // Back to the reference shape: everything as the prefab has it.
    scene().SetSafeInsets(std::nullopt);
    // At 1080 by 1920 a unit is a pixel again, so the bar's scale returns to 1 and the store
    // button ends 24 units from the right edge.
    scene().SetScreenSize(1080, 1920);
    Frames(2);
    EXPECT_FLOAT_EQ(Find("Bar")->rect.scale.x, 1.f);
    store = box(*Find("StoreButton"));
    EXPECT_NEAR(store.x + store.w, 1080 - 24, 0.5f);
    EXPECT_NEAR(box(*Find("Bar")).y, 0, 0.5f);
}

TEST_F(AppTest, TheCoinCounterShrinksToItsBoxForLargeAmountsAndGrowsBackForSmallOnes) {
    StartGame();
    Node* gold = Find("GoldText");
    ASSERT_NE(gold, nullptr);
    Text& text = *gold->GetComponent<Text>();
    // Read before the amount changes, as the size to which the text must return.
    const float authored = text.fontSize;
    // Measures at the current font size; the half unit allows for rounding.
    auto fits = [&] { return text.GetPreferredWidth() <= gold->RectSize().x + 0.5f; };

    // With the starting 200 this makes 2,000,000,200, still below the 2,147,483,647 an int can
    // hold; a much larger grant would overflow.
    InventoryManager::Get().AdjustCommodity(CommodityType::COIN, 2'000'000'000, "test");
    Seconds(2);
    EXPECT_EQ(TextOf("GoldText"),
              WordSearch::Utils::FormatNumber(InventoryManager::Get().GetQuantity(CommodityType::COIN)));
    EXPECT_LT(text.fontSize, authored);
    EXPECT_TRUE(fits()) << text.GetPreferredWidth() << " in " << gold->RectSize().x;
    // A size less would fit too: the largest size that fits is taken, not any that fits.
    text.fontSize += 1;
    // Measured with no frame in between, so the counter can't fit the text again first; the size
    // is put back right after.
    EXPECT_FALSE(fits());
    text.fontSize -= 1;

    // Works out the amount from the current quantity, so that exactly 120 are left.
    Spend(CommodityType::COIN, InventoryManager::Get().GetQuantity(CommodityType::COIN) - 120);
    Seconds(2);
    EXPECT_EQ(TextOf("GoldText"), "120");
    // Must match exactly: the size is taken anew from the authored one, not grown step by step
    // from the shrunken one.
    EXPECT_EQ(text.fontSize, authored);
}
