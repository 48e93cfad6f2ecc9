// An analytics service: events as JSON objects. The device keeps them as JSON lines in the data folder
// (nothing leaves it); tests record them.
#pragma once

#include <filesystem>
#include <fstream>
#include <vector>

#include "foundation/Json.h"
#include "platform/FileSystem.h"
#include "platform/IClock.h"

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void Send(const Json& event) = 0;
};

// Appends one line per event to `file`, stamped with the UTC time when a clock is given.
class JsonLinesAnalyticsService final : public IAnalyticsService {
public:
    JsonLinesAnalyticsService(std::filesystem::path file, const IClock* clock);
    void Send(const Json& event) override;
    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    const IClock* _clock;  // not owned; may be null
    std::ofstream _out;
    bool _failed = false;
};

// The device's two services (engine analytics and game analytics): "analytics/engine.jsonl" and
// "analytics/game.jsonl" in the data folder.
struct DeviceAnalyticsServices {
    DeviceAnalyticsServices(const FileSystem& files, const IClock* clock)
        : engine(files.DataFolder() / "analytics" / "engine.jsonl", clock),
          game(files.DataFolder() / "analytics" / "game.jsonl", clock) {}
    JsonLinesAnalyticsService engine;
    JsonLinesAnalyticsService game;
};

class RecordingAnalyticsService final : public IAnalyticsService {
public:
    void Send(const Json& event) override { events.push_back(event); }
    std::vector<Json> events;
};
