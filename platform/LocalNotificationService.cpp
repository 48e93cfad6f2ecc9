// The device's local notifications kept as a file in the data folder.
#include "platform/ILocalNotificationService.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/StampText.h"

// Keeps the notification channel and the pending requests in memory and mirrors them to a JSON
// file. Each change ends in Write, which replaces the whole document, so the file follows the
// members. The constructor reads nothing back: a new object starts empty, and its first change
// overwrites what an earlier run left. CreateNotification gives nothing until Initialize has set
// the channel.
Json LocalNotification::ToJson() const {
    Json j{{"title", title},
           {"body", body},
           {"group", group},
           {"deliveryTime", deliveryTime},
           {"delivery", StampDateTimeText(deliveryTime)}};
    if (!smallIcon.empty())
        j["smallIcon"] = smallIcon;
    if (!largeIcon.empty())
        j["largeIcon"] = largeIcon;
    // Tests for presence, not value, so a badge number of 0 is still written.
    if (badgeNumber)
        j["badgeNumber"] = *badgeNumber;
    return j;
}

FileLocalNotificationService::FileLocalNotificationService(std::filesystem::path file)
    : _file(std::move(file)) {}

void FileLocalNotificationService::Initialize(const LocalNotificationChannel& channel) {
    _channel = channel;
    Log::Infof("Notifications: channel {} ({})", channel.id, channel.name);
    Write();
}

void FileLocalNotificationService::CancelAllNotifications() {
    // Logged before the clear, while the count is still known.
    Log::Infof("Notifications: {} pending cancelled", _pending.size());
    _pending.clear();
    Write();
}

std::optional<LocalNotification> FileLocalNotificationService::CreateNotification() {
    if (!_channel) {
        Log::Warning("Notifications: no channel yet; nothing scheduled");
        return std::nullopt;
    }
    // The blank request is not pending yet; it joins the list when ScheduleNotification gets it.
    return LocalNotification{};
}

void FileLocalNotificationService::ScheduleNotification(const LocalNotification& notification) {
    _pending.push_back(notification);
    Log::Infof("Notifications: \"{}\" at {}", notification.title,
               StampDateTimeText(notification.deliveryTime));
    Write();
}

void FileLocalNotificationService::Write() const {
    // An explicit array, so an empty schedule is written as [] and not as null.
    Json pending = Json::array();
    for (const auto& n : _pending)
        pending.push_back(n.ToJson());
    Json doc{{"channel", _channel ? Json{{"id", _channel->id},
                                         {"name", _channel->name},
                                         {"description", _channel->description}}
                                  : Json()},
             {"pending", std::move(pending)}};
    FileSystem::WriteText(_file, doc.dump(1) + "\n");  // a failure is logged there
}
