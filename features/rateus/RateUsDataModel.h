// The rate-us prompt state, stored under "rate".
#pragma once

#include <cstdint>

#include "foundation/Enums.h"
#include "foundation/Json.h"

struct RateUsDataModel {
    RateUsStatus Status = RateUsStatus::NOT_SHOW;
    std::int64_t LastShowedTime = 0;  // UTC ms
    std::int32_t ShowedCount = 0;
    std::int64_t StartDate = 0;  // UTC ms of the first start with this record

    Json ToJson() const {
        return Json{{"Status", ToInt(Status)},
                    {"LastShowedTime", LastShowedTime},
                    {"ShowedCount", ShowedCount},
                    {"StartDate", StartDate}};
    }
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr) {
        JsonRead::Value(j, "Status", Status, problems);
        JsonRead::Value(j, "LastShowedTime", LastShowedTime, problems);
        JsonRead::Value(j, "ShowedCount", ShowedCount, problems);
        JsonRead::Value(j, "StartDate", StartDate, problems);
    }
};
