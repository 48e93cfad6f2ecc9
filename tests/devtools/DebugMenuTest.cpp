// The debug menu on the whole application: loaded only on request and only once, its number fields and
// keypad, the level moves, the cheats on a level being played, the daily timers, the fake rewarded
// advertisement, the board's font size, the clocks and the easing printer; and the demo script played by
// the binary.
#include "tests/support/AppFixture.h"

#include <cstdlib>
#include <filesystem>

#include "devtools/DebugChangeServerTimeScript.h"
#include "devtools/DebugInputField.h"
#include "devtools/DebugLevelCurve.h"
#include "devtools/DebugMenuManager.h"
#include "engine/Text.h"
#include "features/dailyquest/DailyQuestManager.h"
#include "foundation/KeyConstants.h"
#include "headless/HeadlessDriver.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "screens/GameScreenViewModel.h"
#include "shell/MyAssetManager.h"
#include "shell/ads/MyAdsManager.h"
#include "shell/topbar/TopBarTitleViewModel.h"
#include "shell/topbar/TopBarViewModel.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/views/BoardTileViewModel.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/ConnectLineSpriteViewModel.h"
#include "wordsearch/views/WordSearchGameViewModel.h"
#include "wordstack/views/WordStackGameViewModel.h"

namespace fs = std::filesystem;

// The helpers look up the menu, view and model anew on each call, because a screen change replaces
// them. A test that needs a value across such a change has to copy it first.
class DebugMenuTest : public AppTest {
protected:
    void SetUp() override {
        StartGame();
        app->ShowDebugMenu();
        Frames(1);
        // A fatal failure in SetUp() skips the test body, so Menu() can dereference the instance
        // without a check.
        ASSERT_NE(DebugMenuManager::Instance, nullptr);
    }
    DebugMenuManager& Menu() { return *DebugMenuManager::Instance; }
    // Opens the menu and one of its tool panels.
    void OpenTool(const std::string& row) {
        // The open button is tapped only while the menu is closed. The row itself must be on show,
        // so a test inside a tool panel has to go back to the list first.
        if (!Menu().IsOpen())
            Tap("BtnOpenDebugMenu");
        Tap(row);
    }
    // Types on the keypad: digits, '-' and '<' for the delete key.
    void Keys(const std::string& keys) {
        // Each character is one tap: "12<3" presses 1, 2, delete and 3, which leaves 13 in an
        // empty field.
        for (const char k : keys)
            Tap(k == '-' ? "DebugKeyMinus" : k == '<' ? "DebugKeyDelete" : std::string("DebugKey") + k);
    }
    std::string Status() { return TextOf("DebugStatusText"); }
    WordSearchGameViewModel* View() {
        auto* screen = GameScreenViewModel::Instance;
        // The cast gives null while a word-stack level is on screen, and so does a missing game
        // screen, so View() and Model() double as a test for a word-search level.
        return screen ? dynamic_cast<WordSearchGameViewModel*>(screen->GameView()) : nullptr;
    }
    BaseGamePlayModel* Model() { return View() ? View()->Model() : nullptr; }
    WordStackGameViewModel* StackView() {
        auto* screen = GameScreenViewModel::Instance;
        return screen ? dynamic_cast<WordStackGameViewModel*>(screen->GameView()) : nullptr;
    }
    // The word-stack game on screen with its level dealt and settled.
    void EnterWordStackLevel() {
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_STACK});
        // Gives up after 240 frames without failing, so callers that need the level check
        // StackView() and its manager themselves.
        for (int i = 0; i < 240 && !(StackView() && StackView()->GameManager()); ++i)
            Frames(1);
        Seconds(2);
    }
    // The game screen until its level is being played.
    void EnterLevel() {
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH});
        // A model exists before its level can be played, so the wait is for PLAYING, the state the
        // cheats ask for.
        for (int i = 0; i < 240 && !(Model() && Model()->Status() == GameStatus::PLAYING); ++i)
            Frames(1);
        ASSERT_TRUE(Model() && Model()->Status() == GameStatus::PLAYING);
    }
    IKeyValueStore& Store() { return Services::Get().Store(); }
};

