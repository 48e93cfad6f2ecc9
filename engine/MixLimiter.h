// The last stage of the sound mix: the channels are mixed with headroom (so their sum does not saturate in
// the mixer), then brought back up through a peak limiter that keeps every sample under the ceiling.
#pragma once

#include <cstddef>

class MixLimiter final {
public:
    // Channels are mixed at HEADROOM of their volume; up to 1 / HEADROOM full-scale sounds add up unclipped.
    static constexpr float HEADROOM = 0.25f;
    // No output sample goes above this (about -0.4 dB).
    static constexpr float CEILING = 0.95f;
    // After a peak the gain comes back to 1 with this time constant.
    static constexpr float RELEASE_SECONDS = 0.12f;

    MixLimiter(int sampleRate, int channels);

    // Restores the headroom and limits interleaved samples in place (`frames` frames of `channels`).
    void Process(float* samples, std::size_t frames);
    // The gain the limiter applies now (1 when nothing is loud).
    float Gain() const { return _gain; }

private:
    int _channels;
    float _release;  // per-frame recovery factor
    float _gain = 1.0f;
};
