// The daily puzzle's record, stored under "dpz": the days it was solved and the streak of days in a row.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Json.h"

struct DailyPuzzleDataModel {
    std::int64_t LastPlayedDay = -1;  // UTC days since 1970-01-01 of the last solved puzzle; -1 for none
    std::int32_t CurrentStreak = 0;
    std::int32_t BestStreak = 0;
    std::vector<std::int64_t> PlayedDays;  // the days solved, oldest first, at most MAX_PLAYED_DAYS

    static constexpr std::size_t MAX_PLAYED_DAYS = 400;  // enough for this month's and last year's calendar

    Json ToJson() const {
        return Json{{"LastPlayedDay", LastPlayedDay},
                    {"CurrentStreak", CurrentStreak},
                    {"BestStreak", BestStreak},
                    {"PlayedDays", PlayedDays}};
    }
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr) {
        JsonRead::Value(j, "LastPlayedDay", LastPlayedDay, problems);
        JsonRead::Value(j, "CurrentStreak", CurrentStreak, problems);
        JsonRead::Value(j, "BestStreak", BestStreak, problems);
        JsonRead::Value(j, "PlayedDays", PlayedDays, problems);
    }
};
