// Rect transforms, hit testing in drawing order, sort layers, canvas groups, buttons and input.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/SafeArea.h"
#include "engine/Text.h"
#include "tests/engine/EngineFixture.h"

// Checks how nodes are placed, which of them a pointer hits, and how components respond to input
// and activation. The tests build small trees under the scene root, mostly from boxes with a
// top-left pivot, so canvas positions can be worked out by hand with y growing downwards. Pointer
// events are put into the scene's Input and reach buttons when a frame runs, so a press or release
// is followed by Frames before its effect is checked. Placement and raycasts are read directly,
// without a frame in between.
class SceneTest : public EngineTest {};

TEST_F(SceneTest, CanvasIs1920HighAndFollowsTheAspect) {
    EXPECT_EQ(scene().CanvasSize(), (Vec2{1080, 1920}));
    // The height stays 1920 and the width follows the screen: 1920 * 540 / 1170 is about 886.15.
    scene().SetScreenSize(540, 1170);
    EXPECT_NEAR(scene().CanvasSize().x, 886.15f, 0.01f);
    EXPECT_FLOAT_EQ(scene().CanvasSize().y, 1920);
}

TEST_F(SceneTest, AnchorsPivotScaleAndRotationPlaceRects) {
    Node& parent = Box("parent", {100, 200, 400, 300});
    Node& child = parent.CreateChild("child");
    // Anchors and pivot at (1, 1) pin the child's bottom-right corner to the parent's, at (100 +
    // 400, 200 + 300). Its centre lies half its size back from there, at (475, 490).
    child.rect.anchorMin = {1, 1};
    child.rect.anchorMax = {1, 1};
    child.rect.pivot = {1, 1};
    child.rect.sizeDelta = {50, 20};
    EXPECT_EQ(child.WorldPosition(), (Vec2{500, 500}));
    EXPECT_EQ(child.WorldCenter(), (Vec2{475, 490}));

    Node& stretched = parent.CreateChild("stretched");
    stretched.rect.Stretch();
    // With stretched anchors sizeDelta is added to the parent's size, so -20 leaves 380 by 280,
    // still centred in the parent.
    stretched.rect.sizeDelta = {-20, -20};
    EXPECT_EQ(stretched.RectSize(), (Vec2{380, 280}));
    EXPECT_EQ(stretched.WorldCenter(), (Vec2{300, 350}));

    // Scaling works about the parent's pivot, its top-left corner: 100 + 2 * 400 is 900 and 200 +
    // 2 * 300 is 800.
    parent.rect.scale = {2, 2};
    EXPECT_EQ(child.WorldPosition(), (Vec2{900, 800}));
    parent.rect.scale = {1, 1};
    parent.rect.rotation = 90;  // clockwise: the child's corner swings to the left
    // The corner's offset from the pivot turns from (400, 300) to (-300, 400), and adding (100,
    // 200) gives (-200, 600).
    const Vec2 p = child.WorldPosition();
    EXPECT_NEAR(p.x, -200, 1e-3);
    EXPECT_NEAR(p.y, 600, 1e-3);
    // The parent is still rotated, so the setter has to convert the world point back through that
    // rotation to find the child's own position.
    child.SetWorldPosition({0, 0});
    EXPECT_NEAR(child.WorldPosition().x, 0, 1e-3);
    EXPECT_NEAR(child.WorldPosition().y, 0, 1e-3);
}

TEST_F(SceneTest, HitTestingFollowsDrawingOrderAndRaycastTargets) {
    Node& back = Box("back", {0, 0, 500, 500});
    back.AddComponent<Image>();
    Node& front = Box("front", {100, 100, 200, 200});
    front.AddComponent<Image>();
    // The point lies in both boxes; the later sibling is drawn on top and wins.
    EXPECT_EQ(scene().Raycast({150, 150}), &front);
    EXPECT_EQ(scene().Raycast({50, 50}), &back);
    EXPECT_EQ(scene().Raycast({600, 600}), nullptr);

    front.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(scene().Raycast({150, 150}), &back);
    front.GetComponent<Image>()->raycastTarget = true;

    // A sort layer lifts the earlier sibling above the later one.
    back.overrideSorting = true;
    back.sortOrder = 161;
    EXPECT_EQ(scene().Raycast({150, 150}), &back);
    back.overrideSorting = false;

    // The group takes its node out of hit testing although the image on it is a raycast target
    // again.
    front.AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(scene().Raycast({150, 150}), &back);
    back.SetActive(false);
    EXPECT_EQ(scene().Raycast({150, 150}), nullptr);

    Node& text = Box("label", {0, 0, 100, 100});
    text.AddComponent<Text>();
    EXPECT_EQ(scene().Raycast({10, 10}), nullptr);  // texts do not catch taps unless asked to
}

