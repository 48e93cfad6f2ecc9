// Scheduling the reminders.
#include "features/notification/LocalNotificationManager.h"

#include <algorithm>

#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "features/dailyquest/DailyQuestManager.h"
#include "foundation/GameConstants.h"
#include "platform/ILocalNotificationService.h"
#include "platform/Log.h"
#include "platform/RandomAndTime.h"
#include "platform/StampText.h"
#include "profile/AccountManager.h"
#include "profile/InventoryManager.h"

// Turns the current game state into reminders pending on the device. RescheduleAll clears the old
// ones and runs the Setup methods, each of which asks a game manager whether its reminder applies
// and works out a delivery time on the local clock. The result passes through SendByKeys, which
// resolves the texts, to SendNotification, which fills in the service's object and schedules it.
// The Setup methods only add and never cancel, so the clearing has to come before them. The
// managers they query must exist by then.
LocalNotificationManager* LocalNotificationManager::Instance = nullptr;

namespace {
constexpr std::int64_t HOUR_MS = 3'600'000;
constexpr std::int64_t DAY_MS = 24 * HOUR_MS;

// Milliseconds on the local clock, not UTC. Every delivery time here is built from this value, so
// a UTC time must not be mixed in.
std::int64_t NowLocal() {
    return WordSearch::Utils::GetCurrentLocalTimeMilliseconds();
}

bool QuestsUnlocked() {
    return DailyQuestManager::Get().IsUnlocked();
}
}  // namespace

LocalNotificationManager::LocalNotificationManager(ILocalNotificationService& service, Localize localize)
    : _service(service), _localize(std::move(localize)) {
    Instance = this;
}

LocalNotificationManager::~LocalNotificationManager() {
    // Withdraws the global pointer only while it still names this object, so destroying an old
    // manager leaves a newer one reachable.
    if (Instance == this)
        Instance = nullptr;
}

void LocalNotificationManager::InitChannel() {
    _service.Initialize({std::string(GameConstants::NOTIFICATION_CHANNEL_ID), "Default Game Channel",
                         "Generic notifications"});
    _service.CancelAllNotifications();
}

void LocalNotificationManager::RescheduleAll() {
    // The cancel comes before the check of the player's setting, so switching reminders off also
    // removes those already pending.
    _service.CancelAllNotifications();
    if (!AccountManager::Get().EnableNotification()) {
        Log::Info("Reminders are off: none scheduled");
        return;
    }
    SetupEnergyFullNotification();
    SetupDailyGiftNotification();
    SetupDailyQuestStartNotification();
    SetupDailyQuestEndSoonNotification();
    SetupDailyQuestRewardUnclaimedNotification();
    SetupDailyPuzzleNotification();
}

void LocalNotificationManager::SendNotification(const std::string& title, const std::string& body,
                                                std::int64_t deliveryTime,
                                                std::optional<std::int32_t> badgeNumber, bool,
                                                std::string_view, const std::string& smallIcon,
                                                const std::string& largeIcon) {
    auto notification = _service.CreateNotification();
    if (!notification)
        return;
    Log::Info("SendNotification ==" + title + " " + StampDateTimeText(deliveryTime));
    notification->title = title;
    notification->body = body;
    notification->group = std::string(GameConstants::NOTIFICATION_CHANNEL_ID);
    notification->deliveryTime = deliveryTime;
    notification->smallIcon = smallIcon;
    notification->largeIcon = largeIcon;
    if (badgeNumber)
        notification->badgeNumber = badgeNumber;
    _service.ScheduleNotification(*notification);
}

void LocalNotificationManager::SendByKeys(std::string_view titleKey, std::string_view bodyKey,
                                          std::int64_t deliveryTime) {
    // Without a localiser the keys themselves become the title and body, so the reminder is still
    // sent.
    SendNotification(_localize ? _localize(titleKey) : std::string(titleKey),
                     _localize ? _localize(bodyKey) : std::string(bodyKey), deliveryTime);
}

// Rounds the local time down to a whole day and adds the offsets. At 100,000,000 ms the midnight
// is 86,400,000; one day and 9 hours more give 205,200,000.
std::int64_t LocalNotificationManager::LocalDayAt(int days, int hour) {
    const std::int64_t now = NowLocal();
    std::int64_t midnight = now / DAY_MS * DAY_MS;
    // Integer division rounds towards zero, so a time before the epoch would land on the following
    // midnight. For -1 the quotient gives 0, and this step moves it back to -86,400,000.
    if (now % DAY_MS < 0)
        midnight -= DAY_MS;
    return midnight + days * DAY_MS + hour * HOUR_MS;
}

