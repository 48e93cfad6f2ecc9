// Tweens: values over time, delays, easing, loops, completion order, kill, and death with their node.
#include <gtest/gtest.h>

#include "engine/CanvasGroup.h"
#include "engine/Ease.h"
#include "engine/Image.h"
#include "engine/Tweens.h"
#include "tests/engine/EngineFixture.h"

// Starts tweens on nodes, lets a counted number of frames pass and then reads the node's fields,
// callback counters and handles. Sixty frames make one second, so Frames(30) is the middle of a
// one-second tween. Values change while frames run, apart from Kill(true), which finishes a tween
// on the spot.
class TweenTest : public EngineTest {};

TEST_F(TweenTest, FadeFollowsTimeAndEasing) {
    Node& n = root().CreateChild("n");
    auto& g = n.AddComponent<CanvasGroup>();
    Tweens::Fade(n, 0.f, 1.f);
    Frames(30);
    EXPECT_NEAR(g.alpha, 0.5f, 1e-3);
    Frames(30);
    EXPECT_FLOAT_EQ(g.alpha, 0.f);

    Node& m = root().CreateChild("m");
    // IN_QUAD squares the progress: halfway is 0.5 * 0.5 = 0.25, so x is 25 of 100.
    Tweens::Move(m, {100, 0}, 1.f).SetEase(Ease::IN_QUAD);
    Frames(30);
    EXPECT_NEAR(m.rect.anchoredPosition.x, 25.f, 0.1f);
}

TEST_F(TweenTest, DelayReadsStartValueWhenItStarts) {
    Node& n = root().CreateChild("n");
    Tweens::Scale(n, 2.f, 0.5f).SetDelay(0.5f);
    n.rect.scale = {0, 0};  // changed before the delay ends: the tween starts from here
    Frames(30);
    EXPECT_NEAR(n.rect.scale.x, 0.f, 1e-4);
    // 15 of the tween's 30 frames take the scale from 0 halfway to 2, which is 1. A start value
    // read at creation, when the scale was 1, would give 1.5.
    Frames(15);
    EXPECT_NEAR(n.rect.scale.x, 1.f, 1e-3);
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The loop needs the eases numbered from 0 without gaps and COUNT last; an ease added before
    // COUNT is then tested too.
    for (int i = 0; i < static_cast<int>(Ease::COUNT); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(EvaluateEase(e, 0), 0) << EaseName(e);
        EXPECT_FLOAT_EQ(EvaluateEase(e, 1), 1) << EaseName(e);
        EXPECT_EQ(ParseEase(EaseName(e)), e);
    }
    EXPECT_EQ(ParseEase("OutBack"), Ease::OUT_BACK);
    EXPECT_FALSE(ParseEase("Wobbly"));
    EXPECT_GT(EvaluateEase(Ease::OUT_BACK, 0.7f), 1.f);  // overshoots
}

TEST_F(TweenTest, CompletionsRunInCreationOrderAndChain) {
    Node& n = root().CreateChild("n");
    std::vector<std::string> order;
    Tweens::Delay(n, 0.5f, [&] { order.push_back("b"); });
    Tweens::Scale(n, 2.f, 0.5f).OnComplete([&] {
        order.push_back("c");
        // This adds a tween while the scheduler is still handling completions.
        Tweens::Delay(n, 0.1f, [&] { order.push_back("chained"); });
    });
    Tweens::Delay(n, 0.25f, [&] { order.push_back("a"); });
    // One frame more than 0.5 s, so rounding in the summed frame times cannot hold back "b" and
    // "c".
    Frames(31);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    Frames(7);
    EXPECT_EQ(order.back(), "chained");
}

TEST_F(TweenTest, KillStopsWithoutCallbackOrCompletesOnRequest) {
    Node& n = root().CreateChild("n");
    int done = 0;
    auto h = Tweens::Move(n, {100, 0}, 1.f).OnComplete([&] { ++done; });
    Frames(30);
    h.Kill();
    Frames(60);
    EXPECT_NEAR(n.rect.anchoredPosition.x, 50.f, 0.1f);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(h.IsActive());

    // Starts from 50, where the killed tween left the node.
    auto k = Tweens::Move(n, {200, 0}, 1.f).OnComplete([&] { ++done; });
    Frames(1);
    k.Kill(true);
    EXPECT_FLOAT_EQ(n.rect.anchoredPosition.x, 200.f);
    EXPECT_EQ(done, 1);
    k.Kill(true);  // a second kill does nothing
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, LoopsRepeatAndYoyoComesBack) {
    Node& n = root().CreateChild("n");
    int steps = 0;
    // Out to 60 in the first 30 frames and back in the next 30; each pass counts as one step.
    Tweens::Move(n, {60, 0}, 0.5f).SetLoops(2, true).OnStepComplete([&] { ++steps; });
    Frames(30);
    EXPECT_NEAR(n.rect.anchoredPosition.x, 60.f, 0.1f);
    Frames(15);
    EXPECT_NEAR(n.rect.anchoredPosition.x, 30.f, 0.1f);
    Frames(15);
    EXPECT_NEAR(n.rect.anchoredPosition.x, 0.f, 0.1f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(scene().GetScheduler().TweenCount(), 0u);

    int ticks = 0;
    Timers::Every(n, 0.25f, [&] { ++ticks; });
    // Ticks fall at 0.25, 0.5, 0.75 and 1 s; the 61st frame leaves room for rounding at the last.
    Frames(61);
    EXPECT_EQ(ticks, 4);
}

TEST_F(TweenTest, PunchReturnsToStart) {
    Node& n = root().CreateChild("n");
    Tweens::PunchScale(n, {0.3f, 0.3f}, 0.4f);
    Frames(5);
    EXPECT_NE(n.rect.scale.x, 1.f);
    Frames(30);
    EXPECT_FLOAT_EQ(n.rect.scale.x, 1.f);
}

TEST_F(TweenTest, DestroyedNodeTakesItsTweensWithoutCallbacks) {
    Node& n = root().CreateChild("n");
    Node& child = n.CreateChild("child");
    int done = 0;
    auto h = Tweens::Fill(child, 0.f, 1.f).OnComplete([&] { ++done; });
    Tweens::Delay(child, 0.1f, [&] { ++done; });
    // The parent is destroyed, and the child's tweens must end with it before another frame runs.
    n.Destroy();  // outside a frame: at once
    EXPECT_FALSE(h.IsActive());
    Frames(90);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(scene().GetScheduler().TweenCount(), 0u);
}
