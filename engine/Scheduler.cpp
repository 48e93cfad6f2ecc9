// Scheduler of tweens, routines and timers.
#include "engine/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>

#include "engine/Node.h"
#include "platform/Log.h"

Scheduler* Scheduler::Instance = nullptr;

// ---------------------------------------------------------------- tweens

Tween::Tween(Node& owner, float duration, std::function<void()> capture, Apply apply)
    : _owner(&owner),
      _duration(std::max(0.f, duration)),
      _capture(std::move(capture)),
      _apply(std::move(apply)) {}

namespace {
// Frame steps of 1/60 s do not add up exactly; a tween of n frames still ends on its n-th frame.
constexpr float TIME_EPSILON = 1e-4f;
}  // namespace

bool Tween::Step(float dt) {
    if (_finished)
        return false;
    _elapsed += dt;
    if (_elapsed < _delay - TIME_EPSILON)
        return false;
    if (!_started) {
        _started = true;
        if (_capture)
            _capture();
    }
    for (;;) {
        const float into = std::max(0.f, _elapsed - _delay);
        const bool backwards = _yoyo && (_loopsDone % 2 == 1);
        if (_duration <= 0 || into >= _duration - TIME_EPSILON) {
            if (_apply)
                _apply(EvaluateEase(_ease, backwards ? 0.f : 1.f));
            ++_loopsDone;
            if (_onStepComplete)
                _onStepComplete();
            if (_finished)  // killed by its own callback
                return true;
            if (_loops >= 0 && _loopsDone >= _loops) {
                Finish(false);
                if (_onComplete) {
                    auto callback = std::move(_onComplete);
                    callback();
                }
                return true;
            }
            // Next loop, keeping the time that ran over.
            _elapsed = _delay + (_duration > 0 ? into - _duration : 0);
            if (_duration <= 0)
                return false;  // a zero-length repeating tween runs once per frame
            continue;
        }
        const float t = into / _duration;
        if (_apply)
            _apply(EvaluateEase(_ease, backwards ? 1 - t : t));
        return false;
    }
}

void Tween::Finish(bool complete) {
    if (_finished)
        return;
    if (complete) {
        if (!_started && _capture)
            _capture();
        _started = true;
        if (_apply)
            _apply(1.f);
    }
    _finished = true;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = _tween.lock())
        t->_ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto t = _tween.lock())
        t->_delay = std::max(0.f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, bool yoyo) {
    if (auto t = _tween.lock()) {
        t->_loops = loops == 0 ? 1 : loops;
        t->_yoyo = yoyo;
    }
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto t = _tween.lock())
        t->_onComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
    if (auto t = _tween.lock())
        t->_onStepComplete = std::move(callback);
    return *this;
}
bool TweenHandle::IsActive() const {
    auto t = _tween.lock();
    return t && t->IsActive();
}
void TweenHandle::Kill(bool complete) {
    auto t = _tween.lock();
    if (!t || !t->IsActive())
        return;
    t->Finish(complete);
    if (complete && t->_onComplete) {
        auto callback = std::move(t->_onComplete);
        callback();
    }
}

// ---------------------------------------------------------------- routines

struct RoutineHandle::Entry {
    Node* owner;  // non-owning; entries of a destroyed node are dropped
    Routine routine;
    bool fresh = false;  // started in this frame: its first wait counts from the next frame
    bool dead = false;
    bool running = false;
};

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_h)
            _h.destroy();
        _h = std::exchange(o._h, nullptr);
    }
    return *this;
}
Routine::~Routine() {
    if (_h)
        _h.destroy();
}

bool RoutineHandle::IsRunning() const {
    auto e = _entry.lock();
    return e && !e->dead && !e->routine.Done();
}
void RoutineHandle::Stop() {
    if (auto e = _entry.lock()) {
        e->dead = true;
        if (Scheduler::Instance && !Scheduler::Instance->_ticking && !e->running)
            Scheduler::Instance->Compact();
    }
}

// ---------------------------------------------------------------- scheduler

Scheduler::Scheduler() {
    assert(Instance == nullptr && "one scheduler at a time");
    Instance = this;
}
Scheduler::~Scheduler() {
    _routines.clear();
    _tweens.clear();
    if (Instance == this)
        Instance = nullptr;
}

TweenHandle Scheduler::Add(std::shared_ptr<Tween> tween) {
    std::weak_ptr<Tween> weak = tween;
    _tweens.push_back(std::move(tween));
    return TweenHandle(weak);
}

