// Daily quests: the day and start-time rules, progress from gameplay, claiming, auto-surfacing and the
// record.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "features/dailyquest/DailyQuestManager.h"
#include "foundation/KeyConstants.h"
#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "profile/PrizeBoxManager.h"
#include "tests/profile/RecordingResources.h"

namespace {

// Takes a DailyQuestManager through days of play on a fake clock, a queued random number and a
// fake store. A test may first change the config or put a record in the store; Start then loads
// the account, Generate creates a quest, and game ends or found words move it on. Enough progress
// makes the quest COMPLETED and ClaimReward makes it CLAIMED, which frees the next day for a new
// one. The managers share the platform's clock and store, so moving the clock changes the day that
// later calls see.
constexpr std::int64_t HOUR = 3'600'000;
constexpr std::int64_t DAY = 24 * HOUR;
// A midnight on the local wall clock, so that times can be written as sums: MONDAY + DAY + 8 *
// HOUR is Tuesday 08:00 local.
constexpr std::int64_t MONDAY = 1'766'448'000'000 - DAY;  // 2025-12-22 00:00

// The constructor leaves the account unloaded, so a test can still replace the config or the
// stored "dq" record before it calls Start.
class DailyQuestTest : public ::testing::Test {
protected:
    DailyQuestTest() {
        ConfigDataModel c;
        c.DAILY_QUEST_CONFIG.unlockLevel = 1;
        c.DAILY_QUEST_CONFIG.prizeBoxId = "QuestBox";
        c.DAILY_QUEST_CONFIG.startTimestamp = "08:00:00";
        // An end of 00:00:00 is the midnight that closes the day, not the one that opens it:
        // Monday's quest ends at MONDAY + DAY.
        c.DAILY_QUEST_CONFIG.endTimestamp = "00:00:00";
        // An entry holds the type, the required level and the quantity to reach. At level 5 the
        // first two entries are open and the third, which asks for 50, is not, so the indexes 0
        // and 1 draw WIN_ALL_LEVEL (two wins) and FIND_WORD (three words).
        c.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST = {{DailyQuestType::WIN_ALL_LEVEL, 1, 2},
                                                 {DailyQuestType::FIND_WORD, 1, 3},
                                                 {DailyQuestType::WIN_STACK_LEVELS, 50, 1}};
        config.ApplyConfig(c);
    }
    // Stores the profile before account.Start reads it. A "dq" record must be in the store, and
    // the clock set, before this call, because the quest is loaded and compared with the present
    // day here.
    void Start(const std::string& profile = R"({"level":5,"stackLevel":1})") {
        platform.store.SetString("pd", profile);
        platform.store.SetInt("upws", 1);
        account.Start();
    }
    // Sets the local wall clock (UTC is two hours behind it).
    void SetLocal(std::int64_t localMs) {
        platform.clock.SetLocalOffsetMs(2 * HOUR);
        // Local 08:00 becomes 06:00 UTC, so a day or start-time rule that went by UTC would give
        // other results in these tests.
        platform.clock.SetUtcMs(localMs - 2 * HOUR);
    }
    // Creates a quest of the list entry at `index` at the given local time.
    bool Generate(int index, std::int64_t localMs) {
        SetLocal(localMs);
        // The number is queued before the call because the draw takes place inside it. Tests that
        // get a quest after a refused call ask for the same index again, so they hold whether or
        // not the refusal used up the queued number.
        platform.random.QueueInt(index);
        return quests.GenerateNewDailyQuest();
    }
    // Type and Status dereference the current quest unchecked, so a test must have made or loaded
    // one first.
    DailyQuestType Type() const { return quests.CurrentDailyQuest()->type; }
    DailyQuestStatus Status() const { return quests.CurrentDailyQuest()->status; }
    void Win(GameMode mode, bool timed = false) {
        // The event gets a pointer to this local, which is valid only until Invoke returns.
        const FinishedLevel level{mode, timed};
        GameScreenEvents::Instance->OnGameEnd.Invoke(GameStatus::WIN, &level, GameType::WORD_SEARCH);
    }

