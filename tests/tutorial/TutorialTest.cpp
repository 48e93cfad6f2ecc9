// Tutorials on the whole application: the first-time flow, steps on screen, bad content, one at a time,
// and completion kept in "tut" across a restart.
#include "tests/tutorial/TutorialFixture.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Text.h"
#include "features/dailyquest/DailyQuestManager.h"
#include "foundation/KeyConstants.h"
#include "platform/Services.h"
#include "profile/GameConfigManager.h"
#include "shell/PopupManager.h"
#include "tutorial/TutorialHighlightObject.h"
#include "tutorial/TutorialToastMessageViewModel.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/views/BoardTileViewModel.h"
#include "wordsearch/views/BoardViewModel.h"

// Walks the scripted path a new player takes: the home tutorial, then the three-step game
// tutorial, then the saved record of both. The checks run in play order, since each tutorial is
// reached only through the taps before it.
TEST_F(TutorialTest, AFirstTimePlayerIsLedFromHomeIntoTheFirstLevel) {
    StartGame();
    Seconds(0.5f);
    ASSERT_TRUE(Tut().IsThisTutorialActive("TutorialFirstEnterHome"));
    EXPECT_TRUE(Dimmed());
    EXPECT_FALSE(TapHintShown());  // only the play button ends this step
    EXPECT_EQ(Tut().ArrowCount(), 1u);
    // A tap beside the play button must change nothing, so the next line expects the same tutorial
    // to be still active. In a tap-anywhere step the same tap would move on.
    Tap("TutorialDim");
    EXPECT_TRUE(Tut().IsThisTutorialActive("TutorialFirstEnterHome"));
    Tap("PlayButton");
    EXPECT_FALSE(Tut().IsThisTutorialActive("TutorialFirstEnterHome"));
    // The game screen needs some frames before its tutorial starts. The limit of 300 turns a
    // tutorial that never comes into a failed assertion below instead of an endless loop.
    for (int i = 0; i < 300 && !Tut().HasActiveTutorial(); ++i)
        Frames(1);
    ASSERT_TRUE(Tut().IsThisTutorialActive("TutorialFirstEnterGame"));
    EXPECT_TRUE(TapHintShown());
    // Steps count from 0, and one tap on the dim layer ends one step. The tap made at step 2
    // therefore ends the tutorial, which the checks after the loop expect, with the dim layer gone
    // as well.
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(Tut().CurrentStep(), step);
        Tap("TutorialDim");
        Frames(2);
    }
    EXPECT_FALSE(Tut().HasActiveTutorial());
    EXPECT_FALSE(Dimmed());
    // Finished ids are stored as one comma-separated string, in the order in which the tutorials
    // ended.
    EXPECT_EQ(Services::Get().Store().FindString(KeyConstants::TUTORIAL).value_or(""),
              "TutorialFirstEnterHome,TutorialFirstEnterGame");
}

