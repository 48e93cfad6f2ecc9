// The game screen on the whole application: starting, restoring and refusing levels, energy, the end of a
// level and its progress, the live board under a held finger, popups pausing the game, the indicators.
#include "tests/support/AppFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "features/dailyquest/DailyQuestManager.h"
#include "foundation/KeyConstants.h"
#include "headless/HeadlessDriver.h"
#include "platform/Services.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "profile/StoredRecord.h"
#include "screens/GameScreenViewModel.h"
#include "shell/PopupManager.h"
#include "shell/topbar/TopBarTitleViewModel.h"
#include "shell/topbar/TopBarViewModel.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/ButterflyGamePlayModel.h"
#include "wordsearch/CurrentSelectingWordModel.h"
#include "wordsearch/PuzzleGeneratorManager.h"
#include "wordsearch/WordModel.h"
#include "wordsearch/views/BoardTileViewModel.h"
#include "wordsearch/views/ButterflyProgressBarViewModel.h"
#include "wordsearch/views/ConnectLineSpriteViewModel.h"
#include "wordsearch/views/ConnectingWordViewModel.h"
#include "wordsearch/views/MainWordsViewModel.h"
#include "wordsearch/views/TimerViewModel.h"
#include "wordsearch/views/WordSearchGameViewModel.h"
#include "wordsearch/views/WordViewModel.h"

namespace {
// Runs the whole application frame by frame and checks the game screen from the outside: what it
// charges, which saved level it resumes or drops, and what a level end does to the progress. Most
// tests call StartGame, choose a level with MoveToLevel, and Enter the screen, which waits until
// the level is playing. Moves then go through a HeadlessDriver script or raw pointer events on the
// live board. Energy, level and saved records are read from the shared managers and the store. The
// model belongs to the running level, so Model() has to be asked again after a level ends or the
// screen changes.
constexpr int BUTTERFLY_LEVEL = 5;
// These numbers have to agree with the level table: the tests rely on each level having the mode
// in its name, and assert it where it matters.
constexpr int TIME_PER_WORD_LEVEL = 8;
constexpr int TIME_PER_LEVEL_LEVEL = 13;
}  // namespace

class GameScreenTest : public AppTest {
protected:
    // The daily quest, the gift wheel and the rate-us prompt open over these levels by design; they have
    // tests of their own, so they stay locked here.
    GameScreenTest() {
        // Starts from the configuration in force and changes three settings, so the rest keeps its
        // values. It runs before a test body calls StartGame, and a test may still apply its own
        // configuration on top.
        ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
        c.DAILY_QUEST_CONFIG.unlockLevel = 100000;
        c.UNLOCK_DAILY_GIFT_LEVEL = 100000;
        c.RATE_US_ENABLE = false;
        GameConfigManager::Get().ApplyConfig(c);
    }
    IKeyValueStore& Store() { return Services::Get().Store(); }
    int Energy() { return InventoryManager::Get().GetQuantity(CommodityType::ENERGY); }
    // Null while no game screen exists or while its game view is not a word search. Model() passes
    // that on, and is also null once a level has ended.
    WordSearchGameViewModel* View() {
        auto* screen = GameScreenViewModel::Instance;
        return screen ? dynamic_cast<WordSearchGameViewModel*>(screen->GameView()) : nullptr;
    }
    BaseGamePlayModel* Model() { return View() ? View()->Model() : nullptr; }
    // Dereferences without a check, so call it while a level is on the screen.
    BoardViewModel& Board() { return *View()->Board(); }
    // Home, then the game screen with this data, until the level has come in.
    void Enter(ViewData data = {GameType::WORD_SEARCH}) {
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, std::move(data));
        // The level sits paused during its entrance. The wait ends at the first playing frame or
        // after 180 frames, without failing by itself, so tests check Model() afterwards.
        for (int i = 0; i < 180 && !(Model() && Model()->Status() == GameStatus::PLAYING); ++i)
            Frames(1);
    }
    // Changes the screen and nothing else. The level is saved by OnMoveFromGameToHomeScreen, which
    // a test calls first when it wants to resume the level later.
    void Home() {
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
        Frames(2);
    }
    // Plays a script through the live board.
    void Play(const std::string& script) {
        HeadlessDriver driver(scene());
        driver.UseLiveBoard();
        ASSERT_TRUE(driver.Load(script)) << driver.Error();
        app->beforeFrame = [&](float) { driver.Step(); };
        for (int i = 0; i < 20000 && !driver.Done(); ++i)
            Frames(1);
        // The hook refers to the local driver, so it has to be cleared before this function
        // returns, or the next frame would step a driver that is gone.
        app->beforeFrame = nullptr;
        ASSERT_FALSE(driver.Failed()) << driver.Error();
    }
    // Drags a word of the level from its first letter to its last.
    void DragWord(const WordModel& word) {
        // dx and dy are the board steps from one letter to the next. A word has one step fewer
        // than letters: five letters from (1, 2) with step (1, 0) end at (5, 2).
        const auto [dx, dy] = CurrentSelectingWordModel::GetCharPasFactorBaseOnWordDirection(word.direction);
        const int n = static_cast<int>(word.word.size()) - 1;
        Play("drag " + std::to_string(word.startPos.x) + " " + std::to_string(word.startPos.y) + " " +
             std::to_string(word.startPos.x + dx * n) + " " + std::to_string(word.startPos.y + dy * n) +
             "\nwait 2\n");
    }
    int Tokens() {
        int n = 0;
        // Counts the direct children of the screen that are reward tokens. A destroyed node can
        // still be in the list, so it is left out.
        for (const auto& child : GameScreenViewModel::Get().GetNode().Children())
            n += child->Name() == "CommodityRewardPrefab" && !child->IsDestroyed();
        return n;
    }
    // A level in progress of `level`, saved as the game saves it.
    std::string SavedLevel(int level, int wordsFound) {
        // Builds a separate model of the level, without the screen, marks its first words as found
        // and saves it. The record stays in the store under NORMAL_GAME_PLAY, and its text is
        // returned as well.
        auto model = PuzzleGeneratorManager::Get().GenerateGamePlayBaseOnLevel(level);
        // The count is capped at the words the level has, so a caller can pass 99 to mean all of
        // them.
        for (int i = 0; i < std::min(wordsFound, model->GetMaxWordCount()); ++i) {
            const auto& w = model->puzzleWords()[static_cast<std::size_t>(i)];
            model->CheckThisWord(w->word, w->direction, w->startPos);
        }
        model->Save();
        return *Store().FindString(KeyConstants::NORMAL_GAME_PLAY);
    }
};

