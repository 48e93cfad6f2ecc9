// The layout check's rules on small scenes: each case breaks one rule, and the exemptions hold.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "shell/LayoutCheck.h"
#include "tests/engine/EngineFixture.h"

class LayoutCheckTest : public EngineTest {
protected:
    LayoutCheckTest() { scene().SetSafeInsets(Insets{0, 100, 0, 50}); }  // 1080 x 1920: safe 100 to 1870
    Node& ButtonAt(const std::string& name, Rect r, Node* parent = nullptr) {
        Node& n = Box(name, r, parent);
        n.AddComponent<Image>();
        n.AddComponent<Button>();
        return n;
    }
    std::vector<std::string> Found() {
        std::vector<std::string> out;
        for (const LayoutProblem& p : LayoutCheck::Run(scene()))
            out.push_back(p.Describe().substr(0, p.Describe().find(" (")));
        return out;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(LayoutCheckTest, TextWiderOrTallerThanItsBoxIsFoundAndAFittingOneIsNot) {
    Node& fits = Box("fits", {100, 300, 600, 80});
    Text& a = fits.AddComponent<Text>();
    a.fontSize = 48;
    a.SetText("Play");
    Node& wide = Box("wide", {100, 500, 120, 80});
    Text& b = wide.AddComponent<Text>();
    b.fontSize = 48;
    b.SetText("Reminders");
    Node& tall = Box("tall", {100, 700, 600, 30});
    tall.AddComponent<Text>().SetText("Coins");
    // Empty, hidden or faded-out text shows nothing.
    Box("empty", {100, 900, 10, 10}).AddComponent<Text>();
    Node& hidden = Box("hidden", {100, 950, 10, 10});
    hidden.AddComponent<Text>().SetText("Not shown");
    hidden.SetActive(false);
    Node& faded = Box("faded", {100, 1000, 10, 10});
    faded.AddComponent<Text>().SetText("Faded out");
    faded.AddComponent<CanvasGroup>().alpha = 0;
    EXPECT_EQ(Found(), (Lines{"text outside its box: wide", "text outside its box: tall"}));
}

TEST_F(LayoutCheckTest, ContentInTheInsetsOrAcrossAnEdgeIsFoundButBackgroundsAndParkedPanelsAreNot) {
    ButtonAt("inNotch", {400, 60, 200, 130});         // top edge at 60 < 100
    ButtonAt("onGestureBar", {400, 1800, 200, 130});  // bottom edge at 1930 > 1870
    ButtonAt("cutAtRight", {1000, 800, 200, 130});    // right edge past 1080
    ButtonAt("atTheLimit", {0, 100, 200, 1770});      // exactly the safe area
    Box("card", {20, 40, 500, 300}).AddComponent<Image>().raycastTarget = false;
    // Pictures across the whole canvas are backgrounds and bands; they may bleed.
    Node& background = root().CreateChild("background");
    background.rect.Stretch();
    background.AddComponent<Image>();
    Box("band", {0, 0, 1080, 210}).AddComponent<Image>();
    ButtonAt("parked", {0, 2100, 300, 130});  // wholly below the screen: not shown
    // A tap-anywhere layer over the whole screen.
    Node& catcher = root().CreateChild("tapAnywhere");
    catcher.rect.Stretch();
    catcher.AddComponent<Image>();
    catcher.AddComponent<Button>();
    EXPECT_EQ(Found(), (Lines{"outside the safe area: inNotch", "outside the safe area: onGestureBar",
                              "outside the safe area: cutAtRight", "outside the safe area: card"}));
}

TEST_F(LayoutCheckTest, OverlappingButtonsAreFoundUnlessNestedOrCoveredOrOnlyTouching) {
    ButtonAt("a", {100, 300, 200, 200});
    ButtonAt("b", {250, 400, 200, 200});         // shares 50 x 100 with a
    ButtonAt("touching", {450, 400, 200, 200});  // shares only b's edge
    Node& card = ButtonAt("card", {100, 800, 600, 400});
    ButtonAt("buy", {100, 100, 200, 130}, &card);  // a button on a tappable card is the card's part
    // A popup's dim over the lower half takes every tap there: the buttons under it are not tappable now.
    ButtonAt("under1", {100, 1300, 200, 200});
    ButtonAt("under2", {150, 1350, 200, 200});
    Box("dim", {0, 1250, 1080, 600}).AddComponent<Image>();
    EXPECT_EQ(Found(), (Lines{"tappable nodes overlap: a and b"}));
}

TEST_F(LayoutCheckTest, TheSafeAreaFollowsTheScreenAndItsInsets) {
    scene().SetScreenSize(1080, 2400);  // canvas 864 x 1920, 1.25 pixels a unit
    scene().SetSafeInsets(Insets{0, 125, 0, 50});
    ASSERT_TRUE(scene().GetInput().safeArea);
    const Rect area = *scene().GetInput().safeArea;
    EXPECT_FLOAT_EQ(area.y, 100);
    EXPECT_FLOAT_EQ(area.h, 1920 - 100 - 40);
    EXPECT_FLOAT_EQ(area.w, 864);
    const auto version = scene().LayoutVersion();
    scene().SetScreenSize(1080, 1920);
    EXPECT_GT(scene().LayoutVersion(), version);
    EXPECT_FLOAT_EQ(scene().GetInput().safeArea->y, 125);
    EXPECT_FLOAT_EQ(scene().GetInput().safeArea->w, 1080);
    scene().SetSafeInsets(std::nullopt);
    EXPECT_FALSE(scene().GetInput().safeArea);
}
