// Reminders in the browser: a page cannot show a notification once it is closed, so none is scheduled and
// the log says so (once for the channel, and for each reminder the game asks for).
#pragma once

#include "platform/ILocalNotificationService.h"

class BrowserLocalNotificationService final : public ILocalNotificationService {
public:
    void Initialize(const LocalNotificationChannel& channel) override;
    void CancelAllNotifications() override {}
    std::optional<LocalNotification> CreateNotification() override;
    void ScheduleNotification(const LocalNotification& notification) override;

private:
    bool _initialized = false;
};