// Builds its own App because the fixture's SetUp() has already loaded the menu, and the first
// thing to show is that a plain start does not.
TEST(DebugMenu, OnlyTheDevelopmentOptionLoadsItAndASecondOneGoes) {
    auto options = FakeAppOptions();
    App plain(options);
    for (int i = 0; i < 5; ++i)
        plain.Frame(Engine::FRAME_STEP);
    EXPECT_EQ(DebugMenuManager::Instance, nullptr);
    EXPECT_EQ(plain.GetScene().Root().Find("DebugMenu"), nullptr);
    plain.ShowDebugMenu();
    DebugMenuManager* first = DebugMenuManager::Instance;
    ASSERT_NE(first, nullptr);
    plain.ShowDebugMenu();  // asked again: still the one menu
    EXPECT_EQ(DebugMenuManager::Instance, first);

    // One made by other means wakes second and removes itself.
    auto* second = MyAssetManager::Get().LoadUnder<DebugMenuManager>("DebugMenu", *plain.MainScene());
    ASSERT_NE(second, nullptr);
    plain.Frame(Engine::FRAME_STEP);
    EXPECT_EQ(DebugMenuManager::Instance, first);
    int menus = 0;
    plain.GetScene().Root().Walk(
        [&](Node& n) { menus += n.GetComponent<DebugMenuManager>() && !n.IsDestroyed() ? 1 : 0; });
    EXPECT_EQ(menus, 1);
}

TEST_F(DebugMenuTest, TheButtonAndF1OpenAndCloseItAndThePanelsComeAndGo) {
    EXPECT_FALSE(Shown("MenuPanel"));
    Tap("BtnOpenDebugMenu");
    EXPECT_TRUE(Shown("MenuPanel"));
    EXPECT_TRUE(Shown("RowWinLevel"));
    Tap("RowMoveToLevel");
    EXPECT_TRUE(Shown("MoveButton"));
    EXPECT_FALSE(Shown("RowWinLevel"));
    EXPECT_TRUE(Shown("Keypad"));
    Tap("DebugBackButton");
    // Find() must come back empty here. Shown() would also be false for a panel that is only
    // hidden.
    EXPECT_EQ(Find("MoveButton"), nullptr) << "the panel is destroyed";
    EXPECT_TRUE(Shown("RowWinLevel"));
    Tap("RowEasingCurves");
    EXPECT_FALSE(Shown("Keypad")) << "a panel without fields has no keypad";
    Tap("DebugCloseButton");
    EXPECT_FALSE(Shown("MenuPanel"));

    scene().GetInput().PressKey("F1");
    // Key presses are queued input and take effect in the next frame, so each one is followed by a
    // frame before the state is read.
    Frames(1);
    EXPECT_TRUE(Menu().IsOpen());
    scene().GetInput().PressKey("F1");
    Frames(1);
    EXPECT_FALSE(Menu().IsOpen());
}

