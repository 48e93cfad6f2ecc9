// The device's local notifications kept as a file in the data folder.
#include "platform/ILocalNotificationService.h"

#include <fmt/chrono.h>

#include "foundation/Utils.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace {
// "2026-12-24 07:00:00" for a local stamp.
std::string LocalDateTime(std::int64_t ms) {
    const auto t = std::chrono::floor<std::chrono::seconds>(WordSearch::Utils::ConvertMillisecondsToTime(ms));
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", t);
}
}  // namespace

// The delivery time is stored twice, as the raw millisecond stamp and as readable text made from
// that same stamp, so the two agree.
Json LocalNotification::ToJson() const {
    Json j{{"title", title},
           {"body", body},
           {"group", group},
           {"deliveryTime", deliveryTime},
           {"delivery", LocalDateTime(deliveryTime)}};
    if (!smallIcon.empty())
        j["smallIcon"] = smallIcon;
    if (!largeIcon.empty())
        j["largeIcon"] = largeIcon;
    // The test is for presence, not value, so a badge number of 0 is still written.
    if (badgeNumber)
        j["badgeNumber"] = *badgeNumber;
    return j;
}

FileLocalNotificationService::FileLocalNotificationService(std::filesystem::path file)
    : _file(std::move(file)) {}

// Storing the channel is what lets CreateNotification hand out notifications. The pending list is
// left as it is.
void FileLocalNotificationService::Initialize(const LocalNotificationChannel& channel) {
    _channel = channel;
    Log::Infof("Notifications: channel {} ({})", channel.id, channel.name);
    Write();
}

void FileLocalNotificationService::CancelAllNotifications() {
    Log::Infof("Notifications: {} pending cancelled", _pending.size());
    _pending.clear();
    Write();
}

// Gives a blank notification to fill in. Nothing is pending until it is passed to
// ScheduleNotification.
std::optional<LocalNotification> FileLocalNotificationService::CreateNotification() {
    if (!_channel) {
        Log::Warning("Notifications: no channel yet; nothing scheduled");
        return std::nullopt;
    }
    return LocalNotification{};
}

void FileLocalNotificationService::ScheduleNotification(const LocalNotification& notification) {
    _pending.push_back(notification);
    Log::Infof("Notifications: \"{}\" at {}", notification.title, LocalDateTime(notification.deliveryTime));
    Write();
}

// Rewrites the whole document from memory, so every change to the channel or the pending list has
// to end with this call for the file to match. Before Initialize the channel is written as null,
// and an empty list still appears as an array.
void FileLocalNotificationService::Write() const {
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