// A lifted board is there to be looked at, so a drag over it must count as a tap for the tutorial
// and never reach the word check. The same drag helper is used before and after the tutorial,
// which shows that the tutorial makes the difference and not the drag itself.
TEST_F(TutorialTest, ADragOnABoardLiftedOnlyToBeSeenContinuesTheStepAndFindsNoWord) {
    StartGame();
    Seconds(0.5f);
    Tap("PlayButton");
    for (int i = 0; i < 300 && !Tut().IsThisTutorialActive("TutorialFirstEnterGame"); ++i)
        Frames(1);
    ASSERT_TRUE(Tut().IsThisTutorialActive("TutorialFirstEnterGame"));
    ASSERT_EQ(Tut().CurrentStep(), 0);  // "tap anywhere", the board and the word list lifted to be seen
    ASSERT_NE(View(), nullptr);
    DragFirstUnfoundWord();
    EXPECT_TRUE(View()->Model()->FoundWords().empty()) << "the board took the drag";
    EXPECT_EQ(Tut().CurrentStep(), 1) << "the drag is a tap anywhere";
    // The next step's pointer shows a word still to find; the dim layer keeps the board's touches.
    DragFirstUnfoundWord();
    EXPECT_TRUE(View()->Model()->FoundWords().empty());
    EXPECT_EQ(Tut().CurrentStep(), 2);
    Tap("TutorialDim");
    ASSERT_FALSE(Tut().HasActiveTutorial());
    // With no tutorial active the identical drag finds exactly one word, so the empty results
    // above cannot come from a drag that misses the letters.
    DragFirstUnfoundWord();
    EXPECT_EQ(View()->Model()->FoundWords().size(), 1u) << "after the tutorial the board plays";

    // The hidden-letter tutorial lifts the hidden tiles the same way.
    ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
    // The configuration is a copy, so these values count only after ApplyConfig. Level 11, entered
    // below, is far under 999, which keeps both features locked.
    c.UNLOCK_DAILY_GIFT_LEVEL = 999;
    c.DAILY_QUEST_CONFIG.unlockLevel = 999;
    GameConfigManager::Get().ApplyConfig(c);
    Home();
    EnterLevel(11);
    ASSERT_TRUE(Tut().IsThisTutorialActive("TutorialGameModeHiddenLetter"));
    ASSERT_NE(View(), nullptr);
    // This tutorial has a single step, so one drag ends it, again without a word being found.
    DragFirstUnfoundWord();
    EXPECT_TRUE(View()->Model()->FoundWords().empty());
    EXPECT_FALSE(Tut().HasActiveTutorial());
}

TEST(TutorialContentTest, BadRecordsAreLeftOutAndTheRestKeepTheirOrder) {
    // Of the seven records only the first "a" and "f" survive. The others fail one by one: no id,
    // an id already used, an unknown trigger name, an unknown trigger number, and an object where
    // the action list belongs. An empty action list, as in "f", is valid.
    const auto data = TutorialContent::Parse(R"({"tutorials": [
        {"id": "a", "triggerData": {"type": "ENTER_HOME", "level": 1}, "actions": [{"dimDisplay": 2}]},
        {"triggerData": {"type": "ENTER_HOME"}},
        {"id": "a", "triggerData": {"type": "ENTER_HOME"}},
        {"id": "c", "triggerData": {"type": "ENTER_NOWHERE"}},
        {"id": "d", "triggerData": {"type": 42}},
        {"id": "e", "triggerData": {"type": 7}, "actions": {"not": "a list"}},
        {"id": "f", "triggerData": {"type": 10, "condition": "LOWER", "level": 5}, "actions": []}]})",
                                             "test");
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].id, "a");
    // Enumerations may be written as numbers: dimDisplay 2 becomes ONLY_THE_ELEMENT, and trigger
    // type 10 below becomes ENTER_GAME_SCREEN, while the name ENTER_HOME is accepted too.
    EXPECT_EQ(data[0].actions.at(0).dimDisplay, ONLY_THE_ELEMENT);
    EXPECT_EQ(data[1].id, "f");
    EXPECT_EQ(data[1].triggerData.type, TutorialTriggerType::ENTER_GAME_SCREEN);
    // Text that does not parse gives an empty list, so a caller gets no tutorials rather than an
    // exception.
    EXPECT_TRUE(TutorialContent::Parse("not json", "test").empty());
}

