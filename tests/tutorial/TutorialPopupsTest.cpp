// The popups that open by themselves (daily gift, daily quest, rate-us) wait while a tutorial runs and open
// after it, unless what they were for has gone meanwhile.
#include "tests/tutorial/TutorialFixture.h"

#include "features/dailyquest/DailyQuestManager.h"
#include "features/rateus/RateUsManager.h"
#include "platform/IClock.h"
#include "profile/GameConfigManager.h"
#include "shell/PopupManager.h"

namespace {
// Runs the whole app through home and game screens and checks when a popup that opens by itself
// appears around a tutorial. Each test first sets which popups are unlocked, then brings a
// tutorial on screen, checks that the popup is held back, and ends the tutorial by a tap or by
// leaving the screen. A held popup opens after a tutorial that ends on its own screen, and is
// dropped when the player leaves that screen first.
class TutorialPopupsTest : public TutorialTest {
protected:
    // Works on a copy of the live config and applies it whole. Level 1 makes a popup due for a
    // fresh player, while 999 keeps it out of the test.
    void Unlock(bool gift, bool quest) {
        ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
        c.UNLOCK_DAILY_GIFT_LEVEL = gift ? 1 : 999;
        c.DAILY_QUEST_CONFIG.unlockLevel = quest ? 1 : 999;
        c.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST = {{DailyQuestType::WIN_ALL_LEVEL, 1, 4}};
        GameConfigManager::Get().ApplyConfig(c);
    }
    bool IsOpen(PopupType type) { return PopupManager::Get().GetOpeningPopup(type) != nullptr; }
    // Tapping play also ends the first home tutorial, so the next visit home starts without it.
    void ToGameAndBack() {
        Tap("PlayButton");
        Home();
    }
};
constexpr PopupType GIFT = PopupType::POPUP_DAILY_GIFT;
}  // namespace

TEST_F(TutorialPopupsTest, TheDailyGiftWaitsForTheHomeTutorialAndNeverOpensOverTheGameItLeadsTo) {
    StartGame();
    Unlock(true, false);
    Seconds(0.5f);
    ASSERT_TRUE(Tut().IsThisTutorialActive("TutorialFirstEnterHome"));
    EXPECT_FALSE(IsOpen(GIFT));
    // Only the gift is unlocked, so the one held action is its opening.
    EXPECT_EQ(Tut().HeldActionCount(), 1u);
    Tap("PlayButton");  // ends the tutorial and leaves home
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen(GIFT));
    // Zero here with no popup open means the held opening was discarded, not run.
    EXPECT_EQ(Tut().HeldActionCount(), 0u);
    Home();  // the first game's tutorial is left unfinished; home has none to play
    EXPECT_FALSE(Tut().HasActiveTutorial());
    EXPECT_TRUE(IsOpen(GIFT));
}

TEST_F(TutorialPopupsTest, TheDailyGiftOpensOnceAHomeTutorialEndsAndAfterThePopupItsLastTapOpened) {
    StartGame();
    // The gift stays locked until the built-in home tutorial is done, so the cases below meet it
    // only with their own tutorials.
    Unlock(false, false);
    Seconds(0.5f);
    ToGameAndBack();
    Unlock(true, false);
    struct Case {
        const char* name;
        TutorialActionData step;
        const char* tap;
        bool opensPopupFirst;
    };
    const Case cases[] = {
        {"tap anywhere", Step(TAP_ANYWHERE), "TutorialDim", false},
        {"the settings button", Step(ONLY_THE_ELEMENT, {{"SettingsButton", true}}), "SettingsButton", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the new day, the second case would find the gift already shown by the first.
        app->Platform().SteppedClock()->AdvanceMs(24LL * 60 * 60 * 1000);  // a new day's gift
        // The case name serves as the tutorial's id, so finishing the first case does not mark the
        // second as completed.
        Tut().SetTutorialData({Record(c.name, TutorialTriggerType::ENTER_HOME, {c.step})});
        ToGameAndBack();
        ASSERT_TRUE(Tut().IsThisTutorialActive(c.name));
        EXPECT_FALSE(IsOpen(GIFT));
        Tap(c.tap);
        Frames(2);
        EXPECT_FALSE(Tut().HasActiveTutorial());
        // The tap on the settings button ends the step and opens the settings too, so the gift has
        // to wait for that popup to close.
        if (c.opensPopupFirst) {
            EXPECT_TRUE(IsOpen(PopupType::POPUP_SETTING));
            EXPECT_FALSE(IsOpen(GIFT));
            Back();
            Seconds(0.5f);
        }
        EXPECT_TRUE(IsOpen(GIFT));
        // An open popup would cover the play button the next case taps.
        PopupManager::Get().CloseTopPopup();
        Seconds(0.5f);
    }
}

TEST_F(TutorialPopupsTest, TheDailyQuestSurfacesAfterTheLevelsTutorialAndNotOnceTheLevelIsLeft) {
    StartGame();
    Unlock(false, true);
    Seconds(0.5f);
    Tap("PlayButton");  // a quest starts with the level, whose first tutorial then plays
    // Gives up after 300 frames, five seconds at 60 frames a second.
    for (int i = 0; i < 300 && !Tut().IsThisTutorialActive("TutorialFirstEnterGame"); ++i)
        Frames(1);
    ASSERT_TRUE(Tut().IsThisTutorialActive("TutorialFirstEnterGame"));
    // Shows that the quest is still due, so its missing popup is being held rather than never
    // asked for.
    ASSERT_TRUE(DailyQuestManager::Get().ShouldAutoSurfaceDailyQuest());
    EXPECT_FALSE(IsOpen(PopupType::POPUP_DAILY_QUEST));
    Home();  // leaving drops both the tutorial and the quest's popup
    EXPECT_FALSE(IsOpen(PopupType::POPUP_DAILY_QUEST));
    Frames(2);
    EXPECT_FALSE(IsOpen(PopupType::POPUP_DAILY_QUEST));

    // The tutorial was left unfinished and so not recorded, which lets it start again here.
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH});
    for (int i = 0; i < 300 && !Tut().IsThisTutorialActive("TutorialFirstEnterGame"); ++i)
        Frames(1);
    ASSERT_TRUE(Tut().IsThisTutorialActive("TutorialFirstEnterGame"));
    for (int step = 0; step < 3; ++step)
        Tap("TutorialDim");
    Frames(2);
    EXPECT_FALSE(Tut().HasActiveTutorial());
    EXPECT_TRUE(IsOpen(PopupType::POPUP_DAILY_QUEST));
    // Once the popup has surfaced, the quest no longer asks to open by itself.
    EXPECT_FALSE(DailyQuestManager::Get().ShouldAutoSurfaceDailyQuest());
}

TEST_F(TutorialPopupsTest, TheRatingPromptWaitsForTheTutorialOnScreen) {
    StartGame();
    Unlock(false, false);
    Seconds(0.5f);
    ToGameAndBack();
    Tut().SetTutorialData({Record("home", TutorialTriggerType::ENTER_HOME, {Step(TAP_ANYWHERE)})});
    // The player is already home, so the trigger is fired by hand for the record just set.
    Tut().OnEnterHome();
    ASSERT_TRUE(Tut().HasActiveTutorial());
    RateUsManager::Get().openPrompt();
    // Gives an unheld prompt time to open before its absence is checked.
    Frames(2);
    EXPECT_FALSE(IsOpen(PopupType::POPUP_RATE_US));
    Tap("TutorialDim");
    Frames(2);
    EXPECT_TRUE(IsOpen(PopupType::POPUP_RATE_US));
}
