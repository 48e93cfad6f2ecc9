// JSON-lines analytics service.
#include "platform/IAnalyticsService.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

// Appends each event to a file as one JSON object per line. The file and its folder are opened by
// the first Send, not here, and after a failed opening later calls return at once.
JsonLinesAnalyticsService::JsonLinesAnalyticsService(std::filesystem::path file, const IClock* clock)
    : _file(std::move(file)), _clock(clock) {}

void JsonLinesAnalyticsService::Send(const Json& event) {
    if (_failed)
        return;
    if (!_out.is_open()) {
        if (_file.has_parent_path())
            FileSystem::CreateDirectories(_file.parent_path());
        _out.open(_file, std::ios::app);
        if (!_out) {
            // Analytics must never stop the game; say it once and drop the events.
            Log::Errorf("Analytics file {} cannot be opened; events are dropped", _file.string());
            _failed = true;
            return;
        }
    }
    Json line = Json::object();
    if (_clock)
        line["time"] = _clock->UtcNowMs();
    // Copied after the time, so an event member named time replaces the clock's value.
    for (const auto& [key, value] : event.items())
        line[key] = value;
    _out << line.dump() << '\n';
    _out.flush();
}