TEST(TutorialContentTest, TheLevelTestPassesOnEitherGamesLevel) {
    struct Case {
        int level;
        TutorialTriggerCondition condition;
        int wordSearch, wordStack;
        bool matches;
    };
    using C = TutorialTriggerCondition;
    // Level -1 passes whatever the condition and the player's levels are. Otherwise one of the two
    // levels is enough: LOWER 5 holds for 4/9 because 4 is below 5, and for 9/4 because of the
    // second game. Both comparisons are strict, so LOWER 5 fails on 5/5 and GREATER 1 fails on
    // 1/1.
    const Case cases[] = {
        {-1, C::EQUAL, 1, 1, true}, {-1, C::GREATER, 900, 40, true}, {5, C::LOWER, 4, 9, true},
        {5, C::LOWER, 5, 5, false}, {5, C::LOWER, 9, 4, true},       {1, C::EQUAL, 1, 3, true},
        {1, C::EQUAL, 2, 2, false}, {1, C::GREATER, 2, 1, true},     {1, C::GREATER, 1, 1, false},
    };
    for (const auto& c : cases) {
        const TutorialTriggerData t{TutorialTriggerType::ENTER_HOME, c.level, c.condition};
        EXPECT_EQ(t.Matches(c.wordSearch, c.wordStack), c.matches)
            << c.level << " " << EnumName(c.condition) << " " << c.wordSearch << "/" << c.wordStack;
    }
}

// Triggers are not queued. One that arrives during a running tutorial is lost, and a finished
// tutorial does not start the next one by itself; a fresh trigger has to do that.
TEST_F(TutorialTest, OneRunsAtATimeAndTheNextOfTheSameTriggerWaitsForALaterOne) {
    StartGame();
    Seconds(0.5f);
    Tap("PlayButton");  // ends the home tutorial; going home leaves the first game's unfinished
    Home();
    EXPECT_FALSE(Tut().HasActiveTutorial());
    EXPECT_FALSE(Dimmed());
    // The new list replaces the loaded tutorials, and records that share a trigger are tried in
    // list order. What was already stored as completed stays, as the final string shows.
    Tut().SetTutorialData({Record("first", TutorialTriggerType::ENTER_HOME, {Step(TAP_ANYWHERE)}),
                           Record("second", TutorialTriggerType::ENTER_HOME, {Step(TAP_ANYWHERE)}),
                           Record("empty", TutorialTriggerType::NEW_DAILY_QUEST_START, {})});
    Tut().OnEnterHome();
    ASSERT_TRUE(Tut().IsThisTutorialActive("first"));
    Tut().OnNewDailyQuestStart();  // dropped while "first" runs
    // The repeated trigger neither restarts "first" nor reserves a place for "second": after the
    // tap below nothing is active.
    Tut().OnEnterHome();
    EXPECT_TRUE(Tut().IsThisTutorialActive("first"));
    Tap("TutorialDim");
    EXPECT_FALSE(Tut().HasActiveTutorial());
    EXPECT_FALSE(Dimmed());
    // "first" is now complete, so the same trigger passes over it and reaches "second".
    Tut().OnEnterHome();
    EXPECT_TRUE(Tut().IsThisTutorialActive("second"));
    Tap("TutorialDim");
    // A tutorial without steps completes as it starts.
    Tut().OnNewDailyQuestStart();
    EXPECT_FALSE(Tut().HasActiveTutorial());
    // "TutorialFirstEnterGame" is absent because going home left it unfinished. "empty" appears
    // once, from its second trigger, since the first was dropped.
    EXPECT_EQ(Services::Get().Store().FindString(KeyConstants::TUTORIAL).value_or(""),
              "TutorialFirstEnterHome,first,second,empty");
    EXPECT_TRUE(Tut().AvailableTutorials().empty());
}