TEST_F(DebugMenuTest, NumberFieldsTakeTheKeypadAndTheKeyboard) {
    OpenTool("RowMoveToLevel");
    auto* field = Find("LevelInput")->GetComponent<DebugInputField>();
    ASSERT_TRUE(field->IsFocused()) << "the first field takes the keypad when the panel opens";
    Keys("12<3");
    EXPECT_EQ(field->GetText(), "13");
    // The label adds a cursor to the field that has the focus, while GetText() returns the bare
    // text.
    EXPECT_EQ(TextOf("LevelInput"), "13|");
    // The field already holds 13, so the minus sign would land at the end and is refused.
    Keys("-");
    EXPECT_EQ(field->GetText(), "13") << "a minus sign only in front";

    Tap("StackLevelInput");
    auto* stack = Find("StackLevelInput")->GetComponent<DebugInputField>();
    EXPECT_TRUE(stack->IsFocused());
    EXPECT_FALSE(field->IsFocused());
    // Typed text goes to the focused field only, and the x is dropped without losing the 2 behind
    // it.
    scene().GetInput().TypeText("4x2");
    Frames(1);
    EXPECT_EQ(stack->GetText(), "42") << "typed letters are left out";
    scene().GetInput().PressKey("Backspace");
    Frames(1);
    EXPECT_EQ(stack->GetText(), "4");
    // Eleven more digits after the 4 run past the limit, and the surplus is ignored.
    Keys("99999999999");
    EXPECT_EQ(stack->GetText().size(), DebugInputField::MAX_LENGTH);

    // Text without a digit gives no value, and neither does a number one above the largest 32-bit
    // int, which must not wrap round to a negative level. Leading zeros are harmless: 007 is 7.
    const std::vector<std::pair<std::string, std::optional<int>>> texts = {
        {"", std::nullopt},         {"-", std::nullopt},          {"12", 12}, {"-5", -5},
        {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"0", 0},   {"007", 7}};
    for (const auto& [text, value] : texts)
        EXPECT_EQ(DebugInputField::ReadInteger(text), value) << text;
}

TEST_F(DebugMenuTest, MovingToALevelSavesItDropsTheSavedGameAndShowsOnTheHomeButton) {
    // Both games get a saved board, so each move can be seen to drop its own game's save and leave
    // the other's alone.
    Store().SetString(KeyConstants::NORMAL_GAME_PLAY, "{\"unfinished\":1}");
    Store().SetString(KeyConstants::WORD_STACK_GAME_PLAY, "{\"unfinished\":2}");
    OpenTool("RowMoveToLevel");
    Keys("50");
    Tap("MoveButton");
    EXPECT_EQ(AccountManager::Get().Level(), 50);
    EXPECT_FALSE(Store().HasKey(KeyConstants::NORMAL_GAME_PLAY));
    EXPECT_TRUE(Store().HasKey(KeyConstants::WORD_STACK_GAME_PLAY)) << "the other game's save stays";
    EXPECT_TRUE(log.Contains("DebugMoveToLevelScript Moved to level 50"));
    EXPECT_EQ(Status(), "Word search: level 50");
    Tap("DebugCloseButton");
    EXPECT_EQ(TextOf("PlayButton/Label"), "Level 50");

    OpenTool("RowMoveToLevel");
    Tap("StackLevelInput");
    Keys("7");
    Tap("MoveStackButton");
    EXPECT_EQ(AccountManager::Get().WordStackLevel(), 7);
    EXPECT_FALSE(Store().HasKey(KeyConstants::WORD_STACK_GAME_PLAY));
    EXPECT_EQ(AccountManager::Get().Level(), 50);
    // The stored player data is read as well as the manager, which shows that both moves were
    // written out and not only held in memory.
    const Json pd = Json::parse(Store().GetString(KeyConstants::PLAYER_DATA));
    EXPECT_EQ(pd["level"], 50);
    EXPECT_EQ(pd["stackLevel"], 7);
}