// Follows the energy through three starts: a new level costs 1, resuming the saved one costs
// nothing, and StartGame(false) costs 1 again.
TEST_F(GameScreenTest, ANewLevelCostsOneEnergyAndASavedOneIsResumedForNothing) {
    StartGame();
    const int energy = Energy();
    Enter();
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(Energy(), energy - 1);
    EXPECT_EQ(Model()->boardSize().width, 5);  // level 1
    // The level's theme shows under its title, and comes back with the resumed level.
    const std::string theme = Model()->Theme();
    EXPECT_FALSE(theme.empty());
    // The theme is compared in the model and in the top bar, since a resumed level has to restore
    // both.
    EXPECT_EQ(TopBarViewModel::Get().titleViewModel->Subtitle(), theme);
    Play("solve 1\nwait 5\n");
    const std::string first = Model()->FoundWords().front();
    AccountManager::Get().OnMoveFromGameToHomeScreen();  // what the home button does before it moves
    Home();
    ASSERT_TRUE(Store().FindString(KeyConstants::NORMAL_GAME_PLAY));

    Enter();
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(Energy(), energy - 1);
    EXPECT_EQ(Model()->FoundWords(), std::vector<std::string>{first});
    EXPECT_EQ(Model()->Theme(), theme);
    EXPECT_EQ(TopBarViewModel::Get().titleViewModel->Subtitle(), theme);
    // The found word is shown found in the list, and its line comes back.
    EXPECT_EQ(View()->Words()->LabelOf(first)->Label().color, WordViewModel::FOUND_COLOR);
    EXPECT_EQ(Board().FoundLines().size(), 1u);

    // Playing on from a level end never resumes a save.
    SavedLevel(1, 1);
    // A fresh save with one found word has just been written, so the empty word list and the
    // second charge show that it was ignored.
    GameScreenViewModel::Get().StartGame(false);
    Frames(1);
    EXPECT_TRUE(Model()->FoundWords().empty());
    EXPECT_EQ(Energy(), energy - 2);
}