    // Members are built in this order and destroyed in reverse, so the platform is there before
    // the managers and outlives them.
    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    RecordingResources resources;  // the inventory reports every change
    GameConfigManager config;
    // Lowest and highest amount are both 70, which makes the reward exact: a claim adds 70 coins
    // without a queued draw.
    PrizeBoxManager prizes{{{"QuestBox", {PrizeBoxItemDataModel{CommodityType::COIN, 70, 70, 1}}}}};
    InventoryManager inventory;
    AccountManager account;
    DailyQuestManager quests;
};

// Checks both sides of the start: 07:59 is refused and 08:00 sharp is accepted.
TEST_F(DailyQuestTest, NoQuestBeforeTheStartTime) {
    Start();
    EXPECT_EQ(quests.StartTimeSpanMs(), 8 * HOUR);
    EXPECT_FALSE(Generate(0, MONDAY + 8 * HOUR - 60'000));
    EXPECT_FALSE(quests.CurrentDailyQuest());
    EXPECT_TRUE(Generate(0, MONDAY + 8 * HOUR));
    const auto& quest = *quests.CurrentDailyQuest();
    EXPECT_EQ(quest.type, DailyQuestType::WIN_ALL_LEVEL);
    EXPECT_EQ(quest.startTime, MONDAY + 8 * HOUR);
    EXPECT_EQ(quest.endTime, MONDAY + DAY);         // Tuesday 00:00 local
    EXPECT_FALSE(Generate(1, MONDAY + 20 * HOUR));  // one quest a day
}

// The end is exclusive: at 00:00 sharp the quest is no longer in progress. Between midnight and
// 08:00 the old quest stays readable, but it takes no progress and no new one can be made.
TEST_F(DailyQuestTest, QuestEndsAtMidnightAndTheNextStartsAtEightTheNextDay) {
    Start();
    ASSERT_TRUE(Generate(0, MONDAY + 9 * HOUR));
    SetLocal(MONDAY + DAY);
    EXPECT_FALSE(quests.HasDailyQuestInProgress());
    Win(GameMode::NORMAL);
    EXPECT_EQ(quests.CurrentDailyQuest()->currentQuantity, 0);  // progress after the end is ignored
    EXPECT_FALSE(Generate(1, MONDAY + DAY + 7 * HOUR));
    EXPECT_TRUE(Generate(1, MONDAY + DAY + 8 * HOUR));
    EXPECT_EQ(Type(), DailyQuestType::FIND_WORD);
}

// A completed quest outlives its day, so the reward is not lost at midnight. Tuesday 09:00 is
// refused while Monday's chest waits; once it is claimed, Tuesday 10:00 gives a quest.
TEST_F(DailyQuestTest, CompletedQuestBlocksTheNextDayUntilItIsClaimed) {
    Start();
    ASSERT_TRUE(Generate(0, MONDAY + 9 * HOUR));
    int updates = 0;
    auto sub = quests.OnDailyQuestUpdate.Subscribe([&] { ++updates; });
    Win(GameMode::NORMAL);
    Win(GameMode::BUTTERFLY);
    EXPECT_EQ(Status(), DailyQuestStatus::COMPLETED);
    EXPECT_TRUE(quests.HasPendingRewardToClaim());
    EXPECT_FALSE(Generate(1, MONDAY + DAY + 9 * HOUR));
    const int coins = inventory.GetQuantity(CommodityType::COIN);
    const auto rewards = quests.ClaimReward();
    ASSERT_TRUE(rewards);
    ASSERT_EQ(rewards->size(), 1u);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::COIN), coins + 70);
    EXPECT_EQ(Status(), DailyQuestStatus::CLAIMED);
    EXPECT_FALSE(quests.ClaimReward());  // only once
    // Two wins and one claim. The subscription came after the quest was made, and the refused
    // calls of Generate and ClaimReward reported nothing.
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(Generate(1, MONDAY + DAY + 10 * HOUR));
}

// Coins and quest status must reach the store together. If just one of them did, a restart could
// pay the chest twice or lose it.
TEST_F(DailyQuestTest, TheClaimIsSavedWithItsChestAtOnce) {
    Start();
    ASSERT_TRUE(Generate(0, MONDAY + 9 * HOUR));
    Win(GameMode::NORMAL);
    Win(GameMode::NORMAL);
    const int coins = inventory.GetQuantity(CommodityType::COIN);
    // Read after the wins, so that only the claim can raise the count.
    const int flushes = platform.store.FlushCount();
    ASSERT_TRUE(quests.ClaimReward());
    EXPECT_GT(platform.store.FlushCount(), flushes);  // committed, not left for the next save
    // Killed here: what the store holds is what the next run reads.
    inventory.Init(false);
    // Both managers read their records again without any account.Save in between, so what they
    // find was written by the claim itself.
    quests.Init(false);
    EXPECT_EQ(inventory.GetQuantity(CommodityType::COIN), coins + 70);
    ASSERT_TRUE(quests.CurrentDailyQuest());
    EXPECT_EQ(Status(), DailyQuestStatus::CLAIMED);
    EXPECT_FALSE(quests.ClaimReward());  // no second draw
}

// The quest in hand may start up to a day ahead of the clock and is then left alone. If it starts
// further ahead, it is moved to the present day instead of blocking quests until its own day
// comes.
TEST_F(DailyQuestTest, AClockSetBackOrFarForwardGivesNoSecondQuestOnADay) {
    Start();
    ASSERT_TRUE(Generate(0, MONDAY + DAY + 9 * HOUR));  // Tuesday
    const auto tuesday = *quests.CurrentDailyQuest();
    // Set back to Monday: no quest of its own, and the one in hand has time left, never a negative amount.
    EXPECT_FALSE(Generate(1, MONDAY + 10 * HOUR));
    EXPECT_EQ(quests.CurrentDailyQuest()->startTime, tuesday.startTime);
    EXPECT_TRUE(quests.HasDailyQuestInProgress());
    // From Monday 10:00 to the end of Tuesday there are 38 hours left.
    EXPECT_GT(quests.CurrentDailyQuest()->endTime - platform.clock.LocalNowMs(), 0);
    EXPECT_FALSE(quests.ShouldAutoSurfaceDailyQuest() && quests.CurrentDailyQuest()->lastAutoSurface > 0);

    // Far forward: a new day, so a new quest; back to Wednesday: that far day's quest is the one in hand, as
    // Wednesday's (it ends with Wednesday), and Wednesday gets none of its own.
    const std::int64_t farDay = MONDAY + 400 * DAY;
    // The start is the day's 08:00, not the moment of creation at 09:00.
    ASSERT_TRUE(Generate(1, farDay + 9 * HOUR));
    EXPECT_EQ(quests.CurrentDailyQuest()->startTime, farDay + 8 * HOUR);
    const DailyQuestType farType = Type();
    EXPECT_FALSE(Generate(0, MONDAY + 2 * DAY + 9 * HOUR));
    EXPECT_EQ(quests.CurrentDailyQuest()->startTime, MONDAY + 2 * DAY + 8 * HOUR);
    EXPECT_EQ(quests.CurrentDailyQuest()->endTime, MONDAY + 3 * DAY);
    // Index 0 would have drawn WIN_ALL_LEVEL, so the unchanged type shows that the quest was moved
    // and not replaced.
    EXPECT_EQ(Type(), farType);
    EXPECT_EQ(quests.CurrentDailyQuest()->currentQuantity, 0);
    // Thursday has its quest, where the far day's would have stood in its way for 400 days.
    EXPECT_TRUE(Generate(0, MONDAY + 3 * DAY + 9 * HOUR));
}

// The same move as for a clock set back during play, here made while loading. The start and end
// change to today's, and the progress of 2 is kept.
TEST_F(DailyQuestTest, AStoredQuestMoreThanADayAheadIsTodaysAfterAStart) {
    // Made under a clock 30 days ahead, saved, and the clock put right before the next start.
    SetLocal(MONDAY + 9 * HOUR);
    platform.store.SetString(
        "dq", fmt::format(R"({{"type":1,"currentQuantity":2,"status":0,"startTime":{},"endTime":{}}})",
                          MONDAY + 30 * DAY + 8 * HOUR, MONDAY + 31 * DAY));
    Start();
    ASSERT_TRUE(quests.CurrentDailyQuest());
    EXPECT_EQ(quests.CurrentDailyQuest()->startTime, MONDAY + 8 * HOUR);
    EXPECT_EQ(quests.CurrentDailyQuest()->endTime, MONDAY + DAY);
    EXPECT_EQ(quests.CurrentDailyQuest()->currentQuantity, 2);
    EXPECT_TRUE(quests.HasDailyQuestInProgress());
    EXPECT_FALSE(Generate(0, MONDAY + 10 * HOUR));
    EXPECT_TRUE(Generate(0, MONDAY + DAY + 9 * HOUR)) << "the next day has a quest of its own";
}

// The start lies exactly 24 hours after the clock, which is the limit: the move needs more than a
// day.
TEST_F(DailyQuestTest, AStoredQuestADayAheadOrLessStaysAsItIs) {
    SetLocal(MONDAY + 8 * HOUR);
    platform.store.SetString(
        "dq", fmt::format(R"({{"type":1,"currentQuantity":0,"status":0,"startTime":{},"endTime":{}}})",
                          MONDAY + DAY + 8 * HOUR, MONDAY + 2 * DAY));
    Start();
    EXPECT_EQ(quests.CurrentDailyQuest()->startTime, MONDAY + DAY + 8 * HOUR);
}

// An engaged but empty result means claimed with nothing to give, while no result means there was
// nothing to claim. The quest still becomes CLAIMED, since one left at COMPLETED would block the
// following days.
TEST_F(DailyQuestTest, MissingChestIsLoggedAndTheQuestIsStillClaimed) {
    ConfigDataModel c = config.ConfigDataModel();
    c.DAILY_QUEST_CONFIG.prizeBoxId = "NoSuchBox";
    config.ApplyConfig(c);
    Start();
    ASSERT_TRUE(Generate(0, MONDAY + 9 * HOUR));
    Win(GameMode::NORMAL);
    Win(GameMode::NORMAL);
    // Created after the wins, so the captured messages come from the claim.
    LogCapture log;
    const int coins = inventory.GetQuantity(CommodityType::COIN);
    const auto rewards = quests.ClaimReward();
    ASSERT_TRUE(rewards);
    EXPECT_TRUE(rewards->empty());
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "GetBox failed: NoSuchBox"));
    EXPECT_EQ(inventory.GetQuantity(CommodityType::COIN), coins);
    EXPECT_EQ(Status(), DailyQuestStatus::CLAIMED);
}

