#pragma once
// The last stage of the sound mix: a fixed headroom gain, then a peak limiter that pulls the
// gain down at once whenever a frame would pass the ceiling and lets it back up slowly. The
// mixer adds the music and every playing effect in float without clamping, so a loud moment
// (music under a chest, a coin and a click) becomes a little quieter instead of crackling at
// full scale. Runs on the audio thread; one instance per open device.

#include <cstddef>

namespace sdl {

class MixLimiter {
public:
    static constexpr float kHeadroom = 0.8f;        // gain on the whole mix before limiting
    static constexpr float kCeiling = 0.95f;        // no sample leaves louder than this
    static constexpr float kReleaseSeconds = 0.15f; // time for the gain to recover most of the way

    MixLimiter(int sampleRate, int channels);

    // Interleaved float samples (count of them, whole frames), changed in place.
    void Process(float* samples, std::size_t count);
    float Gain() const { return mGain; }

private:
    int mChannels;
    float mRelease;      // share of the distance to full gain recovered per frame
    float mGain = 1.0f;  // limiter gain, on top of the headroom
};

}  // namespace sdl