namespace {
// A hit area that answers for its whole node (a tutorial step's "tap anywhere").
struct WholeNodeHitArea final : Component {
    bool IsRaycastTarget() const override { return true; }
    bool LendsTouchesToButtons() const override { return false; }
};
}  // namespace

TEST_F(SceneTest, SmallButtonsTakeTouchesAsWideAsAFingertip) {
    scene().touchTargetShare = 0.1f;  // 108 units on the 1080-wide canvas
    Node& card = Box("card", {0, 0, 800, 800});
    card.AddComponent<Image>();
    auto smallButton = [&](const char* name, Rect r, Node& parent) -> Node& {
        Node& n = Box(name, r, &parent);
        n.AddComponent<Image>();
        n.AddComponent<Button>();
        return n;
    };
    Node& close = smallButton("close", {100, 100, 40, 40}, card);  // centre (120, 120)
    Node& left = smallButton("left", {400, 100, 60, 20}, card);    // centres 30 apart
    Node& right = smallButton("right", {460, 100, 60, 20}, card);
    const struct {
        Vec2 point;
        const Node* expected;
    } cases[] = {
        {{120, 120}, &close},                                       // on it
        {{120 + 53.5f, 120}, &close},                               // the edge of its touch area
        {{120, 120 - 53.5f}, &close}, {{120 + 54.5f, 120}, &card},  // past it: the card
        {{440, 110}, &left},                                        // between two: the nearer centre
        {{445, 150}, &left},          {{500, 150}, &right},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scene().Raycast(c.point), c.expected) << c.point.x << ", " << c.point.y;

    // A button beside another surface (not inside it) leaves that surface its touches, as does a disabled
    // one; nothing at all under the point counts as inside.
    Node& board = Box("board", {0, 900, 500, 500});
    board.AddComponent<Image>();
    Node& hint = Box("hint", {520, 900, 40, 40});
    hint.AddComponent<Image>();
    hint.AddComponent<Button>();
    EXPECT_EQ(scene().Raycast({495, 920}), &board);
    EXPECT_EQ(scene().Raycast({585, 920}), &hint);
    // A dim over the screen keeps its touches (a tap anywhere may mean something): only the buttons inside
    // what was hit reach out.
    Node& dim = Box("dim", {0, 0, 1080, 1920});
    dim.AddComponent<Image>();
    Node& topBar = Box("topBar", {0, 1800, 1080, 100});
    Node& home = Box("home", {20, 20, 40, 40}, &topBar);  // centre (40, 1840)
    home.AddComponent<Image>();
    home.AddComponent<Button>();
    EXPECT_EQ(scene().Raycast({90, 1840}), &dim);
    EXPECT_EQ(scene().Raycast({585, 920}), &dim);
    topBar.AddComponent<Image>();
    EXPECT_EQ(scene().Raycast({90, 1840}), &home);
    dim.SetActive(false);
    close.AddComponent<CanvasGroup>().interactable = false;
    EXPECT_EQ(scene().Raycast({165, 120}), &card);
    EXPECT_EQ(scene().Raycast({445, 150}), &left);
    card.AddComponent<WholeNodeHitArea>();
    EXPECT_EQ(scene().Raycast({445, 150}), &card);
    scene().touchTargetShare = 0;
    EXPECT_EQ(scene().Raycast({585, 920}), nullptr);
}

TEST_F(SceneTest, ButtonsClickOnReleaseOverThemselves) {
    Node& n = Box("button", {100, 100, 200, 100});
    n.AddComponent<Image>();
    auto& b = n.AddComponent<Button>();
    int clicks = 0, any = 0;
    auto s1 = b.OnClick.Subscribe([&] { ++clicks; });
    auto s2 = scene().OnAnyButtonClick.Subscribe([&](Button&) { ++any; });
    Input& in = scene().GetInput();

    // The press is only seen by the button in the next frame, which also shrinks it as feedback.
    in.PointerDown(Input::MOUSE_ID, {150, 150});
    Frames(1);
    EXPECT_TRUE(b.IsPressed());
    EXPECT_LT(n.rect.scale.x, 1.f);
    // The pointer has moved 10 units but is still over the button, so this counts as a click.
    in.PointerUp(Input::MOUSE_ID, {160, 150});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(any, 1);
    EXPECT_FLOAT_EQ(n.rect.scale.x, 1.f);

    in.PointerDown(0, {150, 150});
    Frames(1);
    // The button covers x 100 to 300 and y 100 to 200, so this release is outside it and gives no
    // click.
    in.PointerUp(0, {600, 600});  // released elsewhere
    Frames(1);
    EXPECT_EQ(clicks, 1);

    // A group that is not interactable blocks the click even though press and release are both
    // over the button.
    n.AddComponent<CanvasGroup>().interactable = false;
    in.PointerDown(0, {150, 150});
    Frames(1);
    in.PointerUp(0, {150, 150});
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SceneTest, AHeldButtonDestroyedBetweenFramesIsForgotten) {
    Node& n = Box("button", {100, 100, 200, 100});
    n.AddComponent<Image>();
    n.AddComponent<Button>();
    Input& in = scene().GetInput();
    in.PointerDown(0, {150, 150});
    // Two pointers hold the same button, so forgetting it for just one of them would leave the
    // other with a dangling reference.
    in.PointerDown(1, {160, 150});
    Frames(1);
    n.Destroy();  // outside a frame the node goes at once, with the button both fingers hold
    in.PointerUp(0, {150, 150});
    in.PointerUp(1, {160, 150});
    Frames(2);  // the release must not reach the freed button (the sanitizer build sees it)
    EXPECT_EQ(root().Find("button"), nullptr);
}

