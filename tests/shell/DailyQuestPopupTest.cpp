// The daily-quest popup: progress and time left of a quest in hand, the chest claimed on opening that pays
// once on collect, and the doubling by advertisement whatever the order of the network's reports.
#include "tests/support/RewardPopupFixture.h"

#include "features/dailyquest/DailyQuestManager.h"
#include "features/dailyquest/views/PopupDailyQuestViewModel.h"
#include "shell/rewards/RewardHold.h"

namespace {
constexpr PopupType QUEST = PopupType::POPUP_DAILY_QUEST;

// Each test starts with a running application and a single possible quest, winning 3 levels, but
// with no quest in hand: a test makes one through NewQuest or OpenCompleted. A test that needs
// another goal replaces the list before it generates.
class DailyQuestPopupTest : public RewardPopupTest {
protected:
    DailyQuestPopupTest() {
        Start();
        ConfigDataModel c = Config();
        c.DAILY_QUEST_CONFIG.unlockLevel = 1;
        c.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST = {{DailyQuestType::WIN_ALL_LEVEL, 1, 3}};
        SetConfig(c);
    }
    DailyQuestManager& Quests() { return *DailyQuestManager::Instance; }
    // Three steps complete the configured goal, fewer leave the quest in hand. A failed ASSERT
    // leaves only this helper and not the test that called it.
    void NewQuest(int steps) {
        ASSERT_TRUE(Quests().GenerateNewDailyQuest());
        for (int i = 0; i < steps; ++i)
            Quests().UpdateProgress();
    }
    // Null when the popup is not open, since the cast keeps a null pointer; tests assert on it
    // before they use it.
    PopupDailyQuestViewModel* Popup() { return static_cast<PopupDailyQuestViewModel*>(PopupOf(QUEST)); }
    // Opens the popup on a completed quest and runs the chest's sequence until both buttons show.
    void OpenCompleted() {
        NewQuest(3);
        Open(QUEST);
        ASSERT_NE(Popup(), nullptr);
        // Opening alone moves a completed quest to claimed; no button has been tapped yet.
        ASSERT_EQ(Quests().CurrentDailyQuest()->status, DailyQuestStatus::CLAIMED);
        ASSERT_EQ(Popup()->Rewards().size(), 1u);
        reward = Popup()->Rewards().front();
        before = Quantity(reward.type);  // the chest is already paid
        // Only the advertisement button is awaited here. The collect button comes later, so a test
        // that taps it has to let more time pass.
        Seconds(2.2f);
        ASSERT_TRUE(Visible(QUEST, "WatchAdsButton"));
    }
    // Set by OpenCompleted. The quantity is taken after the chest was paid, so an unchanged
    // quantity means the chest alone and one more reward.quantity means it was doubled.
    RewardItemModel reward;
    int before = 0;
};
}  // namespace

TEST_F(DailyQuestPopupTest, AQuestInHandShowsItsGoalProgressAndTimeLeftWithoutButtons) {
    NewQuest(1);
    // Taken before opening, so that the later comparison shows that opening by hand also stamps
    // the quest as surfaced, which keeps it from surfacing again by itself.
    const std::int64_t opened = app->Platform().Clock().LocalNowMs();
    Open(QUEST);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PartText(QUEST, "Description"), "Win 3 levels");
    EXPECT_EQ(PartText(QUEST, "ProgressText"), "1 / 3");
    EXPECT_NEAR(Part(QUEST, "ProgressFill")->GetComponent<Image>()->fillAmount, 1.0f / 3, 1e-4);
    // The bar is drawn by width as well as by fill: a third of the full 760 is about 253.3.
    EXPECT_NEAR(Part(QUEST, "ProgressFill")->rect.sizeDelta.x, 760.0f / 3, 0.5f);
    // Finding the text at position 0 means that it starts with it; the time that follows depends
    // on the clock and is not compared.
    EXPECT_EQ(PartText(QUEST, "TimeText").rfind("Ends in ", 0), 0u) << PartText(QUEST, "TimeText");
    EXPECT_EQ(PartText(QUEST, "Hint"), "Complete the quest to open the chest!");
    // Time passes before the check so that buttons which only appear after a delay would be caught
    // too.
    Seconds(1);
    EXPECT_FALSE(Visible(QUEST, "CollectButton"));
    EXPECT_FALSE(Visible(QUEST, "WatchAdsButton"));
    EXPECT_GE(Quests().CurrentDailyQuest()->lastAutoSurface, opened);
    EXPECT_FALSE(Quests().ShouldAutoSurfaceDailyQuest());
    Back();
    Seconds(0.5f);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(DailyQuestPopupTest, TheBarShowsAtLeastATenthOnceTheQuestHasBegun) {
    struct Case {
        int current, required;
        float fill;
    };
    // 1 of 20 would be 0.05 and is raised to 0.1, while 3 of 20 stays at its true 0.15. Progress
    // past the goal is capped at 1. A goal of 0 must not divide: it gives 0 without progress and 1
    // with some.
    for (const Case& c : {Case{0, 20, 0}, Case{1, 20, 0.1f}, Case{2, 20, 0.1f}, Case{3, 20, 0.15f},
                          Case{20, 20, 1}, Case{25, 20, 1}, Case{0, 0, 0}, Case{1, 0, 1}})
        EXPECT_FLOAT_EQ(PopupDailyQuestViewModel::BarFill(c.current, c.required), c.fill)
            << c.current << " of " << c.required;
}