TEST_F(DebugMenuTest, AMoveFromALevelInPlayGoesHomeAndTheMovedToLevelStartsFresh) {
    // The daily popups would cover the play button at home.
    ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
    // An unlock level of 999 is far above the levels 7 and 9 played here, so neither daily feature
    // opens.
    c.UNLOCK_DAILY_GIFT_LEVEL = 999;
    c.DAILY_QUEST_CONFIG.unlockLevel = 999;
    GameConfigManager::Get().ApplyConfig(c);
    AccountManager::Get().MoveToLevel(7);
    EnterLevel();
    Tap("BtnOpenDebugMenu");
    Tap("RowSolveOneWord");
    ASSERT_EQ(Model()->FoundWords().size(), 1u);
    OpenTool("RowMoveToLevel");
    Keys("9");
    Tap("MoveButton");
    // A trip to the background while the left level goes saves nothing of its board.
    AccountManager::Get().OnApplicationPause(true);
    EXPECT_FALSE(Store().HasKey(KeyConstants::NORMAL_GAME_PLAY));
    Seconds(2);
    EXPECT_EQ(ScreenManager::Get().CurrentScreenType(), ScreenType::SCREEN_HOME);
    // Checked again once the screen has changed, because leaving a level is another moment at
    // which its board could be saved.
    EXPECT_FALSE(Store().HasKey(KeyConstants::NORMAL_GAME_PLAY));
    Tap("DebugCloseButton");
    EXPECT_EQ(TextOf("PlayButton/Label"), "Level 9");

    Tap("PlayButton");
    for (int i = 0; i < 240 && !(Model() && Model()->Status() == GameStatus::PLAYING); ++i)
        Frames(1);
    ASSERT_TRUE(Model() && Model()->Status() == GameStatus::PLAYING);
    EXPECT_TRUE(Model()->FoundWords().empty()) << "level 9 starts fresh";
    ASSERT_TRUE(TopBarViewModel::Instance && TopBarViewModel::Instance->titleViewModel);
    EXPECT_EQ(TopBarViewModel::Instance->titleViewModel->Title(), "Level 9");
    // The new level's own board is saved and resumed as ever.
    Tap("BtnOpenDebugMenu");
    Tap("RowSolveOneWord");
    // Copied because the trip home and back replaces the model. The resumed level must list the
    // same words, so the block on saving ended with the level that was left.
    const std::vector<std::string> found = Model()->FoundWords();
    Tap("HomeButton");
    Seconds(2);
    Tap("PlayButton");
    for (int i = 0; i < 240 && !(Model() && Model()->Status() == GameStatus::PLAYING); ++i)
        Frames(1);
    ASSERT_TRUE(Model());
    EXPECT_EQ(Model()->FoundWords(), found);
}

// The word-stack counterpart of the test above: one word is found first, so there is progress that
// a pause or the way home could save.
TEST_F(DebugMenuTest, AWordStackMoveLeavesTheWordStackLevelOnScreenUnsaved) {
    EnterWordStackLevel();
    ASSERT_TRUE(StackView() && StackView()->GameManager());
    Tap("BtnOpenDebugMenu");
    Tap("RowSolveOneWord");
    ASSERT_EQ(StackView()->GameManager()->FoundWords().size(), 1u);
    OpenTool("RowMoveToLevel");
    Tap("StackLevelInput");
    Keys("5");
    Tap("MoveStackButton");
    AccountManager::Get().OnApplicationPause(true);
    Seconds(2);
    EXPECT_EQ(ScreenManager::Get().CurrentScreenType(), ScreenType::SCREEN_HOME);
    EXPECT_FALSE(Store().HasKey(KeyConstants::WORD_STACK_GAME_PLAY));
    EXPECT_EQ(AccountManager::Get().WordStackLevel(), 5);
}

TEST_F(DebugMenuTest, EmptyOrUnusableLevelsChangeNothing) {
    OpenTool("RowMoveToLevel");
    // The empty field comes first because it leaves the status line alone: the text expected is
    // the one the menu opens with, and a later case would have replaced it.
    const std::vector<std::pair<std::string, std::string>> cases = {{"", "Cheats and tools for testing"},
                                                                    {"-", "Not a whole number"},
                                                                    {"0", "Levels start at 1"},
                                                                    {"-3", "Levels start at 1"}};
    for (const auto& [keys, status] : cases) {
        // Cleared for each case, or the keys would be added to what the last one typed.
        Find("LevelInput")->GetComponent<DebugInputField>()->SetText("");
        Keys(keys);
        Tap("MoveButton");
        EXPECT_EQ(AccountManager::Get().Level(), 1) << keys;
        EXPECT_EQ(Status(), status) << keys;
    }
    EXPECT_FALSE(log.Contains("DebugMoveToLevelScript Moved to level"));
}

