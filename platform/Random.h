// Randomness: seedable generators (the same sequence for the same seed on every platform) and the shared
// uniform source, an integer range [a, b) and a float range [a, b].
#pragma once

#include <cstdint>
#include <deque>
#include <random>

// A seedable generator built only on the fully specified mt19937_64, so draws do not depend on the library.
class SeededRandom final {
public:
    explicit SeededRandom(std::uint64_t seed) : _engine(seed) {}

    // Uniform in [0, maxExclusive); 0 when maxExclusive <= 0.
    int Next(int maxExclusive);
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Next(int minInclusive, int maxExclusive);
    // Uniform in [0, 1).
    double NextDouble();
    std::uint64_t NextRaw() { return _engine(); }

private:
    std::mt19937_64 _engine;
};

class IRandom {
public:
    virtual ~IRandom() = default;
    // Uniform integer with a <= r < b; a when the range is empty.
    virtual int Range(int a, int b) = 0;
    // Uniform float with a <= r <= b.
    virtual float Range(float a, float b) = 0;
};

// The shared source: seeded from the clock in the game, from a fixed seed in tests.
class UniformRandom final : public IRandom {
public:
    explicit UniformRandom(std::uint64_t seed) : _rng(seed) {}
    int Range(int a, int b) override { return _rng.Next(a, b); }
    float Range(float a, float b) override;

private:
    SeededRandom _rng;
};

// Returns queued values first (tests that need a particular draw), then falls back to a fixed-seed source.
class ScriptedRandom final : public IRandom {
public:
    explicit ScriptedRandom(std::uint64_t seed = 1) : _fallback(seed) {}
    void QueueInt(int value) { _ints.push_back(value); }
    void QueueFloat(float value) { _floats.push_back(value); }
    int Range(int a, int b) override;
    float Range(float a, float b) override;

private:
    std::deque<int> _ints;
    std::deque<float> _floats;
    UniformRandom _fallback;
};
