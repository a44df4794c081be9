/*
 * Does the stateless rectangle and affine arithmetic for the interface layout: clipping, building
 * and inverting maps, anchored placement and canvas scaling.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

UiRect UiRect::Intersect(const UiRect& o) const {
    UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
    // An empty intersection keeps a zero size instead of an inverted rect.
    r.max = glm::max(r.max, r.min);
    return r;
}

UiAffine UiAffine::TRS(glm::vec2 translation, float radians, glm::vec2 scale) {
    const float c = std::cos(radians), s = std::sin(radians);
    // The columns are the rotated axes, each stretched by its own scale: at a quarter turn c is 0
    // and s is 1, so local x maps to (0, scale.x), straight down.
    return {{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, translation};
}

bool UiAffine::Inverse(UiAffine& out) const {
    const float det = a.x * b.y - b.x * a.y;
    // The finite test also stops a NaN, which the size comparison alone would let through.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) {
        out = UiAffine{};
        return false;
    }
    const float inv = 1.0f / det;
    out.a = glm::vec2(b.y, -a.y) * inv;
    out.b = glm::vec2(-b.x, a.x) * inv;
    out.t = -(out.a * t.x + out.b * t.y);
    return true;
}

AnchoredLayout LayoutAnchored(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                              glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    const glm::vec2 psize = parent.Size();
    const glm::vec2 aMin = parent.min + anchorMin * psize;
    const glm::vec2 aMax = parent.min + anchorMax * psize;
    // With equal anchors this is just sizeDelta; stretched across a 200-wide parent, a delta of
    // -20 gives 180.
    const glm::vec2 size = (aMax - aMin) + sizeDelta;
    AnchoredLayout out;
    // The anchored position is measured from the point of the anchor area under the pivot.
    out.pivotInParent = aMin + (aMax - aMin) * pivot + anchoredPosition;
    out.local.min = -pivot * size;
    out.local.max = out.local.min + size;
    return out;
}

float CanvasScaleFactor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight) {
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    // Double the width at equal height with match 0.5 gives 2^0.5, about 1.41, where a plain
    // average would give 1.5.
    return std::exp2(logW + (logH - logW) * match);
}

}  // namespace platform
