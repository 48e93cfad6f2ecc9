// Reading the level sheet row by row with the word-stack parser.
#include "wordstack/WSLevelSheet.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "wordstack/WSLevelParser.h"

namespace {
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // Only blank lines at the end go. One in the middle has to stay to keep the numbering, and is
    // reported as a bad row.
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string_view::npos)
        lines.pop_back();
    return lines;
}
}  // namespace

std::vector<WSLevelSheet::Row> WSLevelSheet::Read(std::string_view text, std::vector<Problem>* problems) {
    auto report = [&](int line, std::string message) {
        Log::Warningf("Level sheet line {}: {}; row skipped", line, message);
        if (problems)
            problems->push_back({line, std::move(message)});
    };
    std::vector<Row> rows;
    const auto lines = Lines(text);
    if (lines.empty() || lines[0] != TSV_HEADER) {
        Log::Warningf("Level sheet line 0: header is not \"{}\"", TSV_HEADER);
        if (problems)
            problems->push_back({0, "header is wrong"});
    }
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const int line = static_cast<int>(n);
        WordStackLevelParser parser(line, lines[n], true);
        if (!parser.LevelModel) {
            report(line, parser.Error());
            continue;
        }
        rows.push_back({line, std::move(*parser.LevelModel)});
    }
    return rows;
}
