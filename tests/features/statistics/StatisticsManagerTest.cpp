// Statistics: what each game end and word counts, days in a row with the clock set back, and the record
// read back by a new manager (older records included).
#include <gtest/gtest.h>

#include <memory>

#include "features/statistics/StatisticsManager.h"
#include "foundation/DayNumber.h"
#include "foundation/KeyConstants.h"
#include "platform/FakePlatform.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "profile/PrizeBoxManager.h"
#include "tests/profile/RecordingResources.h"

namespace {

constexpr std::int64_t DAY = DayNumber::MS_PER_DAY;
// Exactly 20444 whole days after the epoch, so adding less than 24 hours to it stays inside one
// day number.
constexpr std::int64_t MONDAY = 1'766'448'000'000 - DAY;  // 2025-12-22 00:00 UTC

class StatisticsTest : public ::testing::Test {
protected:
    // The manager is built in the body, once the 60 second limit and the clock are set: best times
    // are measured against that limit, and the day of a game comes from this clock.
    StatisticsTest() {
        ConfigDataModel c;
        c.TIME_CHALLENGE_CONFIG.timeSeconds = 60;
        config.ApplyConfig(c);
        platform.clock.SetUtcMs(MONDAY + 10 * 3'600'000);
        stats = std::make_unique<StatisticsManager>();
    }
    // The second member is true only for the timed mode, and timeLeft is the seconds still on the
    // clock. The level lives on this stack frame, so a listener may use the pointer only during
    // the call.
    void End(GameStatus status, GameMode mode, float timeLeft = 0) {
        const FinishedLevel level{mode, mode == GameMode::TIME_CHALLENGE, timeLeft};
        account.GameEvents().OnGameEnd(status, &level, GameType::WORD_SEARCH);
    }
    // A word stack game has no FinishedLevel, so listeners must cope with a null level and tell
    // the game by its type.
    void EndStack() { account.GameEvents().OnGameEnd(GameStatus::WIN, nullptr, GameType::WORD_STACK); }
    // One hour into the given day, counted from MONDAY. Day 0 is the same day as the constructor's
    // 10:00, only earlier.
    void OnDay(std::int64_t day) { platform.clock.SetUtcMs(MONDAY + day * DAY + 3'600'000); }
    // The save must come first, as the new manager sees only what is in the store. The old one is
    // destroyed before the next is built, so two never listen to the account together.
    std::unique_ptr<StatisticsManager> Reload() {
        account.Cascade().SaveParticipants();
        stats.reset();
        return std::make_unique<StatisticsManager>();
    }
    const StatisticsDataModel& D() const { return stats->Data(); }

    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    RecordingResources resources;
    GameConfigManager config;
    PrizeBoxManager prizes{{}};
    InventoryManager inventory;
    AccountManager account;
    std::unique_ptr<StatisticsManager> stats;
};

// A last day of -1 stands for no day played yet, so even day 0 counts as a step after a gap. The
// same day or an earlier one is not new, and only last + 1 continues a row.
TEST(DayNumberTest, StepsFromTheLastDay) {
    struct Case {
        std::int64_t last, day;
        DayNumber::Step step;
    } cases[] = {
        {-1, 0, DayNumber::Step::AFTER_GAP},   {-1, 20000, DayNumber::Step::AFTER_GAP},
        {100, 100, DayNumber::Step::NOT_NEW},  {100, 99, DayNumber::Step::NOT_NEW},
        {100, 101, DayNumber::Step::NEXT_DAY}, {100, 102, DayNumber::Step::AFTER_GAP},
        {0, 1, DayNumber::Step::NEXT_DAY},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayNumber::StepFrom(c.last, c.day), c.step) << c.last << " -> " << c.day;
    // The division rounds down: one millisecond before the epoch is day -1, where plain integer
    // division would give 0.
    EXPECT_EQ(DayNumber::Of(DAY - 1), 0);
    EXPECT_EQ(DayNumber::Of(DAY), 1);
    EXPECT_EQ(DayNumber::Of(-1), -1);
}

TEST_F(StatisticsTest, CountsWinsByModeWordsAndTheBestTime) {
    End(GameStatus::WIN, GameMode::NORMAL);
    End(GameStatus::WIN, GameMode::NORMAL);
    End(GameStatus::LOSE, GameMode::TIME_PER_WORD);
    End(GameStatus::WIN, GameMode::HIDDEN_LETTER);
    EndStack();
    End(GameStatus::WIN, GameMode::TIME_CHALLENGE, 20.f);   // 40 s
    End(GameStatus::WIN, GameMode::TIME_CHALLENGE, 10.f);   // slower: kept 40 s
    End(GameStatus::LOSE, GameMode::TIME_CHALLENGE, 45.f);  // a loss is no time
    stats->OnWordFound("cat");
    stats->OnWordFound("planet");
    stats->OnWordFound("orange");  // as long as the longest: the first stays
    stats->OnBonusWord("tea");
    // Both 2s are the NORMAL and TIME_CHALLENGE wins and the 1 is HIDDEN_LETTER. Lost games add
    // nothing, and the word stack win has its own counter below.
    EXPECT_EQ(D().WordSearchWins, (std::vector<std::int32_t>{2, 0, 0, 0, 1, 2}));
    EXPECT_EQ(D().WordStackWins, 1);
    // Bonus words have a counter of their own and do not raise this one.
    EXPECT_EQ(D().WordsFound, 3);
    EXPECT_EQ(D().BonusWords, 1);
    EXPECT_EQ(D().LongestWord, "planet");
    // The time used is the limit less the time left: 60 - 20 = 40 s beats 60 - 10 = 50 s. The lost
    // game would have made 15 s had it counted.
    EXPECT_EQ(D().BestTimeChallengeMs, 40'000);
    // 60 - 30.5 = 29.5 s, so the half second has to survive the change to milliseconds.
    End(GameStatus::WIN, GameMode::TIME_CHALLENGE, 30.5f);
    EXPECT_EQ(D().BestTimeChallengeMs, 29'500);
    // A bonus word competes for the longest word too: 10 letters against the 6 of "planet".
    stats->OnBonusWord("strawberry");
    EXPECT_EQ(D().LongestWord, "strawberry");
}

TEST_F(StatisticsTest, DaysInARowAndAClockSetBack) {
    End(GameStatus::LOSE, GameMode::NORMAL);  // a lost level is a day played too
    End(GameStatus::WIN, GameMode::NORMAL);
    // Two games on one day count as a single day.
    EXPECT_EQ(D().DaysPlayed, 1);
    EXPECT_EQ(D().CurrentStreak, 1);
    OnDay(1);
    EndStack();
    OnDay(2);
    End(GameStatus::WIN, GameMode::NORMAL);
    EXPECT_EQ(D().DaysPlayed, 3);
    EXPECT_EQ(D().CurrentStreak, 3);
    // Day 1 lies before the last played day 2, so the step is NOT_NEW: the row neither grows nor
    // breaks.
    OnDay(1);  // set back: not a new day
    End(GameStatus::WIN, GameMode::NORMAL);
    EXPECT_EQ(D().DaysPlayed, 3);
    EXPECT_EQ(D().CurrentStreak, 3);
    // From day 2 to day 4 is a step of two, so the row restarts at 1 while the best one keeps its
    // 3.
    OnDay(4);  // a day missed
    End(GameStatus::WIN, GameMode::NORMAL);
    EXPECT_EQ(D().DaysPlayed, 4);
    EXPECT_EQ(D().CurrentStreak, 1);
    EXPECT_EQ(D().BestStreak, 3);
}

TEST_F(StatisticsTest, ReadsBackAfterASaveAndLoadsOlderRecords) {
    OnDay(0);
    End(GameStatus::WIN, GameMode::BUTTERFLY);
    OnDay(1);
    End(GameStatus::WIN, GameMode::TIME_CHALLENGE, 15.f);
    stats->OnWordFound("window");
    stats->OnBonusWord("owl");
    // A copy, not a reference: Reload destroys the manager that owns the data.
    const StatisticsDataModel before = D();
    stats = Reload();
    EXPECT_EQ(D().ToJson(), before.ToJson());
    EXPECT_EQ(D().CurrentStreak, 2);

    // A record written before some members (and modes) existed: what it has is kept, the rest is zero.
    platform.store.SetString(KeyConstants::STATISTICS,
                             R"({"WordSearchWins":[4,1],"WordsFound":9,"Extra":1})");
    // Assigning the new manager directly would build it while the old one still lived, so the old
    // one goes first.
    stats.reset();
    stats = std::make_unique<StatisticsManager>();
    // The two stored counts keep their places and the list is filled up to the six modes.
    EXPECT_EQ(D().WordSearchWins, (std::vector<std::int32_t>{4, 1, 0, 0, 0, 0}));
    EXPECT_EQ(D().WordsFound, 9);
    // The default is -1 and not 0, because 0 is a real day number and the first game must count as
    // a new day.
    EXPECT_EQ(D().LastPlayedDay, -1);
    EXPECT_EQ(D().LongestWord, "");

    // A member of the wrong type takes its default; the others are read and the text is kept aside.
    platform.store.SetString(KeyConstants::STATISTICS, R"({"WordsFound":"many","BonusWords":3})");
    stats.reset();
    stats = std::make_unique<StatisticsManager>();
    EXPECT_EQ(D().WordsFound, 0);
    EXPECT_EQ(D().BonusWords, 3);
    EXPECT_TRUE(platform.store.FindString("stats.bad").has_value());
}

}  // namespace
