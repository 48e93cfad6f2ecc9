// Peak limiter of the mix: instant attack (no sample passes the ceiling), smooth release.
#include "engine/MixLimiter.h"

#include <algorithm>
#include <cmath>

MixLimiter::MixLimiter(int sampleRate, int channels)
    : _channels(std::max(1, channels)),
      _release(1.0f - std::exp(-1.0f / (RELEASE_SECONDS * static_cast<float>(std::max(1, sampleRate))))) {}

void MixLimiter::Process(float* samples, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(_channels);
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) {
            frame[c] /= HEADROOM;
            peak = std::max(peak, std::fabs(frame[c]));
        }
        // Recover towards 1, but never above what keeps this frame under the ceiling.
        _gain += (1.0f - _gain) * _release;
        if (peak * _gain > CEILING)
            _gain = CEILING / peak;
        for (std::size_t c = 0; c < channels; ++c)
            frame[c] *= _gain;
    }
}