TEST_F(GameScreenTest, ASaveThatIsNotThisLevelsOrCannotBePlayedIsDroppedWithoutASecondCharge) {
    StartGame();
    struct Case {
        const char* name;
        // A function instead of a text, because SavedLevel needs the running application and has
        // to be called again in its own iteration.
        std::function<std::string()> save;
        const char* logged;
    };
    const Case cases[] = {
        {"another level's mode", [&] { return SavedLevel(BUTTERFLY_LEVEL, 1); },
         "does not belong to level 1"},
        {"not a record", [] { return std::string("{\"boardSize\": \"five\""); },
         "Saved level cannot be read"},
        {"every word found", [&] { return SavedLevel(1, 99); }, "every word found already"},
    };
    // The dropped text stays aside under a backup key, as with every record that cannot be used.
    auto keptAside = [&](const std::string& text) {
        // Each dropped save goes to a backup slot of its own, so the text may be in any of them
        // depending on how many cases ran before.
        for (int slot = 0; slot < StoredRecord::MAX_BACKUPS; ++slot)
            if (Store().GetString(StoredRecord::BackupKey(KeyConstants::NORMAL_GAME_PLAY, slot)) == text)
                return true;
        return false;
    };
    for (const Case& c : cases) {
        const std::string saved = c.save();
        // SavedLevel has stored its text already; this write is for the case whose save is a
        // literal.
        Store().SetString(KeyConstants::NORMAL_GAME_PLAY, saved);
        // Clears the messages of the case before, or its drop notice would satisfy the check of
        // this one.
        log.Clear();
        const int energy = Energy();
        Enter();
        ASSERT_NE(Model(), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_TRUE(log.Contains("Saved level dropped; a new level starts")) << c.name;
        EXPECT_EQ(Model()->gameMode(), GameMode::NORMAL) << c.name;
        EXPECT_TRUE(Model()->FoundWords().empty()) << c.name;
        EXPECT_EQ(Energy(), energy) << c.name;  // it was paid for when it started
        EXPECT_FALSE(Store().HasKey(KeyConstants::NORMAL_GAME_PLAY)) << c.name;
        EXPECT_TRUE(keptAside(saved)) << c.name;
        Home();
    }
}

TEST_F(GameScreenTest, AWinOrALossRaisesTheLevelAndTheSavedLevelGoesWithTheProgressSave) {
    StartGame();
    std::vector<bool> savedAtGameEnd;
    Subscription sub = AccountManager::Get().GameEvents().OnGameEnd.Subscribe(
        [&](GameStatus, const FinishedLevel*, GameType) {
            // Looks at the store inside the event, not after it: listeners must already find the
            // saved level gone, or a save made there could pair the raised level with the old
            // board.
            savedAtGameEnd.push_back(Store().HasKey(KeyConstants::NORMAL_GAME_PLAY));
        });
    Enter();
    Play("solve 1\n");
    AccountManager::Get().Save();  // a save mid-level
    // Makes sure there is a save to lose, otherwise the check at the level end would prove
    // nothing.
    ASSERT_TRUE(Store().HasKey(KeyConstants::NORMAL_GAME_PLAY));
    Play("solve\nwait 3\n");
    // One element means the event came once, and false means the save was gone by then.
    EXPECT_EQ(savedAtGameEnd, std::vector<bool>{false});
    EXPECT_EQ(AccountManager::Get().Level(), 2);
    EXPECT_EQ(AccountManager::Get().LevelRewardProgress(), 1);
    EXPECT_TRUE(GameScreenViewModel::Get().IsLevelEnding());
    // While the level end plays, the screen is still there but has no model.
    EXPECT_EQ(Model(), nullptr);
    // The exit takes no taps; the next level does.
    EXPECT_TRUE(GameScreenViewModel::Get().IsBlockingInput());
    GameScreenViewModel::Get().StartGame(false);
    Frames(1);
    EXPECT_FALSE(GameScreenViewModel::Get().IsBlockingInput());

    // A timed level lost still moves on; a lost time challenge only counts for the chapter.
    AccountManager::Get().MoveToLevel(TIME_PER_WORD_LEVEL);
    GameScreenViewModel::Get().StartGame(false);
    Frames(90);
    ASSERT_EQ(Model()->gameMode(), GameMode::TIME_PER_WORD);
    View()->CheatLooseLevel();
    Frames(2);
    // Losing level 8 still moves the player on to level 9.
    EXPECT_EQ(AccountManager::Get().Level(), TIME_PER_WORD_LEVEL + 1);
    Home();
    // Read after the timed loss, so that the difference below belongs to the time challenge alone.
    const int progress = AccountManager::Get().LevelRewardProgress();
    Enter({GameType::WORD_SEARCH, GameMode::TIME_CHALLENGE});
    ASSERT_EQ(Model()->gameMode(), GameMode::TIME_CHALLENGE);
    View()->CheatLooseLevel();
    Frames(2);
    // The challenge leaves the level at 9 and adds 1 to the chapter progress, although it was
    // lost.
    EXPECT_EQ(AccountManager::Get().Level(), TIME_PER_WORD_LEVEL + 1);
    EXPECT_EQ(AccountManager::Get().LevelRewardProgress(), progress + 1);
}

TEST_F(GameScreenTest, AFingerHeldWhenTheClockRunsOutIsReleasedWithItsLineAndLabel) {
    StartGame();
    AccountManager::Get().MoveToLevel(TIME_PER_LEVEL_LEVEL);
    Enter();
    ASSERT_EQ(Model()->gameMode(), GameMode::TIME_PER_LEVEL);
    // This command presses and drags over the next word without lifting the finger, so the
    // selection is still live when the time runs out.
    Play("hold-next-word\n");
    ASSERT_NE(Board().CurrentLine(), nullptr);
    Text* label = View()->ConnectingWord()->WordText();
    EXPECT_FALSE(label->GetText().empty());
    // A copy of the position, taken now because the selection it comes from is dropped when the
    // level ends.
    const BoardPositionModel root = Board().Controller()->Selection().RootTile()->Position();
    View()->CheatLooseLevel();
    Frames(2);
    ASSERT_TRUE(View()->IsLevelEnded());
    EXPECT_EQ(Board().CurrentLine(), nullptr);
    // Besides the current line, no other line may be left behind on the board.
    EXPECT_TRUE(Board().LinesParent().Children().empty());
    EXPECT_EQ(label->GetText(), "");
    EXPECT_EQ(Board().GetBoardTileViewModelByPos(root.x, root.y)->Letter()->color,
              BoardTileViewModel::NORMAL_COLOR);
    // The finger still down does not start anything on the ended board, nor on the next level.
    Frames(10);
    EXPECT_EQ(Board().CurrentLine(), nullptr);
    // The finger is still down when the next level comes in. A new selection needs a new press, so
    // the new board shows no line and the label stays empty.
    GameScreenViewModel::Get().StartGame(false);
    Frames(60);
    EXPECT_EQ(Board().CurrentLine(), nullptr);
    EXPECT_EQ(label->GetText(), "");
    // Lifts the finger that the script left down, so the input ends in a released state.
    scene().GetInput().PointerUp(0, {0, 0});
    Frames(1);
}

TEST_F(GameScreenTest, AWinAndALossInOneFrameEndTheLevelOnce) {
    StartGame();
    Enter();
    int ends = 0;
    Subscription sub = AccountManager::Get().GameEvents().OnGameEnd.Subscribe(
        [&](GameStatus s, const FinishedLevel*, GameType) {
            ++ends;
            EXPECT_EQ(s, GameStatus::WIN);
        });
    // Kept in a variable because Model() gives null after the first event has ended the level, and
    // the second event has to go to the same model.
    BaseGamePlayModel* model = Model();
    // Both results are raised in a row without a frame between them. The first one counts: one
    // game end, a WIN, and the level goes from 1 to 2, not to 3.
    model->OnGameStatusChangeEvent(GameStatus::WIN);
    model->OnGameStatusChangeEvent(GameStatus::LOSE);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(AccountManager::Get().Level(), 2);
}

TEST_F(GameScreenTest, APressDuringTheEntranceStartsNothing) {
    StartGame();
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH});
    // Long enough for the board to exist and short enough to be inside the entrance, which the
    // PAUSE status confirms.
    Frames(8);
    ASSERT_NE(Model(), nullptr);
    ASSERT_EQ(Model()->Status(), GameStatus::PAUSE);
    // The same point is pressed twice, once during the entrance and once while playing. That the
    // second press selects shows that the first was refused for its timing and not for its place.
    const Vec2 at = Board().TileCanvasPosition(0, 0);
    scene().GetInput().PointerDown(0, at);
    Frames(2);
    EXPECT_FALSE(Board().Controller()->IsSelecting());
    // The press has to be released first, since a finger that stays down does not begin a
    // selection when the level starts.
    scene().GetInput().PointerUp(0, at);
    for (int i = 0; i < 180 && Model()->Status() != GameStatus::PLAYING; ++i)
        Frames(1);
    scene().GetInput().PointerDown(0, at);
    Frames(1);
    EXPECT_TRUE(Board().Controller()->IsSelecting());
    scene().GetInput().PointerUp(0, at);
    Frames(1);
}

