// The one scheduler of tweens, routines and timers; every entry belongs to a node and dies with it.
// The scheduler owns its entries outright; handles name a slot and its generation, so a handle to an entry
// that ended (its slot since reused) finds nothing. A handle must not outlive its scene.
//
// Sections: Tween and TweenHandle; Routine (C++20 coroutines) and its awaiters; Scheduler.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Ease.h"
#include "engine/ScheduleId.h"
#include "platform/Required.h"

class Node;
class Scheduler;

// ---------------------------------------------------------------- tweens

// What a tween moves: it reads its start value when the tween starts (after its delay), then takes the eased
// progress from 0 to 1. The tween owns it, with the start value inside, so nothing is shared.
class Motion {
public:
    virtual ~Motion() = default;
    virtual void Start() {}
    virtual void Apply(float eased) = 0;
};

class Tween final {
public:
    // A tween without a motion only waits (timers).
    Tween(Node& owner, float duration, std::unique_ptr<Motion> motion);

    Node* Owner() const { return _owner; }
    bool IsActive() const { return !_finished; }
    float Duration() const { return _duration; }

private:
    friend class Scheduler;
    friend class TweenHandle;
    // Advances by dt; returns true when the tween ended in this step.
    bool Step(float dt);
    void Finish(bool complete);

    Node* _owner;  // non-owning; the scheduler drops the tween when the owner is destroyed
    float _duration;
    float _delay = 0;
    float _elapsed = 0;
    Ease _ease = Ease::LINEAR;
    int _loops = 1;  // -1: forever
    int _loopsDone = 0;
    bool _yoyo = false;
    bool _started = false;
    bool _finished = false;
    std::unique_ptr<Motion> _motion;
    std::function<void()> _onComplete;
    std::function<void()> _onStepComplete;
};

// Reference to a tween: safe to keep after the tween ended or its node was destroyed.
class TweenHandle final {
public:
    TweenHandle() = default;
    TweenHandle(Scheduler& scheduler, ScheduleId id) : _scheduler(&scheduler), _id(id) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // loops -1 repeats forever; yoyo plays every second loop backwards.
    TweenHandle& SetLoops(int loops, bool yoyo = false);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnStepComplete(std::function<void()> callback);

    bool IsActive() const;
    // Stops the tween; with `complete` it jumps to the end value and runs its completion callback.
    void Kill(bool complete = false);

private:
    Tween* Get() const;
    Scheduler* _scheduler = nullptr;  // non-owning
    ScheduleId _id;
};

// ---------------------------------------------------------------- routines

// A timed sequence written as a coroutine: `co_await Seconds(1.5)`, `co_await NextFrame()`,
// `co_await Until(predicate)`. Started on a node (`node.StartRoutine(MyRoutine())`), it runs at once up to
// its first wait, then from the frame loop; it is destroyed with its node. Write routines as member
// functions of the component that owns the node, or as free functions taking their arguments by value.
class Routine final {
public:
    struct promise_type {
        float waitSeconds = 0;
        std::function<bool()> until;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Done() const { return !_h || _h.done(); }

private:
    friend class Scheduler;
    Handle _h;
};

// Waits at least this long of frame time; Seconds(0) waits one frame.
struct Seconds {
    // Spelled out so `Seconds(x)` also builds where parenthesised aggregate initialisation is missing
    // (clang).
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = seconds;
        h.promise().until = nullptr;
    }
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = 0;
        h.promise().until = nullptr;
    }
    void await_resume() const noexcept {}
};
// Checks the predicate once per frame, from the next frame on.
struct Until {
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().waitSeconds = 0;
        h.promise().until = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

class RoutineHandle final {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    void Stop();

private:
    friend class Scheduler;
    RoutineHandle(Scheduler& scheduler, ScheduleId id) : _scheduler(&scheduler), _id(id) {}
    Scheduler* _scheduler = nullptr;  // non-owning
    ScheduleId _id;
};

// ---------------------------------------------------------------- scheduler

class Scheduler final {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler* Instance;

    static Scheduler& Get() { return RequireInstance(Instance, "Scheduler"); }

    // Which scheduler of the run this is: a node kept past its scheduler finds it gone, even when a new one
    // has taken the same address.
    std::uint64_t Serial() const { return _serial; }

    // The scheduler of the node's scene; for a node not (yet) in a scene, the running one.
    static Scheduler& Of(Node& node);

    TweenHandle Add(std::unique_ptr<Tween> tween);
    // Reduced motion: tweens that move, turn or scale a node put it at once where it ends, and punches stay
    // still; their durations, delays and callbacks are kept, so every flow runs as it does with motion.
    bool reducedMotion = false;
    RoutineHandle Start(Node& owner, Routine routine);

    // The scene brackets its frames: a routine started inside a frame (before the tick) waits from the next.
    void SetInFrame(bool inFrame) { _inFrame = inFrame; }
    // One frame: routines first (in start order), then tweens (in creation order).
    void Tick(float dt);

    // Ends everything the node owns (no completion callbacks); it costs what the node owns, not what the
    // scheduler holds.
    void OnNodeDestroyed(Node& node);
    void KillTweens(Node& node, bool complete = false);
    void StopRoutines(Node& node);

    std::size_t TweenCount() const;
    std::size_t RoutineCount() const;

private:
    friend class TweenHandle;
    friend class RoutineHandle;
    friend class Node;
    struct RoutineEntry;
    template <class T>
    struct Slot {
        std::unique_ptr<T> entry;  // null while the slot is free
        std::uint32_t generation = 0;
    };
    // Slots of one kind of entry, and the entries in the order they were made. An entry freed on its own
    // (its node destroyed) leaves a stale id in `order`, skipped and swept later, so freeing costs what the
    // node owns.
    template <class T>
    struct Table {
        std::vector<Slot<T>> slots;
        std::vector<std::uint32_t> free;
        std::vector<ScheduleId> order;
        std::size_t stale = 0;  // ids in `order` whose slot was freed
        ScheduleId Put(std::unique_ptr<T> entry);
        T* Get(ScheduleId id) const;
        // Takes the entry out of its slot and frees the slot.
        std::unique_ptr<T> Release(ScheduleId id);
        // Drops stale ids once they outnumber the live ones.
        void Sweep();
    };

    Tween* GetTween(ScheduleId id) const;
    RoutineEntry* GetRoutine(ScheduleId id) const;
    void Resume(RoutineEntry& entry);
    void Compact();
    // Frees the entry at once when nothing runs it (outside a tick); otherwise the tick's end does.
    void ReleaseEnded(ScheduleId id, bool routine);

    Table<Tween> _tweens;
    Table<RoutineEntry> _routines;
    bool _ticking = false;
    bool _inFrame = false;
    std::uint64_t _serial;
};

// Timers: a callback after n seconds, or every n seconds, owned by a node.
namespace Timers {
TweenHandle After(Node& owner, float seconds, std::function<void()> callback);
TweenHandle Every(Node& owner, float seconds, std::function<void()> callback);
}  // namespace Timers