RoutineHandle Scheduler::Start(Node& owner, Routine routine) {
    auto entry = std::make_shared<RoutineHandle::Entry>(RoutineHandle::Entry{&owner, std::move(routine)});
    entry->fresh = _inFrame;
    _routines.push_back(entry);
    Resume(*entry);  // runs up to its first wait, as a started routine does
    if (!_ticking && (entry->dead || entry->routine.Done()))
        Compact();
    return RoutineHandle(entry);
}

void Scheduler::Resume(RoutineHandle::Entry& entry) {
    if (entry.dead || entry.routine.Done())
        return;
    auto& promise = entry.routine._h.promise();
    promise.until = nullptr;
    entry.running = true;
    entry.routine._h.resume();
    entry.running = false;
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::Errorf("Routine on {} stopped by an error: {}", entry.owner->Name(), e.what());
        } catch (...) {
            Log::Errorf("Routine on {} stopped by an unknown error", entry.owner->Name());
        }
        entry.dead = true;
    }
}

void Scheduler::Tick(float dt) {
    _ticking = true;
    const std::size_t routineCount = _routines.size();
    for (std::size_t i = 0; i < routineCount; ++i) {
        auto entry = _routines[i];  // keep it alive through its own resume
        if (entry->dead || entry->routine.Done())
            continue;
        if (entry->fresh) {
            entry->fresh = false;
            continue;
        }
        if (!entry->owner->ActiveInHierarchy())
            continue;  // paused while its node is inactive
        auto& promise = entry->routine._h.promise();
        if (promise.until) {
            if (!promise.until())
                continue;
        } else if (promise.waitSeconds > 0) {
            promise.waitSeconds -= dt;
            if (promise.waitSeconds > 1e-4f)
                continue;
        }
        Resume(*entry);
    }
    for (auto& entry : _routines)
        entry->fresh = false;

    const std::size_t tweenCount = _tweens.size();
    for (std::size_t i = 0; i < tweenCount; ++i) {
        auto tween = _tweens[i];
        tween->Step(dt);
    }
    _ticking = false;
    Compact();
}

void Scheduler::Compact() {
    // Moving the dead out first: destroying a coroutine frame may run destructors that touch the scheduler.
    std::vector<std::shared_ptr<RoutineHandle::Entry>> deadRoutines;
    std::erase_if(_routines, [&](const auto& e) {
        if (e->dead || e->routine.Done()) {
            deadRoutines.push_back(e);
            return true;
        }
        return false;
    });
    std::erase_if(_tweens, [](const auto& t) { return !t->IsActive(); });
    deadRoutines.clear();
}

void Scheduler::OnNodeDestroyed(const Node& node) {
    for (auto& t : _tweens)
        if (t->_owner == &node)
            t->Finish(false);
    for (auto& e : _routines)
        if (e->owner == &node)
            e->dead = true;
    if (!_ticking)
        Compact();
}

void Scheduler::KillTweens(const Node& node, bool complete) {
    std::vector<std::shared_ptr<Tween>> mine;
    for (auto& t : _tweens)
        if (t->_owner == &node && t->IsActive())
            mine.push_back(t);
    for (auto& t : mine)
        TweenHandle(t).Kill(complete);
    if (!_ticking)
        Compact();
}

void Scheduler::StopRoutines(const Node& node) {
    for (auto& e : _routines)
        if (e->owner == &node)
            e->dead = true;
    if (!_ticking)
        Compact();
}

std::size_t Scheduler::TweenCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](auto& t) { return t->IsActive(); }));
}
std::size_t Scheduler::RoutineCount() const {
    return static_cast<std::size_t>(std::count_if(_routines.begin(), _routines.end(),
                                                  [](auto& e) { return !e->dead && !e->routine.Done(); }));
}

namespace Timers {
TweenHandle After(Node& owner, float seconds, std::function<void()> callback) {
    auto handle = Scheduler::Instance->Add(std::make_shared<Tween>(owner, 0.f, nullptr, nullptr));
    handle.SetDelay(seconds).OnComplete(std::move(callback));
    return handle;
}
TweenHandle Every(Node& owner, float seconds, std::function<void()> callback) {
    auto handle = Scheduler::Instance->Add(std::make_shared<Tween>(owner, seconds, nullptr, nullptr));
    handle.SetLoops(-1).OnStepComplete(std::move(callback));
    return handle;
}
}  // namespace Timers
