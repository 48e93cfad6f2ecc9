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

// The shared source: seeded from the clock in the game, from a fixed seed in tests. It sits under every board
// the generator lays, so it is a small fast generator (PCG32: a 64-bit LCG with an xorshift-rotate output,
// fully specified) with Lemire's multiply-and-reject bounded draw, which is exactly uniform and needs a
// division only on the rare draws that land in the rejection zone. Its members are inline so that a caller
// holding a `UniformRandom&` (the class is final) draws without a virtual call.
class UniformRandom final : public IRandom {
public:
    explicit UniformRandom(std::uint64_t seed);
    int Range(int a, int b) override {
        if (b <= a)
            return a;
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
        return static_cast<int>(a + static_cast<std::int64_t>(Below(span)));
    }
    float Range(float a, float b) override;

    // Uniform in [0, span) for span >= 1.
    std::uint32_t Below(std::uint32_t span) {
        std::uint64_t m = std::uint64_t{NextU32()} * span;
        auto low = static_cast<std::uint32_t>(m);
        if (low < span) {
            // 2^32 mod span: the low products below it belong to an incomplete last stripe.
            const std::uint32_t threshold = (0u - span) % span;
            while (low < threshold) {
                m = std::uint64_t{NextU32()} * span;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<std::uint32_t>(m >> 32);
    }
    std::uint32_t NextU32() {
        const std::uint64_t old = _state;
        _state = old * 6364136223846793005ull + INCREMENT;
        const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
        const auto rotation = static_cast<std::uint32_t>(old >> 59);
        return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
    }

private:
    static constexpr std::uint64_t INCREMENT = 1442695040888963407ull;  // PCG's default stream, odd
    std::uint64_t _state = 0;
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
