// The home screen: play buttons and their energy check, the challenge lock, the home-entry step.
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAudio.h"

#include "platform/Services.h"
#include "profile/AccountManager.h"
#include "profile/InventoryManager.h"
#include "profile/NewPlayerInventory.h"
#include "screens/HomeScreenViewModel.h"
#include "shell/popups/BaseNotificationViewModel.h"
#include "shell/popups/NotificationManager.h"
#include "shell/topbar/TopBarViewModel.h"

namespace {
// Runs the home screen inside the app: each test prepares the player, starts the game, acts
// through taps or by switching the home node off and on, then reads what followed. Outcomes are
// read from the screen manager, log, breadcrumbs, toasts, labels and the home-entry event. The log
// gathers messages across taps, so it is cleared before a tap whose result is read from it. The
// challenge's level comes from the current configuration, so the lock tests follow a changed
// setting.
int UnlockLevel() {
    return CurrentConfig().TIME_CHALLENGE_CONFIG.unlockLevel;
}

class HomeScreenTest : public AppTest {
protected:
    // The move to the game was asked for: applied once a game screen is registered, logged until then.
    bool AskedForGame() {
        return ScreenManager::Get().CurrentScreenType() == ScreenType::SCREEN_GAME ||
               log.Contains("no screen is registered for SCREEN_GAME");
    }
    // Looks through the recent breadcrumbs for an exact match with one of three popup names.
    // Clearing the log does not clear these, so a check that no offer was made has to come before
    // the tap that causes one.
    bool AskedForEnergyOffers() {
        for (const std::string& note : Services::Get().Breadcrumbs().Recent())
            for (const char* popup : {"POPUP_OFFER", "POPUP_REWARD_ADS", "POPUP_STORE"})
                if (note == std::string("PopupManager OpenPopup ") + popup)
                    return true;
        return false;
    }
    // Leaves the home screen and comes back, as a return from a game does.
    void ReenterHome() {
        Node& home = HomeScreenViewModel::Get().GetNode();
        home.SetActive(false);
        home.SetActive(true);
    }
};
}  // namespace

TEST_F(HomeScreenTest, TheTopBarExistsBeforeTheHomeScreenIsFirstShown) {
    bool barWhenHomeShown = false;
    int homeShows = 0;
    // Subscribed before the start so that the first showing is caught. The counter rises only for
    // the home screen, and the bar is sampled only while it was still 0, so a later showing cannot
    // overwrite the result.
    Subscription sub = ScreenManager::Get().OnScreenChanged.Subscribe([&](ScreenType type) {
        if (type == ScreenType::SCREEN_HOME && homeShows++ == 0)
            barWhenHomeShown = TopBarViewModel::Instance != nullptr && Find("TopBarScreenPrefab") != nullptr;
    });
    StartGame();
    EXPECT_EQ(homeShows, 1);
    EXPECT_TRUE(barWhenHomeShown);
}

TEST_F(HomeScreenTest, PlayButtonsAskForTheGameWithEnergyAndForEnergyWithout) {
    AccountManager::Get().MoveToLevel(UnlockLevel());
    StartGame();
    RecordingAudio audio;
    const std::pair<const char*, ViewData> buttons[] = {
        {"PlayButton", {GameType::WORD_SEARCH}},
        {"WordStackButton", {GameType::WORD_STACK}},
        {"ChallengeButton", {GameType::WORD_SEARCH, GameMode::TIME_CHALLENGE}}};
    for (const auto& [button, data] : buttons) {
        SCOPED_TRACE(button);
        log.Clear();
        Tap(button);
        EXPECT_TRUE(AskedForGame());
        // Without a registered game screen the request is only logged, and there is no screen data
        // to compare or screen to leave.
        if (auto* screen = ScreenManager::Get().CurrentScreen();
            screen && screen->Type() == ScreenType::SCREEN_GAME) {
            EXPECT_EQ(DataAt<GameType>(screen->Data, 0), DataAt<GameType>(data, 0));
            EXPECT_EQ(DataAt<GameMode>(screen->Data, 1), DataAt<GameMode>(data, 1));
            ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
            Frames(2);
        }
    }
    EXPECT_EQ(audio.Count(AudioID::BUTTON_CLICK), 3);

    // Adjusts by the negated quantity, so 20 held becomes 20 - 20 = 0.
    InventoryManager::Get().AdjustCommodity(
        CommodityType::ENERGY, -InventoryManager::Get().GetQuantity(CommodityType::ENERGY), "test");
    ASSERT_FALSE(AccountManager::Get().HasEnergyToPlay());
    // A word-stack level costs no energy: it plays without any.
    log.Clear();
    Tap("WordStackButton");
    EXPECT_TRUE(AskedForGame());
    EXPECT_FALSE(AskedForEnergyOffers());
    // Still being on the game screen would satisfy AskedForGame and spoil the next check.
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
    Frames(2);
    log.Clear();
    Tap("PlayButton");
    EXPECT_FALSE(AskedForGame());
    EXPECT_TRUE(AskedForEnergyOffers());
    // Three taps with energy and two without: the refused tap clicks too.
    EXPECT_EQ(audio.Count(AudioID::BUTTON_CLICK), 5);
}

