// The engine log on spdlog.
#include "platform/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <algorithm>
#include <cstdint>

namespace {
// Sends log lines to one process-wide spdlog logger, which prints to stderr and, after SetFile,
// also to a rotating file. Info, Warning and Error all go through Write, which then copies the
// line to each living LogCapture. The logger, the file sink and the capture list are
// function-local statics, built on first use, so logging needs no set-up call.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;  // process-wide like the log itself
    return captures;
}

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l =
            std::make_shared<spdlog::logger>("game", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        l->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

std::shared_ptr<spdlog::sinks::sink>& FileSink() {
    static std::shared_ptr<spdlog::sinks::sink> sink;
    return sink;
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view line) {
    const auto spdLevel = level == LogLevel::INFO      ? spdlog::level::info
                          : level == LogLevel::WARNING ? spdlog::level::warn
                                                       : spdlog::level::err;
    // The line is passed as an argument, not as the format, so braces in it print as they are.
    Logger().log(spdLevel, "{}", line);
    // Captures sit outside the logger's level filter: they receive lines even when the log is
    // silent or the minimum level drops them.
    for (LogCapture* c : Captures())
        c->_lines.push_back({level, std::string(line)});
}
void Info(std::string_view line) {
    Write(LogLevel::INFO, line);
}
void Warning(std::string_view line) {
    Write(LogLevel::WARNING, line);
}
void Error(std::string_view line) {
    Write(LogLevel::ERROR, line);
}

void SetMinimumLevel(LogLevel level) {
    Logger().set_level(level == LogLevel::INFO      ? spdlog::level::info
                       : level == LogLevel::WARNING ? spdlog::level::warn
                                                    : spdlog::level::err);
}

void SetSilent(bool silent) {
    // Holds the level to return to. The test for off keeps a second SetSilent(true) from saving
    // off itself: warn, silent, silent, not silent ends at warn again.
    static spdlog::level::level_enum before = spdlog::level::info;
    if (silent && Logger().level() != spdlog::level::off) {
        before = Logger().level();
        Logger().set_level(spdlog::level::off);
    } else if (!silent && Logger().level() == spdlog::level::off) {
        Logger().set_level(before);
    }
}

void SetFile(const std::string& path, std::size_t maxFileBytes, std::size_t maxFiles) {
    auto& sinks = Logger().sinks();
    // The previous file sink goes first, so lines never reach two files; with an empty path this
    // is all that happens, which turns file logging off.
    if (FileSink()) {
        sinks.erase(std::remove(sinks.begin(), sinks.end(), FileSink()), sinks.end());
        FileSink().reset();
    }
    if (path.empty())
        return;
#ifdef __EMSCRIPTEN__
    // The browser's console is the log: a file in the data folder would be copied to IndexedDB with every
    // save.
    return;
#endif
    try {
        // spdlog counts the rotated files besides the current one, so maxFiles 3 passes 2. The
        // test keeps 0 from wrapping round to a huge unsigned number.
        FileSink() = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, maxFileBytes,
                                                                            maxFiles > 0 ? maxFiles - 1 : 0);
        sinks.push_back(FileSink());
    } catch (const spdlog::spdlog_ex& e) {
        // The sink was not added when opening threw, so this error still reaches stderr and the
        // game runs on without a file.
        Errorf("Log file {} cannot be opened: {}", path, e.what());
    }
}
std::string Digest(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // Unsigned bytes keep values from 0x80 up from being sign-extended into the high bits of the
    // hash. The product wraps modulo 2^64, and the result is padded to 16 hex digits.
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return fmt::format("{:016x}", hash);
}
}  // namespace Log

LogCapture::LogCapture() {
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    auto& c = Captures();
    // The list holds bare pointers, so a capture must leave it before it dies or Write would
    // follow a dangling one.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const Line& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}
int LogCapture::Count(std::string_view fragment) const {
    // Counts lines, not occurrences: a line holding the fragment twice adds one.
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}