// Unlocking and choosing use different levels. Stack level 40 is enough to unlock at 10, but the
// entries ask for 5 of the word-search level, which is 2, so nothing can be drawn.
TEST_F(DailyQuestTest, NoCandidateForTheWordSearchLevelMeansNoQuest) {
    ConfigDataModel c = config.ConfigDataModel();
    c.DAILY_QUEST_CONFIG.unlockLevel = 10;
    for (auto& q : c.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST)
        q.requireLevel = 5;
    config.ApplyConfig(c);
    Start(R"({"level":2,"stackLevel":40})");
    EXPECT_TRUE(quests.IsUnlocked());
    EXPECT_FALSE(Generate(0, MONDAY + 9 * HOUR));
    EXPECT_FALSE(quests.CurrentDailyQuest());
}

TEST_F(DailyQuestTest, GameEndsCountByQuestType) {
    struct Case {
        DailyQuestType type;
        GameStatus status;
        std::optional<FinishedLevel> level;  // none: a word-stack level
        bool counts;
    };
    const Case cases[] = {
        {DailyQuestType::WIN_ALL_LEVEL, GameStatus::WIN, FinishedLevel{GameMode::HIDDEN_LETTER, false}, true},
        {DailyQuestType::WIN_ALL_LEVEL, GameStatus::LOSE, FinishedLevel{GameMode::NORMAL, false}, false},
        {DailyQuestType::WIN_ALL_LEVEL, GameStatus::WIN, std::nullopt, false},
        {DailyQuestType::WIN_TIME_LEVEL, GameStatus::WIN, FinishedLevel{GameMode::TIME_PER_LEVEL, true},
         true},
        {DailyQuestType::WIN_TIME_LEVEL, GameStatus::WIN, FinishedLevel{GameMode::NORMAL, false}, false},
        {DailyQuestType::WIN_HIDDEN_LEVEL, GameStatus::WIN, FinishedLevel{GameMode::HIDDEN_LETTER, false},
         true},
        {DailyQuestType::WIN_HIDDEN_LEVEL, GameStatus::WIN, FinishedLevel{GameMode::BUTTERFLY, false}, false},
        {DailyQuestType::WIN_CHALLENGE_MODE, GameStatus::WIN, FinishedLevel{GameMode::TIME_CHALLENGE, true},
         true},
        {DailyQuestType::WIN_STACK_LEVELS, GameStatus::WIN, std::nullopt, true},
        {DailyQuestType::WIN_STACK_LEVELS, GameStatus::WIN, FinishedLevel{GameMode::NORMAL, false}, false},
        {DailyQuestType::FIND_WORD, GameStatus::WIN, FinishedLevel{GameMode::NORMAL, false}, false},
    };
    ConfigDataModel c = config.ConfigDataModel();
    c.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST.clear();
    // Listing the types in order of their values makes the list index equal to the type, which
    // Generate relies on below. The quantity of 5 keeps one win from completing a quest, as an
    // unclaimed one would block the next case's day.
    for (int t = 0; t <= 5; ++t)
        c.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST.push_back({static_cast<DailyQuestType>(t), 1, 5});
    config.ApplyConfig(c);
    Start();
    std::int64_t day = MONDAY;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << EnumName(c.type) << " " << EnumName(c.status));
        day += DAY;  // a fresh quest each day
        ASSERT_TRUE(Generate(ToInt(c.type), day + 9 * HOUR));
        ASSERT_EQ(Type(), c.type);
        // A word-stack level has no FinishedLevel, so listeners get a null pointer and must check
        // it before reading the mode.
        const FinishedLevel* level = c.level ? &*c.level : nullptr;
        GameScreenEvents::Instance->OnGameEnd.Invoke(c.status, level,
                                                     level ? GameType::WORD_SEARCH : GameType::WORD_STACK);
        EXPECT_EQ(quests.CurrentDailyQuest()->currentQuantity, c.counts ? 1 : 0);
    }
}

