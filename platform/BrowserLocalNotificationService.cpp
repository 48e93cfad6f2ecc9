// Reminders that are not available in the browser, said in the log.
#include "platform/BrowserLocalNotificationService.h"

#include "platform/Log.h"

void BrowserLocalNotificationService::Initialize(const LocalNotificationChannel& channel) {
    _initialized = true;
    Log::Infof("Notifications: channel {} registered; reminders are not available in the browser",
               channel.id);
}

std::optional<LocalNotification> BrowserLocalNotificationService::CreateNotification() {
    // The game fills in its reminders as on a phone; only scheduling has nowhere to go.
    if (!_initialized)
        return std::nullopt;
    return LocalNotification{};
}

void BrowserLocalNotificationService::ScheduleNotification(const LocalNotification& notification) {
    Log::Infof("Notifications: \"{}\" not scheduled: reminders are not available in the browser",
               notification.title);
}
