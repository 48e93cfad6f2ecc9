// The home screen's daily-quest button follows the quest in hand; the script clock steps take spans.
#include "tests/support/AppFixture.h"

#include "engine/Image.h"
#include "features/dailyquest/DailyQuestManager.h"
#include "headless/HeadlessDriver.h"
#include "profile/GameConfigManager.h"

TEST_F(AppTest, TheQuestButtonShowsProgressAndTheChestAndOpensTheQuest) {
    StartGame();
    ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
    c.DAILY_QUEST_CONFIG.unlockLevel = 1;
    c.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST = {{DailyQuestType::WIN_ALL_LEVEL, 1, 4}};
    GameConfigManager::Get().ApplyConfig(c);
    Frames(2);
    EXPECT_FALSE(Shown("DailyQuestButton/Body"));  // no quest yet

    DailyQuestManager& quests = *DailyQuestManager::Instance;
    ASSERT_TRUE(quests.GenerateNewDailyQuest());
    Frames(1);
    ASSERT_TRUE(Shown("DailyQuestButton/Body"));
    // Both references are held to the end of the test, so the button has to update these same
    // components and not rebuild them.
    Image& fill = *Find("DailyQuestButton/Progress")->GetComponent<Image>();
    Image& star = *Find("DailyQuestButton/Star")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(fill.fillAmount, 0);
    EXPECT_EQ(star.sprite, "Star-Icon");
    quests.UpdateProgress();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f);
    EXPECT_FALSE(Shown("DailyQuestButton/Ready"));
    for (int i = 0; i < 3; ++i)
        quests.UpdateProgress();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(fill.fillAmount, 1);
    EXPECT_EQ(star.sprite, "chest");
    EXPECT_TRUE(Shown("DailyQuestButton/Ready"));

    Tap("DailyQuestButton/Body");
    Frames(1);
    ASSERT_NE(OpenPopupOf(PopupType::POPUP_DAILY_QUEST), nullptr);
    EXPECT_EQ(quests.CurrentDailyQuest()->status, DailyQuestStatus::CLAIMED);
    EXPECT_FALSE(Shown("DailyQuestButton/Body"));  // claimed: nothing left to show
}

// Units may be chained: 1d8h30m is 86,400,000 + 28,800,000 + 1,800,000 = 117,000,000 ms. A zero
// span is valid and differs from a refused text, which gives no value.
TEST(HeadlessDriverSpan, SpansOfDaysHoursMinutesAndSeconds) {
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases = {
        {"1d", 86'400'000},
        {"90m", 5'400'000},
        {"1d8h30m", 117'000'000},
        {"45s", 45'000},
        {"0m", 0},
        {"", std::nullopt},
        {"5", std::nullopt},
        {"h", std::nullopt},
        {"-1d", std::nullopt},
        {"2w", std::nullopt},
        {"1d ", std::nullopt},
        {"999999999999999d", std::nullopt},  // past the 64-bit limit
    };
    // The quotes in the message make an empty text or a trailing blank visible when a case fails.
    for (const auto& [text, ms] : cases)
        EXPECT_EQ(HeadlessDriver::ParseSpan(text), ms) << '"' << text << '"';
}
