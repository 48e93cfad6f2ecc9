// Multicast events: order, RAII unsubscription, changes during a raise.
#include <gtest/gtest.h>

#include <optional>

#include "foundation/Event.h"

// Logs handler calls to check that an event runs its handlers in subscription order, that a
// handler lasts only as long as its Subscription, and that handlers may be dropped or added, or
// the event itself destroyed, while Invoke is still running.
TEST(Event, CallsInSubscriptionOrderUntilTheSubscriptionEnds) {
    Event<int> e;
    std::vector<std::string> calls;
    auto a = e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    std::optional<Subscription> b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    b.reset();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_EQ(e.SubscriberCount(), 1u);
}

TEST(Event, UnsubscribingDuringARaiseSkipsTheRemovedOnes) {
    Event<> e;
    std::vector<int> calls;
    // Declared ahead of the first handler, which captures it by reference, and filled in
    // afterwards.
    Subscription second;
    auto first = e.Subscribe([&] {
        calls.push_back(1);
        second.Reset();  // a later subscriber goes away mid-raise
    });
    second = e.Subscribe([&] { calls.push_back(2); });
    Subscription late;
    auto third = e.Subscribe([&] {
        calls.push_back(3);
        late = e.Subscribe([&] { calls.push_back(4); });  // joins from the next raise on
    });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    // Handler 4 goes before the next raise; the third handler subscribes it anew there, again too
    // late to run.
    late.Reset();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(Event, SubscriptionOutlivingTheEventAndEventDestroyedMidRaise) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
    }
    s.Reset();  // must not touch the dead event

    auto e = std::make_unique<Event<>>();
    int calls = 0;
    auto a = e->Subscribe([&] {
        ++calls;
        // Destroys the event inside its own Invoke, so b's handler is not reached.
        e.reset();
    });
    auto b = e->Subscribe([&] { ++calls; });
    e->Invoke();
    EXPECT_EQ(calls, 1);
}
