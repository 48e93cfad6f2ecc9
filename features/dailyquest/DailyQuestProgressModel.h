// The daily quest in hand, stored under "dq".
#pragma once

#include <cstdint>

#include "foundation/Enums.h"
#include "foundation/Json.h"

struct DailyQuestProgressModel {
    using DailyQuestStatus = ::DailyQuestStatus;

    DailyQuestType type = DailyQuestType::WIN_ALL_LEVEL;
    std::int32_t currentQuantity = 0;
    DailyQuestStatus status = DailyQuestStatus::IN_PROGRESS;
    std::int64_t startTime = 0;        // local ms: the day's date plus the start time
    std::int64_t endTime = 0;          // local ms: the next day's date plus the end time
    std::int64_t lastAutoSurface = 0;  // local ms; 0: never

    Json ToJson() const {
        return Json{{"type", ToInt(type)},     {"currentQuantity", currentQuantity},
                    {"status", ToInt(status)}, {"startTime", startTime},
                    {"endTime", endTime},      {"lastAutoSurface", lastAutoSurface}};
    }
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr) {
        JsonRead::Value(j, "type", type, problems);
        JsonRead::Value(j, "currentQuantity", currentQuantity, problems);
        JsonRead::Value(j, "status", status, problems);
        JsonRead::Value(j, "startTime", startTime, problems);
        JsonRead::Value(j, "endTime", endTime, problems);
        JsonRead::Value(j, "lastAutoSurface", lastAutoSurface, problems);
    }
};
