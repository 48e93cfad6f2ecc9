// Scheduler of tweens, routines and timers.
#include "engine/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>

#include "engine/Node.h"
#include "platform/Log.h"

// Advances tweens and routines once per frame: Tick resumes the routines whose wait is over, then
// steps the tweens, and Compact frees what has ended. Entries sit in slot tables and are looked up
// by index and generation, so an id whose slot was freed yields null. During a tick, ending an
// entry only marks it, which keeps pointers held by the running loop valid; outside a tick
// ReleaseEnded can free it at once. Nodes remember the ids of their entries, so destroying a node
// visits only those.
Scheduler* Scheduler::Instance = nullptr;

// ---------------------------------------------------------------- tweens

Tween::Tween(Node& owner, float duration, std::unique_ptr<Motion> motion)
    : _owner(&owner), _duration(std::max(0.f, duration)), _motion(std::move(motion)) {}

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
        if (_motion)
            _motion->Start();
    }
    // One step may finish several loops. With duration 0.1 and a step of 0.25, two loops complete,
    // 0.05 is left over and the third loop is applied at t = 0.5.
    for (;;) {
        // The epsilon lets a tween start or a loop end slightly early, which would make this
        // negative; the clamp keeps progress from dropping below 0.
        const float into = std::max(0.f, _elapsed - _delay);
        // _loopsDone counts the loops before this one: 0 plays forwards, 1 backwards, 2 forwards.
        const bool backwards = _yoyo && (_loopsDone % 2 == 1);
        // The zero test comes first, so the division further down never sees a duration of 0.
        if (_duration <= 0 || into >= _duration - TIME_EPSILON) {
            if (_motion)
                _motion->Apply(EvaluateEase(_ease, backwards ? 0.f : 1.f));
            ++_loopsDone;
            if (_onStepComplete)
                _onStepComplete();
            if (_finished)  // killed by its own callback
                return true;
            if (_loops >= 0 && _loopsDone >= _loops) {
                // Finished before the callback runs, so inside it IsActive() is false and a Kill
                // on the same tween does nothing.
                Finish(false);
                if (_onComplete) {
                    // Moved to a local so that replacing the callback through a handle while it
                    // runs does not destroy the function being executed.
                    auto callback = std::move(_onComplete);
                    callback();
                }
                return true;
            }
            // Next loop, keeping the time that ran over.
            _elapsed = _delay + (_duration > 0 ? into - _duration : 0);
            // Here _elapsed is back at the delay and the test above would pass again, so
            // continuing would never leave the loop.
            if (_duration <= 0)
                return false;  // a zero-length repeating tween runs once per frame
            continue;
        }
        const float t = into / _duration;
        if (_motion)
            _motion->Apply(EvaluateEase(_ease, backwards ? 1 - t : t));
        return false;
    }
}

// Completing jumps straight to 1, whatever the ease or the yoyo direction. A motion still waiting
// for its delay is started first, because Apply needs the value that Start reads.
void Tween::Finish(bool complete) {
    if (_finished)
        return;
    if (complete) {
        if (!_started && _motion)
            _motion->Start();
        _started = true;
        if (_motion)
            _motion->Apply(1.f);
    }
    _finished = true;
}

// Null for an empty handle and for a tween already freed. The setters then do nothing but still
// return the handle, so a chain of calls works either way.
Tween* TweenHandle::Get() const {
    return _scheduler ? _scheduler->GetTween(_id) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* t = Get())
        t->_ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* t = Get())
        t->_delay = std::max(0.f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, bool yoyo) {
    if (auto* t = Get()) {
        // Zero is taken as one loop. Any negative count repeats forever, since Step compares the
        // count only when it is 0 or more.
        t->_loops = loops == 0 ? 1 : loops;
        t->_yoyo = yoyo;
    }
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* t = Get())
        t->_onComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
    if (auto* t = Get())
        t->_onStepComplete = std::move(callback);
    return *this;
}
bool TweenHandle::IsActive() const {
    auto* t = Get();
    return t && t->IsActive();
}
// Marks the tween finished but leaves it in its slot; the end of the next tick frees it, or
// KillTweens right after this call. The step callback is not run.
void TweenHandle::Kill(bool complete) {
    auto* t = Get();
    if (!t || !t->IsActive())
        return;
    t->Finish(complete);
    if (complete && t->_onComplete) {
        // The callback may destroy the owner and free the tween with it, so it runs from a local
        // and `t` is not touched afterwards.
        auto callback = std::move(t->_onComplete);
        callback();
    }
}

