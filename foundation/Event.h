// Multicast events with RAII subscriptions: a destroyed subscriber is never called.
//
// Subscribers are called in subscription order. A subscriber may unsubscribe itself or others, or subscribe
// new ones, while the event runs: an unsubscribed one is not called any more, a new one only from the next
// raise. The event may even be destroyed by a subscriber while it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Ends a subscription when destroyed (or on Reset). Movable, not copyable.
class Subscription final {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _cancel = std::exchange(other._cancel, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset() {
        if (auto cancel = std::exchange(_cancel, nullptr))
            cancel();
    }
    bool Active() const { return static_cast<bool>(_cancel); }

private:
    std::function<void()> _cancel;
};

// Keeps several subscriptions of one owner; all end with it.
class SubscriptionBag final {
public:
    void Add(Subscription s) { _subs.push_back(std::move(s)); }
    SubscriptionBag& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Clear() { _subs.clear(); }
    std::size_t Size() const { return _subs.size(); }

private:
    std::vector<Subscription> _subs;
};

template <class... Args>
class Event final {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    ~Event() {
        if (_state)
            _state->alive = false;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Keep the returned subscription as long as the handler may be called.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        if (!_state)
            _state = std::make_shared<State>();
        const std::uint64_t id = ++_state->nextId;
        _state->slots.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> weak = _state;
        return Subscription([weak, id] {
            if (auto state = weak.lock())
                state->Remove(id);
        });
    }

    void Invoke(Args... args) {
        if (!_state)
            return;
        // Keep the state alive even if a handler destroys the event.
        std::shared_ptr<State> state = _state;
        const std::uint64_t last = state->nextId;
        for (std::size_t i = 0; i < state->slots.size(); ++i) {
            auto slot = state->slots[i];  // copy: the vector may change during the call
            if (slot.id > last)
                break;
            if (!slot.handler)
                continue;
            std::shared_ptr<Handler> handler = slot.handler;
            (*handler)(args...);
            if (!state->alive)
                return;
        }
        state->Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    std::size_t SubscriberCount() const {
        if (!_state)
            return 0;
        std::size_t n = 0;
        for (const auto& s : _state->slots)
            n += s.handler ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;  // emptied on unsubscribe, removed after the raise
    };
    struct State {
        std::vector<Slot> slots;
        std::uint64_t nextId = 0;
        bool alive = true;
        void Remove(std::uint64_t id) {
            for (auto& s : slots)
                if (s.id == id)
                    s.handler.reset();
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return !s.handler; });
        }
    };
    // Made on the first subscription: most events (a board's tiles, a level's words) are never watched, and
    // a board is built by the thousand.
    std::shared_ptr<State> _state;
};
