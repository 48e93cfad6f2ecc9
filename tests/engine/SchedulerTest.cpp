// The scheduler on a scene alone (no engine, no window): handles that outlive their tween, nodes that end
// only their own entries, and hit tests that follow the tree within a frame.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"

namespace {
Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await NextFrame();
    }
}

class SchedulerTest : public ::testing::Test {
protected:
    Scene scene{1080, 1920};
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Update(1.f / 60);
    }
    Node& Box(const char* name, Rect r) {
        Node& n = scene.Root().CreateChild(name);
        n.rect.anchorMin = n.rect.anchorMax = n.rect.pivot = {0, 0};
        n.rect.anchoredPosition = {r.x, r.y};
        n.rect.sizeDelta = {r.w, r.h};
        n.AddComponent<Image>();
        return n;
    }
};
}  // namespace

TEST_F(SchedulerTest, AHandleOfAnEndedTweenNeverReachesTheOneInItsSlot) {
    Node& a = scene.Root().CreateChild("a");
    EXPECT_EQ(a.GetScheduler(), &scene.GetScheduler());
    TweenHandle old = Tweens::Move(a, {10, 0}, 1.f / 60);
    Frames(1);
    EXPECT_FALSE(old.IsActive());
    // The ended tween's slot is taken by the next one.
    TweenHandle next = Tweens::Move(a, {100, 0}, 1.f);
    old.Kill(true);
    old.SetDelay(5).SetLoops(3);
    EXPECT_TRUE(next.IsActive());
    Frames(30);
    EXPECT_NEAR(a.rect.anchoredPosition.x, 55.f, 0.5f);

    RoutineHandle none;
    EXPECT_FALSE(none.IsRunning());
    none.Stop();
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(SchedulerTest, DestroyingANodeEndsItsOwnEntriesAndNoOneElses) {
    std::vector<Node*> nodes;
    std::vector<int> frames(50, 0);
    for (int i = 0; i < 50; ++i) {
        Node& n = scene.Root().CreateChild("n");
        Tweens::Move(n, {100, 0}, 10.f);
        Tweens::Scale(n, 2.f, 10.f);
        n.StartRoutine(CountFrames(frames[static_cast<std::size_t>(i)]));
        nodes.push_back(&n);
    }
    // Many short tweens on one node come and go through reused slots.
    Node& busy = scene.Root().CreateChild("busy");
    for (int i = 0; i < 200; ++i) {
        Tweens::Delay(busy, 0, nullptr);
        Frames(1);
    }
    EXPECT_EQ(scene.GetScheduler().TweenCount(), 100u);
    EXPECT_EQ(scene.GetScheduler().RoutineCount(), 50u);

    nodes[10]->Destroy();  // between frames: at once
    Frames(1);
    EXPECT_EQ(scene.GetScheduler().TweenCount(), 98u);
    EXPECT_EQ(scene.GetScheduler().RoutineCount(), 49u);
    const int stoppedAt = frames[10], runningAt = frames[11];
    Frames(3);
    EXPECT_EQ(frames[10], stoppedAt);
    EXPECT_EQ(frames[11], runningAt + 3);
    EXPECT_GT(nodes[11]->rect.anchoredPosition.x, 0.f);

    // A subtree goes with its children's entries.
    Node& parent = scene.Root().CreateChild("parent");
    Node& child = parent.CreateChild("child");
    Tweens::Fade(child, 0, 1);
    int childFrames = 0;
    child.StartRoutine(CountFrames(childFrames));
    parent.Destroy();
    EXPECT_EQ(scene.GetScheduler().TweenCount(), 98u);
    EXPECT_EQ(scene.GetScheduler().RoutineCount(), 49u);
}

TEST_F(SchedulerTest, HitTestsInAFrameShareOneOrderThatFollowsTreeChanges) {
    Node& back = Box("back", {0, 0, 500, 500});
    Node* hits[4] = {};
    Node* front = nullptr;
    scene.beforeUpdate = [&](float) {
        hits[0] = scene.Raycast({100, 100});
        front = &Box("front", {0, 0, 200, 200});  // added during the frame: hit at once
        hits[1] = scene.Raycast({100, 100});
        front->SetActive(false);
        hits[2] = scene.Raycast({100, 100});
        front->SetActive(true);
        front->Destroy();  // queued to the frame's end, and no longer hit
        hits[3] = scene.Raycast({100, 100});
    };
    Frames(1);
    EXPECT_EQ(hits[0], &back);
    EXPECT_EQ(hits[1], front);
    EXPECT_EQ(hits[2], &back);
    EXPECT_EQ(hits[3], &back);
    scene.beforeUpdate = nullptr;
    EXPECT_EQ(scene.Root().Find("front"), nullptr);
}

TEST(SchedulerAloneTest, ANodeKeptPastItsSceneEndsNothingOfTheNextScene) {
    std::optional<Scene> scene(std::in_place, 1080, 1920);
    Node& made = scene->Root().CreateChild("kept");
    Tweens::Move(made, {100, 0}, 10.f);
    std::unique_ptr<Node> kept = made.DetachFromParent();
    scene.reset();
    scene.emplace(1080, 1920);  // the same address: its scheduler's first slot has the kept node's id
    Node& fresh = scene->Root().CreateChild("fresh");
    TweenHandle running = Tweens::Move(fresh, {100, 0}, 10.f);
    kept.reset();
    EXPECT_TRUE(running.IsActive());
    EXPECT_EQ(scene->GetScheduler().TweenCount(), 1u);
}
