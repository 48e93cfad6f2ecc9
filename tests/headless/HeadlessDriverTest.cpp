// The headless driver's scripts: parsing, the level title check, waits that time out, steps that run only
// while a node shows, a while away, on the whole application.
#include "tests/support/AppFixture.h"

#include "headless/HeadlessDriver.h"
#include "profile/AccountManager.h"
#include "screens/GameScreenViewModel.h"
#include "shell/PopupManager.h"
#include "wordstack/WordStackGameManager.h"
#include "wordstack/views/WordStackGameViewModel.h"

class HeadlessDriverTest : public AppTest {
protected:
    // Runs the script to its end or its failure; the driver's error, empty when it passed.
    std::string Run(const std::string& script) {
        HeadlessDriver driver(scene());
        driver.UseLiveBoard();
        driver.idle = [this](double seconds) { idled += seconds; };
        if (!driver.Load(script))
            return driver.Error();
        app->beforeFrame = [&driver](float) { driver.Step(); };
        for (int i = 0; i < 3000 && !driver.Done(); ++i)
            Frames(1);
        app->beforeFrame = nullptr;
        return driver.Error();
    }
    double idled = 0;
};

TEST_F(HeadlessDriverTest, ScriptsThatCannotBePlayedNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait 1\nfly away\n", "script line 2: not a step: fly away"},
        {"if-shown PlayButton\nwait 1\n", "if-shown without end"},
        {"wait 1\nend\n", "script line 2: end without if-shown"},
        {"expect-level next\n", "script line 1: not a level: next"},
        {"idle soon\n", "script line 1: not a duration: soon"},
    };
    StartGame();
    for (auto [script, error] : cases)
        EXPECT_NE(Run(script).find(error), std::string::npos) << script << " -> " << Run(script);
}

TEST_F(HeadlessDriverTest, LevelsWaitsAndShownNodes) {
    StartGame();
    // The title is checked against the player's level on the game screen.
    EXPECT_EQ(Run("tap PlayButton\nwait-level 300\nexpect-level 1\nexpect-level +0\nexpect-found 0\n"), "");
    EXPECT_EQ(Run("expect-level 2\n"), "script line 1: LevelTitle reads \"Level 1\", expected \"Level 2\"");
    // A wait that never ends stops at its limit; a block for a node that is not shown is skipped.
    EXPECT_EQ(Run("wait-for NoSuchNode 5\n"), "script line 1: waited 5 frames for NoSuchNode");
    // Alternatives: whichever is shown ends the wait.
    EXPECT_EQ(Run("wait-for NoSuchNode|HomeButton 5\n"), "");
    EXPECT_EQ(Run("wait-for NoSuchNode|NoOther 5\n"),
              "script line 1: waited 5 frames for NoSuchNode|NoOther");
    EXPECT_EQ(Run("if-shown NoSuchNode\n  tap NoSuchNode\nend\nsolve 1\nexpect-found 1\n"), "");
    EXPECT_EQ(Run("if-shown HomeButton\n  idle 90m\nend\nidle 30s\n"), "");
    EXPECT_DOUBLE_EQ(idled, 90 * 60 + 30);
    // The home screen's hidden play button is not the one tapped.
    EXPECT_EQ(Run("tap PlayButton\n"), "script line 1: no node PlayButton");
}

namespace {
WordStackGameViewModel* WordStackView() {
    auto* screen = GameScreenViewModel::Instance;
    return screen ? dynamic_cast<WordStackGameViewModel*>(screen->GameView()) : nullptr;
}
}  // namespace

TEST_F(HeadlessDriverTest, WordStackStepsWaitForTheBoardAsAFingerMeetsItAndNeverDragUnderAPopup) {
    StartGame();
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_STACK});
    for (int i = 0; i < 240 && !(WordStackView() && WordStackView()->GameManager()); ++i)
        Frames(1);
    ASSERT_TRUE(WordStackView() && WordStackView()->GameManager());
    // A new level presents its title over the screen first: the board waits for it to go.
    ASSERT_TRUE(Shown("TitleDim"));
    EXPECT_EQ(Run("ws-wait\n"), "");
    EXPECT_FALSE(Shown("TitleDim")) << "the wait ended under the title banner";
    EXPECT_EQ(Run("ws-solve 1\nws-wait\nws-expect-found 1\n"), "");

    // A popup over the board: the wait ends for the script to answer it, and no drag goes under it.
    Open(PopupType::POPUP_SETTING);
    EXPECT_EQ(Run("ws-wait 1\n"), "");
    EXPECT_EQ(Run("ws-solve 1\n"),
              "script line 1: the popup PopupSettingPrefab is open over the word-stack board");
    EXPECT_EQ(Run("ws-bonus\n"),
              "script line 1: the popup PopupSettingPrefab is open over the word-stack board");
    EXPECT_EQ(WordStackView()->GameManager()->FoundWords().size(), 1u);
    PopupManager::Get().CloseTopPopup();
    Seconds(1);
    EXPECT_EQ(Run("ws-solve 1\nws-wait\nws-expect-found 2\n"), "");
}
