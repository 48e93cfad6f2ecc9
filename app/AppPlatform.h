// The platform services of one run, real (SQLite in the data folder, system clock, curl) or fakes for tests,
// owned together and installed as `Services::Instance` while they live.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/CrashBreadcrumbs.h"
#include "platform/FileSystem.h"
#include "platform/IAnalyticsService.h"
#include "platform/IClock.h"
#include "platform/IHttpClient.h"
#include "platform/IKeyValueStore.h"
#include "platform/ILinkOpener.h"
#include "platform/ILocalNotificationService.h"
#include "platform/Random.h"
#include "platform/Services.h"

// Another run of the game has the data folder open: this one must not start (the message says which).
class DataFolderInUse final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteKeyValueStore;

class AppPlatform final {
public:
    // Throws DataFolderInUse when another process holds the data folder's store.
    struct Options {
        std::filesystem::path dataFolder;     // created when missing
        std::filesystem::path contentFolder;  // the text resources
        bool fake = false;                    // memory store, scripted HTTP, recording analytics
        bool steppedClock = false;            // a clock that only the frame loop advances (headless runs)
        std::uint64_t seed = 0;               // 0: from the clock
        bool openLinks = true;                // false: the real link opener only logs (headless)
    };

    explicit AppPlatform(const Options& options);
    ~AppPlatform();
    AppPlatform(const AppPlatform&) = delete;
    AppPlatform& operator=(const AppPlatform&) = delete;

    Services& GetServices() { return *_services; }
    IKeyValueStore& Store() { return *_store; }
    IClock& Clock() { return *_clock; }
    IHttpClient& Http() { return *_http; }
    FileSystem& Files() { return *_files; }
    IAnalyticsService& EngineAnalytics() { return *_engineAnalytics; }
    IAnalyticsService& GameAnalytics() { return *_gameAnalytics; }
    ILinkOpener& Links() { return *_links; }
    // The recording link opener of the fakes; null with the real one.
    RecordingLinkOpener* RecordedLinks() { return _recordedLinks; }
    // The device's reminders: a file in the data folder, or the recording fake (then also
    // RecordedNotifications).
    ILocalNotificationService& Notifications() { return *_notifications; }
    RecordingLocalNotificationService* RecordedNotifications() { return _recordedNotifications; }
    // The clock the frame loop steps in headless runs and tests; null with the system clock.
    FakeClock* SteppedClock() { return _steppedClock; }
    std::uint64_t Seed() const { return _seed; }
    bool IsFake() const { return _fake; }

    // What the store frees when it finds the disk full, before it gives up a save (SqliteKeyValueStore);
    // nothing with the memory store. Null removes it.
    void SetMakeRoom(std::function<std::uintmax_t()> makeRoom);

    // Hands finished network requests to their callbacks; once per frame.
    void Poll();

private:
    bool _fake = false;
    std::uint64_t _seed = 0;
    std::unique_ptr<FileSystem> _files;
    std::unique_ptr<IKeyValueStore> _store;
    SqliteKeyValueStore* _sqlite = nullptr;  // points into _store when it is the file
    std::unique_ptr<IClock> _clock;
    FakeClock* _steppedClock = nullptr;  // points into _clock when it is stepped
    std::unique_ptr<IRandom> _random;
    std::unique_ptr<IHttpClient> _http;
    std::unique_ptr<ICrashBreadcrumbs> _breadcrumbs;
    std::unique_ptr<IAnalyticsService> _engineAnalytics;
    std::unique_ptr<IAnalyticsService> _gameAnalytics;
    std::unique_ptr<ILinkOpener> _links;
    RecordingLinkOpener* _recordedLinks = nullptr;  // points into _links with the fakes
    std::unique_ptr<ILocalNotificationService> _notifications;
    RecordingLocalNotificationService* _recordedNotifications = nullptr;  // points into _notifications
    std::unique_ptr<Services> _services;
};
