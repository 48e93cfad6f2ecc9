// Large letters at every phone shape: the largest word-search board and the widest word-stack levels with
// the letter-size setting on large, with nothing of either board outside its box or the safe area.
#include "tests/support/AppFixture.h"
#include "tests/support/PhoneShapes.h"

#include <string>
#include <vector>

#include "headless/HeadlessDriver.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "shell/LayoutCheck.h"
#include "wordsearch/PuzzleGeneratorManager.h"

namespace {

// Collects the layout problems of several levels in one app and fails once at the end, so a single
// run lists them all for its phone shape. SetUp brings up an app with large letters, Level opens a
// level and plays a script on it frame by frame, and Check then files the problems of the board
// left on screen. Check reads the scene as it stands, so it has to follow the Level call it
// reports on.
class LargeLettersShapesTest : public ::testing::TestWithParam<PhoneShape> {
protected:
    void SetUp() override {
        AppOptions options = ShapeOptions(GetParam());
        app = std::make_unique<App>(options);
        KeepAutomaticPopupsAway();
        AccountManager::Get().SetLetterSize(ToInt(LetterSize::LARGE));
        // The cap of 120 frames ends the wait even if the start never completes.
        for (int i = 0; i < 120 && !ScreenManager::Get().IsStarted(); ++i)
            app->Frame(Engine::FRAME_STEP);
    }
    void Level(GameType type, int level, const std::string& script) {
        // Going home first means the game screen is entered afresh for each level, after the
        // account has been moved to it.
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
        app->Frame(Engine::FRAME_STEP);
        if (type == GameType::WORD_STACK)
            AccountManager::Get().MoveToWordStackLevel(level);
        else
            AccountManager::Get().MoveToLevel(level);
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, ViewData{type});
        HeadlessDriver driver(app->GetScene());
        driver.UseLiveBoard();
        ASSERT_TRUE(driver.Load(script)) << driver.Error();
        // The hook holds a reference to the local driver, so it is cleared below before the
        // assertion that can return early; left set, a later frame would step a destroyed driver.
        app->beforeFrame = [&](float) { driver.Step(); };
        for (int i = 0; i < 3000 && !driver.Done() && !driver.Failed(); ++i)
            app->Frame(Engine::FRAME_STEP);
        app->beforeFrame = nullptr;
        ASSERT_FALSE(driver.Failed()) << driver.Error();
    }
    // The problems of the two boards' nodes (the rest of the screen is the layout check's).
    void Check(const std::string& where, const std::string& board) {
        // The match is by substring, so "Board" also takes in a node named "LetterBoard".
        for (const LayoutProblem& p : LayoutCheck::Run(app->GetScene()))
            if (p.node.find(board) != std::string::npos)
                problems.push_back(where + ": " + p.Describe());
    }

    // Declared before the app, so it is destroyed after it.
    LogCapture log;
    std::unique_ptr<App> app;
    std::vector<std::string> problems;
};
}  // namespace

TEST_P(LargeLettersShapesTest, BothBoardsKeepTheirLargeLettersInside) {
    PuzzleGeneratorManager& generator = PuzzleGeneratorManager::Get();
    if (!generator.LevelData())
        generator.LoadLevelData();
    int largest = 1;
    // The strict comparison keeps the first level of the largest size: sizes 8, 10, 10 for levels
    // 1 to 3 would give level 2.
    for (int level = 1, best = 0; level < 400; ++level)
        if (const int size = generator.LevelParameters(level).BoardSize; size > best) {
            best = size;
            largest = level;
        }
    Level(GameType::WORD_SEARCH, largest, "wait-level\nwait 90\nsolve 2\nwait 60\n");
    Check("word search " + std::to_string(largest), "Board");
    for (int level : {1, 94, 100}) {
        Level(GameType::WORD_STACK, level, "wait 60\nws-wait\nws-solve 1\nws-wait\nwait 30\n");
        Check("word stack " + std::to_string(level), "LetterBoard");
    }
    std::string all;
    for (const std::string& p : problems)
        all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems at " << GetParam().name << ":" << all;
}

INSTANTIATE_TEST_SUITE_P(Shapes, LargeLettersShapesTest, ::testing::ValuesIn(PHONE_SHAPES), ShapeName);