TEST_F(HomeScreenTest, TheChallengeIsLockedBelowItsLevelAndSaysWhenItOpens) {
    // One level short, the closest value that must still be locked.
    AccountManager::Get().MoveToLevel(UnlockLevel() - 1);
    StartGame();
    EXPECT_TRUE(Shown("Lock"));
    EXPECT_FALSE(Shown("ChallengeButton/Gradient"));
    Tap("ChallengeButton");
    EXPECT_FALSE(AskedForGame());
    // Has to stop the test on failure, because the next line takes the last toast of the list.
    ASSERT_TRUE(NotificationManager::Get().IsThisTypeShowing(NotificationToastType::CHALLENGE_MODE_LOCKED));
    const auto* toast = NotificationManager::Get().Toasts().back();
    EXPECT_NE(toast->Content().find(std::to_string(UnlockLevel())), std::string::npos) << toast->Content();

    // Back home at the unlock level, the challenge starts.
    AccountManager::Get().MoveToLevel(UnlockLevel());
    // The level changed while home was already showing, so home is entered again before the lock
    // is checked.
    ReenterHome();
    Frames(1);
    EXPECT_FALSE(Shown("Lock"));
    EXPECT_TRUE(Shown("ChallengeButton/Gradient"));
    Tap("ChallengeButton");
    EXPECT_TRUE(AskedForGame());
}

TEST_F(HomeScreenTest, ComingHomeTwiceWithinTheDelayRunsTheHomeEntryStepOnce) {
    int entries = 0;
    Subscription sub;
    StartGame();
    sub = HomeScreenViewModel::Get().OnHomeEntered.Subscribe([&] { ++entries; });
    Seconds(0.5f);
    const int afterStart = entries;  // the start-up entry (subscribed late, may have run already)
    ReenterHome();
    Seconds(0.1f);
    ReenterHome();
    Seconds(0.15f);
    // The first entry is now 0.25 s old and the second 0.15 s. At the next check the second is
    // 0.25 s old and has run, so the delay lies between those two ages.
    EXPECT_EQ(entries, afterStart);  // the first was cancelled, the second still waits
    Seconds(0.1f);
    EXPECT_EQ(entries, afterStart + 1);
    // Leaves time for a wrongly kept second entry to show up.
    Seconds(0.5f);
    EXPECT_EQ(entries, afterStart + 1);
}

TEST_F(HomeScreenTest, LeavingHomeWithinTheDelaySkipsTheHomeEntryStep) {
    int entries = 0;
    StartGame();
    Subscription sub = HomeScreenViewModel::Get().OnHomeEntered.Subscribe([&] { ++entries; });
    Seconds(0.5f);
    const int afterStart = entries;
    ReenterHome();
    Seconds(0.1f);
    // Only 0.1 s after the entry, so the step is still pending; the half second that follows
    // outlasts the delay.
    HomeScreenViewModel::Get().GetNode().SetActive(false);  // off to a game
    Seconds(0.5f);
    EXPECT_EQ(entries, afterStart);
}

TEST_F(HomeScreenTest, LevelButtonsShowThePlayersLevels) {
    // Different numbers for the two games, so a label reading the other game's level would fail.
    AccountManager::Get().MoveToLevel(37);
    AccountManager::Get().MoveToWordStackLevel(4);
    StartGame();
    EXPECT_EQ(TextOf("PlayButton/Label"), "Level 37");
    EXPECT_EQ(TextOf("WordStackButton/Label"), "Level 4");
    EXPECT_EQ(TextOf("ChallengeButton/Label"), "Challenge");
}
