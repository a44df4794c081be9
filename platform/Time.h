#pragma once
// The frame clock. The app (or a test) advances it once per frame; everything else reads it.
// Scaled values follow TimeScale(); unscaled ones do not.

#include <cstdint>

namespace platform {

class Time {
public:
    static float DeltaTime() { return sDelta; }
    static float UnscaledDeltaTime() { return sUnscaledDelta; }
    static double TimeSinceStart() { return sTime; }          // scaled
    static double UnscaledTime() { return sUnscaledTime; }    // unscaled
    static float TimeScale() { return sTimeScale; }
    static void SetTimeScale(float scale) { sTimeScale = scale < 0.0f ? 0.0f : scale; }
    static int64_t FrameCount() { return sFrameCount; }

    // Starts a new frame that lasted `unscaledDelta` seconds of real time.
    static void Advance(float unscaledDelta);
    // Back to the state of a fresh process (tests).
    static void Reset();

private:
    static inline float sDelta = 0.0f;
    static inline float sUnscaledDelta = 0.0f;
    static inline double sTime = 0.0;
    static inline double sUnscaledTime = 0.0;
    static inline float sTimeScale = 1.0f;
    static inline int64_t sFrameCount = 0;
};

}  // namespace platform
