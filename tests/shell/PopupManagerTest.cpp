// The popup stack over the dim layer, the back key, queued opens, toasts and the loading overlay.
#include "tests/support/AppFixture.h"

#include "engine/CanvasGroup.h"
#include "screens/HomeScreenViewModel.h"
#include "shell/LoadingViewModel.h"
#include "shell/ViewRegistry.h"
#include "shell/popups/BaseNotificationViewModel.h"
#include "shell/popups/BasePopupViewModel.h"
#include "shell/popups/NotificationManager.h"

namespace {
constexpr float CLOSE_ANIMATION_END = 0.4f;  // the close clip and the frame that destroys the popup
}

TEST_F(AppTest, OnePopupOfATypeAtATimeWhileTypesStackInOpeningOrder) {
    StartGame();
    PopupManager::Get().OpenPopup(PopupType::POPUP_SETTING);
    PopupManager::Get().OpenPopup(PopupType::POPUP_SETTING);  // still waiting: refused
    Frames(1);
    Open(PopupType::POPUP_SETTING);  // open: refused
    EXPECT_EQ(log.Count("OpenPopup POPUP_SETTING failed: popup is opening"), 2);
    Open(PopupType::POPUP_CONFIRM);
    const auto& stack = PopupManager::Get().OpeningPopups();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0]->GetPopupType(), PopupType::POPUP_SETTING);
    EXPECT_EQ(stack[1]->GetPopupType(), PopupType::POPUP_CONFIRM);
    // The later popup draws above the earlier one and both above the dim, in the layer inside the safe area.
    EXPECT_GT(stack[1]->GetNode().SiblingIndex(), stack[0]->GetNode().SiblingIndex());
    Node& layer = PopupManager::Get().PopupLayer();
    EXPECT_EQ(stack[0]->GetNode().Parent(), &layer);
    EXPECT_EQ(stack[1]->GetNode().Parent(), &layer);
    EXPECT_EQ(layer.Parent(), Find("Dim")->Parent());
    EXPECT_GT(layer.SiblingIndex(), Find("Dim")->SiblingIndex());

    PopupManager::Get().CloseTopPopup();
    EXPECT_EQ(OpenPopupOf(PopupType::POPUP_CONFIRM), nullptr);
    EXPECT_NE(OpenPopupOf(PopupType::POPUP_SETTING), nullptr);
    EXPECT_TRUE(PopupManager::Get().IsDimShown());
}

TEST_F(AppTest, ClosingTheOnlyPopupHidesTheDimAtOnceAndFreesItsTypeDuringTheCloseAnimation) {
    StartGame();
    EXPECT_FALSE(PopupManager::Get().IsDimShown());
    std::vector<PopupType> closed;
    Subscription sub = PopupManager::Get().OnClosePopup.Subscribe([&](PopupType t) { closed.push_back(t); });
    Open(PopupType::POPUP_SETTING);
    BasePopupViewModel* popup = OpenPopupOf(PopupType::POPUP_SETTING);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(PopupManager::Get().IsDimShown());
    Node& node = popup->GetNode();

    popup->Close(false);
    EXPECT_FALSE(PopupManager::Get().IsDimShown());
    EXPECT_FALSE(PopupManager::Get().HasOpeningPopup());
    EXPECT_EQ(closed, std::vector<PopupType>{PopupType::POPUP_SETTING});
    EXPECT_FALSE(node.IsDestroyed());  // still animating out, and no longer taking taps
    EXPECT_FALSE(node.GetComponent<CanvasGroup>()->interactable);

    Open(PopupType::POPUP_SETTING);  // the type is free again while the old one animates out
    EXPECT_NE(OpenPopupOf(PopupType::POPUP_SETTING), nullptr);
    EXPECT_NE(OpenPopupOf(PopupType::POPUP_SETTING), popup);
    Seconds(CLOSE_ANIMATION_END);
    EXPECT_EQ(log.Count("failed: popup is opening"), 0);
    EXPECT_EQ(closed.size(), 1u);
}

