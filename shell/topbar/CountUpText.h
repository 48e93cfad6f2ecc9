// A number shown in a text element that counts up (or down) to each new value instead of jumping.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Scheduler.h"

class Node;
class Text;

class CountUpText final {
public:
    using Formatter = std::function<std::string(std::int64_t)>;

    // `owner` owns the tween (the counter's node); `text` may be null (nothing is drawn).
    CountUpText(Node& owner, Text* text, Formatter format, float seconds);

    // Shows `value` at once, ending a count in progress.
    void Set(std::int64_t value);
    // Counts from the value on screen to `value`.
    void CountTo(std::int64_t value);

    // The value the counter is heading for, and the one on screen now.
    std::int64_t Target() const { return _target; }
    std::int64_t Shown() const { return _shown; }

private:
    void Show(std::int64_t value);

    Node* _owner;  // non-owning: the component holding this counter lives on it
    Text* _text;   // non-owning: an element of the same prefab
    Formatter _format;
    float _seconds;
    std::int64_t _target = 0;
    std::int64_t _shown = 0;
    bool _hasValue = false;
    TweenHandle _count;
};