TEST_F(DebugMenuTest, CheatsWinOrSolveTheLevelBeingPlayedAndLoseOnlyATimedOne) {
    // Tried at home before a level exists, where the cheat must answer with a message.
    OpenTool("RowSolveOneWord");
    EXPECT_EQ(Status(), "No level is being played");

    EnterLevel();
    const int level = AccountManager::Get().Level();
    const int words = Model()->GetUnsolvedWordCount();
    // The menu is opened again before each cheat below, since a cheat that acts on the game closes
    // it.
    Tap("BtnOpenDebugMenu");
    Tap("RowSolveOneWord");
    EXPECT_FALSE(Menu().IsOpen()) << "a game cheat closes the menu";
    EXPECT_EQ(Model()->GetUnsolvedWordCount(), words - 1);

    Tap("BtnOpenDebugMenu");
    Tap("RowLoseLevel");
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "OnCheatLoseLevel - This mode cant lose"));
    // The refused cheat must leave the level running, because the win below is made on this same
    // level.
    EXPECT_EQ(Model()->Status(), GameStatus::PLAYING) << "a normal level goes on";

    Tap("BtnOpenDebugMenu");
    Tap("RowWinLevel");
    Seconds(5);
    EXPECT_EQ(AccountManager::Get().Level(), level + 1);
    EXPECT_TRUE(GameScreenViewModel::Get().IsLevelEnding());
    Tap("BtnOpenDebugMenu");
    // A second win while the level end is showing must not count again, so the player stays at
    // level + 1.
    Tap("RowWinLevel");
    EXPECT_EQ(Status(), "No level is being played") << "the level end is not a level";
    Seconds(1);
    EXPECT_EQ(AccountManager::Get().Level(), level + 1);
}

TEST_F(DebugMenuTest, TheDailyTimersResetAndTheQuestProgressChanges) {
    AccountManager::Get().MoveToLevel(60);
    ASSERT_TRUE(AccountManager::Get().CanClaimDailyGift());
    // The gift is claimed first so that the reset has something to undo.
    AccountManager::Get().ClaimDailyGift();
    ASSERT_FALSE(AccountManager::Get().CanClaimDailyGift());

    Tap("BtnOpenDebugMenu");
    Tap("RowResetDailyGift");
    EXPECT_TRUE(AccountManager::Get().CanClaimDailyGift());
    EXPECT_EQ(AccountManager::Get().LastClaimDailyGift(), 0);

    int updates = 0;
    // The subscription lasts as long as sub does, and the handler counts into the local updates,
    // so both stay in scope to the end of the test.
    auto sub = DailyQuestManager::Get().OnDailyQuestUpdate.Subscribe([&] { ++updates; });
    Tap("RowNewDailyQuest");
    EXPECT_EQ(updates, 1);
    const auto quest = DailyQuestManager::Get().CurrentDailyQuest();
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->status, DailyQuestStatus::IN_PROGRESS);
    EXPECT_EQ(quest->currentQuantity, 0);
    EXPECT_TRUE(DailyQuestManager::Get().HasDailyQuestInProgress()) << "it starts today, at any hour";

    Tap("RowQuestProgress");
    const int needed = DailyQuestManager::Get().GetCurrentActiveDailyQuestModel()->requireQuantity;
    Keys("1");
    Tap("ApplyButton");
    EXPECT_EQ(DailyQuestManager::Get().CurrentDailyQuest()->currentQuantity, 1);
    EXPECT_TRUE(log.Contains("DebugChangeDailyQuestProgressScript change progress 1"));
    // The field keeps its 1 after Apply, so it is deleted before the next number is typed.
    Keys("<");
    // Progress is added to what is there: with 10 needed, the 1 from before and a typed 9 make
    // exactly 10, and the quest completes.
    Keys(std::to_string(needed - 1));  // exactly what is still needed
    Tap("ApplyButton");
    EXPECT_EQ(DailyQuestManager::Get().CurrentDailyQuest()->currentQuantity, needed);
    EXPECT_EQ(DailyQuestManager::Get().CurrentDailyQuest()->status, DailyQuestStatus::COMPLETED);
    EXPECT_NE(TextOf("QuestText").find("COMPLETED"), std::string::npos) << TextOf("QuestText");
    // More deletes than there are digits empty the field whatever was typed, and the 5 is then
    // refused because the quest is complete.
    Keys("<<<<<<5");
    Tap("ApplyButton");
    EXPECT_EQ(Status(), "No daily quest in progress") << "a completed quest takes no more progress";
}

