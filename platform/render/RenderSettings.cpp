/*
 * Keeps render options and the timing source in static state; the setters register a reset before
 * they write.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/GlobalReset.h"

namespace platform {
namespace {
// std::clamp would let NaN through, so finiteness is tested first: NaN and infinity give 1, while
// 0 gives 0.05.
float ClampScale(float s) { return std::isfinite(s) ? std::clamp(s, 0.05f, 1.0f) : 1.0f; }
}  // namespace

void RenderSettings::SetShadows(ShadowQuality quality) {
    GlobalReset::Register(ResetPhase::Engine, &sShadows, [] { Reset(); });
    sShadows = quality;
}

// Registers under the same key as SetShadows, since one Reset restores all three values.
void RenderSettings::SetRenderScale(float widthScale, float heightScale) {
    GlobalReset::Register(ResetPhase::Engine, &sShadows, [] { Reset(); });
    sWidthScale = ClampScale(widthScale);
    sHeightScale = ClampScale(heightScale);
}

void RenderSettings::Reset() {
    sShadows = ShadowQuality::Disable;
    sWidthScale = sHeightScale = 1.0f;
}

void FrameTimings::Capture() {
    if (sSource) sSource->Capture();
}

uint32_t FrameTimings::GetLatestTimings(uint32_t count, FrameTiming* out) {
    if (!sSource || count == 0 || !out) return 0;
    return sSource->LatestTimings(count, out);
}

}  // namespace platform
