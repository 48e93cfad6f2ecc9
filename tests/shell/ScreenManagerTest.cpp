// Start-up and the moves between screens.
#include "tests/support/AppFixture.h"

#include "engine/Button.h"
#include "profile/AccountManager.h"
#include "shell/BaseScreenViewModel.h"

// Checks that start-up ends on the home screen with the top bar present and no failed prefab load
// in the log, that chapter numbers map onto a repeating set of pictures, and that a screen change
// requested in a click handler waits until the handler has returned.
TEST_F(AppTest, StartUpShowsTheTopBarThenTheHomeScreenOverTheChapterPicture) {
    StartGame();
    EXPECT_EQ(ScreenManager::Get().CurrentScreenType(), ScreenType::SCREEN_HOME);
    ASSERT_NE(Find("TopBarScreenPrefab"), nullptr);
    ASSERT_NE(Find("HomeScreenPrefab"), nullptr);
    EXPECT_TRUE(Shown("HomeScreenPrefab"));
    EXPECT_EQ(log.Count("LoadPrefab Failed"), 0);
}

TEST(ChapterPicture, ChaptersPastFourteenUseThePicturesAgain) {
    // The cases sit on the edges of each round of fourteen: 15 and 29 start again at picture 1,
    // and 28 ends on 14. Chapter 0 also gets the first picture.
    const std::pair<int, const char*> cases[] = {{1, "chapter_1"},   {14, "chapter_14"}, {15, "chapter_1"},
                                                 {28, "chapter_14"}, {29, "chapter_1"},  {0, "chapter_1"}};
    for (auto [chapter, picture] : cases)
        EXPECT_EQ(ScreenManager::GetChapterImage(chapter), picture) << chapter;
}

TEST_F(AppTest, AMoveAskedForInsideAButtonIsAppliedAfterTheCallReturns) {
    StartGame();
    auto* home = ScreenManager::Get().CurrentScreen();
    ASSERT_NE(home, nullptr);
    bool stillHomeDuringCall = false;
    Subscription sub = Find("PlayButton")->GetComponent<Button>()->OnClick.Subscribe([&] {
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
        // Sampled inside the handler: the move is already pending, yet the old screen is still
        // current.
        stillHomeDuringCall =
            ScreenManager::Get().CurrentScreen() == home && ScreenManager::Get().IsSwitching();
    });
    Tap("PlayButton");
    EXPECT_TRUE(stillHomeDuringCall);
    EXPECT_FALSE(ScreenManager::Get().IsSwitching());
}
