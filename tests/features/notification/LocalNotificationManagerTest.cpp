// Reminders planned when the app goes to the background: which kinds, their times and texts, and one set
// per pause.
#include <gtest/gtest.h>

#include <cstdlib>

#include "features/notification/LocalNotificationManager.h"
#include "platform/IClock.h"
#include "platform/ILocalNotificationService.h"
#include "platform/Log.h"
#include "platform/StampText.h"
#include "tests/features/EconomyRun.h"

namespace {
// Sets a local time and a game state, calls RescheduleAll as a pause would, and reads the
// reminders left in a recording service. A pause cancels the earlier set before planning a new one
// from energy, daily gift, quests and the daily puzzle, so the pending list describes the last
// pause alone. The tests at the end cover the parts beneath: the text form of a local time, the
// fake clock's zone and the service that keeps its schedule in a file.
constexpr std::int64_t MINUTE = 60'000;
constexpr std::int64_t HOUR = 60 * MINUTE;
constexpr std::int64_t DAY = 24 * HOUR;
constexpr std::int64_t TUESDAY = 1'766'448'000'000;  // 2025-12-23 00:00 local

// The manager plans from the state held in `run`, while the service records what it is given.
// Nothing is really delivered, so the tests compare delivery times and text keys.
class NotificationTest : public ::testing::Test {
protected:
    NotificationTest() {
        ConfigDataModel c = EconomyConfig();
        c.UNLOCK_DAILY_GIFT_LEVEL = 50;  // locked unless a test lowers it
        run.config.ApplyConfig(c);
        // Registers the channel and cancels once, so cancelCount is already 1 when a test begins.
        manager.InitChannel();
    }
    // The local wall clock; UTC is an hour behind it.
    void SetLocal(std::int64_t localMs) {
        platform.clock.SetLocalOffsetMs(HOUR);
        platform.clock.SetUtcMs(localMs - HOUR);
    }
    // Writes the recharge state straight into the model. The last recharge is stamped with the
    // present time, so set the clock first when energy is not full; otherwise the time between the
    // two would count as recharge. The ASSERT leaves this helper only, and the calling test would
    // go on.
    void SetEnergy(int quantity, std::int64_t leftMs) {
        CommodityModel* energy = run.inventory.GetCommodityModel(CommodityType::ENERGY);
        ASSERT_NE(energy, nullptr);
        energy->SetQuantity(quantity);
        energy->maxQuantity = 5;
        energy->isRechargeable = true;
        energy->rechargeTimeForOneItemMilli = 30 * MINUTE;
        energy->rechargeTimeLeftMilli = leftMs;
        energy->lastRechargeDateMilli = platform.clock.UtcNowMs();
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (const auto& n : service.pending)
            t.push_back(n.title);
        return t;
    }
    int Count(const std::string& title) const {
        const auto t = Titles();
        return static_cast<int>(std::count(t.begin(), t.end(), title));
    }

