// The tab-separated level sheet: a header line, then line n holds level n.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wordstack/WSLevelModel.h"

class WSLevelSheet final {
public:
    static constexpr std::string_view TSV_HEADER = "level_id\tword_list\tprefix_layout\ttheme";

    struct Problem {
        int line = 0;  // 0 is the header
        std::string message;
    };
    struct Row {
        int line = 0;  // = the level number
        WSLevelModel level;
    };

    // Every readable row in order; a row that cannot be read (no words, fewer than four columns, a broken
    // layout) is logged with its line number, added to `problems` and skipped. Trailing blank lines are
    // ignored.
    static std::vector<Row> Read(std::string_view text, std::vector<Problem>* problems = nullptr);
};
