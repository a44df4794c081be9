#include "backends/sdl/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace sdl {

MixLimiter::MixLimiter(int sampleRate, int channels) : mChannels(std::max(channels, 1)) {
    const float frames = kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1));
    // After kReleaseSeconds the gain has recovered all but 1/e of its reduction.
    mRelease = 1.0f - std::exp(-1.0f / frames);
}

void MixLimiter::Process(float* samples, std::size_t count) {
    const std::size_t frames = count / static_cast<std::size_t>(mChannels);
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * static_cast<std::size_t>(mChannels);
        float peak = 0.0f;
        for (int c = 0; c < mChannels; ++c)
            if (std::isfinite(frame[c])) peak = std::max(peak, std::fabs(frame[c] * kHeadroom));
        mGain += (1.0f - mGain) * mRelease;
        // Instant attack: the frame that would pass the ceiling is already scaled under it.
        if (peak * mGain > kCeiling) mGain = kCeiling / peak;
        const float g = kHeadroom * mGain;
        for (int c = 0; c < mChannels; ++c) frame[c] = std::isfinite(frame[c]) ? frame[c] * g : 0.0f;
    }
}

}  // namespace sdl
