// Every button a player can tap, at every phone shape, measured as it stands on the screen (a popup scaled
// down to fit a narrow screen included): its short side must be at least 130 units of a 1080-wide phone.
#include "tests/support/AppFixture.h"
#include "tests/support/PhoneShapes.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <utility>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "headless/HeadlessDriver.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "screens/GameScreenViewModel.h"
#include "shell/ads/MyAdsManager.h"
#include "shell/popups/BasePopupViewModel.h"

namespace {
constexpr float MIN_TARGET = 130;  // units of the 1080-wide reference phone

// Sized by other work: the top bar's buttons (laid out with the top bar) and the word panel's words, rows of
// a list whose tap opens a word's meaning. The sandbox network's sample advertisements are the network's
// creatives, not the game's.
constexpr std::string_view SIZED_ELSEWHERE[] = {"TopBarScreenPrefab/Bar/", "WordPanel/Grid/WSMainWordItem",
                                                "SandboxAds/"};

bool SizedElsewhere(const std::string& path) {
    for (std::string_view part : SIZED_ELSEWHERE)
        if (path.find(part) != std::string::npos)
            return true;
    return false;
}

// Shown and tappable: active, every canvas group above it visible and letting taps through.
bool Tappable(const Button& button) {
    const Node& node = button.GetNode();
    if (!node.ActiveInHierarchy() || node.IsDestroyed() || !button.IsInteractable())
        return false;
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* g = n->GetComponent<CanvasGroup>(); g && (g->alpha < 0.5f || !g->blocksRaycasts))
            return false;
    return true;
}

class TouchTargetsTest : public PhoneShapeTest {
protected:
    // Units of the reference phone per canvas unit: a phone's width is what a finger measures against, and
    // a screen wider than 9:16 (a tablet) is as wide as a 16:9 phone of its height.
    float ReferenceUnitsPerCanvasUnit() const {
        const PhoneShape& s = GetParam();
        const float pixelsPerUnit = static_cast<float>(s.height) / 1920.0f;
        const float referenceWidth = std::min(static_cast<float>(s.width), s.height * 9.0f / 16.0f);
        return pixelsPerUnit * 1080.0f / referenceWidth;
    }
    // Every tappable button now on screen whose short side is too small, once per button and size.
    void Check(const std::string& where) {
        const float k = ReferenceUnitsPerCanvasUnit();
        app->GetScene().Root().Walk([&](Node& node) {
            auto* button = node.GetComponent<Button>();
            if (!button || !Tappable(*button))
                return;
            const Affine m = node.WorldMatrix();
            const Rect r = node.LocalRect();
            const float w = std::hypot(m.a, m.b) * r.w * k, h = std::hypot(m.c, m.d) * r.h * k;
            if (std::min(w, h) + 0.5f >= MIN_TARGET || SizedElsewhere(NodePath(node)))
                return;
            const std::string what = NodePath(node) + " " + std::to_string(std::lround(w)) + " x " +
                                     std::to_string(std::lround(h));
            if (seen.insert(what).second)
                small.push_back(where + ": " + what);
        });
    }
    static std::string NodePath(const Node& node) {
        std::string path = node.Name();
        for (const Node* n = node.Parent(); n && n->Parent(); n = n->Parent())
            path = n->Name() + "/" + path;
        return path;
    }
    void OpenAndCheck(PopupType type, ViewData data = {}) {
        PopupManager::Get().OpenPopup(type, std::move(data));
        Frames(40);
        ASSERT_NE(PopupManager::Get().GetOpeningPopup(type), nullptr) << EnumName(type);
        Check(std::string(EnumName(type)));
    }
    void CloseAll() {
        while (PopupManager::Get().HasOpeningPopup()) {
            PopupManager::Get().CloseTopPopup();
            Frames(30);
        }
    }

    std::vector<std::string> small;
    std::set<std::string> seen;
};
}  // namespace

TEST_P(TouchTargetsTest, EveryButtonOnEveryScreenAndPopupIsLargeEnoughToTap) {
    Check("home");
    for (PopupType type :
         {PopupType::POPUP_SETTING, PopupType::POPUP_QUIT_GAME, PopupType::POPUP_CONFIRM,
          PopupType::POPUP_RATE_US, PopupType::POPUP_DAILY_GIFT, PopupType::POPUP_DAILY_QUEST,
          PopupType::POPUP_BONUS_WORD, PopupType::POPUP_STATISTICS}) {
        OpenAndCheck(type);
        CloseAll();
    }
    OpenAndCheck(PopupType::POPUP_MEANING, {std::string("cat")});
    CloseAll();
    OpenAndCheck(PopupType::POPUP_DAILY_PUZZLE);
    CloseAll();
    OpenAndCheck(PopupType::POPUP_STORE);
    for (const char* tab : {"TabEnergy", "TabBoost", "TabBundle", "TabCoin"}) {
        Play(std::string("tap ") + tab + "\nwait 0.8s\n");
        Check(std::string("store ") + tab);
    }
    CloseAll();
    // Out of energy: the energy offer, or the advertisement popup for energy.
    auto& inventory = InventoryManager::Get();
    inventory.AdjustCommodity(CommodityType::ENERGY, -inventory.GetQuantity(CommodityType::ENERGY), "test");
    ScreenManager::Get().ShowEnergyOffer();
    Frames(40);
    Check("energy moment");
    CloseAll();
    inventory.AdjustCommodity(CommodityType::ENERGY, 20, "test");

    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH});
    Play("wait-level\nwait 90\n");
    Check("word search");
    GameScreenViewModel::Get().GameView()->CheatWinLevel();
    Play("wait-for LevelEndScreenPrefab 600\nwait 4s\n");
    Check("level end");
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
    Frames(60);
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_STACK});
    Play("wait 60\nws-wait\nwait 30\n");
    Check("word stack");
    // The banner's strip kept free shrinks the screens a little: still large enough.
    MyAdsManager::Get().ShowBanner();
    Frames(200);
    ASSERT_TRUE(MyAdsManager::Get().IsBannerOnScreen());
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
    Frames(60);
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH});
    Play("wait-level\nwait 90\n");
    Check("word search over the banner");
    OpenAndCheck(PopupType::POPUP_STORE);
    CloseAll();

    std::string list;
    for (const std::string& s : small)
        list += "\n  " + s;
    EXPECT_TRUE(small.empty()) << small.size() << " buttons under " << MIN_TARGET << " units at "
                               << GetParam().name << ":" << list;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TouchTargetsTest, ::testing::ValuesIn(PHONE_SHAPES), ShapeName);