TEST_F(DailyQuestPopupTest, WithoutAQuestThePopupSaysSo) {
    Open(QUEST);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PartText(QUEST, "Description"), "No quest right now. A new one comes every day!");
    EXPECT_FALSE(Part(QUEST, "Progress")->ActiveInHierarchy());
    EXPECT_FALSE(Part(QUEST, "Hint")->ActiveInHierarchy());
}

TEST_F(DailyQuestPopupTest, AGoalOfOneReadsInTheSingular) {
    struct Case {
        DailyQuestType type;
        const char* goal;
    };
    for (const Case& c : {Case{DailyQuestType::WIN_ALL_LEVEL, "Win 1 level"},
                          Case{DailyQuestType::WIN_TIME_LEVEL, "Win 1 timed level"},
                          Case{DailyQuestType::WIN_HIDDEN_LEVEL, "Win 1 hidden-letter level"},
                          Case{DailyQuestType::FIND_WORD, "Find 1 word"},
                          Case{DailyQuestType::WIN_CHALLENGE_MODE, "Win 1 time challenge"},
                          Case{DailyQuestType::WIN_STACK_LEVELS, "Win 1 word-stack level"}}) {
        ConfigDataModel config = Config();
        // With one entry in the list, the generated quest can only be of the type under test.
        config.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST = {{c.type, 1, 1}};
        SetConfig(config);
        ASSERT_TRUE(Quests().CheatGenerateQuest()) << c.goal;  // a new quest on the same day
        Open(QUEST);
        ASSERT_NE(Popup(), nullptr) << c.goal;
        EXPECT_EQ(PartText(QUEST, "Description"), c.goal);
        // The popup has to be gone before the next turn, or the text read there could belong to
        // the previous quest.
        Popup()->Close(true);
        Frames(1);
    }
}

TEST_F(DailyQuestPopupTest, TheChestIsPaidOnOpeningAndCollectFliesItIntoTheTopBarOnce) {
    OpenCompleted();
    EXPECT_EQ(Icons(), 1);
    // Paid, but the top bar shows it when its icon lands.
    EXPECT_EQ(RewardHolds::Held(reward.type), reward.quantity);
    // Claimed, the popup is not dimmed as if disabled.
    EXPECT_LT(Part(QUEST, "InputBlocker")->GetComponent<Image>()->color.a, 0.05f);
    // The lines under the chest have made way for the buttons.
    EXPECT_EQ(PartText(QUEST, "Hint"), "Quest complete!");
    // The text stays set while its colour fades out, so wording and visibility are checked
    // separately.
    for (const char* line : {"Hint", "TimeText"})
        EXPECT_LT(Part(QUEST, line)->GetComponent<Text>()->color.a, 0.01f) << line;
    // The collect button waits 3 s behind the advertisement offer.
    EXPECT_FALSE(Visible(QUEST, "CollectButton"));
    Seconds(3.2f);
    ASSERT_TRUE(Visible(QUEST, "CollectButton"));
    TapPart(QUEST, "CollectButton");
    TapPart(QUEST, "CollectButton");  // a second tap while it leaves
    Seconds(1.5f);
    EXPECT_EQ(Popup(), nullptr);
    // Two taps, one arrival: the first tap settles the choice. The quantity stays as it was after
    // opening, because collecting only flies the icon and releases the hold.
    EXPECT_EQ(arrivals->arrivals, 1);
    EXPECT_EQ(Icons(), 0);
    EXPECT_EQ(Quantity(reward.type), before);
    EXPECT_EQ(RewardHolds::Held(reward.type), 0);
}

