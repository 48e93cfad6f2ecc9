// The one scheduler of tweens, routines and timers; every entry belongs to a node and dies with it.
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

class Node;

// ---------------------------------------------------------------- tweens

class Tween final {
public:
    using Apply = std::function<void(float eased)>;

    Tween(Node& owner, float duration, std::function<void()> capture, Apply apply);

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
    std::function<void()> _capture;  // reads the start value when the tween starts (after its delay)
    Apply _apply;
    std::function<void()> _onComplete;
    std::function<void()> _onStepComplete;
};

// Weak reference to a tween: safe to keep after the tween ended or its node was destroyed.
class TweenHandle final {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : _tween(std::move(tween)) {}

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
    std::weak_ptr<Tween> _tween;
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
    struct Entry;
    explicit RoutineHandle(std::weak_ptr<Entry> e) : _entry(std::move(e)) {}
    std::weak_ptr<Entry> _entry;
};

// ---------------------------------------------------------------- scheduler

class Scheduler final {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler* Instance;

    TweenHandle Add(std::shared_ptr<Tween> tween);
    RoutineHandle Start(Node& owner, Routine routine);

    // The scene brackets its frames: a routine started inside a frame (before the tick) waits from the next.
    void SetInFrame(bool inFrame) { _inFrame = inFrame; }
    // One frame: routines first (in start order), then tweens (in creation order).
    void Tick(float dt);

    // Ends everything the node owns (no completion callbacks).
    void OnNodeDestroyed(const Node& node);
    void KillTweens(const Node& node, bool complete = false);
    void StopRoutines(const Node& node);

    std::size_t TweenCount() const;
    std::size_t RoutineCount() const;

private:
    friend class RoutineHandle;
    void Resume(RoutineHandle::Entry& entry);
    void Compact();

    std::vector<std::shared_ptr<Tween>> _tweens;
    std::vector<std::shared_ptr<RoutineHandle::Entry>> _routines;
    bool _ticking = false;
    bool _inFrame = false;
};

// Timers: a callback after n seconds, or every n seconds, owned by a node.
namespace Timers {
TweenHandle After(Node& owner, float seconds, std::function<void()> callback);
TweenHandle Every(Node& owner, float seconds, std::function<void()> callback);
}  // namespace Timers