// ---------------------------------------------------------------- routines

struct Scheduler::RoutineEntry {
    Node* owner;  // non-owning; entries of a destroyed node are dropped
    Routine routine;
    bool fresh = false;  // started in this frame: its first wait counts from the next frame
    // Set by a stop, by the owner's destruction or by an error; the routine is never resumed after
    // that.
    bool dead = false;
    // True while the coroutine is executing. Its frame must not be destroyed then, so ReleaseEnded
    // and Compact both pass over it.
    bool running = false;
};

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_h)
            _h.destroy();
        // The source is left null, so exactly one Routine destroys the frame.
        _h = std::exchange(o._h, nullptr);
    }
    return *this;
}
Routine::~Routine() {
    if (_h)
        _h.destroy();
}

bool RoutineHandle::IsRunning() const {
    auto* e = _scheduler ? _scheduler->GetRoutine(_id) : nullptr;
    return e && !e->dead && !e->routine.Done();
}
void RoutineHandle::Stop() {
    if (auto* e = _scheduler ? _scheduler->GetRoutine(_id) : nullptr) {
        // Marked before the release, which frees only dead or finished entries. A routine that
        // stops itself is still running here, so it continues to its next wait and is freed by a
        // later Compact.
        e->dead = true;
        _scheduler->ReleaseEnded(_id, true);
    }
}

// ---------------------------------------------------------------- slots

template <class T>
ScheduleId Scheduler::Table<T>::Put(std::unique_ptr<T> entry) {
    std::uint32_t index;
    if (!free.empty()) {
        // A reused slot already carries the generation raised by Release: after {3, 0} is
        // released, the next entry there is {3, 1} and the old id finds nothing.
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].entry = std::move(entry);
    const ScheduleId id{index, slots[index].generation};
    order.push_back(id);
    return id;
}

template <class T>
T* Scheduler::Table<T>::Get(ScheduleId id) const {
    if (id.index >= slots.size() || slots[id.index].generation != id.generation)
        return nullptr;
    return slots[id.index].entry.get();
}

// The id must be current, as nothing is checked here. The caller receives the entry and decides
// when it is destroyed, while its id stays in `order` and counts as stale.
template <class T>
std::unique_ptr<T> Scheduler::Table<T>::Release(ScheduleId id) {
    auto& slot = slots[id.index];
    std::unique_ptr<T> entry = std::move(slot.entry);
    ++slot.generation;
    free.push_back(id.index);
    ++stale;
    return entry;
}

template <class T>
void Scheduler::Table<T>::Sweep() {
    // Of 10 ids, 5 stale ones are left alone and a sixth triggers the sweep. Each sweep thus
    // removes more than half the list, which keeps the average cost per release small.
    if (stale * 2 <= order.size())
        return;
    std::erase_if(order, [this](ScheduleId id) { return slots[id.index].generation != id.generation; });
    stale = 0;
}

Tween* Scheduler::GetTween(ScheduleId id) const {
    return _tweens.Get(id);
}

Scheduler::RoutineEntry* Scheduler::GetRoutine(ScheduleId id) const {
    return _routines.Get(id);
}

// ---------------------------------------------------------------- scheduler

namespace {
std::uint64_t g_schedulersMade = 0;
}  // namespace

Scheduler::Scheduler() : _serial(++g_schedulersMade) {
    assert(Instance == nullptr && "one scheduler at a time");
    Instance = this;
}
Scheduler::~Scheduler() {
    // Coroutine frames go first, while the tweens and Instance are still there for destructors
    // that run inside a frame.
    _routines.slots.clear();
    _tweens.slots.clear();
    if (Instance == this)
        Instance = nullptr;
}

