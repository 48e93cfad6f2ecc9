// The rate-us prompt through its buttons: the showing is recorded, each answer is kept, and "rate" runs the
// review flow (closing only when it ran) or opens the store page.
#include "tests/support/AppFixture.h"

#include "features/rateus/RateUsManager.h"
#include "features/rateus/views/PopupRateUsViewModel.h"
#include "platform/IInAppReviewService.h"
#include "profile/GameConfigManager.h"
#include "profile/NewPlayerInventory.h"
#include "shell/LoadingViewModel.h"

namespace {
// Drives the rate-us prompt by tapping its buttons in a running game, with a recording review
// service in place of a real one. Each test opens the prompt, taps an answer, then reads the kept
// record, the service's request and launch counts and whether the popup is still open. The service
// holds its replies until the test calls AnswerRequest and then AnswerLaunch, so the states in
// between can be checked.
class RateUsPopupTest : public AppTest {
protected:
    RateUsPopupTest() { StartGame(); }
    RecordingInAppReviewService& Review() {
        return *dynamic_cast<RecordingInAppReviewService*>(IInAppReviewService::Instance);
    }
    const RateUsDataModel& Record() const { return RateUsManager::Get().RateUsData(); }
    bool PromptOpen() { return OpenPopupOf(PopupType::POPUP_RATE_US) != nullptr; }
    void OpenPrompt() {
        Open(PopupType::POPUP_RATE_US);
        Seconds(0.5f);  // the open animation
        ASSERT_TRUE(PromptOpen());
    }
    void SetNewReview(bool on) {
        // Changes one flag on a copy of the current config and applies the whole copy, so the
        // other settings keep their values.
        ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
        c.ENABLE_NEW_ANDROID_RATE = on;
        GameConfigManager::Get().ApplyConfig(c);
    }
    // Instance is tested first, so Get() is reached only when a loading view exists.
    bool Loading() { return LoadingViewModel::Instance && LoadingViewModel::Get().IsShown(); }
};
}  // namespace

TEST_F(RateUsPopupTest, LaterAndNoAreKeptAndClose) {
    for (auto [button, status] : {std::pair{"LaterButton", RateUsStatus::CLICK_LATER},
                                  std::pair{"NoButton", RateUsStatus::CLICK_NO}}) {
        // Both answers run in one game, so the second pass also shows that opening overwrites the
        // kept CLICK_LATER with SHOWED, and the count ends at 2.
        OpenPrompt();
        EXPECT_EQ(Record().Status, RateUsStatus::SHOWED);
        Tap(button);
        EXPECT_EQ(Record().Status, status) << button;
        Seconds(0.5f);
        EXPECT_FALSE(PromptOpen()) << button;
    }
    EXPECT_EQ(Record().ShowedCount, 2);
    EXPECT_EQ(Review().requests, 0);
}

TEST_F(RateUsPopupTest, RateClosesOnlyOnceTheReviewFlowRan) {
    OpenPrompt();
    Tap("RateButton");
    EXPECT_EQ(Record().Status, RateUsStatus::CLICK_RATE);
    EXPECT_TRUE(Loading());
    // rfind from position 0 can match only at the start, so this is a prefix test and whatever
    // follows the word is free to vary.
    EXPECT_EQ(TextOf("LoadingText").rfind("Connecting", 0), 0u) << TextOf("LoadingText");
    ASSERT_EQ(Review().requests, 1);
    Back();             // waits while the review is under way
    Tap("RateButton");  // and a second tap starts nothing
    EXPECT_EQ(Review().requests, 1);
    EXPECT_TRUE(PromptOpen());

    Review().AnswerRequest(true);
    ASSERT_EQ(Review().launches, 1);
    EXPECT_EQ(Review().launchedWith->id, "recorded-review");
    // A granted request is not enough to close the prompt; it stays until the launch is answered
    // too.
    EXPECT_TRUE(PromptOpen());
    Review().AnswerLaunch();
    EXPECT_FALSE(Loading());
    Seconds(0.5f);
    EXPECT_FALSE(PromptOpen());
    EXPECT_FALSE(RateUsManager::Get().ShouldShowRateUs());
}

TEST_F(RateUsPopupTest, AFailedRequestOrLaunchLeavesThePromptOpen) {
    OpenPrompt();
    Tap("RateButton");
    Review().AnswerRequest(false);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Review().launches, 0);
    // Long enough for a closing popup to be gone, so a prompt that wrongly began to close would be
    // noticed.
    Seconds(0.5f);
    EXPECT_TRUE(PromptOpen());

    // This tap must count again: the failed request has to lift the block that ignores taps during
    // a review.
    Tap("RateButton");
    Review().AnswerRequest(true);
    Review().AnswerLaunch("no review today");
    EXPECT_FALSE(Loading());
    Seconds(0.5f);
    EXPECT_TRUE(PromptOpen());
}

TEST_F(RateUsPopupTest, WithoutTheInAppReviewRateOpensTheStorePage) {
    SetNewReview(false);
    OpenPrompt();
    Tap("RateButton");
    ASSERT_EQ(app->Platform().RecordedLinks()->opened.size(), 1u);
    EXPECT_EQ(app->Platform().RecordedLinks()->opened[0], CurrentConfig().GOOGLE_STORE_URL);
    EXPECT_EQ(Review().requests, 0);
    Seconds(0.5f);
    EXPECT_FALSE(PromptOpen());
}

TEST_F(RateUsPopupTest, AReviewAnsweredAfterThePopupWentAwayTouchesNothing) {
    OpenPrompt();
    Tap("RateButton");
    // Destroys the popup's node while the request is still unanswered, so the late answer arrives
    // with no popup to act on and must not launch.
    OpenPopupOf(PopupType::POPUP_RATE_US)->GetNode().Destroy();
    Frames(2);
    Review().AnswerRequest(true);
    EXPECT_EQ(Review().launches, 0);
}

TEST_F(RateUsPopupTest, AWonLevelOpensThePromptOnlyWhenItIsDue) {
    EXPECT_FALSE(RateUsManager::Get().OnLevelWin());  // too soon after the first start
    // 49 minutes in milliseconds, 2,940,000, on a clock that the test moves by hand.
    app->Platform().SteppedClock()->AdvanceMs(49 * 60'000);
    EXPECT_TRUE(RateUsManager::Get().OnLevelWin());
    Frames(1);
    EXPECT_TRUE(PromptOpen());
}