TEST_F(TutorialTest, AStepForTheElementOnlyEndsByTappingItAndPutsItBack) {
    StartGame();
    Seconds(0.5f);
    Tap("PlayButton");  // ends the home tutorial and starts a game
    Home();
    Node* settings = Find("SettingsButton");
    ASSERT_NE(settings, nullptr);
    // Lifting changes the node's sorting, so the earlier flag is kept to prove at the end that the
    // step restored it.
    const bool sortedBefore = settings->overrideSorting;
    // After a tap-anywhere step, the element's step no longer says "tap to continue".
    Tut().SetTutorialData({Record("settings", TutorialTriggerType::ENTER_HOME,
                                  {Step(TAP_ANYWHERE), Step(ONLY_THE_ELEMENT, {{"SettingsButton", true}})})});
    Tut().OnEnterHome();
    ASSERT_TRUE(Tut().IsThisTutorialActive("settings"));
    EXPECT_TRUE(TapHintShown());
    Tap("TutorialDim");
    EXPECT_FALSE(TapHintShown());
    // While lifted, the button draws at sort order 180. The dim tap that follows must leave the
    // step alone, because only the element may end it.
    EXPECT_EQ(settings->sortOrder, 180);
    Tap("TutorialDim");
    EXPECT_TRUE(Tut().IsThisTutorialActive("settings"));
    // One tap has two effects: it ends the tutorial and still reaches the button's own handler,
    // which opens the settings popup.
    Tap("SettingsButton");
    EXPECT_FALSE(Tut().HasActiveTutorial());
    EXPECT_EQ(settings->overrideSorting, sortedBefore);
    EXPECT_NE(PopupManager::Get().GetOpeningPopup(PopupType::POPUP_SETTING),
              nullptr);  // the tap still did its job
}

TEST_F(TutorialTest, AStepWhoseElementIsMissingOrGoesAwayIsNeverLeftWithNothingToTap) {
    StartGame();
    Seconds(0.5f);
    Tap("PlayButton");
    Home();
    // Everything this step refers to fails to resolve: the highlight and the arrow name a node
    // that does not exist, and the message names an operation that is not registered. The step
    // must still start and must leave the player a way on.
    TutorialActionData withArrowAndMessage = Step(ONLY_THE_ELEMENT, {{"NoSuchButton", true}});
    withArrowAndMessage.arrows = {{"NoSuchButton", {}, {}}};
    withArrowAndMessage.SendMessageData = {
        {"HomeScreenPrefab", "NoSuchOperation", TutorialMessageType::TUTORIAL_STEP_START}};
    Tut().SetTutorialData({Record("missing", TutorialTriggerType::ENTER_HOME,
                                  {withArrowAndMessage, Step(ONLY_THE_ELEMENT, {{"StoreButton", true}})})});
    Tut().OnEnterHome();
    ASSERT_TRUE(Tut().IsThisTutorialActive("missing"));
    EXPECT_EQ(Tut().HighlightCount(), 0u);
    EXPECT_EQ(Tut().ArrowCount(), 0u);
    EXPECT_TRUE(Tut().IsDimTappable());  // nothing to tap: the dim layer takes the tap
    Tap("TutorialDim");
    ASSERT_EQ(Tut().CurrentStep(), 1);
    // The second step has a real button to tap, so the dim layer does not accept taps until that
    // button is switched off below.
    EXPECT_FALSE(Tut().IsDimTappable());
    Find("StoreButton")->SetActive(false);  // the element goes away mid-step
    // The element is lost after the step has begun, so a check made only at the start would miss
    // it. One frame is enough for the tutorial to notice and let the dim layer take over.
    Frames(1);
    EXPECT_TRUE(Tut().IsDimTappable());
    Tap("TutorialDim");
    EXPECT_FALSE(Tut().HasActiveTutorial());
    EXPECT_FALSE(Dimmed());
}