TEST_F(DebugMenuTest, TheFakeRewardedAdvertisementAnswersLikeANetwork) {
    std::vector<std::pair<std::string, float>> events;
    // Seconds since the row was tapped. The handlers read it by reference, so each event is
    // stamped with the time of the frame it came in.
    float clock = 0;
    auto& ads = *MyAdsManager::Instance;
    // The bag keeps the four subscriptions alive until the test ends. They refer to events and
    // clock, which are declared before it and so outlive it.
    SubscriptionBag subs;
    subs +=
        ads.OnRewardAdsShowingEvent.Subscribe([&](AdsPlacement) { events.emplace_back("showing", clock); });
    subs +=
        ads.OnUserEarnedRewardEvent.Subscribe([&](AdsPlacement) { events.emplace_back("reward", clock); });
    subs += ads.OnRewardAdsClosedEvent.Subscribe([&](AdsPlacement) { events.emplace_back("closed", clock); });
    subs += ads.OnRewardAdsFailedToShowEvent.Subscribe(
        [&](AdsPlacement, const std::string& message) { events.emplace_back("failed " + message, clock); });
    const AdsPlacement placement = ads.CurrentRewardAdsPlacement();
    // Noted before any advertisement runs, so the counts below are compared with the starting
    // value rather than with zero.
    const int viewed = ads.GetAdsCountByPlacement(placement);
    auto run = [&](const char* row) {
        events.clear();
        // The menu stays open after a row; its button is then under the menu's own close button.
        if (Node* panel = Find("MenuPanel"); !panel || !panel->ActiveInHierarchy())
            Tap("BtnOpenDebugMenu");
        Tap(row);
        // Set to zero after the tap, so the frames spent opening the menu do not count towards the
        // delays.
        clock = 0;
        for (int i = 0; i < 300; ++i, clock += Engine::FRAME_STEP)
            Frames(1);
    };
    run("RowFakeAdReward");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].first, "showing");
    // The advertisement appears two seconds after the tap and closes two seconds later, with the
    // reward given before it closes. The margin of 0.1 allows for whole frames.
    EXPECT_NEAR(events[0].second, 2.f, 0.1f);
    EXPECT_EQ(events[1].first, "reward");
    EXPECT_EQ(events[2].first, "closed");
    EXPECT_NEAR(events[2].second, 4.f, 0.1f);
    EXPECT_EQ(ads.GetAdsCountByPlacement(placement), viewed + 1);

    run("RowFakeAdFailure");
    // A failure ends the sequence at its second event, with neither a reward nor a close.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].first, "failed Unable to complete");
    EXPECT_EQ(ads.GetAdsCountByPlacement(placement), viewed + 1) << "a failed one is not counted";
}