    // Declared first, so it captures from before the platform and the managers are built.
    LogCapture log;
    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    EconomyRun run;
    RecordingLocalNotificationService service;
    // The text look-up returns its key in angle brackets, so a test sees which key was asked for
    // and needs no translations. The manager is declared after the service it refers to.
    LocalNotificationManager manager{service,
                                     [](std::string_view key) { return "<" + std::string(key) + ">"; }};
};

TEST_F(NotificationTest, ChannelIsRegisteredAndEarlierRemindersCancelledAtStart) {
    ASSERT_TRUE(service.channel);
    EXPECT_EQ(service.channel->id, "game_channel");
    EXPECT_EQ(service.channel->name, "Default Game Channel");
    EXPECT_EQ(service.channel->description, "Generic notifications");
    EXPECT_EQ(service.cancelCount, 1);
}

// The time to full is what is left of the current unit, held between 0 and 30 minutes, plus 30 for
// each further missing unit. With 0 of 5 and 30 minutes left that is 30 + 4 * 30 = 150; with 3 of
// 5 and three hours left it is 30 + 30 = 60.
TEST_F(NotificationTest, EnergyFullAfterTheTimeLeftAndTheRemainingIntervals) {
    struct Case {
        int quantity;
        std::int64_t left;
        std::optional<std::int64_t> at;  // local time after 14:00
    };
    const Case cases[] = {
        {3, 10 * MINUTE, 40 * MINUTE},  // 10 min, then one more interval of 30
        {4, 10 * MINUTE, 10 * MINUTE},  // the last unit
        {0, 30 * MINUTE, 150 * MINUTE},
        {3, -5 * MINUTE, 30 * MINUTE},  // a clock set forward: the time left is spent, never below zero
        {3, 3 * HOUR, 60 * MINUTE},     // a clock set back: at most one interval for the unit under way
        {5, 0, std::nullopt},           // full
        {7, 0, std::nullopt},           // above the maximum
    };
    for (const Case& c : cases) {
        SetLocal(TUESDAY + 14 * HOUR);
        SetEnergy(c.quantity, c.left);
        manager.RescheduleAll();
        const int energyCount = Count("<EnergyNotiTitle>");
        if (!c.at) {
            EXPECT_EQ(energyCount, 0) << c.quantity;
            continue;
        }
        ASSERT_EQ(energyCount, 1) << c.quantity;
        // The energy reminder is planned before the other kinds, so it stands first.
        const auto& n = service.pending.front();
        EXPECT_EQ(n.deliveryTime, TUESDAY + 14 * HOUR + *c.at) << c.quantity;
        EXPECT_EQ(n.body, "<EnergyNotiContent>");
        EXPECT_EQ(n.group, "game_channel");
        EXPECT_FALSE(n.badgeNumber);
        EXPECT_TRUE(n.smallIcon.empty() && n.largeIcon.empty());
    }
    // The log names the local time as it is, in whatever zone the run is (the CTest entries run this under
    // zones east and west of UTC).
    EXPECT_TRUE(log.Contains("SendNotification ==<EnergyNotiTitle> 2025-12-23 14:40:00"));
}

// Days are counted from today's midnight, not as 24 hours from now: at 23:59 the first gift
// reminder is only 7 hours and 1 minute away. Seven gifts at 07:00 come first (indexes 0 to 6),
// then seven quest starts at 08:00 (7 to 13). Full energy, no quest in hand and no solved puzzle
// keep other kinds out of the 14.
TEST_F(NotificationTest, GiftAndQuestStartRemindersForTheNextSevenDaysInOrder) {
    ConfigDataModel c = EconomyConfig();
    c.UNLOCK_DAILY_GIFT_LEVEL = 1;
    run.config.ApplyConfig(c);
    SetLocal(TUESDAY + 23 * HOUR + 59 * MINUTE);
    SetEnergy(5, 0);
    manager.RescheduleAll();
    ASSERT_EQ(service.pending.size(), 14u);
    for (int d = 1; d <= 7; ++d) {
        const auto& gift = service.pending[static_cast<std::size_t>(d - 1)];
        const auto& quest = service.pending[static_cast<std::size_t>(d + 6)];
        EXPECT_EQ(gift.title, "<DailyGiftNotiTitle>");
        EXPECT_EQ(gift.deliveryTime, TUESDAY + d * DAY + 7 * HOUR);
        EXPECT_EQ(quest.title, "<DailyQuestStartNotiTitle>");
        EXPECT_EQ(quest.deliveryTime, TUESDAY + d * DAY + 8 * HOUR);
    }
}

// The reminder of the quest's end is due at 21:00, three hours before midnight, and is planned
// only while that time is still ahead: one millisecond before gives one, 21:00 sharp gives none.
TEST_F(NotificationTest, QuestEndingSoonOnlyBeforeNineInTheEveningAndUnclaimedChestInFiveMinutes) {
    SetEnergy(5, 0);
    SetLocal(TUESDAY + 9 * HOUR);
    ASSERT_TRUE(run.quests.GenerateNewDailyQuest());
    struct Case {
        std::int64_t at;
        int endSoon;
    };
    for (const Case& c :
         {Case{20 * HOUR, 1}, Case{21 * HOUR - 1, 1}, Case{21 * HOUR, 0}, Case{22 * HOUR, 0}}) {
        SetLocal(TUESDAY + c.at);
        manager.RescheduleAll();
        ASSERT_EQ(Count("<DailyQuestEndNotiTitle>"), c.endSoon) << c.at;
        if (c.endSoon) {
            EXPECT_EQ(service.pending.back().deliveryTime, TUESDAY + 21 * HOUR);
        }
        EXPECT_EQ(Count("<DailyQuestClaimRewardNotiTitle>"), 0);
    }
    // Back to 20:00, an hour at which a quest in progress would get its end reminder. Its absence
    // below therefore comes from the completion and not from the time.
    SetLocal(TUESDAY + 20 * HOUR);
    for (int i = 0; i < 3; ++i)
        run.EndLevel(GameStatus::WIN);
    ASSERT_TRUE(run.quests.HasPendingRewardToClaim());
    manager.RescheduleAll();
    EXPECT_EQ(Count("<DailyQuestEndNotiTitle>"), 0);  // completed: no longer in progress
    ASSERT_EQ(Count("<DailyQuestClaimRewardNotiTitle>"), 1);
    EXPECT_EQ(service.pending.back().deliveryTime, TUESDAY + 20 * HOUR + 5 * MINUTE);
    EXPECT_EQ(service.pending.back().body, "<DailyQuestClaimRewardNotiContent>");
}

// The clock stands still between the pauses, so the sets must be equal; reminders that piled up
// would make the list longer.
TEST_F(NotificationTest, EveryPauseLeavesExactlyOneSet) {
    SetLocal(TUESDAY + 14 * HOUR);
    SetEnergy(3, 10 * MINUTE);
    manager.RescheduleAll();
    const auto first = Titles();
    manager.RescheduleAll();
    manager.RescheduleAll();
    EXPECT_EQ(Titles(), first);
    EXPECT_EQ(service.cancelCount, 4);  // start-up and each pause
}

// Switching reminders off must also remove those already pending, so the cancelling comes before
// the setting is looked at. With refuseCreate the service hands out no notification, and the
// manager has to go on without one.
TEST_F(NotificationTest, NothingWithRemindersOffOrWhenTheServiceMakesNone) {
    SetLocal(TUESDAY + 14 * HOUR);
    SetEnergy(3, 10 * MINUTE);
    manager.RescheduleAll();
    ASSERT_FALSE(service.pending.empty());
    run.account.ToggleNotification();
    manager.RescheduleAll();
    EXPECT_TRUE(service.pending.empty());  // cancelled, none planned
    run.account.ToggleNotification();
    service.refuseCreate = true;
    manager.RescheduleAll();
    EXPECT_TRUE(service.pending.empty());
}

// Seven coming evenings at 18:00 are planned, and tonight's is added while today's puzzle is
// unsolved and 18:00 is still ahead. So the count goes from 0 to 7 after the solve, to 8 at 17:59
// the next day, and back to 7 at 18:00 sharp.
TEST_F(NotificationTest, DailyPuzzleEveningsOnceOneWasSolvedAndTonightOnlyWhileUnsolved) {
    auto firstPuzzleReminder = [this] {
        for (const auto& n : service.pending)
            if (n.title == "<DailyPuzzleNotiTitle>")
                return n.deliveryTime;
        return std::int64_t{-1};
    };
    SetEnergy(5, 0);
    SetLocal(TUESDAY + 10 * HOUR);
    manager.RescheduleAll();
    EXPECT_EQ(Count("<DailyPuzzleNotiTitle>"), 0);  // never played: no reminder
    ASSERT_TRUE(run.dailyPuzzles.OnPuzzleSolved());
    manager.RescheduleAll();
    ASSERT_EQ(Count("<DailyPuzzleNotiTitle>"), 7);  // solved today: from tomorrow evening
    EXPECT_EQ(firstPuzzleReminder(), TUESDAY + DAY + 18 * HOUR);
    SetLocal(TUESDAY + DAY + 17 * HOUR + 59 * MINUTE);  // the next day, just before the evening
    manager.RescheduleAll();
    ASSERT_EQ(Count("<DailyPuzzleNotiTitle>"), 8);
    EXPECT_EQ(firstPuzzleReminder(), TUESDAY + DAY + 18 * HOUR);
    SetLocal(TUESDAY + DAY + 18 * HOUR);  // the evening itself: tonight's has gone by
    manager.RescheduleAll();
    EXPECT_EQ(Count("<DailyPuzzleNotiTitle>"), 7);
}

// The stamp already holds local time, so no zone may be applied again. Milliseconds are cut
// towards the earlier second: -1 belongs to 23:59:59 of 1969, where a division that cuts towards
// zero would give 1970.
TEST(StampText, ALocalStampReadsAsItsOwnFieldsInEveryZone) {
    struct Case {
        std::int64_t ms;
        const char* text;
    };
    for (const Case& c : {Case{0, "1970-01-01 00:00:00"},
                          Case{TUESDAY + 14 * HOUR + 40 * MINUTE + 999, "2025-12-23 14:40:00"},
                          Case{TUESDAY - 1, "2025-12-22 23:59:59"}, Case{-1, "1969-12-31 23:59:59"}})
        EXPECT_EQ(StampDateTimeText(c.ms), c.text) << c.ms;
}

TEST(StampText, TheHeadlessClockKeepsTheZoneOfTheRun) {
    FakeClock clock(TUESDAY);
    EXPECT_EQ(clock.LocalNowMs(), TUESDAY);  // tests' clocks stay in UTC unless they say
    clock.FollowSystemZone();
    EXPECT_EQ(clock.LocalNowMs() - clock.UtcNowMs(), SystemZoneOffsetMs(TUESDAY));
    // A run under a named zone really is in it (tzdata is installed): Tokyo is 9 hours ahead, Los Angeles 8
    // behind in December.
    const char* zone = std::getenv("TZ");
    const std::string name = zone ? zone : "";
    if (name == "Asia/Tokyo") {
        EXPECT_EQ(SystemZoneOffsetMs(TUESDAY), 9 * HOUR);
    }
    if (name == "America/Los_Angeles") {
        EXPECT_EQ(SystemZoneOffsetMs(TUESDAY), -8 * HOUR);
    }
    // An offset set by hand replaces the zone the clock was following.
    clock.SetLocalOffsetMs(HOUR);
    EXPECT_EQ(clock.LocalNowMs(), TUESDAY + HOUR);
}

// The file is read again after scheduling and after cancelling, without a separate save, so both
// calls must write at once. Creating fails until Initialize has given the channel, and cancelling
// leaves an empty "pending" list in the file.
TEST(FileNotifications, TheScheduleIsKeptInTheDataFolder) {
    FakePlatform platform;
    const auto file = platform.files.DataFolder() / "notifications.json";
    FileLocalNotificationService service(file);
    EXPECT_FALSE(service.CreateNotification());  // no channel yet
    service.Initialize({"game_channel", "Default Game Channel", "Generic notifications"});
    auto n = service.CreateNotification();
    ASSERT_TRUE(n);
    n->title = "Energy full";
    n->deliveryTime = TUESDAY + 14 * HOUR + 40 * MINUTE;
    service.ScheduleNotification(*n);
    auto doc = Json::parse(*FileSystem::ReadText(file));
    EXPECT_EQ(doc["channel"]["id"], "game_channel");
    ASSERT_EQ(doc["pending"].size(), 1u);
    EXPECT_EQ(doc["pending"][0]["title"], "Energy full");
    EXPECT_EQ(doc["pending"][0]["delivery"], "2025-12-23 14:40:00");
    service.CancelAllNotifications();
    doc = Json::parse(*FileSystem::ReadText(file));
    EXPECT_TRUE(doc["pending"].empty());
}
}  // namespace
