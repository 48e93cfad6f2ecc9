// Calendar days as whole numbers, and how a day played follows the last one (streaks of days in a row).
#pragma once

#include <cstdint>

namespace DayNumber {

inline constexpr std::int64_t MS_PER_DAY = 86'400'000;

// Days since 1970-01-01 of a stamp in milliseconds (floored, so stamps before 1970 fall on earlier days).
constexpr std::int64_t Of(std::int64_t stampMs) {
    return stampMs >= 0 ? stampMs / MS_PER_DAY : -((-stampMs + MS_PER_DAY - 1) / MS_PER_DAY);
}

// NOT_NEW: the same day as the last, or an earlier one (a clock set back is never a new day).
enum class Step { NOT_NEW, NEXT_DAY, AFTER_GAP };

// `last` below 0 means no day yet: the first day starts a streak after a gap.
constexpr Step StepFrom(std::int64_t last, std::int64_t day) {
    if (last >= 0 && day <= last)
        return Step::NOT_NEW;
    return last >= 0 && day == last + 1 ? Step::NEXT_DAY : Step::AFTER_GAP;
}

}  // namespace DayNumber
