// Rate-us: the first-start delay, later and final answers, the switch, and the analytics of answers.
#include <gtest/gtest.h>

#include "features/analytics/AnalyticManager.h"
#include "features/rateus/RateUsManager.h"
#include "platform/FakePlatform.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"

namespace {

// Takes the rate-us prompt through its life on a clock moved by hand. The first start is stamped
// at construction, a level win opens the prompt once it is due, and showing and answering are
// reported by separate calls in that order. Building the manager again on the same saved data
// stands for a restart.
constexpr std::int64_t MINUTE = 60'000;

class RateUsTest : public ::testing::Test {
protected:
    FakePlatform platform;
    GameConfigManager config;
    RecordingAnalyticsService engine, game;
    AnalyticManager analytics{engine, game};
    AccountManager account;
    // Optional so that a test can build it again in place; it comes last because the members above
    // must exist first.
    std::optional<RateUsManager> rate{std::in_place};
};

TEST_F(RateUsTest, FirstShownFortyEightMinutesAfterTheFirstStart) {
    EXPECT_EQ(rate->RateUsData().StartDate, platform.clock.UtcNowMs());
    int opened = 0;
    rate->openPrompt = [&] { ++opened; };
    platform.clock.AdvanceMs(47 * MINUTE);
    EXPECT_FALSE(rate->OnLevelWin());
    platform.clock.AdvanceMs(2 * MINUTE);
    // Wins at 47 and 49 minutes bracket the 48-minute delay. The early win must not open the
    // prompt, so opened ends at 1.
    EXPECT_TRUE(rate->OnLevelWin());
    EXPECT_EQ(opened, 1);
    rate->OnRateUsShowed();
    EXPECT_EQ(rate->RateUsData().ShowedCount, 1);
    EXPECT_TRUE(rate->ShouldShowRateUs());  // dismissed without an answer: shown after the next win
}

TEST_F(RateUsTest, LaterWaitsSeventyTwoMinutesFromTheLastShowing) {
    platform.clock.AdvanceMs(60 * MINUTE);
    rate->OnRateUsShowed();
    rate->OnRespondedRateUsPopup(RateUsStatus::CLICK_LATER);
    platform.clock.AdvanceMs(71 * MINUTE);
    EXPECT_FALSE(rate->ShouldShowRateUs());
    // Exactly 72 minutes after the showing is already enough.
    platform.clock.AdvanceMs(MINUTE);
    EXPECT_TRUE(rate->ShouldShowRateUs());
    EXPECT_EQ(game.events.back()["id"], "rateus_later:1:1");  // at level 1, first showing
}

TEST_F(RateUsTest, RateOrNoIsFinalAlsoAfterARestart) {
    for (const auto answer : {RateUsStatus::CLICK_RATE, RateUsStatus::CLICK_NO}) {
        // Removes the previous round's final answer, which the new manager would otherwise read
        // back.
        platform.store.DeleteKey("rate");
        rate.emplace();
        platform.clock.AdvanceMs(100 * MINUTE);
        rate->OnRateUsShowed();
        rate->OnRespondedRateUsPopup(answer);
        rate->Save();
        rate.emplace();  // the next start of the app
        platform.clock.AdvanceMs(1000 * MINUTE);
        EXPECT_FALSE(rate->ShouldShowRateUs()) << EnumName(answer);
        EXPECT_EQ(rate->RateUsData().Status, answer);
    }
}

TEST_F(RateUsTest, SwitchedOffNeverShows) {
    ConfigDataModel c;
    c.RATE_US_ENABLE = false;
    config.ApplyConfig(c);
    // Far past the first delay, so the switch alone holds the prompt back.
    platform.clock.AdvanceMs(1000 * MINUTE);
    EXPECT_FALSE(rate->ShouldShowRateUs());
}

TEST_F(RateUsTest, SavedRecordKeepsItsMemberOrder) {
    const auto start = platform.clock.UtcNowMs();
    platform.clock.AdvanceMs(50 * MINUTE);
    rate->OnRateUsShowed();
    rate->Save();
    EXPECT_EQ(platform.store.GetString("rate"),
              R"({"Status":1,"LastShowedTime":)" + std::to_string(start + 50 * MINUTE) +
                  R"(,"ShowedCount":1,"StartDate":)" + std::to_string(start) + "}");
}

}  // namespace
