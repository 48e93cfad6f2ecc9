// Number, duration and time-stamp formats, screen fit and icon names.
#include <gtest/gtest.h>

#include "foundation/Enums.h"
#include "foundation/Utils.h"

using namespace WordSearch::Utils;
using namespace std::chrono;

// Holds the formatting, time and screen helpers to exact results, mostly at thresholds, rounding
// ties, negative values and the 64-bit limits. Time stamps are milliseconds from the start of 1970
// in UTC and are turned into calendar times and back. The last tests fix the icon names and the
// numbers and names of enum values.
TEST(FormatNumber, ThresholdsAndRounding) {
    // Units start at 10000 (K) and 1000000 (M), with up to two decimals below 100 units and one
    // from there on: 12345 gives 12.35K, 123450 gives 123.5K. The unit is chosen before rounding,
    // so 999999 becomes 1000K, not 1M.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"},
        {-5, "-5"},
        {999, "999"},
        {1000, "1,000"},
        {9999, "9,999"},
        {-12345, "-12,345"},
        {10000, "10K"},
        {12300, "12.3K"},
        {12345, "12.35K"},
        {12344, "12.34K"},
        {99999, "100K"},
        {100000, "100K"},
        {150000, "150K"},
        {123450, "123.5K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {2500000, "2.5M"},
        {1234567, "1.23M"},
        {1235000, "1.24M"},
        {99999999, "100M"},
        {100000000, "100M"},
        {123456789, "123.5M"},
        {123449999, "123.4M"},
        {2000000000, "2000M"},
        // At the 64-bit limit the rounding must not overflow.
        {INT64_MAX, "9223372036854.8M"},
        {INT64_MAX - 60000, "9223372036854.7M"},
    };
    for (const auto& [num, text] : cases)
        EXPECT_EQ(FormatNumber(num), text) << num;
}