TEST_F(AppTest, APopupDestroyedWithoutClosingLeavesTheStack) {
    StartGame();
    Open(PopupType::POPUP_CONFIRM);
    OpenPopupOf(PopupType::POPUP_CONFIRM)->GetNode().Destroy();
    Frames(2);  // destroyed at the end of the first, the dim hidden in the second
    EXPECT_FALSE(PopupManager::Get().HasOpeningPopup());
    EXPECT_FALSE(PopupManager::Get().IsDimShown());
    PopupManager::Get().CloseTopPopup();  // nothing left to close, nothing dangling
    Back();
    Frames(1);
    EXPECT_NE(OpenPopupOf(PopupType::POPUP_QUIT_GAME), nullptr);
}

TEST_F(AppTest, BackOnHomeAsksToQuitAndBackAgainClosesTheQuestion) {
    StartGame();
    Back();
    Frames(1);
    ASSERT_NE(OpenPopupOf(PopupType::POPUP_QUIT_GAME), nullptr);
    Back();
    EXPECT_EQ(OpenPopupOf(PopupType::POPUP_QUIT_GAME), nullptr);
    EXPECT_FALSE(PopupManager::Get().IsDimShown());
    Seconds(CLOSE_ANIMATION_END);
    EXPECT_EQ(Find("PopupQuitGamePrefab"), nullptr);
    EXPECT_EQ(ScreenManager::Get().CurrentScreenType(), ScreenType::SCREEN_HOME);
    EXPECT_FALSE(app->QuitRequested());
}

// With two popups open the back key closes the later one only, then the earlier one, then asks to quit.
TEST_F(AppTest, BackClosesTheTopMostOfTwoPopupsFirst) {
    const std::pair<PopupType, PopupType> stacks[] = {
        {PopupType::POPUP_SETTING, PopupType::POPUP_CONFIRM},
        {PopupType::POPUP_CONFIRM, PopupType::POPUP_SETTING},
        {PopupType::POPUP_SETTING, PopupType::POPUP_QUIT_GAME},
    };
    StartGame();
    for (const auto& [below, top] : stacks) {
        const std::string name = std::string(EnumName(below)) + " under " + std::string(EnumName(top));
        Open(below);
        Open(top);
        ASSERT_EQ(PopupManager::Get().OpeningPopups().size(), 2u) << name;
        Back();
        EXPECT_EQ(OpenPopupOf(top), nullptr) << name;
        EXPECT_NE(OpenPopupOf(below), nullptr) << name;
        EXPECT_TRUE(PopupManager::Get().IsDimShown()) << name;
        Seconds(CLOSE_ANIMATION_END);
        Back();
        EXPECT_FALSE(PopupManager::Get().HasOpeningPopup()) << name;
        Seconds(CLOSE_ANIMATION_END);
        EXPECT_FALSE(app->QuitRequested()) << name;
    }
    Back();
    Frames(1);
    EXPECT_NE(OpenPopupOf(PopupType::POPUP_QUIT_GAME), nullptr);
}

TEST_F(AppTest, BackOnTheGameScreenWithNothingOpenGoesHome) {
    StartGame();
    // Without the game screen in the table yet, a copy of the home screen stands in for it.
    if (!ViewRegistry::Get().ScreenAsset(ScreenType::SCREEN_GAME))
        ViewRegistry::Get().Screen<HomeScreenViewModel>(ScreenType::SCREEN_GAME, "HomeScreenPrefab",
                                                        "HomeScreenViewModel");
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME);
    Frames(2);
    ASSERT_EQ(ScreenManager::Get().CurrentScreenType(), ScreenType::SCREEN_GAME);
    Back();
    Frames(1);
    EXPECT_EQ(ScreenManager::Get().CurrentScreenType(), ScreenType::SCREEN_HOME);
    EXPECT_FALSE(PopupManager::Get().HasOpeningPopup());  // no quit question on the way home
}