void LocalNotificationManager::SetupEnergyFullNotification() {
    CommodityModel* energy = InventoryManager::Get().GetCommodityModel(CommodityType::ENERGY);
    if (!energy)
        return;
    const std::int64_t quantity = energy->Quantity();  // refilled first
    const std::int64_t maximum = energy->maxQuantity;
    if (quantity >= maximum || !energy->isRechargeable || energy->rechargeTimeForOneItemMilli <= 0)
        return;  // full, or it never fills by itself
    // A clock set back can leave more than one interval to wait, never less than nothing.
    const std::int64_t left =
        std::clamp<std::int64_t>(energy->rechargeTimeLeftMilli, 0, energy->rechargeTimeForOneItemMilli);
    // The first missing unit arrives after `left`, and each further one takes a full interval.
    // With 2 of 5 units, an interval of 600,000 ms and 200,000 ms left, `rest` is 2 × 600,000 =
    // 1,200,000 and the reminder is due 1,400,000 ms from now.
    std::int64_t rest = 0;
    std::int64_t delivery = 0;
    // These built-ins return true when the result does not fit. Plain signed arithmetic would be
    // undefined there, so an extreme interval or maximum ends in a warning and no reminder.
    if (__builtin_mul_overflow(energy->rechargeTimeForOneItemMilli, maximum - quantity - 1, &rest) ||
        __builtin_add_overflow(NowLocal(), left, &delivery) ||
        __builtin_add_overflow(delivery, rest, &delivery)) {
        Log::Warning("Energy reminder: the refill time is out of range; none scheduled");
        return;
    }
    SendByKeys("EnergyNotiTitle", "EnergyNotiContent", delivery);
}

void LocalNotificationManager::SetupDailyGiftNotification() {
    if (!AccountManager::Get().IsDailyGiftUnlocked())
        return;
    // Counting starts at 1, so the first reminder is for tomorrow and none is set for today. The
    // later days are scheduled ahead to cover a player who does not open the game in between.
    for (int d = 1; d <= GameConstants::NotificationDailyGiftPresetDay; ++d)
        SendByKeys("DailyGiftNotiTitle", "DailyGiftNotiContent",
                   LocalDayAt(d, GameConstants::NotificationDailyGiftReminderHour));
}

void LocalNotificationManager::SetupDailyQuestStartNotification() {
    if (!QuestsUnlocked())
        return;
    // Also begins with tomorrow, at a fixed hour on each day up to the preset count.
    for (int d = 1; d <= GameConstants::NotificationDailyQuestStartPresetDay; ++d)
        SendByKeys("DailyQuestStartNotiTitle", "DailyQuestStartNotiContent",
                   LocalDayAt(d, GameConstants::NotificationDailyQuestStartReminderHour));
}

// Concerns today's quest only, so one reminder is set at most.
void LocalNotificationManager::SetupDailyQuestEndSoonNotification() {
    if (!QuestsUnlocked() || !DailyQuestManager::Get().HasDailyQuestInProgress())
        return;
    const std::int64_t at = LocalDayAt(0, GameConstants::NotificationDailyQuestEndReminderHour);
    // Once the hour has come the reminder is skipped, as its delivery time would no longer lie
    // ahead.
    if (NowLocal() < at)
        SendByKeys("DailyQuestEndNotiTitle", "DailyQuestEndNotiContent", at);
}

void LocalNotificationManager::SetupDailyQuestRewardUnclaimedNotification() {
    if (!QuestsUnlocked() || !DailyQuestManager::Get().HasPendingRewardToClaim())
        return;
    // Counted from the moment of scheduling, not from a fixed hour: the reminder is due five
    // minutes later, and each new RescheduleAll starts that delay afresh.
    SendByKeys("DailyQuestClaimRewardNotiTitle", "DailyQuestClaimRewardNotiContent",
               NowLocal() + UNCLAIMED_REWARD_DELAY_MS);
}

void LocalNotificationManager::SetupDailyPuzzleNotification() {
    // Only for a player who has taken the daily puzzle up.
    if (DailyPuzzleManager::Get().Data().LastPlayedDay < 0)
        return;
    const int hour = GameConstants::NotificationDailyPuzzleReminderHour;
    const std::int64_t tonight = LocalDayAt(0, hour);
    // This evening is handled apart from the loop because it depends on whether today's puzzle can
    // still be played and whether the hour is still ahead.
    if (DailyPuzzleManager::Get().CanPlayToday() && NowLocal() < tonight)
        SendByKeys("DailyPuzzleNotiTitle", "DailyPuzzleNotiContent", tonight);
    // Starts at tomorrow, so it never repeats this evening's reminder. These days are set without
    // a check; the next RescheduleAll cancels and rebuilds them.
    for (int d = 1; d <= GameConstants::NotificationDailyPuzzlePresetDay; ++d)
        SendByKeys("DailyPuzzleNotiTitle", "DailyPuzzleNotiContent", LocalDayAt(d, hour));
}