TEST(FormatThousands, GroupsEveryThreeDigits) {
    EXPECT_EQ(FormatThousands(0), "0");
    EXPECT_EQ(FormatThousands(1234567), "1,234,567");
    EXPECT_EQ(FormatThousands(-1000), "-1,000");
    // INT64_MIN has no positive counterpart in 64 bits, so simply negating it before grouping
    // would overflow.
    EXPECT_EQ(FormatThousands(INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST(ToReadableString, DurationTexts) {
    // Seconds are dropped, zero parts left out and the sign ignored; when no part remains, as for
    // 59 seconds, the text is "0 seconds".
    const std::vector<std::pair<milliseconds, std::string>> cases = {
        {days(1) + hours(2) + minutes(5), "1 day, 2 hours, 5 minutes"},
        {hours(3), "3 hours"},
        {seconds(59), "0 seconds"},
        {milliseconds(0), "0 seconds"},
        {minutes(1), "1 minute"},
        {days(2) + seconds(30), "2 days"},
        {days(1) + minutes(1), "1 day, 1 minute"},
        {-(hours(1) + minutes(2)), "1 hour, 2 minutes"},
        {hours(25), "1 day, 1 hour"},
    };
    for (const auto& [span, text] : cases)
        EXPECT_EQ(ToReadableString(span), text) << span.count();
}

TEST(FormatMinutesSeconds, TruncatesSeconds) {
    EXPECT_EQ(FormatMinutesSeconds(14.7), "00:14");
    EXPECT_EQ(FormatMinutesSeconds(75.0), "01:15");
    EXPECT_EQ(FormatMinutesSeconds(0.9), "00:00");
    EXPECT_EQ(FormatMinutesSeconds(-3), "00:00");
}

TEST(TimeStamps, ElapsedTimeIsHeldAtTheLimits) {
    using WordSearch::Utils::ElapsedMs;
    EXPECT_EQ(ElapsedMs(5000, 2000), 3000);
    EXPECT_EQ(ElapsedMs(2000, 5000), -3000);
    // The true difference exceeds 64 bits and is held at the maximum; the next two land exactly on
    // a limit, as -1 - INT64_MAX is INT64_MIN.
    EXPECT_EQ(ElapsedMs(1'766'448'000'000, INT64_MIN), INT64_MAX);
    EXPECT_EQ(ElapsedMs(-1, INT64_MAX), INT64_MIN);
    EXPECT_EQ(ElapsedMs(0, INT64_MIN + 1), INT64_MAX);
}

TEST(TimeStamps, RoundTripToTheMillisecond) {
    const DateTime t =
        sys_days{year{2026} / 12 / 23} + hours(15) + minutes(4) + seconds(5) + milliseconds(678);
    EXPECT_EQ(ConvertMillisecondsToTime(ConvertTimeToMilliseconds(t)), t);
    EXPECT_EQ(ConvertTimeToMilliseconds(ConvertMillisecondsToTime(0)), 0);
    EXPECT_EQ(DateOf(ConvertTimeToMilliseconds(t)), year{2026} / 12 / 23);
    // One millisecond before 1970 belongs to the day before, so the division into days must round
    // down, not towards zero.
    EXPECT_EQ(DateOf(-1), year{1969} / 12 / 31);
}

TEST(ScreenScale, OnlyNarrowScreensShrink) {
    auto s = GetScaleBaseScreenHeight(1080, 1920);
    EXPECT_FLOAT_EQ(s.x, 1);
    s = GetScaleBaseScreenHeight(1536, 2048);
    EXPECT_FLOAT_EQ(s.x, 1);
    // The width-to-height ratio 1080/2340 is 0.4615; divided by 9/16 it gives 0.8205. The wider
    // 1536 by 2048 stays at 1.
    s = GetScaleBaseScreenHeight(1080, 2340);
    EXPECT_NEAR(s.x, 0.8205, 0.001);
    EXPECT_NEAR(s.y, 0.8205, 0.001);
    EXPECT_FLOAT_EQ(s.z, 1);
    EXPECT_FLOAT_EQ(CalculateCanvasWidthBaseScreenHeight(540, 960), 1080);
}

TEST(CommoditySpriteName, EveryType) {
    EXPECT_EQ(GetCommoditySpriteName(CommodityType::BOOST_HINT), "Hint-Icon");
    EXPECT_EQ(GetCommoditySpriteName(CommodityType::BOOST_CLEAR), "Fire-Icon");
    EXPECT_EQ(GetCommoditySpriteName(CommodityType::BOOST_SHUFFLE), "Shuffle-Icon");
    EXPECT_EQ(GetCommoditySpriteName(CommodityType::COIN), "Coin-Icon");
    EXPECT_EQ(GetCommoditySpriteName(CommodityType::ENERGY), "Bolt-Icon");
    // A value outside the enum falls back to the energy icon.
    EXPECT_EQ(GetCommoditySpriteName(static_cast<CommodityType>(42)), "Bolt-Icon");
}

// Records read commodity types from JSON as numbers, so renumbering them would change the meaning
// of stored data.
TEST(Enums, StoredValuesAndNames) {
    EXPECT_EQ(ToInt(CommodityType::COIN), 4);
    EXPECT_EQ(ToInt(GameMode::TOTAL), 6);
    EXPECT_EQ(ToInt(AudioID::TILE_CONNECT_12), 16);
    EXPECT_EQ(ToInt(AudioID::WORD_STACK_TILE_CONNECT), 20);
    EXPECT_EQ(ToInt(TutorialTriggerType::ENTER_WORD_STACK_GAME), 11);
    EXPECT_EQ(ToInt(LayOutAxis::Z), 2);
    EXPECT_EQ(EnumName(PopupType::POPUP_OFFER), "POPUP_OFFER");
    EXPECT_EQ(EnumName(static_cast<CommodityType>(4)), "COIN");
    EXPECT_EQ(EnumName(static_cast<PopupType>(99)), "UNKNOWN");
}