// The target is 3. Bonus, wrong and repeated words add nothing; one new word in the search and two
// in the stack complete the quest, and a fourth word is ignored.
TEST_F(DailyQuestTest, OnlyNewPuzzleWordsCountForFindWord) {
    Start();
    ASSERT_TRUE(Generate(1, MONDAY + 9 * HOUR));
    quests.OnFingerReleased("cat", ConnectActionStatus::CORRECT_BONUS_WORD);
    quests.OnFingerReleased("cat", ConnectActionStatus::ALREADY_FOUND_BONUS_WORD);
    quests.OnFingerReleased("dgo", ConnectActionStatus::WRONG_WORD);
    quests.OnFingerReleased("dog", ConnectActionStatus::ALREADY_FOUND_WORD);
    EXPECT_EQ(quests.CurrentDailyQuest()->currentQuantity, 0);
    quests.OnFingerReleased("dog", ConnectActionStatus::CORRECT_WORD);
    quests.OnFoundWordStackWord();
    EXPECT_EQ(quests.CurrentDailyQuest()->currentQuantity, 2);
    quests.OnFoundWordStackWord();
    EXPECT_EQ(Status(), DailyQuestStatus::COMPLETED);
    quests.OnFoundWordStackWord();
    EXPECT_EQ(quests.CurrentDailyQuest()->currentQuantity, 3);  // a completed quest counts no further
}