TEST_F(SceneTest, InputCountsFingersAndTheBackKey) {
    Input& in = scene().GetInput();
    in.PointerDown(0, {10, 10});
    in.PointerDown(1, {20, 20});
    EXPECT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.PrimaryPointer()->id, 0);
    in.PressBack();
    EXPECT_TRUE(in.BackPressed());
    in.EndFrame();
    EXPECT_FALSE(in.BackPressed());
    in.PointerUp(1, {20, 20});
    EXPECT_EQ(in.TouchCount(), 1);
    in.EndFrame();
    EXPECT_EQ(in.GetPointer(1), nullptr);
    in.PointerUp(0, {10, 10});
    in.EndFrame();
    in.PointerDown(Input::MOUSE_ID, {5, 5});
    EXPECT_EQ(in.PrimaryPointer()->id, Input::MOUSE_ID);
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_EQ(in.PointerCount(), 1);
    in.PointerUp(Input::MOUSE_ID, {5, 5});
    in.EndFrame();
    // The first finger lifted while a second is down: the one still down is the primary pointer.
    in.PointerDown(0, {10, 10});
    in.PointerDown(1, {20, 20});
    in.EndFrame();
    in.PointerUp(0, {10, 10});
    EXPECT_EQ(in.PrimaryPointer()->id, 1);
    in.EndFrame();
    in.PointerUp(1, {20, 20});
    EXPECT_EQ(in.PrimaryPointer()->id, 1);  // none down: the one released in this frame
}

TEST_F(SceneTest, ComponentsStartOnceAndFollowActivation) {
    struct Probe final : Component {
        int awake = 0, start = 0, enable = 0, disable = 0, update = 0;
        void Awake() override { ++awake; }
        void Start() override { ++start; }
        void OnEnable() override { ++enable; }
        void OnDisable() override { ++disable; }
        void Update(float) override { ++update; }
    };
    Node& parent = root().CreateChild("p");
    Node& n = parent.CreateChild("n");
    auto& p = n.AddComponent<Probe>();
    // Awake and OnEnable have already run when AddComponent returns, with no frame needed.
    EXPECT_EQ(p.awake, 1);
    EXPECT_EQ(p.enable, 1);
    Frames(2);
    EXPECT_EQ(p.start, 1);
    EXPECT_EQ(p.update, 2);
    // The probe sits on the child, so this shows activation passing down from the parent: one
    // OnDisable, and no updates while it lasts.
    parent.SetActive(false);
    EXPECT_EQ(p.disable, 1);
    Frames(2);
    EXPECT_EQ(p.update, 2);
    parent.SetActive(true);
    EXPECT_EQ(p.enable, 2);
}

TEST_F(SceneTest, CloneCopiesTheSubtreeAndItsElements) {
    Node& n = Box("card", {0, 0, 100, 50});
    n.AddComponent<Image>().color = Colors::BLACK;
    Node& label = n.CreateChild("Label");
    label.AddComponent<Text>().SetText("Hello");
    auto copy = n.Clone();
    // The copy must carry values set after the components were added, here the colour and the
    // text, and must include child nodes.
    ASSERT_NE(copy->Find("Label"), nullptr);
    EXPECT_EQ(copy->Find("Label")->GetComponent<Text>()->GetText(), "Hello");
    EXPECT_EQ(copy->GetComponent<Image>()->color, Colors::BLACK);
    EXPECT_EQ(copy->rect.sizeDelta, (Vec2{100, 50}));
}

TEST_F(SceneTest, SafeAreaFitsItsNodeInsideTheInsets) {
    Node& n = root().CreateChild("safe");
    n.AddComponent<SafeArea>();
    Frames(1);
    EXPECT_EQ(n.RectSize(), (Vec2{1080, 1920}));
    // Insets of 80 at the top and 40 at the bottom leave 1800 of the 1920 units, centred at 80 +
    // 900. The component picks the change up in its next frame.
    scene().GetInput().safeArea = Rect{0, 80, 1080, 1920 - 80 - 40};
    Frames(1);
    EXPECT_EQ(n.RectSize(), (Vec2{1080, 1800}));
    EXPECT_EQ(n.WorldCenter(), (Vec2{540, 80 + 900}));
}
