// Reminders scheduled with the device's notification service each time the app goes to the background:
// energy full, the daily gift, the start and the end of the daily quest, an unclaimed quest chest and the
// daily puzzle.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Required.h"
class ILocalNotificationService;

class LocalNotificationManager final {
public:
    using Localize = std::function<std::string(std::string_view key)>;
    static constexpr std::int64_t UNCLAIMED_REWARD_DELAY_MS = 5 * 60'000;

    // `service` outlives the manager; `localize` turns a text key into the player's text.
    LocalNotificationManager(ILocalNotificationService& service, Localize localize);
    ~LocalNotificationManager();
    LocalNotificationManager(const LocalNotificationManager&) = delete;
    LocalNotificationManager& operator=(const LocalNotificationManager&) = delete;

    static LocalNotificationManager* Instance;

    static LocalNotificationManager& Get() { return RequireInstance(Instance, "LocalNotificationManager"); }

    // Start-up: registers the one channel and cancels what an earlier run left scheduled.
    void InitChannel();
    // The app goes to the background: cancels every pending reminder and schedules the six kinds again,
    // in order. Nothing before the inventory exists; only the cancel while the player has reminders off.
    void RescheduleAll();

    // Hands one reminder to the service; nothing when the service makes none. `reschedule` and `channelId`
    // are not used: every reminder goes to the one channel.
    void SendNotification(const std::string& title, const std::string& body, std::int64_t deliveryTime,
                          std::optional<std::int32_t> badgeNumber = std::nullopt, bool reschedule = false,
                          std::string_view channelId = {}, const std::string& smallIcon = {},
                          const std::string& largeIcon = {});
    void SetupEnergyFullNotification();
    void SetupDailyGiftNotification();
    void SetupDailyQuestStartNotification();
    void SetupDailyQuestEndSoonNotification();
    void SetupDailyQuestRewardUnclaimedNotification();
    // Once a daily puzzle was solved: every evening of the coming week, and this evening while today's puzzle
    // is unsolved.
    void SetupDailyPuzzleNotification();

private:
    void SendByKeys(std::string_view titleKey, std::string_view bodyKey, std::int64_t deliveryTime);
    // Today's local midnight plus `days` days and `hour` hours.
    static std::int64_t LocalDayAt(int days, int hour);

    ILocalNotificationService& _service;
    Localize _localize;
};
