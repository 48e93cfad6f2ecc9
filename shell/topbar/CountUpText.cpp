// Counting a shown number towards its new value.
#include "shell/topbar/CountUpText.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"

// Holds a shown value and a target, and moves the first to the second either at once (Set) or
// through a tween (CountTo). Both draw through Show, which records the value even without a text,
// so an interrupted count goes on from the number last shown.
CountUpText::CountUpText(Node& owner, Text* text, Formatter format, float seconds)
    : _owner(&owner), _text(text), _format(std::move(format)), _seconds(seconds) {}

void CountUpText::Set(std::int64_t value) {
    _count.Kill();
    _target = value;
    _hasValue = true;
    Show(value);
}

void CountUpText::CountTo(std::int64_t value) {
    // The first value is set directly, so a new counter does not run up from 0.
    if (!_hasValue || _seconds <= 0) {
        Set(value);
        return;
    }
    _count.Kill();
    _target = value;
    if (value == _shown)
        return;
    const auto from = static_cast<float>(_shown);
    _count = Tweens::Value(*_owner, from, static_cast<float>(value), _seconds,
                           [this](float v) { Show(static_cast<std::int64_t>(std::lround(v))); })
                 .SetEase(Ease::OUT_QUAD)
                 .OnComplete([this] { Show(_target); });
}

void CountUpText::Show(std::int64_t value) {
    _shown = value;
    if (_text)
        _text->SetText(_format(value));
}
