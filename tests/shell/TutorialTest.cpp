// Tutorials on the whole application: the first-time flow, steps on screen, bad content, one at a time,
// and completion kept in "tut" across a restart.
#include "AppFixture.h"

#include "engine/Button.h"
#include "engine/Text.h"
#include "foundation/KeyConstants.h"
#include "platform/Services.h"
#include "profile/AccountManager.h"
#include "shell/screens/GameScreenViewModel.h"
#include "shell/tutorial/TutorialManager.h"
#include "shell/tutorial/TutorialToastMessageViewModel.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/views/WordSearchGameViewModel.h"

// Switches the tutorials on for the app built after it (the shell tests run without them).
struct TutorialsOn {
    TutorialsOn() { setenv("WORDGAME_TUTORIALS", "on", 1); }
    ~TutorialsOn() { setenv("WORDGAME_TUTORIALS", "off", 1); }
};

class TutorialTest : private TutorialsOn, public AppTest {
protected:
    TutorialManager& Tut() { return *TutorialManager::Instance; }
    bool Dimmed() { return Shown("TutorialDim"); }
    WordSearchGameViewModel* View() {
        auto* screen = GameScreenViewModel::Instance;
        return screen ? dynamic_cast<WordSearchGameViewModel*>(screen->GameView()) : nullptr;
    }
    void EnterLevel(int level) {
        AccountManager::Instance->MoveToLevel(level);
        ScreenManager::Instance->MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH});
        for (int i = 0; i < 300 && !Tut().HasActiveTutorial(); ++i)
            Frames(1);
    }
};

TEST_F(TutorialTest, AFirstTimePlayerIsLedFromHomeIntoTheFirstLevel) {
    StartGame();
    Seconds(0.5f);
    ASSERT_TRUE(Tut().IsThisTutorialActive("TutorialFirstEnterHome"));
    EXPECT_TRUE(Dimmed());
    EXPECT_FALSE(Shown("TutorialTapToContinue"));  // only the play button ends this step
    EXPECT_EQ(Tut().ArrowCount(), 1u);
    Tap("TutorialDim");
    EXPECT_TRUE(Tut().IsThisTutorialActive("TutorialFirstEnterHome"));
    Tap("PlayButton");
    EXPECT_FALSE(Tut().IsThisTutorialActive("TutorialFirstEnterHome"));
    for (int i = 0; i < 300 && !Tut().HasActiveTutorial(); ++i)
        Frames(1);
    ASSERT_TRUE(Tut().IsThisTutorialActive("TutorialFirstEnterGame"));
    EXPECT_TRUE(Shown("TutorialTapToContinue"));
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(Tut().CurrentStep(), step);
        Tap("TutorialDim");
        Frames(2);
    }
    EXPECT_FALSE(Tut().HasActiveTutorial());
    EXPECT_FALSE(Dimmed());
    EXPECT_EQ(Services::Instance->Store().FindString(KeyConstants::TUTORIAL).value_or(""),
              "TutorialFirstEnterHome,TutorialFirstEnterGame");
}
