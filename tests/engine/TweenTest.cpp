// Tweens: values over time, delays, easing, loops, completion order, kill, and death with their node.
#include <gtest/gtest.h>

#include "engine/CanvasGroup.h"
#include "engine/Ease.h"
#include "engine/Image.h"
#include "engine/Tweens.h"
#include "tests/engine/EngineFixture.h"

// Puts tweens on nodes of a test scene, steps the scene with Frames and checks what the tweens
// have written into the nodes. Sixty frames make one second, so a tween of 1 s is halfway after
// Frames(30), and the expected numbers follow from that ratio. Tweens live in the scene's
// scheduler but belong to a node; the returned handle can kill them or tell whether they still
// run.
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
    // Halfway in time IN_QUAD gives 0.5 * 0.5 = 0.25, so the node is at 25 of 100; the fade above,
    // with no ease set, was at exactly half.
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
    // 15 frames are 0.25 s, half of the tween: from 0 to 2 that gives 1. A start value read at
    // creation, when the scale was still 1, would give 1.5 here.
    Frames(15);
    EXPECT_NEAR(n.rect.scale.x, 1.f, 1e-3);
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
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
        Tweens::Delay(n, 0.1f, [&] { order.push_back("chained"); });
    });
    // Created last but due first, so time decides before creation order does. "b" and "c" are both
    // due at 0.5 s, and only there does the order of creation count.
    Tweens::Delay(n, 0.25f, [&] { order.push_back("a"); });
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

    auto k = Tweens::Move(n, {200, 0}, 1.f).OnComplete([&] { ++done; });
    Frames(1);
    // Kill(true) puts the node at its end value and calls back inside the call itself: no frame
    // runs before the checks.
    k.Kill(true);
    EXPECT_FLOAT_EQ(n.rect.anchoredPosition.x, 200.f);
    EXPECT_EQ(done, 1);
    k.Kill(true);  // a second kill does nothing
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, LoopsRepeatAndYoyoComesBack) {
    Node& n = root().CreateChild("n");
    int steps = 0;
    // Two loops of 30 frames, the second one backwards: 60 at frame 30, 30 at frame 45, 0 at frame
    // 60. Each pass counts as a step, so steps ends at 2.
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
    // A tick falls every 15 frames: at 15, 30, 45 and 60. The 61st frame gives slack for rounding
    // and is far from the fifth tick at 75.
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
    n.Destroy();  // outside a frame: at once
    EXPECT_FALSE(h.IsActive());
    Frames(90);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(scene().GetScheduler().TweenCount(), 0u);
}

// Reduced motion: moves, turns and scales reach their end on the first step and punches stay still, but each
// tween still takes its time and calls back when it did with motion; fades and colours are untouched.
TEST_F(TweenTest, ReducedMotionPutsMovesAtTheirEndAndKeepsEveryDurationAndCallback) {
    struct Run {
        Vec2 position, scale;
        float rotation = 0, alpha = 0;
        Vec2 punched;
        // Stays at -1 if the completion never comes.
        int completedAtFrame = -1;
    };
    auto play = [&](bool reduced) {
        Scheduler::Of(root()).reducedMotion = reduced;
        Node& n = root().CreateChild("n");
        Node& p = root().CreateChild("p");
        auto& g = n.AddComponent<CanvasGroup>();
        Run run;
        int frame = 0;
        Tweens::Move(n, {300, 0}, 1.f).SetEase(Ease::OUT_BACK).OnComplete([&] { run.completedAtFrame = frame; });
        Tweens::Scale(n, 2.f, 1.f);
        Tweens::Rotate(n, 90, 1.f);
        Tweens::Fade(n, 0, 1.f);
        // The punch gets its own node because it writes the same position as the move.
        Tweens::PunchPosition(p, {40, 0}, 1.f);
        for (frame = 1; frame <= 6; ++frame)
            Frames(1);
        run.position = n.rect.anchoredPosition;
        run.scale = n.rect.scale;
        run.rotation = n.rect.rotation;
        run.alpha = g.alpha;
        run.punched = p.rect.anchoredPosition;
        // Carries on from frame 7, so 70 frames run in all, ten more than the tweens need.
        for (; frame <= 70; ++frame)
            Frames(1);
        EXPECT_EQ(n.rect.anchoredPosition, (Vec2{300, 0}));
        EXPECT_EQ(p.rect.anchoredPosition, (Vec2{0, 0}));
        n.Destroy();
        p.Destroy();
        Frames(1);
        Scheduler::Of(root()).reducedMotion = false;
        return run;
    };
    const Run moving = play(false), still = play(true);
    EXPECT_LT(moving.position.x, 300);
    EXPECT_NE(moving.punched.x, 0);
    EXPECT_EQ(still.position, (Vec2{300, 0}));
    EXPECT_EQ(still.scale, (Vec2{2, 2}));
    EXPECT_FLOAT_EQ(still.rotation, 90);
    EXPECT_EQ(still.punched, (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(still.alpha, moving.alpha);  // a fade is no motion
    EXPECT_EQ(still.completedAtFrame, moving.completedAtFrame);
    // Without this, two runs that never completed would both hold -1 and pass as equal.
    EXPECT_GT(still.completedAtFrame, 55);
}