TEST_F(DailyQuestPopupTest, TheAdvertisementPaysTheChestOnceMoreWhateverTheOrderOfRewardAndClose) {
    struct Case {
        const char* name;
        std::vector<Ad> steps;
        bool doubled;
    };
    // A reward 2 s after the close still counts, while 4 s without one ends as cancelled. A
    // repeated reward must not pay again: the expected sum is the same in all three doubled cases.
    const Case cases[] = {
        {"reward, then close", {Ad::REWARD, Ad::WAIT_1S, Ad::CLOSE}, true},
        {"close, reward 2 s later", {Ad::CLOSE, Ad::WAIT_2S, Ad::REWARD}, true},
        {"reward, close, a second reward", {Ad::REWARD, Ad::CLOSE, Ad::REWARD}, true},
        {"closed before the end", {Ad::CLOSE, Ad::WAIT_4S}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old application is destroyed before the new one is built. Assigning directly would
        // construct the second while the first still lives, and the managers are reached through
        // static instances.
        app.reset();
        app = std::make_unique<App>(FakeAppOptions());
        Start();
        // The fresh application does not have the configuration set by the fixture's constructor,
        // so it is applied again before a quest is generated.
        SetConfig([&] {
            ConfigDataModel cfg = Config();
            cfg.DAILY_QUEST_CONFIG.unlockLevel = 1;
            cfg.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST = {{DailyQuestType::WIN_ALL_LEVEL, 1, 3}};
            return cfg;
        }());
        OpenCompleted();
        TapPart(QUEST, "WatchAdsButton");
        // The overlay covers the popup from the tap until the outcome is known, and has to be gone
        // once the steps have played.
        ASSERT_TRUE(Loading());
        EXPECT_EQ(Popup()->Doubling().State(), LevelEndRewardAdsState::SHOWING_ADS);
        Play(c.steps);
        EXPECT_FALSE(Loading());
        EXPECT_EQ(ToastShown(), !c.doubled);
        if (c.doubled) {
            EXPECT_EQ(Quantity(reward.type), before + reward.quantity);
            // Killed here: the chest and its second payment are both in the store.
            EXPECT_EQ(StoredQuantity(reward.type), before + reward.quantity);
            Seconds(1.6f);
            // Chest and second payment share one icon with the sum: a chest of 50 would show x100.
            EXPECT_EQ(IconTexts(), std::vector<std::string>{"x" + std::to_string(2 * reward.quantity)});
            // The icons have landed and the buttons gone: the card still says what was paid.
            Seconds(1.0f);
            EXPECT_EQ(Icons(), 0);
            ASSERT_NE(Popup(), nullptr);
            EXPECT_TRUE(Visible(QUEST, "PaidText"));
            EXPECT_EQ(PartText(QUEST, "PaidText"), "You got " + std::to_string(2 * reward.quantity) + " " +
                                                       CommodityName(reward.type) + "!");
            Seconds(0.4f);
            EXPECT_EQ(Popup(), nullptr);
            EXPECT_EQ(arrivals->arrivals, 1);
        } else {
            // Cancelled: nothing more is paid, and the chest can still be collected.
            EXPECT_EQ(Quantity(reward.type), before);
            ASSERT_NE(Popup(), nullptr);
            TapPart(QUEST, "CollectButton");
            Seconds(1.5f);
            EXPECT_EQ(Popup(), nullptr);
            EXPECT_EQ(Quantity(reward.type), before);
        }
    }
}

// A failed show must undo the choice, otherwise neither button could be used again. The second try
// then pays exactly one more chest, so the failed one leaves nothing behind.
TEST_F(DailyQuestPopupTest, AFailedShowSaysSoAndLetsThePlayerChooseAgain) {
    OpenCompleted();
    Network().failShows = true;
    TapPart(QUEST, "WatchAdsButton");
    Frames(2);
    EXPECT_TRUE(ToastShown());
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(Popup()->Doubling().IsRewardSelected());
    Network().failShows = false;
    Seconds(4);  // a fresh advertisement loads
    TapPart(QUEST, "WatchAdsButton");
    Play({Ad::REWARD, Ad::CLOSE});
    EXPECT_EQ(Quantity(reward.type), before + reward.quantity);
}

TEST_F(DailyQuestPopupTest, ThePopupClosedDuringTheCancelWaitTakesTheLoadingOverlayWithIt) {
    OpenCompleted();
    TapPart(QUEST, "WatchAdsButton");
    // Closing without a reward starts the wait for a late one, and the overlay stays up during it;
    // this is the state in which the popup is then closed.
    Network().Close();
    Seconds(1);
    ASSERT_TRUE(Loading());
    Popup()->Close(true);
    Seconds(1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(Loading());
    // This reaches 5 s after the advertisement closed, beyond the 4 s after which a cancelled show
    // has ended, so a late end of the wait would show here.
    Seconds(3);  // the wait that would have run out
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Quantity(reward.type), before);
}