TEST_F(DebugMenuTest, TheFontSizeReachesEveryTileAndTheLinesOfFoundWords) {
    EnterLevel();
    {  // one word found by a drag, which leaves its line on the board
        HeadlessDriver driver(scene());
        driver.UseLiveBoard();
        ASSERT_TRUE(driver.Load("solve 1\nwait 30\n")) << driver.Error();
        app->beforeFrame = [&](float) { driver.Step(); };
        for (int i = 0; i < 600 && !driver.Done(); ++i)
            Frames(1);
        // The hook refers to the driver of this block, so it is removed before the block ends.
        app->beforeFrame = nullptr;
        ASSERT_FALSE(driver.Failed()) << driver.Error();
    }
    BoardViewModel& board = *BoardViewModel::Instance;
    ASSERT_EQ(board.FoundLines().size(), 1u);
    ConnectLineSpriteViewModel& line = *board.FoundLines()[0];
    // The allowance is the part of the bar's length that depends on the letters. Both values are
    // read before the size changes.
    const float oldLength = line.BarSize().x, oldRoom = line.LetterAllowance();

    OpenTool("RowFontSize");
    // The values just outside the limits at either end, 9 and 301, must both be refused.
    for (const char* refused : {"9", "301"}) {
        Find("LevelInput")->GetComponent<DebugInputField>()->SetText(refused);
        Tap("ApplyButton");
        EXPECT_EQ(Status(), "Sizes go from 10 to 300") << refused;
    }
    // The refused 301 is still in the field and would otherwise stand in front of the 40.
    Find("LevelInput")->GetComponent<DebugInputField>()->SetText("");
    Keys("40");
    Tap("ApplyButton");
    EXPECT_EQ(board.GetFontSize(), 40);
    EXPECT_EQ(board.GetBoardTileViewModelByPos(0, 0)->Letter()->fontSize, 40.f);
    EXPECT_EQ(board.GetBoardTileViewModelByPos(2, 3)->Letter()->fontSize, 40.f);
    // Only the allowance changes and the distance between the tiles stays: a bar of 300 whose
    // allowance drops from 80 to 40 becomes 260.
    EXPECT_FLOAT_EQ(line.BarSize().x, oldLength - oldRoom + line.LetterAllowance());
    EXPECT_LT(line.BarSize().x, oldLength) << "smaller letters, a shorter line over the same tiles";
}

