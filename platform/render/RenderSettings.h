#pragma once
// What the game asks of the renderer beyond the scene itself: shadow quality and the scale of
// the off-screen target that cameras allowing dynamic resolution draw into (the frame-rate
// governor sets both). The renderer reads them every frame; headless runs ignore them.
//
// The frame timings the renderer measures come back through FrameTimings: a renderer that
// can time its frames installs a source; without one (headless, no timer queries) the
// platform reports no timings at all.

#include <cstdint>

namespace platform {

enum class ShadowQuality { Disable, All };

class RenderSettings {
public:
    static ShadowQuality Shadows() { return sShadows; }
    static void SetShadows(ShadowQuality quality);

    // Width and height factors of the render target, each clamped to [0.05, 1]; 1 x 1 draws
    // straight into the window.
    static float WidthScale() { return sWidthScale; }
    static float HeightScale() { return sHeightScale; }
    static void SetRenderScale(float widthScale, float heightScale);

    // Back to the defaults (tests, a new game): no shadows, full scale.
    static void Reset();

private:
    static inline ShadowQuality sShadows = ShadowQuality::Disable;
    static inline float sWidthScale = 1.0f;
    static inline float sHeightScale = 1.0f;
};

// One frame's timing as the renderer measured it, in milliseconds.
struct FrameTiming {
    double gpuFrameTime = 0.0;
};

class FrameTimingSource {
public:
    virtual ~FrameTimingSource() = default;
    // Takes a snapshot of the measurements finished so far.
    virtual void Capture() = 0;
    // Copies up to `count` timings of the last snapshot, the latest first; returns how many.
    virtual uint32_t LatestTimings(uint32_t count, FrameTiming* out) const = 0;
};

class FrameTimings {
public:
    static void Capture();
    static uint32_t GetLatestTimings(uint32_t count, FrameTiming* out);
    // Not owned; the source removes itself before it goes away. Null: no timings.
    static void SetSource(FrameTimingSource* source) { sSource = source; }
    static FrameTimingSource* Source() { return sSource; }

private:
    static inline FrameTimingSource* sSource = nullptr;
};

}  // namespace platform
