#pragma once
// Plain 2D math of the interface layout. Coordinates are y-down with the origin at the top
// left, like screen pixels and platform::Input: anchor (0,0) is a parent's top-left corner,
// (1,1) its bottom-right, and a positive y offset moves a rect down.

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace platform {

// An axis-aligned rectangle given by its two corners (min = top-left).
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static UiRect FromPosSize(glm::vec2 pos, glm::vec2 size) { return {pos, pos + size}; }
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    // Half-open on the far edges, so two touching rects never both contain a point.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    UiRect Intersect(const UiRect& o) const;
    bool operator==(const UiRect&) const = default;
};

// A 2D affine map p' = a*p.x + b*p.y + t: rotation, scale and translation of one rect's
// local space into its parent's (or the screen's).
struct UiAffine {
    glm::vec2 a{1.0f, 0.0f};  // image of the local x axis
    glm::vec2 b{0.0f, 1.0f};  // image of the local y axis
    glm::vec2 t{0.0f, 0.0f};

    static UiAffine Translate(glm::vec2 v) { return {{1, 0}, {0, 1}, v}; }
    static UiAffine Scale(glm::vec2 s) { return {{s.x, 0}, {0, s.y}, {0, 0}}; }
    // Translation, then a rotation by `radians` (clockwise on a y-down screen), then scale.
    static UiAffine TRS(glm::vec2 translation, float radians, glm::vec2 scale);

    glm::vec2 Apply(glm::vec2 p) const { return a * p.x + b * p.y + t; }
    UiAffine operator*(const UiAffine& inner) const {  // this after inner
        return {a * inner.a.x + b * inner.a.y, a * inner.b.x + b * inner.b.y, Apply(inner.t)};
    }
    // False (and identity) when the map collapses to a line or point (a zero scale).
    bool Inverse(UiAffine& out) const;
    bool AxisAligned() const { return a.y == 0.0f && b.x == 0.0f; }
};

// The rect of a child laid out inside `parent` by anchors, pivot, anchored position and
// size delta (all in the parent's units). `pivotInParent` is where the child's pivot lands;
// `local` is the child's own rect relative to its pivot.
struct AnchoredLayout {
    glm::vec2 pivotInParent{0.0f};
    UiRect local;
};
AnchoredLayout LayoutAnchored(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                              glm::vec2 anchoredPosition, glm::vec2 sizeDelta);

// Screen pixels per canvas unit for a canvas scaled to `reference`, blending (in log space)
// between matching the width (match 0) and the height (match 1). Bad sizes give 1.
float CanvasScaleFactor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);

}  // namespace platform