TEST_F(GameScreenTest, WhileAPopupIsOpenTheClockStopsAndTheBoardIgnoresTouches) {
    StartGame();
    AccountManager::Get().MoveToLevel(TIME_PER_LEVEL_LEVEL);
    Enter();
    PopupManager::Get().OpenPopup(PopupType::POPUP_SETTING);
    Frames(2);
    ASSERT_TRUE(PopupManager::Get().HasOpeningPopup());
    // Read once the popup is open, so the seconds the level ran before that do not matter.
    const float left = Model()->GetTimeLeftSeconds();
    Seconds(2);
    // Two seconds of frames pass under the popup and the remaining time must not move at all.
    EXPECT_FLOAT_EQ(Model()->GetTimeLeftSeconds(), left);
    const Vec2 at = Board().TileCanvasPosition(0, 0);
    scene().GetInput().PointerDown(0, at);
    Frames(2);
    EXPECT_FALSE(Board().Controller()->IsSelecting());
    scene().GetInput().PointerUp(0, at);
    Back();  // the popup closes; the clock runs on
    Seconds(1);
    // The popup needs part of that second to close, so more than half a second is asked for and
    // not the full one.
    EXPECT_LT(Model()->GetTimeLeftSeconds(), left - 0.5f);
}

// The level is settled as soon as it is won, before the player taps anything. Leaving from the
// level end must not lose that or write the finished board back as a save.
TEST_F(GameScreenTest, HomeDuringTheLevelEndKeepsTheSettledProgressAndTheNextVisitStartsTheNextLevel) {
    StartGame();
    Enter();
    // Read after entering, so the charge for level 1 is already in it and the last check sees just
    // the charge for level 2.
    const int energy = Energy();
    Play("solve\nwait 4s\n");
    ASSERT_TRUE(Find("LevelEndScreenPrefab"));
    EXPECT_EQ(AccountManager::Get().Level(), 2);
    AccountManager::Get().OnMoveFromGameToHomeScreen();
    Home();
    EXPECT_FALSE(Find("LevelEndScreenPrefab"));
    // The home move saves the progress, but a finished level leaves nothing to resume, so the next
    // visit starts a new one.
    EXPECT_FALSE(Store().HasKey(KeyConstants::NORMAL_GAME_PLAY));
    EXPECT_EQ(AccountManager::Get().Level(), 2);
    Enter();
    ASSERT_NE(Model(), nullptr);
    EXPECT_TRUE(Model()->FoundWords().empty());
    EXPECT_EQ(Energy(), energy - 1);
}