// The local time of surfacing is kept in the quest, and 0 stands for not yet surfaced. At 23:00 it
// is still the same day, so the quest stays quiet.
TEST_F(DailyQuestTest, SurfacesByItselfOnceADay) {
    Start();
    ASSERT_TRUE(Generate(0, MONDAY + 9 * HOUR));
    EXPECT_TRUE(quests.ShouldAutoSurfaceDailyQuest());
    quests.UpdateAutoSurfaceTime();
    EXPECT_EQ(quests.CurrentDailyQuest()->lastAutoSurface, MONDAY + 9 * HOUR);
    EXPECT_FALSE(quests.ShouldAutoSurfaceDailyQuest());
    SetLocal(MONDAY + 23 * HOUR);
    EXPECT_FALSE(quests.ShouldAutoSurfaceDailyQuest());
}

// Hours and minutes are enough, as "07:30" shows, but a lone number, an empty field, a sign or an
// hour of 25 gives 0. That is also the value of midnight, so a caller cannot tell a bad text from
// "00:00:00".
TEST_F(DailyQuestTest, TimeSpansParseOrGiveZero) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"08:00:00", 8 * HOUR},
        {"23:59:59", DAY - 1000},
        {"07:30", 7 * HOUR + 30 * 60'000},
        {"", 0},
        {"8", 0},
        {"ab:cd:ef", 0},
        {"25:00:00", 0},
        {"08:00:", 0},
        {"-1:00:00", 0},
    };
    for (const auto& [text, ms] : cases)
        EXPECT_EQ(DailyQuestManager::ParseTimeSpan(text), ms) << text;
}

TEST_F(DailyQuestTest, SavedRecordKeepsItsMemberOrder) {
    Start();
    ASSERT_TRUE(Generate(1, MONDAY + 9 * HOUR));
    quests.OnFoundWordStackWord();
    account.Save();
    EXPECT_EQ(platform.store.GetString("dq"), R"({"type":3,"currentQuantity":1,"status":0,"startTime":)" +
                                                  std::to_string(MONDAY + 8 * HOUR) + R"(,"endTime":)" +
                                                  std::to_string(MONDAY + DAY) + R"(,"lastAutoSurface":0})");
}

}  // namespace