TEST_F(DebugMenuTest, TheServerTimeIsKeptAndTheClocksAreShown) {
    OpenTool("RowServerTime");
    const std::int64_t utc = Services::Get().Clock().UtcNowMs();
    EXPECT_EQ(TextOf("UtcTimeText"), "UTC " + DebugChangeServerTimeScript::DateTimeText(utc));
    // The minus sign is typed first, the only place the field accepts it. The offset is in minutes
    // and may be negative.
    Keys("-90");
    Tap("ApplyButton");
    EXPECT_EQ(Menu().cheatServerTimeMinutes, -90);
    EXPECT_TRUE(log.Contains("DebugChangeServerTimeScript Moved to level -90"));
    EXPECT_EQ(DebugChangeServerTimeScript::DateTimeText(0), "01/01/1970 00:00:00");
    // The first number is midnight on 29 February 2000 in milliseconds, so a leap day is covered.
    // The second is 3600 + 120 + 3 seconds, which gives 01:02:03.
    EXPECT_EQ(DebugChangeServerTimeScript::DateTimeText(951'782'400'000 + 3'723'000), "29/02/2000 01:02:03");
}

TEST_F(DebugMenuTest, TheEasingPrinterLogsTwentyPointsOfTheChosenCurve) {
    OpenTool("RowEasingCurves");
    Frames(1);
    auto* curve = Find("DebugLevelCurvePrefab")->GetComponent<DebugLevelCurve>();
    // One option for each easing curve, so a curve added to the enum without an entry here fails
    // the test.
    ASSERT_EQ(curve->Options().size(), static_cast<std::size_t>(Ease::COUNT));
    EXPECT_EQ(TextOf("EasingName"), "LINEAR");
    Tap("PreviousButton");
    // One step back from the first entry lands on the last, and the next step returns to LINEAR,
    // the curve calculated below.
    EXPECT_EQ(TextOf("EasingName"), "IN_OUT_BOUNCE") << "the list wraps round";
    Tap("NextButton");
    // Cleared so that the count covers the lines of this one calculation.
    log.Clear();
    Tap("CalculateButton");
    EXPECT_EQ(log.Count("level: "), 20);
    // On the linear curve a level's point is 40 x level / 20, so level 1 gives 2 and level 20
    // gives 40.
    EXPECT_TRUE(log.Contains("level: 1 point: 2"));
    EXPECT_TRUE(log.Contains("level: 20 point: 40"));
    // The list starts at level 1, so index 9 is level 10, halfway along the curve.
    const auto points = DebugLevelCurve::Points(Ease::IN_QUAD);
    EXPECT_FLOAT_EQ(points[9], 10.f);  // 40 x (10 / 20)^2
    EXPECT_FLOAT_EQ(points[19], 40.f);
}

TEST(DebugMenuDemo, TheScriptMovesToLevel57WinsItAndResetsTheDailyTimers) {
    std::string pattern = (fs::temp_directory_path() / "wordgame-debug-demo-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    {  // a player who has had today's daily gift
        auto options = FakeAppOptions();
        // Real services, so the player is written to the data folder that the binary opens
        // afterwards. The block ends the App before that process starts.
        options.fakeServices = false;
        options.dataDir = (folder / "data").string();
        App seed(options);
        seed.Frame(Engine::FRAME_STEP);
        AccountManager::Get().MoveToLevel(12);
        AccountManager::Get().ClaimDailyGift();
        ASSERT_FALSE(AccountManager::Get().CanClaimDailyGift());
    }
    Log::SetFile({});
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(GAME_WORDGAME_PATH) +
        " --headless --debug-menu --data-dir " + (folder / "data").string() +
        " --script " GAME_SOURCE_DIR "/scripts/demo/debug.txt --screenshot-dir " +
        (folder / "shots").string() + " > " + (folder / "output.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int shots = 0;
    for (const auto& entry : fs::directory_iterator(folder / "shots"))
        shots += entry.path().extension() == ".png" ? 1 : 0;
    EXPECT_EQ(shots, 9);

    std::string error;
    // Opened once the binary has exited, so what is read is what the run left on disk.
    auto store = SqliteKeyValueStore::Open(folder / "data" / "store.db", error);
    ASSERT_NE(store, nullptr) << error;
    const Json pd = Json::parse(store->GetString("pd"));
    // The script moves the player from level 12 to 57, and the win there adds one.
    EXPECT_EQ(pd["level"], 58);
    EXPECT_EQ(pd["numbDailyGiftClaimed"], 2)
        << "claimed before the run, and the same day again after the reset";
    const Json dq = Json::parse(store->GetString("dq"));
    EXPECT_EQ(dq["status"], 0);
    // A quest made anew by the script starts without progress.
    EXPECT_EQ(dq["currentQuantity"], 0);
    // The store is closed before its folder is deleted.
    store.reset();
    fs::remove_all(folder);
}

TEST_F(DebugMenuTest, CheatsOnAWordStackLevelSolveAndWinItButNeverLoseIt) {
    EnterWordStackLevel();
    ASSERT_TRUE(StackView() && StackView()->GameManager());
    // Read before the cheats, as the win at the end is measured against it.
    const int level = AccountManager::Get().WordStackLevel();

    Tap("BtnOpenDebugMenu");
    Tap("RowSolveOneWord");
    EXPECT_EQ(StackView()->GameManager()->FoundWords().size(), 1u);
    Tap("BtnOpenDebugMenu");
    Tap("RowLoseLevel");
    // The refusal goes to the log and the level stays in play, so the win that follows still finds
    // it.
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Word Stack can't lose!"));
    Tap("BtnOpenDebugMenu");
    Tap("RowWinLevel");
    // Time for the winning sequence to play out before the player's level is read.
    Seconds(6);
    EXPECT_EQ(AccountManager::Get().WordStackLevel(), level + 1);
}
