// The engine log: three levels of plain text lines, on spdlog; tests capture lines with LogCapture.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { INFO, WARNING, ERROR };

namespace Log {
void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(LogLevel level, std::string_view line);

// Writes nothing out at all while set (captures still see every line).
void SetSilent(bool silent);

// The data folder's log rotates: at MAX_FILE_BYTES the file moves to "<name>.1<ext>" (and on up to
// MAX_FILES - 1), the oldest is dropped, so the log never holds more than MAX_FILES x MAX_FILE_BYTES.
inline constexpr std::size_t MAX_FILE_BYTES = 4u << 20;
inline constexpr std::size_t MAX_FILES = 3;

// Also write every line to this file (the data folder's log), rotating as above; empty path stops it.
void SetFile(const std::string& path, std::size_t maxFileBytes = MAX_FILE_BYTES,
             std::size_t maxFiles = MAX_FILES);

// A short name of a text for log lines instead of the text itself: its 64-bit FNV-1a hash in hexadecimal
// (an identifier, not a cryptographic digest).
std::string Digest(std::string_view text);
// Lines below this level are not written out (tools and benchmarks keep quiet); captures still see them.
void SetMinimumLevel(LogLevel level);

template <class... A>
void Infof(fmt::format_string<A...> f, A&&... a) {
    Info(fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warningf(fmt::format_string<A...> f, A&&... a) {
    Warning(fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Errorf(fmt::format_string<A...> f, A&&... a) {
    Error(fmt::format(f, std::forward<A>(a)...));
}
}  // namespace Log

// Records every line written while it lives (tests); lines still go to the console.
class LogCapture final {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<Line> _lines;
};
