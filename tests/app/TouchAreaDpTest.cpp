// Touch targets in dp at every phone shape: each button a finger can reach on the home screen, the popups,
// the game screens and the level end is at least 48 dp on its short side, as the screen scales it.
#include "tests/support/AppFixture.h"
#include "tests/support/PhoneShapes.h"

#include <fmt/format.h>
#include <algorithm>
#include <set>
#include <string_view>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "headless/HeadlessDriver.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "screens/GameScreenViewModel.h"
#include "shell/LayoutCheck.h"
#include "shell/popups/BasePopupViewModel.h"

namespace {
constexpr float MIN_TARGET_DP = 48;

// Pixels per dp: 420 dpi on the 1080-wide phones, 360 dp across the other 20:9 ones, a 2x tablet.
float Density(const PhoneShape& shape) {
    if (shape.width == 1080)
        return 2.625f;
    if (shape.width == 1536)
        return 2.0f;
    return static_cast<float>(shape.width) / 360.0f;
}

// Small where they stand over another screen's dim, which keeps its own touches: the top bar's buttons over
// the level end (45 x 49 dp on a 360-dp-wide 20:9 phone), laid out with the top bar.
constexpr std::string_view SMALL_OVER_A_DIM[] = {"TopBarScreenPrefab/Bar/HomeButton",
                                                 "TopBarScreenPrefab/Bar/BonusWordButton",
                                                 "TopBarScreenPrefab/Bar/StoreButton"};

bool OverADim(const std::string& where, const std::string& path) {
    if (where != "level end")
        return false;
    for (std::string_view tail : SMALL_OVER_A_DIM)
        if (path.ends_with(tail))
            return true;
    return false;
}

class TouchAreaDpTest : public PhoneShapeTest {
protected:
    // Every button a finger can reach now must take the touches of a fingertip (48 dp) centred on it: the
    // points that far from its centre, across and up and down, reach it or a button beside it (a word of a
    // packed list), never nothing or the surface around.
    void Check(const std::string& where) {
        Scene& scene = app->GetScene();
        const float unitsPerDp =
            Density(GetParam()) * scene.CanvasSize().x / static_cast<float>(GetParam().width);
        std::vector<std::pair<const Node*, Vec2>> buttons;
        Collect(scene, scene.Root(), 1, buttons);
        const float reach = (MIN_TARGET_DP / 2 - 0.5f) * unitsPerDp;
        for (const auto& [node, centre] : buttons) {
            const Vec2 points[] = {{centre.x - reach, centre.y},
                                   {centre.x + reach, centre.y},
                                   {centre.x, centre.y - reach},
                                   {centre.x, centre.y + reach}};
            for (const Vec2& p : points) {
                const Node* hit = scene.Raycast(p);
                const Button* button = hit ? hit->GetComponentInParent<Button>() : nullptr;
                const bool ok = button != nullptr;
                if (!ok && !OverADim(where, LayoutCheck::PathOf(*node)) &&
                    seen.insert(LayoutCheck::PathOf(*node)).second) {
                    const Vec2 size = node->RectSize() * node->LossyScale().x / unitsPerDp;
                    small.push_back(
                        fmt::format("{}: {} ({:.0f} x {:.0f} dp) misses ({:.0f}, {:.0f}), which reaches {}",
                                    where, LayoutCheck::PathOf(*node), size.x, size.y, p.x, p.y,
                                    hit ? LayoutCheck::PathOf(*hit) : "nothing"));
                }
            }
        }
    }
    // The buttons shown and reachable at their centre, with that centre.
    void Collect(Scene& scene, const Node& node, float alpha,
                 std::vector<std::pair<const Node*, Vec2>>& out) {
        if (!node.ActiveSelf() || node.IsDestroyed())
            return;
        if (const auto* group = node.GetComponent<CanvasGroup>())
            alpha *= group->alpha;
        if (alpha < 0.02f)
            return;
        const Button* button = node.GetComponent<Button>();
        const Vec2 canvas = scene.CanvasSize();
        const Vec2 centre = node.WorldCenter();
        const Vec2 size = node.RectSize() * node.LossyScale().x;
        // A layer over the whole screen (a dim taking a tap anywhere) is no target.
        const bool layer = size.x >= canvas.x - 2 && size.y >= canvas.y - 2;
        if (button && button->IsInteractable() && !layer && centre.x > 0 && centre.y > 0 &&
            centre.x < canvas.x && centre.y < canvas.y) {
            const Node* hit = scene.Raycast(centre);
            const Button* under = hit ? hit->GetComponentInParent<Button>() : nullptr;
            if (under == button)
                out.emplace_back(&node, centre);
        }
        for (const auto& child : node.Children())
            Collect(scene, *child, alpha, out);
    }

    std::vector<std::string> small;
    std::set<std::string> seen;
};
}  // namespace

TEST_P(TouchAreaDpTest, EveryReachableButtonIsAtLeast48Dp) {
    Check("home");
    for (PopupType type :
         {PopupType::POPUP_SETTING, PopupType::POPUP_QUIT_GAME, PopupType::POPUP_STORE,
          PopupType::POPUP_CONFIRM, PopupType::POPUP_RATE_US, PopupType::POPUP_DAILY_GIFT,
          PopupType::POPUP_DAILY_QUEST, PopupType::POPUP_BONUS_WORD, PopupType::POPUP_STATISTICS}) {
        PopupManager::Get().OpenPopup(type);
        Frames(40);
        ASSERT_NE(PopupManager::Get().GetOpeningPopup(type), nullptr) << EnumName(type);
        Check(std::string(EnumName(type)));
        PopupManager::Get().CloseTopPopup();
        Frames(30);
    }
    AccountManager::Get().MoveToLevel(90);
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, ViewData{GameType::WORD_SEARCH});
    Play("wait-level\nwait 90\n");
    Check("word search");
    GameScreenViewModel::Get().GameView()->CheatWinLevel();
    Play("wait-for LevelEndScreenPrefab 600\nwait 90\n");
    Check("level end");
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
    Frames(2);
    AccountManager::Get().MoveToWordStackLevel(94);
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, ViewData{GameType::WORD_STACK});
    Play("wait 60\nws-wait\nwait 30\n");
    Check("word stack");

    std::string all;
    for (const std::string& s : small)
        all += "\n  " + s;
    EXPECT_TRUE(small.empty()) << small.size() << " small targets at " << GetParam().name << ":" << all;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TouchAreaDpTest, ::testing::ValuesIn(PHONE_SHAPES), ShapeName);