TEST_F(GameScreenTest, TheAppGoingAwayStopsATimedLevelsClock) {
    StartGame();
    AccountManager::Get().MoveToLevel(TIME_PER_LEVEL_LEVEL);
    Enter();
    const float left = Model()->GetTimeLeftSeconds();
    // Pauses the engine as when the app goes to the background. The three seconds of frames that
    // follow must not reach the level's clock.
    app->GetEngine().SetPaused(true);
    Seconds(3);
    EXPECT_FLOAT_EQ(Model()->GetTimeLeftSeconds(), left);
    app->GetEngine().SetPaused(false);
    Seconds(1);
    // Unlike after a popup, nothing has to close first, so nearly the whole second has to count.
    EXPECT_LT(Model()->GetTimeLeftSeconds(), left - 0.9f);
}

TEST_F(GameScreenTest, TheTimerWarnsAtTenSecondsAndAlertsAtFive) {
    // Both limits are inclusive: exactly 10 s is already a warning and exactly 5 s an alert, while
    // 10.01 and 5.01 still have the calmer colour.
    const std::pair<float, Color> cases[] = {{10.01f, TimerViewModel::NORMAL_TIME_COLOR},
                                             {10.f, TimerViewModel::WARNING_TIME_COLOR},
                                             {5.01f, TimerViewModel::WARNING_TIME_COLOR},
                                             {5.f, TimerViewModel::ALERT_TIME_COLOR},
                                             {0.f, TimerViewModel::ALERT_TIME_COLOR}};
    for (auto [seconds, colour] : cases)
        EXPECT_EQ(TimerViewModel::ColorFor(seconds), colour) << seconds;

    // A level that starts with 8 s left shows orange at once; the clock text truncates its seconds.
    ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
    // The growth per board side and per letter is set to 0, so the first word gets exactly 8 s
    // whatever board is generated. This has to be applied before the level is built.
    c.TIME_WORD_FIRST_WORD_TIME = 8;
    c.TIME_SECONDS_PER_BOARD_SIDE = 0;  // no growth of the first word's time
    c.TIME_SECONDS_PER_LETTER = 0;
    GameConfigManager::Get().ApplyConfig(c);
    StartGame();
    AccountManager::Get().MoveToLevel(TIME_PER_WORD_LEVEL);
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH});
    // The level is still coming in, so the clock has not started and shows its first value. Enter
    // would wait until it runs.
    Frames(2);
    TimerViewModel* timer = View()->Timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->TimeText()->GetText(), "00:08");
    EXPECT_EQ(timer->TimeText()->color, TimerViewModel::WARNING_TIME_COLOR);
    EXPECT_EQ(timer->ClockIcon()->color, TimerViewModel::WARNING_TIME_COLOR);
    // Rounding would give 00:15. The text follows at once, while the colour is checked some frames
    // later to give it time to change.
    timer->OnTimeChanged(14.7f);
    EXPECT_EQ(timer->TimeText()->GetText(), "00:14");
    Frames(15);
    EXPECT_EQ(timer->TimeText()->color, TimerViewModel::NORMAL_TIME_COLOR);
}

TEST_F(GameScreenTest, TheIndicatorsOfOneLevelAreReusedOrHiddenForTheNext) {
    StartGame();
    AccountManager::Get().MoveToLevel(TIME_PER_WORD_LEVEL);
    Enter();
    TimerViewModel* timer = View()->Timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->GetNode().ActiveSelf());
    EXPECT_EQ(View()->ButterflyBar(), nullptr);
    View()->CheatLooseLevel();
    // Lets the level end play out before the next level is started from it.
    Frames(200);
    // The loss has raised the level, so it is set explicitly to get the butterfly level.
    AccountManager::Get().MoveToLevel(BUTTERFLY_LEVEL);
    GameScreenViewModel::Get().StartGame(false);
    Frames(90);
    // The same object as before: the timer is hidden for a level without a clock and kept for a
    // later one.
    EXPECT_EQ(View()->Timer(), timer);
    EXPECT_FALSE(timer->GetNode().ActiveSelf());
    ButterflyProgressBarViewModel* bar = View()->ButterflyBar();
    ASSERT_NE(bar, nullptr);
    // The bar fades in, so it is tested as mostly visible after the 90 frames.
    EXPECT_GT(bar->GetNode().GetComponent<CanvasGroup>()->alpha, 0.5f);
    // The live selection's label passes over the bar, never under it.
    ASSERT_NE(View()->ConnectingWord(), nullptr);
    // Later siblings are drawn over earlier ones, so the label needs the higher index. The bar is
    // created after the label already exists, which is why the order has to be checked here.
    EXPECT_GT(View()->ConnectingWord()->GetNode().SiblingIndex(), bar->GetNode().SiblingIndex());
    // The butterfly word carries its marker in the list.
    WordViewModel* butterfly = nullptr;
    for (WordViewModel* w : View()->Words()->Labels())
        if (w->Word()->IsButterflyWord())
            butterfly = w;
    ASSERT_NE(butterfly, nullptr);
    EXPECT_TRUE(butterfly->HasTargetMarker());
    EXPECT_EQ(butterfly->Label().color, WordViewModel::BUTTERFLY_COLOR);
    Play("solve\nwait 3\n");
    AccountManager::Get().MoveToLevel(TIME_PER_WORD_LEVEL);
    GameScreenViewModel::Get().StartGame(false);
    Frames(3);
    // The getter gives null for a level without butterflies, whereas the timer stays reachable and
    // is told apart by being active or not.
    EXPECT_EQ(View()->ButterflyBar(), nullptr);
    EXPECT_TRUE(View()->Timer()->GetNode().ActiveSelf());
}

