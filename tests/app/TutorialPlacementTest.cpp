// The first game's tutorial message at every phone shape: it stays clear of the board and the word list it
// points out, inside the safe area.
#include "tests/support/AppFixture.h"
#include "tests/support/PhoneShapes.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "headless/HeadlessDriver.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialToastMessageViewModel.h"

namespace {
// The layout shapes and a 16:9 phone without bars.
std::vector<PhoneShape> Shapes() {
    std::vector<PhoneShape> shapes(std::begin(PHONE_SHAPES), std::end(PHONE_SHAPES));
    // Insets of zero leave the message the full 1080 x 1920 to sit in.
    shapes.push_back({"NoInsets16x9", 1080, 1920, {0, 0, 0, 0}});
    return shapes;
}

// (top, bottom) of a node down the canvas.
std::pair<float, float> Extent(const Node& node) {
    const Affine m = node.WorldMatrix();
    const Rect r = node.LocalRect();
    // Two opposite corners give the span of a node that is not rotated, and min and max keep the
    // pair in order if a scale flips it.
    const float a = m.Apply({r.x, r.y}).y, b = m.Apply({r.x + r.w, r.y + r.h}).y;
    return {std::min(a, b), std::max(a, b)};
}

// A bare parameterised fixture, because the test has to set the tutorial switch before it
// constructs its own App.
class TutorialPlacementTest : public ::testing::TestWithParam<PhoneShape> {};
}  // namespace

TEST_P(TutorialPlacementTest, TheFirstGameMessageLeavesTheBoardAndTheWordsInSight) {
    setenv("WORDGAME_TUTORIALS", "on", 1);
    AppOptions options = ShapeOptions(GetParam());
    LogCapture log;
    App app(options);
    // Back to off as soon as the App stands, since the environment belongs to the whole process
    // and later tests would inherit it.
    setenv("WORDGAME_TUTORIALS", "off", 1);
    HeadlessDriver driver(app.GetScene());
    driver.UseLiveBoard();
    ASSERT_TRUE(driver.Load("wait-for PlayButton 300\ntap PlayButton\nwait 4s\n")) << driver.Error();
    // The hook holds a reference to the local driver, so it is cleared after the loop, before the
    // driver goes out of scope.
    app.beforeFrame = [&](float) { driver.Step(); };
    for (int i = 0; i < 3000 && !driver.Done() && !driver.Failed(); ++i)
        app.Frame(Engine::FRAME_STEP);
    app.beforeFrame = nullptr;
    ASSERT_FALSE(driver.Failed()) << driver.Error();

    TutorialToastMessageViewModel* toast = TutorialManager::Get().ToastMessage();
    ASSERT_NE(toast, nullptr);
    ASSERT_TRUE(toast->GetNode().ActiveInHierarchy());
    const auto [top, bottom] = Extent(toast->GetNode());
    // Without a safe area the fallback is a million units each way, which leaves only the top edge
    // as a real limit.
    const Rect safe = app.GetScene().GetInput().safeArea.value_or(Rect{0, 0, 1e6f, 1e6f});
    EXPECT_GE(top, safe.y - 1) << GetParam().name;
    EXPECT_LE(bottom, safe.y + safe.h + 1) << GetParam().name;
    for (const char* name : {"Board", "Words"}) {
        const Node* n = app.GetScene().Root().Find(name);
        ASSERT_TRUE(n && n->ActiveInHierarchy()) << name;
        const auto [t, b] = Extent(*n);
        // Touching edges count as clear: a message from 300 to 500 passes a board that starts at
        // 500 and fails one that starts at 499.
        EXPECT_TRUE(bottom <= t || top >= b)
            << GetParam().name << ": the message (" << top << " to " << bottom << ") covers " << name << " ("
            << t << " to " << b << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialPlacementTest, ::testing::ValuesIn(Shapes()), ShapeName);