Scheduler& Scheduler::Of(Node& node) {
    if (Scheduler* own = node.GetScheduler())
        return *own;
    assert(Instance && "a tween or routine needs a scene");
    return *Instance;
}

TweenHandle Scheduler::Add(std::unique_ptr<Tween> tween) {
    // Read before the move, which leaves `tween` null.
    Node* owner = tween->Owner();
    const ScheduleId id = _tweens.Put(std::move(tween));
    owner->Remember(*this, id, false);
    return TweenHandle(*this, id);
}

RoutineHandle Scheduler::Start(Node& owner, Routine routine) {
    auto made = std::make_unique<RoutineEntry>(RoutineEntry{&owner, std::move(routine)});
    // Stays valid after the move: the entry is on the heap, and a growing slot vector moves only
    // the pointers.
    RoutineEntry& entry = *made;
    entry.fresh = _inFrame;
    const ScheduleId id = _routines.Put(std::move(made));
    owner.Remember(*this, id, true);
    Resume(entry);  // runs up to its first wait, as a started routine does
    // A routine that ended without waiting is freed here, and the returned handle then reports
    // that it is not running.
    ReleaseEnded(id, true);
    return RoutineHandle(*this, id);
}

void Scheduler::Resume(RoutineEntry& entry) {
    if (entry.dead || entry.routine.Done())
        return;
    auto& promise = entry.routine._h.promise();
    promise.until = nullptr;
    entry.running = true;
    entry.routine._h.resume();
    entry.running = false;
    // The frame is still there to read after an exception, because final_suspend suspends. The
    // error is logged and goes no further, so the other routines of the tick still run.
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
    // Entries made during the tick wait for the next one; none is freed before the tick ends.
    const std::size_t routineCount = _routines.order.size();
    // Goes by index because a resumed routine may start others, and the growth of `order` would
    // invalidate iterators.
    for (std::size_t i = 0; i < routineCount; ++i) {
        RoutineEntry* found = _routines.Get(_routines.order[i]);
        if (!found)
            continue;
        RoutineEntry& entry = *found;
        if (entry.dead || entry.routine.Done())
            continue;
        if (entry.fresh) {
            entry.fresh = false;
            continue;
        }
        if (!entry.owner->ActiveInHierarchy())
            continue;  // paused while its node is inactive
        auto& promise = entry.routine._h.promise();
        if (promise.until) {
            if (!promise.until())
                continue;
        } else if (promise.waitSeconds > 0) {
            // Seconds(0.05) at 1/60 s per tick resumes on the third tick, the tolerance absorbing
            // rounding. NextFrame leaves the wait at 0 and skips this branch.
            promise.waitSeconds -= dt;
            if (promise.waitSeconds > 1e-4f)
                continue;
        }
        Resume(entry);
    }
    // Routines started during the loop lie beyond routineCount and have already missed this tick;
    // a flag left set would cost them the next one too.
    for (const ScheduleId id : _routines.order)
        if (RoutineEntry* entry = _routines.Get(id))
            entry->fresh = false;

    // Counted after the routines ran, so a tween they create takes its first step in this same
    // tick, while one created by a tween's callback waits for the next.
    const std::size_t tweenCount = _tweens.order.size();
    for (std::size_t i = 0; i < tweenCount; ++i)
        if (Tween* tween = _tweens.Get(_tweens.order[i]))
            tween->Step(dt);
    // Cleared before Compact, so that destructors running there can release further entries at
    // once.
    _ticking = false;
    Compact();
}

void Scheduler::Compact() {
    // Moving the dead out first: destroying a coroutine frame may run destructors that touch the scheduler.
    std::vector<std::unique_ptr<RoutineEntry>> deadRoutines;
    std::erase_if(_routines.order, [&](ScheduleId id) {
        RoutineEntry* entry = _routines.Get(id);
        if (!entry)
            return true;  // freed on its own
        if (entry->running || !(entry->dead || entry->routine.Done()))
            return false;
        deadRoutines.push_back(_routines.Release(id));
        return true;
    });
    _routines.stale = 0;
    // Both vectors are destroyed on return, when slots, `order` and `stale` agree again.
    std::vector<std::unique_ptr<Tween>> deadTweens;
    std::erase_if(_tweens.order, [&](ScheduleId id) {
        Tween* tween = _tweens.Get(id);
        if (!tween)
            return true;
        if (tween->IsActive())
            return false;
        deadTweens.push_back(_tweens.Release(id));
        return true;
    });
    _tweens.stale = 0;
}

