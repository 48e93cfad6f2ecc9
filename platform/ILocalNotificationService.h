// The device's local-notification service: the interface, the device form that keeps the schedule in the
// data folder and logs it, and a recording fake.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Json.h"

struct LocalNotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

// One request as the service takes it; the delivery time is a local date-time (local clock milliseconds).
struct LocalNotification {
    std::string title;
    std::string body;
    std::string group;
    std::int64_t deliveryTime = 0;
    std::string smallIcon;  // empty: none
    std::string largeIcon;
    std::optional<std::int32_t> badgeNumber;

    Json ToJson() const;
};

class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;
    // Registers the one channel; notifications can be made from then on.
    virtual void Initialize(const LocalNotificationChannel& channel) = 0;
    virtual void CancelAllNotifications() = 0;
    // A blank request to fill in, or none when the service cannot take one (no channel yet).
    virtual std::optional<LocalNotification> CreateNotification() = 0;
    virtual void ScheduleNotification(const LocalNotification& notification) = 0;
};

// Keeps the channel and the pending notifications in a JSON file of the data folder ("notifications.json",
// rewritten whole through a rename on each change) and logs every change. A desktop has no notification
// tray, so the file is the schedule a player or a test can read.
class FileLocalNotificationService final : public ILocalNotificationService {
public:
    explicit FileLocalNotificationService(std::filesystem::path file);

    void Initialize(const LocalNotificationChannel& channel) override;
    void CancelAllNotifications() override;
    std::optional<LocalNotification> CreateNotification() override;
    void ScheduleNotification(const LocalNotification& notification) override;

    const std::filesystem::path& File() const { return _file; }
    const std::vector<LocalNotification>& Pending() const { return _pending; }

private:
    void Write() const;

    std::filesystem::path _file;
    std::optional<LocalNotificationChannel> _channel;
    std::vector<LocalNotification> _pending;
};

// Remembers every call (tests read the fields).
class RecordingLocalNotificationService final : public ILocalNotificationService {
public:
    void Initialize(const LocalNotificationChannel& c) override { channel = c; }
    void CancelAllNotifications() override {
        ++cancelCount;
        pending.clear();
    }
    std::optional<LocalNotification> CreateNotification() override {
        if (!channel || refuseCreate)
            return std::nullopt;
        return LocalNotification{};
    }
    void ScheduleNotification(const LocalNotification& n) override { pending.push_back(n); }

    std::optional<LocalNotificationChannel> channel;
    int cancelCount = 0;
    bool refuseCreate = false;  // the service returns no notification
    std::vector<LocalNotification> pending;
};