TEST_F(AppTest, DuringAScreenSwitchBackIsRefusedAndPopupsWaitForTheNewScreen) {
    StartGame();
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
    PopupManager::Get().OpenPopup(PopupType::POPUP_SETTING);
    scene().GetInput().PressBack();
    // The popup manager's update while the move is still waiting (a screen asked for it this frame).
    PopupManager::Get().Update(Engine::FRAME_STEP);
    scene().GetInput().EndFrame();
    EXPECT_TRUE(log.Contains("Back key ignored while the screen changes"));
    EXPECT_TRUE(log.Contains("OpenPopup POPUP_SETTING waits for the screen change"));
    EXPECT_EQ(OpenPopupOf(PopupType::POPUP_SETTING), nullptr);
    EXPECT_TRUE(PopupManager::Get().HasOpeningPopup());  // waiting, not lost

    Frames(1);
    EXPECT_FALSE(ScreenManager::Get().IsSwitching());
    EXPECT_NE(OpenPopupOf(PopupType::POPUP_SETTING), nullptr);
    EXPECT_EQ(OpenPopupOf(PopupType::POPUP_QUIT_GAME), nullptr);  // the refused back did nothing later
}

TEST_F(AppTest, ToastsShowOncePerTypeAndANewToastTakesAFreeRow) {
    StartGame();
    auto& toasts = *NotificationManager::Instance;
    toasts.ShowToastNotification(NotificationToastType::NOT_ENOUGH_ENERGY, "Out of energy", "Wait");
    toasts.ShowToastNotification(NotificationToastType::NOT_ENOUGH_ENERGY, "Out of energy", "Again");
    ASSERT_EQ(toasts.Toasts().size(), 1u);
    EXPECT_EQ(toasts.Toasts()[0]->Content(), "Wait");
    EXPECT_TRUE(toasts.IsThisTypeShowing(NotificationToastType::NOT_ENOUGH_ENERGY));

    Seconds(2);
    toasts.ShowToastNotification(NotificationToastType::PURCHASE_ERROR, "Purchase failed", "Try again");
    ASSERT_EQ(toasts.Toasts().size(), 2u);
    const float secondRow = toasts.Toasts()[1]->GetNode().rect.anchoredPosition.y;
    Seconds(4);  // the first toast has gone, the second stands
    ASSERT_EQ(toasts.Toasts().size(), 1u);
    EXPECT_FALSE(toasts.IsThisTypeShowing(NotificationToastType::NOT_ENOUGH_ENERGY));
    toasts.ShowToastNotification(NotificationToastType::SHOW_ADS_ERROR, "Video", "Failed");
    ASSERT_EQ(toasts.Toasts().size(), 2u);
    EXPECT_NE(toasts.Toasts()[1]->GetNode().rect.anchoredPosition.y, secondRow);
    Seconds(6);
    EXPECT_TRUE(toasts.Toasts().empty());
}

TEST_F(AppTest, LoadingOverlayShownTwiceKeepsOneDotCycleFromItsCurrentCount) {
    StartGame();
    LoadingViewModel& loading = *LoadingViewModel::Instance;
    EXPECT_FALSE(loading.IsShown());
    loading.Show();
    EXPECT_TRUE(loading.IsShown());
    EXPECT_EQ(TextOf("LoadingText"), "LOADING");
    Frames(15);
    loading.Show("SAVING");  // the cycle goes on from where it is, at once
    EXPECT_EQ(TextOf("LoadingText"), "SAVING.");

    // Over 1.75 s one cycle steps three times; two running cycles would step six times.
    std::vector<std::string> seen;
    for (int i = 0; i < 105; ++i) {
        Frames(1);
        if (TextOf("LoadingText") != (seen.empty() ? "SAVING." : seen.back()))
            seen.push_back(TextOf("LoadingText"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"SAVING..", "SAVING...", "SAVING"}));

    loading.Hide();
    EXPECT_FALSE(loading.IsShown());
    loading.Show();
    EXPECT_EQ(TextOf("LoadingText"), "LOADING");  // hiding starts the dots again from none
}