void Scheduler::ReleaseEnded(ScheduleId id, bool routine) {
    if (_ticking)
        return;
    // The two tables number their slots separately, so the same id can exist in both and the flag
    // has to choose.
    if (routine) {
        RoutineEntry* entry = _routines.Get(id);
        if (!entry || entry->running || !(entry->dead || entry->routine.Done()))
            return;
        // Out of its slot before its frame is destroyed, which may reach the scheduler again.
        std::unique_ptr<RoutineEntry> ended = _routines.Release(id);
        _routines.Sweep();
        ended.reset();
    } else {
        Tween* tween = _tweens.Get(id);
        if (!tween || tween->IsActive())
            return;
        std::unique_ptr<Tween> ended = _tweens.Release(id);
        _tweens.Sweep();
        ended.reset();
    }
}

void Scheduler::OnNodeDestroyed(Node& node) {
    // The lists are taken off the node first, since freeing an entry may run destructors that
    // reach the node while they are being walked.
    const std::vector<ScheduleId> tweens = std::move(node._tweenIds);
    const std::vector<ScheduleId> routines = std::move(node._routineIds);
    node._tweenIds.clear();
    node._routineIds.clear();
    for (const ScheduleId id : tweens)
        if (Tween* t = _tweens.Get(id)) {
            t->Finish(false);
            ReleaseEnded(id, false);
        }
    for (const ScheduleId id : routines)
        if (RoutineEntry* e = _routines.Get(id)) {
            e->dead = true;
            ReleaseEnded(id, true);
        }
}

void Scheduler::KillTweens(Node& node, bool complete) {
    // Collected first because completion callbacks may add tweens to the node; those new ones are
    // not killed.
    std::vector<ScheduleId> mine;
    for (const ScheduleId id : node._tweenIds)
        if (Tween* t = _tweens.Get(id); t && t->IsActive())
            mine.push_back(id);
    for (const ScheduleId id : mine) {
        TweenHandle(*this, id).Kill(complete);
        ReleaseEnded(id, false);
    }
}

void Scheduler::StopRoutines(Node& node) {
    const std::vector<ScheduleId> mine = node._routineIds;
    for (const ScheduleId id : mine)
        if (RoutineEntry* e = _routines.Get(id)) {
            e->dead = true;
            ReleaseEnded(id, true);
        }
}

std::size_t Scheduler::TweenCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.order.begin(), _tweens.order.end(), [this](auto id) {
            const Tween* t = _tweens.Get(id);
            return t && t->IsActive();
        }));
}
std::size_t Scheduler::RoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.order.begin(), _routines.order.end(), [this](auto id) {
            const RoutineEntry* e = _routines.Get(id);
            return e && !e->dead && !e->routine.Done();
        }));
}

namespace Timers {
// A tween of length 0 that is all delay: it completes on the first step that reaches `seconds`, so
// 2 s at 0.5 s per tick fires on the fourth.
TweenHandle After(Node& owner, float seconds, std::function<void()> callback) {
    auto handle = Scheduler::Of(owner).Add(std::make_unique<Tween>(owner, 0.f, nullptr));
    handle.SetDelay(seconds).OnComplete(std::move(callback));
    return handle;
}
// Time that runs over is kept: with an interval of 1 s, a single step of 2.5 s calls back twice
// and carries 0.5 s on. An interval of 0 calls back once per tick.
TweenHandle Every(Node& owner, float seconds, std::function<void()> callback) {
    auto handle = Scheduler::Of(owner).Add(std::make_unique<Tween>(owner, seconds, nullptr));
    handle.SetLoops(-1).OnStepComplete(std::move(callback));
    return handle;
}
}  // namespace Timers