TEST_F(GameScreenTest, AButterflyChestOpensIntoOneTokenPerRewardAndAResumedOpenChestShowsNoBar) {
    StartGame();
    AccountManager::Get().MoveToLevel(BUTTERFLY_LEVEL);
    Enter();
    auto* model = dynamic_cast<ButterflyGamePlayModel*>(Model());
    ASSERT_NE(model, nullptr);
    std::size_t rewards = 0;
    // The list comes with the catch that opens the chest and may be null for others. Each catch
    // overwrites the count, and the loop below stops at the opening, so the count of the opening
    // catch remains.
    Subscription caught = model->OnButterflyCatchedEvent.Subscribe(
        [&](int, int, const std::vector<RewardItemModel>* r) { rewards = r ? r->size() : 0; });
    // Stops when the chest opens, when no butterfly word is left, or after ten words, so a chest
    // that stays shut fails the assertion below and does not hang.
    for (int i = 0; i < 10 && !model->ButterflyBoxOpened() && model->CurrentButterflyWord(); ++i)
        DragWord(*model->CurrentButterflyWord());
    ASSERT_TRUE(model->ButterflyBoxOpened());
    ASSERT_GT(rewards, 0u);
    Seconds(2.2f);  // the bar fills, then the chest opens
    EXPECT_EQ(Tokens(), static_cast<int>(rewards));
    Seconds(3.5f);  // they fly into their buttons and counters
    EXPECT_EQ(Tokens(), 0);
    // The chest opened before the last word: leave and come back to the level.
    ASSERT_TRUE(Model() && Model()->Status() == GameStatus::PLAYING);
    AccountManager::Get().OnMoveFromGameToHomeScreen();
    Home();
    Enter();
    // The resumed model still knows that its chest is open. Nothing is left to fill, so the bar is
    // not shown.
    ASSERT_TRUE(Model() && Model()->ButterflyBoxOpened());
    EXPECT_EQ(View()->ButterflyBar(), nullptr);
}

// The chest and the win come from the same word here, so the flight of the tokens and the level
// end compete. The level end has to wait for the tokens.
TEST_F(GameScreenTest, AChestOpenedByTheLastWordLandsItsTokensBeforeTheLevelEndComesIn) {
    StartGame();
    AccountManager::Get().MoveToLevel(BUTTERFLY_LEVEL);
    Enter();
    auto* model = dynamic_cast<ButterflyGamePlayModel*>(Model());
    ASSERT_NE(model, nullptr);
    const int target = static_cast<int>(model->GetTargetWordCountForButterfly());
    ASSERT_LT(target, model->GetMaxWordCount());  // a word is left over to find before the last butterfly
    // Catch all but the last butterfly, find every other word, and the last butterfly ends the level.
    for (int i = 0; i < 20 && model->Status() == GameStatus::PLAYING; ++i) {
        const WordModel* next = nullptr;
        const int left = model->GetMaxWordCount() - static_cast<int>(model->FoundWords().size());
        // With a target of 3 among 6 words, the first two turns catch butterflies. The condition
        // is then false while more than one word is left, so the three plain words follow. At left
        // == 1 the last butterfly is taken, and it completes chest and level together.
        if (model->ButterflyWordFound() + 1 < target || left == 1) {
            next = model->CurrentButterflyWord();
        } else {
            for (const auto& w : model->puzzleWords())
                if (!model->IsFoundThisWord(w->word) && !w->IsButterflyWord())
                    next = w.get();
        }
        ASSERT_NE(next, nullptr);
        // A copy, because the drag below changes the level while `next` points into it.
        const std::string word = next->word;
        const auto [dx, dy] = CurrentSelectingWordModel::GetCharPasFactorBaseOnWordDirection(next->direction);
        const int n = static_cast<int>(word.size()) - 1;
        // The last drag has no wait behind it, so the frames in which the tokens appear are left
        // for the loop below to watch.
        Play("drag " + std::to_string(next->startPos.x) + " " + std::to_string(next->startPos.y) + " " +
             std::to_string(next->startPos.x + dx * n) + " " + std::to_string(next->startPos.y + dy * n) +
             (left == 1 ? "\n" : "\nwait 2\n"));
    }
    ASSERT_EQ(model->Status(), GameStatus::WIN);
    ASSERT_TRUE(model->ButterflyBoxOpened());
    // From the last word to the level end: the tokens pop up, then have landed by the time it shows.
    bool tokensSeen = false;
    Node* end = nullptr;
    for (int frame = 0; frame < 600 && !end; ++frame) {
        // Remembers that tokens were there at some point; by the time the level end is found they
        // have to be gone. Without this, a chest that showed none would pass too.
        tokensSeen = tokensSeen || Tokens() > 0;
        Frames(1);
        end = Find("LevelEndScreenPrefab");
    }
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(tokensSeen);
    EXPECT_EQ(Tokens(), 0);
}

