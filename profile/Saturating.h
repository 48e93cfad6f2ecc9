// Levels and counters come back from stored records and may sit at the top of their range: adding to them
// stops at the limit instead of overflowing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// value + amount, held inside the 32-bit range (an amount from another 32-bit value cannot overflow here).
constexpr std::int32_t SaturatingAdd(std::int32_t value, std::int64_t amount) {
    const std::int64_t sum = std::int64_t{value} + std::clamp<std::int64_t>(amount, INT32_MIN, INT32_MAX);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
