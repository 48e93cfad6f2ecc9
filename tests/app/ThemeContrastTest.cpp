// Every text shown on the home screen, the popups and both games reads at 4.5:1 or better against the
// flat card, panel or button drawn behind it, in the light and the dark theme, with the colours the views
// set and the theme's table applied as the elements draw. Texts over pictures (the chapter scenes, icons)
// are left to the screenshots.
#include "tests/support/AppFixture.h"
#include "tests/support/PhoneShapes.h"

#include <set>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/ThemedColor.h"
#include "foundation/theme/ColorVision.h"
#include "headless/HeadlessDriver.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "shell/LayoutCheck.h"
#include "shell/ThemeManager.h"
#include "shell/popups/BasePopupViewModel.h"

namespace {
// Pictures of one flat colour, tinted by the image's colour: what is behind a text can be read from them.
const std::set<std::string> FLAT = {"",         "card",         "panel_rounded", "button",
                                    "pill",     "popup_header", "boost_button",  "hud_round",
                                    "hud_pill", "hud_tab",      "circle",        "button_play",
                                    "ws_tile",  "ws_plate",     "board_bg"};

// Below 4.5:1 in both themes, owned by another part of the game: the boost buttons' counts, white on the
// quantity blue (91, 123, 233) the game's palette fixes (3.85:1).
bool KnownLow(const std::string& path) {
    return path.ends_with("Quantity/QuantityText");
}

struct Drawn {
    const Node* node;
    const Image* image;  // one of the two
    const Text* text;
    float alpha;  // the canvas groups' and the element's
};

void Collect(const Node& node, float alpha, std::vector<Drawn>& out) {
    if (!node.ActiveInHierarchy() || node.IsDestroyed())
        return;
    if (auto* g = node.GetComponent<CanvasGroup>())
        alpha *= g->alpha;
    if (alpha <= 0.01f)
        return;
    if (auto* i = node.GetComponent<Image>(); i && i->enabled)
        out.push_back({&node, i, nullptr, alpha * i->color.a});
    if (auto* t = node.GetComponent<Text>(); t && t->enabled && !t->GetText().empty())
        out.push_back({&node, nullptr, t, alpha * t->color.a});
    for (const auto& child : node.Children())
        Collect(*child, alpha, out);
}

class ThemeContrastTest : public AppTest {
protected:
    void SetUp() override {
        KeepAutomaticPopupsAway();
        StartGame();
        Frames(40);
    }
    void Theme(bool dark) {
        AccountManager::Get().SetDarkTheme(dark);
        ThemeManager::Get().Apply();
        theme = dark ? "dark" : "light";
    }
    // Every shown, opaque text against the last opaque flat image drawn before it under its centre.
    void Check(const std::string& where) {
        std::vector<Drawn> drawn;
        Collect(scene().Root(), 1, drawn);
        int measured = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& t = drawn[i];
            if (!t.text || t.alpha < 0.9f || t.node->RectSize().x <= 0)
                continue;
            const Vec2 at = t.node->WorldCenter();
            const Drawn* back = nullptr;
            for (std::size_t j = i; j-- > 0;)
                if (drawn[j].image && drawn[j].alpha >= 0.9f && drawn[j].node->ContainsWorldPoint(at)) {
                    back = &drawn[j];
                    break;
                }
            if (!back || !FLAT.contains(back->image->sprite))
                continue;
            ++measured;
            const Rgb8 fg = ThemedColor::ToRgb8(ThemedColor::ForText(t.text->color));
            const Rgb8 bg =
                ThemedColor::ToRgb8(ThemedColor::ForImage(back->image->sprite, back->image->color));
            const double ratio = ColorVision::ContrastRatio(fg, bg);
            const std::string key = theme + " " + LayoutCheck::PathOf(*t.node);
            if (ratio < 4.5 && !KnownLow(key) && reported.insert(key).second)
                ADD_FAILURE() << theme << ", " << where << ": \"" << t.text->GetText() << "\" ("
                              << LayoutCheck::PathOf(*t.node) << ") reads at " << ratio << ":1 on "
                              << LayoutCheck::PathOf(*back->node);
        }
        EXPECT_GT(measured, 0) << where << ": no text on a flat background was found";
    }
    void Play(const std::string& script) { PlayOnLiveBoard(*app, script); }

    std::string theme;
    std::set<std::string> reported;
};
}  // namespace

TEST_F(ThemeContrastTest, EveryTextOnAFlatBackgroundReadsInBothThemes) {
    for (bool dark : {false, true}) {
        Theme(dark);
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
        Frames(40);
        Check("home");
        for (PopupType type :
             {PopupType::POPUP_SETTING, PopupType::POPUP_QUIT_GAME, PopupType::POPUP_STORE,
              PopupType::POPUP_CONFIRM, PopupType::POPUP_RATE_US, PopupType::POPUP_DAILY_GIFT,
              PopupType::POPUP_DAILY_QUEST, PopupType::POPUP_BONUS_WORD, PopupType::POPUP_STATISTICS,
              PopupType::POPUP_DAILY_PUZZLE}) {
            PopupManager::Get().OpenPopup(type);
            Frames(40);
            ASSERT_NE(PopupManager::Get().GetOpeningPopup(type), nullptr) << EnumName(type);
            Check(std::string(EnumName(type)));
            PopupManager::Get().CloseTopPopup();
            Frames(30);
        }
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, ViewData{GameType::WORD_SEARCH});
        Play("wait-level\nwait 60\nsolve 1\nwait 60\n");
        Check("word-search level");
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
        Frames(30);
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, ViewData{GameType::WORD_STACK});
        Play("wait 60\nws-wait\nws-solve 1\nws-wait\nwait 30\n");
        Check("word-stack level");
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
        Frames(30);
    }
}
