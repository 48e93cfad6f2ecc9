// Randomness.
#include "platform/Random.h"

#include <algorithm>

// Turns raw generator output into ranged numbers for the three random sources. Each draw advances
// its generator, so adding or dropping one changes all later results for that seed; the scripted
// source uses its queues first and leaves its fallback untouched meanwhile.
int SeededRandom::Next(int maxExclusive) {
    return Next(0, maxExclusive);
}

int SeededRandom::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened before subtracting, because a range such as INT_MIN to INT_MAX overflows an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps the draw exactly uniform.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t r;
    do {
        r = _engine();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

double SeededRandom::NextDouble() {
    // The top 53 bits fill a double's precision exactly; the largest result is 1 - 2^-53, so 1
    // never comes out.
    return static_cast<double>(_engine() >> 11) * 0x1.0p-53;
}

UniformRandom::UniformRandom(std::uint64_t seed) {
    // PCG's seeding: one step, add the seed, one more step.
    NextU32();
    _state += seed;
    NextU32();
}

float UniformRandom::Range(float a, float b) {
    if (b <= a)
        return a;
    // 2^24 + 1 equally spaced points so that both ends can come out.
    constexpr std::uint32_t steps = 1u << 24;
    const double t = static_cast<double>(Below(steps + 1)) / steps;
    return static_cast<float>(a + (b - a) * t);
}

// A queued value is used up even when the range is empty, and is clamped into range: 9 for [0, 5)
// gives 4.
int ScriptedRandom::Range(int a, int b) {
    if (_ints.empty())
        return _fallback.Range(a, b);
    const int v = _ints.front();
    _ints.pop_front();
    return b <= a ? a : std::clamp(v, a, b - 1);
}

float ScriptedRandom::Range(float a, float b) {
    if (_floats.empty())
        return _fallback.Range(a, b);
    const float v = _floats.front();
    _floats.pop_front();
    // clamp needs its upper bound not below the lower one, hence the max when b < a.
    return std::clamp(v, a, std::max(a, b));
}