TEST_F(TutorialTest, TheGameViewHooksRunByNameAndPauseTheClockOfATimedLevel) {
    StartGame();
    Seconds(0.5f);
    Tap("PlayButton");
    for (int i = 0; i < 300 && !Tut().IsThisTutorialActive("TutorialFirstEnterGame"); ++i)
        Frames(1);
    // Three taps finish the three steps of the first game tutorial, leaving none active before the
    // timed level is entered.
    Tap("TutorialDim");
    Tap("TutorialDim");
    Tap("TutorialDim");
    ASSERT_FALSE(Tut().HasActiveTutorial());
    Home();
    EnterLevel(8);  // time per word
    ASSERT_TRUE(Tut().IsThisTutorialActive("TutorialGameModeTimePerWord"));
    ASSERT_NE(View(), nullptr);
    // The tutorial holds the model in PAUSE while its message is up, so reading costs the player
    // no time. Ending it by the tap on the timer must bring the model back to PLAYING, or the
    // level would stay frozen.
    EXPECT_EQ(View()->Model()->Status(), GameStatus::PAUSE);
    EXPECT_NE(Tut().ToastMessage(), nullptr);
    Tap("TimerViewModelPrefab");
    EXPECT_FALSE(Tut().HasActiveTutorial());
    EXPECT_EQ(View()->Model()->Status(), GameStatus::PLAYING);
}

namespace {
// Keeps the daily gift and quest away: their popups would cover what these tests tap.
void WithoutDailyPopups() {
    // Works on a copy and applies it whole, so the other settings keep their values. Call it
    // before entering any level whose popups could interfere.
    ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
    c.UNLOCK_DAILY_GIFT_LEVEL = 999;
    c.DAILY_QUEST_CONFIG.unlockLevel = 999;
    GameConfigManager::Get().ApplyConfig(c);
}
}  // namespace

TEST_F(TutorialTest, EachModesTutorialPlaysOnItsFirstLevelAndEndsByTapsOnWhatItLifts) {
    StartGame();
    WithoutDailyPopups();
    Seconds(0.5f);
    Tap("PlayButton");
    Home();
    struct Case {
        int level;
        GameMode mode;
        const char* id;
        std::vector<const char*> taps;
    };
    // Each row lists the taps in step order, so their number is the number of steps: two for
    // butterfly, one for the others. Time per word is covered by the test above.
    const Case cases[] = {
        {5, GameMode::BUTTERFLY, "TutorialGameModeButterfly", {"ButterflyProgressBarPrefab", "Words"}},
        {11, GameMode::HIDDEN_LETTER, "TutorialGameModeHiddenLetter", {"TutorialDim"}},
        {13, GameMode::TIME_PER_LEVEL, "TutorialGameModeTimePerLevel", {"TimerViewModelPrefab"}},
        {15, GameMode::TIME_CHALLENGE, "TutorialGameModeTimeChallenge", {"TimerViewModelPrefab"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        AccountManager::Get().MoveToLevel(c.level);
        // The mode travels in the screen's argument, separately from the account's level, so each
        // row must name the mode together with its level.
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH, c.mode});
        for (int i = 0; i < 300 && !Tut().HasActiveTutorial(); ++i)
            Frames(1);
        ASSERT_TRUE(Tut().IsThisTutorialActive(c.id));
        ASSERT_NE(View(), nullptr);
        EXPECT_EQ(View()->GetGameMode(), c.mode);
        if (View()->Model()->IsTimeBased()) {
            EXPECT_EQ(View()->Model()->Status(), GameStatus::PAUSE);  // no clock runs under a message
        }
        if (c.mode == GameMode::HIDDEN_LETTER) {
            // Each hidden tile is lifted with its art.
            const auto hidden = View()->Board()->GetBoardTileViewModelsByDisplayType(TileDisplayType::HIDDEN);
            // Stops here if no tile is hidden: front() below would have no element, and the count
            // check would compare 0 with 0.
            ASSERT_FALSE(hidden.empty());
            // The tile and its art are two highlights, so three hidden tiles would give six.
            EXPECT_EQ(Tut().HighlightCount(), 2 * hidden.size());
            EXPECT_GE(hidden.front()->GetNode().sortOrder, TutorialHighlightObject::TUTORIAL_HIGHLIGHT_SORT);
        }
        for (const char* tap : c.taps) {
            EXPECT_TRUE(TapHintShown());
            Tap(tap);
            Frames(1);
        }
        EXPECT_FALSE(Tut().HasActiveTutorial());
        EXPECT_FALSE(Dimmed());
        EXPECT_EQ(View()->Model()->Status(), GameStatus::PLAYING);
        // The stored string grows with each pass, so only the presence of this id is checked and
        // not the whole text.
        EXPECT_NE(Services::Get().Store().FindString(KeyConstants::TUTORIAL).value_or("").find(c.id),
                  std::string::npos);
        Home();
    }
}

