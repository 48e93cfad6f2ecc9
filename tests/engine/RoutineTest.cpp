// Routines: waits by time, frames and predicates; stopping; cancellation with the owning node; events.
#include <gtest/gtest.h>

#include "engine/Scheduler.h"
#include "foundation/Event.h"
#include "tests/engine/EngineFixture.h"

namespace {
// Drives coroutines frame by frame on a headless scene and records their progress in a trace owned
// by the test. The routines append a step each time they resume, and a guard local to some of them
// marks the trace when the coroutine frame is destroyed, so a test can tell a paused routine from
// a cancelled one. Routines belong to the node that started them, and time moves only when a test
// calls Frames.
struct Trace {
    std::vector<std::string> steps;
    bool destroyed = false;
};
// The destructor runs when the routine ends by itself and also when its suspended frame is
// destroyed. The trace must therefore outlive the routine.
struct Guard {
    Trace* trace;
    ~Guard() { trace->destroyed = true; }
};

Routine Sequence(Trace* t) {
    Guard g{t};
    t->steps.push_back("start");
    co_await Seconds(1.5f);
    t->steps.push_back("after 1.5 s");
    co_await NextFrame();
    t->steps.push_back("next frame");
}

Routine WaitFor(Trace* t, bool* flag) {
    co_await Until([flag] { return *flag; });
    t->steps.push_back("flag");
}

// The loop has no exit, so the guard can fire only through cancellation.
Routine Forever(Trace* t) {
    Guard g{t};
    for (;;) {
        co_await NextFrame();
        t->steps.push_back("tick");
    }
}
}  // namespace

class RoutineTest : public EngineTest {};

TEST_F(RoutineTest, SecondsAndNextFrameResumeOnTheRightFrames) {
    Trace t;
    Node& n = root().CreateChild("n");
    n.StartRoutine(Sequence(&t));
    EXPECT_EQ(t.steps, std::vector<std::string>{"start"});  // runs at once up to its first wait
    // 1.5 seconds are 90 frames of a sixtieth: after 89 the routine still waits, and the next one
    // resumes it.
    Frames(89);
    EXPECT_EQ(t.steps.size(), 1u);
    Frames(1);
    EXPECT_EQ(t.steps.back(), "after 1.5 s");
    Frames(1);
    EXPECT_EQ(t.steps.back(), "next frame");
    EXPECT_TRUE(t.destroyed);
    EXPECT_EQ(scene().GetScheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, UntilWaitsForThePredicate) {
    Trace t;
    bool flag = false;
    Node& n = root().CreateChild("n");
    n.StartRoutine(WaitFor(&t, &flag));
    Frames(10);
    EXPECT_TRUE(t.steps.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(t.steps, std::vector<std::string>{"flag"});
}

TEST_F(RoutineTest, DestroyingTheNodeCancelsItsRoutines) {
    Trace t;
    Node& n = root().CreateChild("n");
    Node& child = n.CreateChild("child");
    child.StartRoutine(Forever(&t));
    Frames(3);
    EXPECT_EQ(t.steps.size(), 3u);
    // The routine belongs to the child, so this shows that destroying a parent cancels routines
    // throughout its subtree.
    n.Destroy();
    EXPECT_TRUE(t.destroyed);  // the coroutine frame and its locals are gone
    Frames(3);
    EXPECT_EQ(t.steps.size(), 3u);
}

TEST_F(RoutineTest, DestroyDuringAFrameIsDeferredToItsEnd) {
    Trace t;
    Node& n = root().CreateChild("n");
    n.StartRoutine(Forever(&t));
    // The hook runs inside Update ahead of the routines, which makes this Destroy happen in
    // mid-frame. The trace then holds only the tick of frame 1.
    scene().beforeUpdate = [&](float) {
        if (scene().FrameCount() == 2)
            n.Destroy();
    };
    Frames(1);
    EXPECT_EQ(root().Children().size(), 1u);
    Frames(1);  // destroyed in this frame: its routine does not run any more, the node goes at the end
    EXPECT_TRUE(root().Children().empty());
    EXPECT_EQ(t.steps.size(), 1u);
    EXPECT_TRUE(t.destroyed);
}

TEST_F(RoutineTest, StopAndInactiveNodes) {
    Trace t;
    Node& n = root().CreateChild("n");
    auto h = n.StartRoutine(Forever(&t));
    Frames(2);
    n.SetActive(false);
    Frames(5);
    EXPECT_EQ(t.steps.size(), 2u);  // paused while inactive
    n.SetActive(true);
    Frames(1);
    EXPECT_EQ(t.steps.size(), 3u);
    // Stopping destroys the coroutine frame at once, without waiting for another update.
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(t.destroyed);
}

TEST_F(RoutineTest, ADestroyedViewIsNeverCalledByAnEvent) {
    struct View final : Component {
        Event<int>* source = nullptr;
        int* calls = nullptr;
        // As a member, the subscription is destroyed with the component. That removes the
        // callback, which captures this and would otherwise point to freed memory.
        Subscription sub;
        void Awake() override {
            sub = source->Subscribe([this](int) { ++*calls; });
        }
    };
    Event<int> changed;
    int calls = 0;
    Node& n = root().CreateChild("view");
    // The component is built by hand because Awake runs on attaching and already needs source;
    // AddComponent would leave no chance to set it first.
    auto view = std::make_unique<View>();
    view->source = &changed;
    view->calls = &calls;
    n.AttachComponent(std::move(view));
    changed.Invoke(1);
    n.Destroy();
    changed.Invoke(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(changed.SubscriberCount(), 0u);
}
