// Shared pure helpers of the word-search game: time-stamp conversions, formats, screen fit, icon names.
// The helpers that read the clock or draw random numbers live in platform/RandomAndTime.h.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "foundation/Enums.h"

namespace WordSearch::Utils {

// A date and time without zone, counted in milliseconds from 1970-01-01 00:00:00.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

inline constexpr float BASE_SCREEN_HEIGHT = 1920.0f;
inline constexpr float BASE_SCREEN_WIDTH = 1080.0f;
inline constexpr std::string_view allCharacters = "abcdefghijklmnopqrstuvwxyz";

std::int64_t ConvertTimeToMilliseconds(DateTime time);
DateTime ConvertMillisecondsToTime(std::int64_t timer);

// now − since in milliseconds, held at the int64 limits: a corrupted stored stamp must not overflow.
constexpr std::int64_t ElapsedMs(std::int64_t now, std::int64_t since) {
    std::int64_t elapsed = 0;
    if (__builtin_sub_overflow(now, since, &elapsed))
        return since < 0 ? INT64_MAX : INT64_MIN;
    return elapsed;
}

// A stored stamp more than a day ahead of `now` was made under a clock set forward (and since put back):
// it counts as `now`, so a clock's trip into the future neither pays nor locks a player out.
inline constexpr std::int64_t MAX_STAMP_AHEAD_MS = 24LL * 3600 * 1000;
constexpr std::int64_t NotFarAhead(std::int64_t stampMs, std::int64_t nowMs) {
    return ElapsedMs(stampMs, nowMs) > MAX_STAMP_AHEAD_MS ? nowMs : stampMs;
}

// Calendar date of a stamp, for day comparisons in the clock the stamp was taken in.
std::chrono::year_month_day DateOf(std::int64_t stampMs);

struct ScreenScale {
    float x = 1, y = 1, z = 1;
};
float CalculateCanvasWidthBaseScreenHeight(int screenWidthPx, int screenHeightPx);
ScreenScale GetScaleBaseScreenHeight(int screenWidthPx, int screenHeightPx);

std::string GetCommoditySpriteName(CommodityType type);

// "1 day, 2 hours, 5 minutes"; seconds are never shown, so anything under a minute is "0 seconds".
std::string ToReadableString(std::chrono::milliseconds span);

// "9,999", "12.3K", "150K", "2.5M", "123.5M".
std::string FormatNumber(std::int64_t num);

// Whole number with thousands separators ("N0"): 12345 gives "12,345".
std::string FormatThousands(std::int64_t num);

// "mm:ss" with seconds truncated (14.7 s shows 00:14); negative times show 00:00.
std::string FormatMinutesSeconds(double seconds);

}  // namespace WordSearch::Utils