TEST_F(TutorialTest, TheWordStackTutorialNamesTheMarkedWordAndOnlyASpelledWordEndsItsFirstStep) {
    StartGame();
    WithoutDailyPopups();
    Seconds(0.5f);
    Tap("PlayButton");
    Home();
    // Word stack is started without a mode, and its wait below is twice as long as that for the
    // word search screens.
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_STACK});
    for (int i = 0; i < 600 && !Tut().HasActiveTutorial(); ++i)
        Frames(1);
    ASSERT_TRUE(Tut().IsThisTutorialActive("TutorialFirstEnterWordStackGame"));
    ASSERT_NE(Tut().ToastMessage(), nullptr);
    const std::string prefix = "Slide across the letters to spell ";
    const std::string message = Tut().ToastMessage()->Message();
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    ASSERT_EQ(message.rfind(prefix, 0), 0u) << message;
    // Cuts off the 34-character prefix and one closing character: a 38-character message ending in
    // "CAT." gives 38 - 34 - 1 = 3 letters, "CAT". If nothing followed the prefix, the count would
    // wrap round and the result would be empty, which the next check catches.
    const std::string word = message.substr(prefix.size(), message.size() - prefix.size() - 1);
    EXPECT_FALSE(word.empty());
    // all_of is true for an empty word, so this check relies on the one before it.
    EXPECT_TRUE(std::ranges::all_of(word, [](char ch) { return ch >= 'A' && ch <= 'Z'; })) << word;
    EXPECT_FALSE(TapHintShown());

    GameScreenViewModel& screen = *GameScreenViewModel::Instance;
    // The results are handed straight to the screen without tracing letters. A dim tap, a wrong
    // word and an already found word must all leave step 0 in place; only the correct word moves
    // on.
    Tap("TutorialDim");
    screen.OnFoundWord(ConnectActionStatus::WRONG_WORD, "zzz");
    screen.OnFoundWord(ConnectActionStatus::ALREADY_FOUND_WORD, "cat");
    EXPECT_EQ(Tut().CurrentStep(), 0);
    screen.OnFoundWord(ConnectActionStatus::CORRECT_WORD, word);
    EXPECT_EQ(Tut().CurrentStep(), 1);
    Frames(1);
    EXPECT_TRUE(TapHintShown());
    // "Tap anywhere": the lifted word panel too, beside its words' buttons.
    ASSERT_EQ(scene().Raycast(Find("WordPanel")->WorldCenter()), Find("WordPanel"));
    // The raycast above proves that the panel's centre hits the panel and not one of its buttons,
    // so this tap tests the panel itself.
    Tap("WordPanel");
    EXPECT_FALSE(Tut().HasActiveTutorial());
    EXPECT_NE(Services::Get()
                  .Store()
                  .FindString(KeyConstants::TUTORIAL)
                  .value_or("")
                  .find("TutorialFirstEnterWordStackGame"),
              std::string::npos);
}