TEST_F(GameScreenTest, TheSelectionLabelTakesTheColourOfTheLineBeingDrawn) {
    StartGame();
    AccountManager::Get().MoveToLevel(20);
    Enter();
    ConnectingWordViewModel& label = *View()->ConnectingWord();
    // Five words are solved and a sixth is held, so the level must have at least six.
    ASSERT_GE(Model()->GetMaxWordCount(), 6);
    Play("hold-next-word\n");
    // The colour goes by the number of words already found: index 0 for the first line, and index
    // 5 after one word plus another four or more have been solved.
    EXPECT_EQ(label.Background()->color, ConnectLineSpriteViewModel::GetConnectingLineColor(0));
    EXPECT_GT(label.Background()->GetNode().rect.sizeDelta.x, 0);
    EXPECT_FLOAT_EQ(label.Background()->GetNode().rect.sizeDelta.y, 75);
    Play("release\nwait 2\nsolve 5\nhold-next-word\n");
    EXPECT_EQ(label.Background()->color, ConnectLineSpriteViewModel::GetConnectingLineColor(5));
    Play("release\nwait 2\n");
    // Without a selection the background shrinks to no width; the label node itself stays in
    // place.
    EXPECT_FLOAT_EQ(label.Background()->GetNode().rect.sizeDelta.x, 0);
    // It stands centred above the board.
    EXPECT_NEAR(label.GetNode().WorldPosition().x, scene().CanvasSize().x / 2, 0.5f);
    // y grows downwards, so above the board means a smaller y than its upper edge. That edge is
    // taken through the board's world matrix to compare both in the same space.
    EXPECT_LT(label.GetNode().WorldPosition().y,
              Board().GetNode().WorldMatrix().Apply(Board().GetNode().LocalRect().Min()).y);
}

TEST_F(GameScreenTest, WordsFoundOnTheBoardCountForAFindWordsQuest) {
    ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
    // Undoes the lock set by the fixture, and leaves a single quest in the list so that the day's
    // pick is certain. It has to be applied before StartGame.
    c.DAILY_QUEST_CONFIG.unlockLevel = 1;
    c.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST = {{DailyQuestType::FIND_WORD, 1, 30}};
    GameConfigManager::Get().ApplyConfig(c);
    StartGame();
    Enter();
    ASSERT_TRUE(DailyQuestManager::Get().CurrentDailyQuest());
    ASSERT_EQ(DailyQuestManager::Get().CurrentDailyQuest()->type, DailyQuestType::FIND_WORD);
    // The day's new quest surfaces once the level has come in; back closes it and play goes on.
    for (int i = 0; i < 120 && !PopupManager::Get().GetOpeningPopup(PopupType::POPUP_DAILY_QUEST); ++i)
        Frames(1);
    // The popup pauses the game, so it has to be closed before the script can play on the board.
    ASSERT_NE(PopupManager::Get().GetOpeningPopup(PopupType::POPUP_DAILY_QUEST), nullptr);
    Frames(30);
    Back();
    Frames(30);
    ASSERT_FALSE(PopupManager::Get().HasOpeningPopup());
    Play("solve 2\nwait 3\n");
    EXPECT_EQ(DailyQuestManager::Get().CurrentDailyQuest()->currentQuantity, 2);
    // A wrong word and an already found one do not count.
    const auto& found = *Model()->HasThisWord(Model()->FoundWords().front());
    const auto [dx, dy] = CurrentSelectingWordModel::GetCharPasFactorBaseOnWordDirection(found.direction);
    const int n = static_cast<int>(found.word.size()) - 1;
    Play("drag " + std::to_string(found.startPos.x) + " " + std::to_string(found.startPos.y) + " " +
         std::to_string(found.startPos.x + dx * n) + " " + std::to_string(found.startPos.y + dy * n) + "\n");
    EXPECT_EQ(DailyQuestManager::Get().CurrentDailyQuest()->currentQuantity, 2);
}

