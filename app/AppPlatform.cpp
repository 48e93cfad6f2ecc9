// Construction of the platform services of one run, real or fake.
#include "app/AppPlatform.h"

#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/SystemPlatform.h"

namespace {
// Records analytics in memory (tests read them from the app's fakes).
std::unique_ptr<IAnalyticsService> Recording() {
    return std::make_unique<RecordingAnalyticsService>();
}
}  // namespace

AppPlatform::AppPlatform(const Options& options) : _fake(options.fake) {
    // Fakes given a data folder still use the real FileSystem on it, though their store stays in
    // memory.
    if (options.fake && options.dataFolder.empty()) {
        _files = std::make_unique<TempFileSystem>(options.contentFolder);
    } else {
        FileSystem::CreateDirectories(options.dataFolder);
        _files = std::make_unique<FileSystem>(options.dataFolder, options.contentFolder);
    }

    if (options.fake) {
        _store = std::make_unique<MemoryKeyValueStore>();
    } else {
        std::string error;
        bool inUse = false;
        // Three outcomes: a folder in use ends the start-up, any other failure leaves the store
        // null and falls back to memory, and success keeps the opened store.
        _store = SystemPlatform::OpenStore(_files->DataFolder() / "store.db", error, &inUse, &_sqlite);
        if (inUse) {
            Log::Error(error);
            // Thrown from the constructor, so the destructor and its flush don't run; only the
            // members already built are released.
            throw DataFolderInUse(error);
        }
        if (!_store) {
            Log::Errorf("Store unavailable ({}); this run cannot be saved", error);
            _store = std::make_unique<MemoryKeyValueStore>();
        }
    }

    if (options.fake || options.steppedClock) {
        // Stepped clocks start at the wall-clock time so daily rules see a real day.
        const std::int64_t start = options.fake ? FakeClock().UtcNowMs() : SystemClock().UtcNowMs();
        auto stepped = std::make_unique<FakeClock>(start);
        if (!options.fake)
            stepped->FollowSystemZone();  // the headless game keeps the device's zone (TZ)
        // Taken before the move, which leaves `stepped` null; the object itself stays where it is.
        _steppedClock = stepped.get();
        _clock = std::move(stepped);
    } else {
        _clock = std::make_unique<SystemClock>();
    }

    // Seed 42 stays 42, while 0 takes the system time in milliseconds, even with the fakes, so a
    // repeatable run needs a nonzero seed.
    _seed = options.seed != 0 ? options.seed : static_cast<std::uint64_t>(SystemClock().UtcNowMs());
    _random = std::make_unique<UniformRandom>(_seed);

    if (options.fake) {
        _http = std::make_unique<ScriptedHttpClient>();
        _breadcrumbs = std::make_unique<RecordingCrashBreadcrumbs>();
        _engineAnalytics = Recording();
        _gameAnalytics = Recording();
    } else {
        _http = SystemPlatform::MakeHttpClient();
        _breadcrumbs = std::make_unique<RingCrashBreadcrumbs>(_files->DataFolder() / "crash.txt");
        const auto folder = _files->DataFolder() / "analytics";
        // Both logs hold a plain pointer to the clock, so it has to be made before them and, being
        // declared earlier, is destroyed after them.
        _engineAnalytics = std::make_unique<JsonLinesAnalyticsService>(folder / "engine.jsonl", _clock.get());
        _gameAnalytics = std::make_unique<JsonLinesAnalyticsService>(folder / "game.jsonl", _clock.get());
    }
    if (options.fake) {
        auto recording = std::make_unique<RecordingLinkOpener>();
        _recordedLinks = recording.get();
        _links = std::move(recording);
    } else {
        _links = std::make_unique<SdlLinkOpener>(options.openLinks);
    }
    if (options.fake) {
        auto recording = std::make_unique<RecordingLocalNotificationService>();
        _recordedNotifications = recording.get();
        _notifications = std::move(recording);
    } else {
        _notifications = SystemPlatform::MakeNotifications(_files->DataFolder() / "notifications.json");
    }
    // Built last because it dereferences the services above; declared last too, so it is destroyed
    // before them.
    _services = std::make_unique<Services>(
        Services::Table{*_store, *_clock, *_random, *_http, *_files, *_breadcrumbs}, _seed);
}

AppPlatform::~AppPlatform() {
    // Runs while every member is still alive; the store is never null here, since both branches of
    // the constructor set it.
    _store->Flush();
}

void AppPlatform::SetMakeRoom(std::function<std::uintmax_t()> makeRoom) {
    // With the memory store of the fakes `_sqlite` is null and the hook is simply dropped.
    if (_sqlite)
        _sqlite->SetMakeRoom(std::move(makeRoom));
}

void AppPlatform::Poll() {
    _http->Poll();
}