TEST_F(TutorialTest, AnElementWhoseButtonSitsInsideItIsTappedThroughThatButton) {
    StartGame();
    Seconds(0.5f);
    Tap("PlayButton");
    Home();
    // The quest button's prefab keeps its button on a child: the highlight names the wrapper.
    ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
    c.DAILY_QUEST_CONFIG.unlockLevel = 1;
    c.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST = {{DailyQuestType::WIN_ALL_LEVEL, 1, 4}};
    GameConfigManager::Get().ApplyConfig(c);
    ASSERT_TRUE(DailyQuestManager::Get().GenerateNewDailyQuest());
    Frames(1);
    ASSERT_TRUE(Shown("DailyQuestButton/Body"));
    // The same wrapper is highlighted twice: the first step is ended through the inner button, the
    // second loses that button while it is running.
    Tut().SetTutorialData({Record("wrapped", TutorialTriggerType::ENTER_HOME,
                                  {Step(ONLY_THE_ELEMENT, {{"DailyQuestButton", true}}),
                                   Step(ONLY_THE_ELEMENT, {{"DailyQuestButton", true}})})});
    Tut().OnEnterHome();
    ASSERT_TRUE(Tut().IsThisTutorialActive("wrapped"));
    // The wrapper counts as tappable because of the button on its child; otherwise the dim layer
    // would already accept the tap here.
    EXPECT_FALSE(Tut().IsDimTappable());
    Tap("DailyQuestButton");
    EXPECT_EQ(Tut().CurrentStep(), 1);
    Frames(1);
    EXPECT_NE(OpenPopupOf(PopupType::POPUP_DAILY_QUEST), nullptr);  // the tap did its own job too
    // The tap also opened the quest popup, which must be closed before the second step can be
    // examined.
    PopupManager::Get().CloseTopPopup();
    Seconds(0.5f);
    // The inner button goes mid-step: the dim layer takes the tap instead.
    Find("DailyQuestButton/Body")->SetActive(false);
    Frames(1);
    EXPECT_TRUE(Tut().IsDimTappable());
    Tap("TutorialDim");
    EXPECT_FALSE(Tut().HasActiveTutorial());
}

TEST_F(TutorialTest, AGameObjectThatCannotPlayItsPartHandsTheStepBackToTaps) {
    StartGame();
    Seconds(0.5f);
    Tap("PlayButton");
    Home();
    Node* home = Find("HomeScreenPrefab");
    ASSERT_NE(home, nullptr);
    // Both steps hand their end to the home screen; only the second's operation gives it back.
    TutorialActionData owned = Step(ONLY_THE_ELEMENT);
    owned.SendMessageData = {{"HomeScreenPrefab", "Owned", TutorialMessageType::TUTORIAL_STEP_START}};
    TutorialActionData handedBack = Step(ONLY_THE_ELEMENT);
    handedBack.SendMessageData = {{"HomeScreenPrefab", "HandBack", TutorialMessageType::TUTORIAL_STEP_START}};
    int owns = 0;
    // The bag is declared after the counter that the first operation captures by reference, so it
    // is destroyed before it.
    SubscriptionBag ops;
    ops += Tut().RegisterOperation(*home, "Owned", [&] { ++owns; });
    ops += Tut().RegisterOperation(*home, "HandBack", [&] { Tut().ReleaseStepToTaps(); });
    Tut().SetTutorialData({Record("game", TutorialTriggerType::ENTER_HOME, {owned, handedBack})});
    Tut().OnEnterHome();
    ASSERT_TRUE(Tut().IsThisTutorialActive("game"));
    EXPECT_EQ(owns, 1);
    // Two frames pass to show that the running check for lost elements does not take the step away
    // from the game.
    Frames(2);
    EXPECT_FALSE(Tut().IsDimTappable());  // the game ends this one
    Tap("TutorialDim");
    EXPECT_EQ(Tut().CurrentStep(), 0);
    // Ending the first step starts the second at once. Its operation runs during that start and
    // releases the step, so the dim layer is tappable without a frame in between.
    Tut().CompleteTutorialStep();
    ASSERT_EQ(Tut().CurrentStep(), 1);
    EXPECT_TRUE(Tut().IsDimTappable());
    EXPECT_TRUE(TapHintShown());
    Tap("TutorialDim");
    EXPECT_FALSE(Tut().HasActiveTutorial());
    EXPECT_FALSE(Dimmed());
}
