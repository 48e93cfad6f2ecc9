// Documented ranges of configuration and content values that size an allocation or a loop: a value outside
// its range is logged and clamped, a list longer than its limit is logged and cut.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/Log.h"

namespace Bounds {

// `value` held inside [low, high]; a value outside is logged under `what`
// ("TIME_CHALLENGE_CONFIG.timeSeconds").
template <class T>
T Clamp(T value, T low, T high, std::string_view what) {
    const T held = std::clamp(value, low, high);
    if (held != value)
        Log::Warningf("{} = {} is outside [{}, {}]; {} is used", what, value, low, high, held);
    return held;
}

template <class T>
void ClampInPlace(T& value, T low, T high, std::string_view what) {
    value = Clamp(value, low, high, what);
}

// Keeps the first `limit` entries of `list`; a longer list is logged under `what`.
template <class List>
void Truncate(List& list, std::size_t limit, std::string_view what) {
    if (list.size() <= limit)
        return;
    Log::Warningf("{} has {} entries; only the first {} are used", what, list.size(), limit);
    list.resize(limit);
}

}  // namespace Bounds
