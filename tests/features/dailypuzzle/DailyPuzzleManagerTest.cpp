// The daily puzzle: once a UTC day with its reward, a clock set back is no new day, the streak and the
// month's calendar, and the record read back by a new manager.
#include <gtest/gtest.h>

#include <memory>

#include "features/dailypuzzle/DailyPuzzleManager.h"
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
constexpr std::int64_t JAN_30_2027 = 20'848;  // days since 1970-01-01

class DailyPuzzleTest : public ::testing::Test {
protected:
    DailyPuzzleTest() {
        platform.store.SetString("pd", R"({"level":5,"stackLevel":1})");
        platform.store.SetInt("upws", 1);
        account.Start();
        OnDay(JAN_30_2027);
        puzzles = std::make_unique<DailyPuzzleManager>();
    }
    // 23:59 of the day: the last minute still belongs to it.
    void OnDay(std::int64_t day, std::int64_t msIntoDay = DAY - 60'000) {
        platform.clock.SetUtcMs(day * DAY + msIntoDay);
    }
    int Coins() { return inventory.GetQuantity(CommodityType::COIN); }

    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    RecordingResources resources;
    GameConfigManager config;
    PrizeBoxManager prizes{
        {{"DailyPuzzlePrizeBox", {PrizeBoxItemDataModel{CommodityType::COIN, 100, 100, 1}}}}};
    InventoryManager inventory;
    AccountManager account;
    std::unique_ptr<DailyPuzzleManager> puzzles;
};

TEST_F(DailyPuzzleTest, PaysOnceADayAndASetBackClockIsNoNewDay) {
    const int before = Coins();
    ASSERT_TRUE(puzzles->CanPlayToday());
    const auto paid = puzzles->OnPuzzleSolved();
    ASSERT_TRUE(paid);
    ASSERT_EQ(paid->size(), 1u);
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_FALSE(puzzles->CanPlayToday());
    EXPECT_FALSE(puzzles->OnPuzzleSolved());  // not twice on one day
    EXPECT_EQ(Coins(), before + 100);

    OnDay(JAN_30_2027 - 3);  // the clock set back three days
    EXPECT_FALSE(puzzles->CanPlayToday());
    EXPECT_FALSE(puzzles->OnPuzzleSolved());
    OnDay(JAN_30_2027 + 1, 0);  // midnight: a new day
    EXPECT_TRUE(puzzles->CanPlayToday());
    ASSERT_TRUE(puzzles->OnPuzzleSolved());
    EXPECT_EQ(Coins(), before + 200);
    EXPECT_EQ(puzzles->Data().CurrentStreak, 2);
}

TEST_F(DailyPuzzleTest, StreakCalendarAndTheRecordAfterAReload) {
    for (std::int64_t day : {JAN_30_2027, JAN_30_2027 + 1, JAN_30_2027 + 2, JAN_30_2027 + 4}) {
        OnDay(day);
        ASSERT_TRUE(puzzles->OnPuzzleSolved()) << day;
    }
    EXPECT_EQ(puzzles->Data().CurrentStreak, 1);  // the 3rd of February was missed
    EXPECT_EQ(puzzles->Data().BestStreak, 3);
    EXPECT_EQ(puzzles->SolvedDaysOfMonth(2027, 1), (std::vector<int>{30, 31}));
    EXPECT_EQ(puzzles->SolvedDaysOfMonth(2027, 2), (std::vector<int>{1, 3}));
    EXPECT_TRUE(puzzles->SolvedDaysOfMonth(2026, 2).empty());

    // Solving saved everything at once: a new manager on the same store reads the same record.
    const Json saved = puzzles->Data().ToJson();
    puzzles.reset();
    puzzles = std::make_unique<DailyPuzzleManager>();
    EXPECT_EQ(puzzles->Data().ToJson(), saved);
    EXPECT_FALSE(puzzles->CanPlayToday());
    EXPECT_TRUE(platform.store.FindString(KeyConstants::INVENTORY).has_value());
}

TEST(DailyPuzzleSeedTest, OneSeedPerDateAndNeighboursDiffer) {
    EXPECT_EQ(DailyPuzzleManager::SeedOf(JAN_30_2027), DailyPuzzleManager::SeedOf(JAN_30_2027));
    EXPECT_NE(DailyPuzzleManager::SeedOf(JAN_30_2027), DailyPuzzleManager::SeedOf(JAN_30_2027 + 1));
    EXPECT_NE(DailyPuzzleManager::SeedOf(0), DailyPuzzleManager::SeedOf(-1));
}

}  // namespace
