// Shared pure helpers of the word-search game.
#include "foundation/Utils.h"

#include <fmt/format.h>
#include <cmath>
#include <cstdlib>

namespace WordSearch::Utils {

// Converts millisecond stamps to times and dates, fits the screen to a base size, picks icon names
// and turns numbers and spans into display text. No function keeps state, so they can be called in
// any order. ToReadableString and FormatNumber only split the value or choose a range; the
// file-local UnitPart, GroupThousands and Scaled build the text.
std::int64_t ConvertTimeToMilliseconds(DateTime time) {
    return time.time_since_epoch().count();
}

DateTime ConvertMillisecondsToTime(std::int64_t timer) {
    return DateTime{std::chrono::milliseconds{timer}};
}

// Rounds down to the day instead of towards zero, so a stamp of -1 falls on 1969-12-31 and not on
// 1970-01-01.
std::chrono::year_month_day DateOf(std::int64_t stampMs) {
    return std::chrono::year_month_day{
        std::chrono::floor<std::chrono::days>(ConvertMillisecondsToTime(stampMs))};
}

// Width of the screen once its height is scaled to 1920: 1080 x 2340 pixels give about 886. A
// height of zero or less gives the base width, which leads to scale 1.
float CalculateCanvasWidthBaseScreenHeight(int screenWidthPx, int screenHeightPx) {
    if (screenHeightPx <= 0)
        return BASE_SCREEN_WIDTH;
    return BASE_SCREEN_HEIGHT * static_cast<float>(screenWidthPx) / static_cast<float>(screenHeightPx);
}

ScreenScale GetScaleBaseScreenHeight(int screenWidthPx, int screenHeightPx) {
    const float width = CalculateCanvasWidthBaseScreenHeight(screenWidthPx, screenHeightPx);
    // Only screens narrower than the base shrink, 886 / 1080 giving about 0.82; wider ones keep
    // scale 1.
    if (width < BASE_SCREEN_WIDTH) {
        const float s = width / BASE_SCREEN_WIDTH;
        return {s, s, 1};
    }
    return {};
}

std::string GetCommoditySpriteName(CommodityType type) {
    switch (type) {
        case CommodityType::BOOST_HINT:
            return "Hint-Icon";
        case CommodityType::BOOST_CLEAR:
            return "Fire-Icon";
        case CommodityType::BOOST_SHUFFLE:
            return "Shuffle-Icon";
        case CommodityType::COIN:
            return "Coin-Icon";
        default:
            return "Bolt-Icon";
    }
}

namespace {
// A zero count gives no text, so its unit is skipped; ToReadableString cuts the last separator.
std::string UnitPart(std::int64_t count, const char* unit) {
    if (count <= 0)
        return {};
    return fmt::format("{} {}{}, ", count, unit, count == 1 ? "" : "s");
}

std::string GroupThousands(std::int64_t value) {
    const bool negative = value < 0;
    // Negated as unsigned, because the lowest int64 has no positive counterpart.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        const int left = n - 1 - i;
        if (left > 0 && left % 3 == 0)
            out.push_back(',');
    }
    return negative ? "-" + out : out;
}

// num / divisor with at most `decimals` optional digits, rounded half away from zero.
std::string Scaled(std::int64_t num, std::int64_t divisor, int decimals, const char* suffix) {
    std::int64_t pow10 = 1;
    for (int i = 0; i < decimals; ++i)
        pow10 *= 10;
    // Size of the last kept digit, so divisor must be a multiple of pow10. For 12345 with divisor
    // 1000 and two decimals, unit is 10, q becomes 1234 + 1, and the text is 12.35K.
    const std::int64_t unit = divisor / pow10;
    // num is positive in every scaled range; rounding from the remainder keeps num + unit / 2 from
    // overflowing near the 64-bit limit.
    const std::int64_t q = num / unit + (num % unit >= unit - unit / 2 ? 1 : 0);
    // Padding keeps inner zeros: 10050 has q = 1005 and shows 10.05K, not 10.5K.
    std::string frac = fmt::format("{:0{}}", q % pow10, decimals);
    while (!frac.empty() && frac.back() == '0')
        frac.pop_back();
    return fmt::format("{}{}{}{}", q / pow10, frac.empty() ? "" : ".", frac, suffix);
}
}  // namespace

std::string ToReadableString(std::chrono::milliseconds span) {
    std::int64_t total = span.count();
    if (total < 0)
        total = -total;
    const std::int64_t days = total / 86'400'000;
    const std::int64_t hours = (total / 3'600'000) % 24;
    const std::int64_t minutes = (total / 60'000) % 60;
    std::string text = UnitPart(days, "day") + UnitPart(hours, "hour") + UnitPart(minutes, "minute");
    if (text.ends_with(", "))
        text.resize(text.size() - 2);
    return text.empty() ? "0 seconds" : text;
}

std::string FormatNumber(std::int64_t num) {
    // Negative numbers pass no threshold and are written in full, -1234567 as -1,234,567.
    if (num >= 100'000'000)
        return Scaled(num, 1'000'000, 1, "M");
    if (num >= 1'000'000)
        return Scaled(num, 1'000'000, 2, "M");
    if (num >= 100'000)
        return Scaled(num, 1'000, 1, "K");
    if (num >= 10'000)
        return Scaled(num, 1'000, 2, "K");
    return GroupThousands(num);
}

std::string FormatThousands(std::int64_t num) {
    return GroupThousands(num);
}

std::string FormatMinutesSeconds(double seconds) {
    // Written as a negated test so that NaN also ends here.
    if (!(seconds > 0))
        return "00:00";
    const auto whole = static_cast<std::int64_t>(std::floor(seconds));
    // Whole hours are dropped: 3725 seconds show 02:05.
    return fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
}

}  // namespace WordSearch::Utils