TEST_F(GameScreenTest, AWordStackBoostWithoutOneHeldIsPaidInCoins) {
    StartGame();
    Enter();
    auto& inventory = *InventoryManager::Instance;
    // Adjustments are relative, so an exact count is reached by adding the target minus the
    // current count: here to 0 hints, below to 500 coins and 2 clears.
    inventory.AdjustCommodity(CommodityType::BOOST_HINT, -inventory.GetQuantity(CommodityType::BOOST_HINT),
                              "cheat");
    inventory.AdjustCommodity(CommodityType::COIN, 500 - inventory.GetQuantity(CommodityType::COIN), "cheat");
    GameScreenViewModel::Get().OnUseBoostSuccess(CommodityType::BOOST_HINT);
    // No hint is held, so this one costs 100 coins and leaves 400.
    EXPECT_EQ(inventory.GetQuantity(CommodityType::COIN), 400);
    inventory.AdjustCommodity(CommodityType::BOOST_CLEAR,
                              2 - inventory.GetQuantity(CommodityType::BOOST_CLEAR), "cheat");
    GameScreenViewModel::Get().OnUseBoostSuccess(CommodityType::BOOST_CLEAR);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::BOOST_CLEAR), 1);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::COIN), 400);
    // The last one held pays too; only then coins.
    GameScreenViewModel::Get().OnUseBoostSuccess(CommodityType::BOOST_CLEAR);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::BOOST_CLEAR), 0);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::COIN), 400);
    GameScreenViewModel::Get().OnUseBoostSuccess(CommodityType::BOOST_CLEAR);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::BOOST_CLEAR), 0);
    // With the clears used up, the next one costs 150 coins and takes 400 to 250, and the count
    // stays at 0 instead of going negative.
    EXPECT_EQ(inventory.GetQuantity(CommodityType::COIN), 250);
}

// A level table that cannot be read: the screen says so, goes home, and charges nothing.
TEST(GameScreenWithoutLevels, TheScreenSaysSoAndGoesHomeWithoutCharging) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path content = fs::temp_directory_path() / ("nolevels-" + std::to_string(::getpid()));
    fs::remove_all(content);
    fs::copy(GAME_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    // The level table is removed from the copy, so the rest of the content loads as usual and the
    // source folder is not touched.
    fs::remove(content / "GameData" / "Levels.json");
    {
        // The application lives in this inner block, so it is shut down before its content folder
        // is deleted.
        AppOptions o = FakeAppOptions();
        o.contentDir = content.string();
        LogCapture log;
        App app(o);
        // Runs until the screen manager has started, at most 120 frames, because a screen change
        // needs it.
        for (int i = 0; i < 120 && !ScreenManager::Get().IsStarted(); ++i)
            app.Frame(Engine::FRAME_STEP);
        app.Frame(Engine::FRAME_STEP);
        const int energy = InventoryManager::Get().GetQuantity(CommodityType::ENERGY);
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH});
        for (int i = 0; i < 10; ++i)
            app.Frame(Engine::FRAME_STEP);
        // The refusal has to undo the whole visit: back on the home screen, no game screen left
        // and the energy as before.
        EXPECT_EQ(ScreenManager::Get().CurrentScreenType(), ScreenType::SCREEN_HOME);
        EXPECT_EQ(GameScreenViewModel::Instance, nullptr);
        EXPECT_EQ(InventoryManager::Get().GetQuantity(CommodityType::ENERGY), energy);
        EXPECT_TRUE(log.Contains("No level can be started"));
        Node* toast = app.GetScene().Root().Find("BaseNotificationViewModelPrefab");
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->Find("Title")->GetComponent<Text>()->GetText(), "Level unavailable");
    }
    fs::remove_all(content);
}

// Leaving the screen has to cancel the delayed start that follows a chapter chest. If it survived,
// it would fire on the next game screen, replace the level being played and charge for it.
TEST_F(GameScreenTest, TheWaitAfterAChapterChestEndsWithItsScreenAndNeverStartsALevelOnTheNextOne) {
    StartGame();
    const int energy = Energy();
    Enter();
    ASSERT_EQ(Energy(), energy - 1);
    // Playing on from a chest, the player goes home and plays again within the wait.
    ScreenManager::Get().OnChapterChange();
    // A short moment, so that the player leaves while the wait is still running.
    Frames(10);
    Home();
    Enter();
    // The level was left without a save, so the second visit starts a new one and costs another
    // energy.
    ASSERT_EQ(Energy(), energy - 2);
    // Finds one word as a marker: a restart would empty the list of found words, even if the
    // energy were not charged.
    Play("solve 1\nwait 5\n");
    // Gives the old wait time to run out before the energy and the found word are checked.
    Seconds(3);
    EXPECT_EQ(Energy(), energy - 2);
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(Model()->FoundWords().size(), 1u);  // the level was not started again
}
