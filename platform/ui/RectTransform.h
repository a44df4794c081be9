#pragma once
// The layout rectangle of an interface node (y down, see UiGeometry.h). Anchors pick a
// point or an area of the parent's rect; the pivot is the point of this rect that sits at
// the anchored position; the size delta is added to the anchor area's size (so with
// stretched anchors it is the margin, with point anchors it is the size).
//
// The anchored position is the node's local position (x, y), so moving the node (a tween,
// a window's open animation) moves the rect; the node's local scale and rotation about z
// apply around the pivot. The rects are computed by the layout pass (UiLayout.h); the
// computed values below are those of the last pass that reached this node.

#include "platform/scene/Component.h"
#include "platform/ui/UiGeometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

class Canvas;
class CanvasGroup;
class FieldReader;
class Graphic;
class RectMask;

// The interface components found on one node, so layout passes need not search for them
// every frame. Rescanned whenever the node's component count changes.
struct UiParts {
    Canvas* canvas = nullptr;
    RectMask* mask = nullptr;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;

    void Scan(const Node& node);
};

class RectTransform : public Component {
public:
    bool GetsFrames() const override { return false; }  // data only; see Component
    bool IsLayoutPart() const override { return true; }
    // The node's RectTransform (its first), or null; cheaper than GetComponent.
    static RectTransform* Of(const Node& node) { return static_cast<RectTransform*>(node.LayoutPart()); }
    glm::vec2 AnchorMin() const { return mAnchorMin; }
    glm::vec2 AnchorMax() const { return mAnchorMax; }
    glm::vec2 Pivot() const { return mPivot; }
    glm::vec2 SizeDelta() const { return mSizeDelta; }
    void SetAnchorMin(glm::vec2 v) { SetShape(v, mAnchorMax, mPivot, mSizeDelta); }
    void SetAnchorMax(glm::vec2 v) { SetShape(mAnchorMin, v, mPivot, mSizeDelta); }
    void SetAnchors(glm::vec2 min, glm::vec2 max) { SetShape(min, max, mPivot, mSizeDelta); }
    void SetPivot(glm::vec2 v) { SetShape(mAnchorMin, mAnchorMax, v, mSizeDelta); }
    void SetSizeDelta(glm::vec2 v) { SetShape(mAnchorMin, mAnchorMax, mPivot, v); }
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);  // keeps the node's z

    // Shorthands for the two common set-ups: a fixed-size rect anchored at one point of
    // the parent (pivot at the same point), and a rect filling the parent less margins.
    void SetFixed(glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size);
    void SetStretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    // ---- Results of the last layout pass ---------------------------------------------------
    // Own rect relative to the pivot, in canvas units.
    const UiRect& Rect() const { return mRect; }
    glm::vec2 Size() const { return mRect.Size(); }
    // Map from this rect's local space to screen pixels.
    const UiAffine& ToScreen() const { return mToScreen; }
    // Corners on screen: top-left, top-right, bottom-right, bottom-left.
    std::array<glm::vec2, 4> ScreenCorners() const;
    // Axis-aligned bounds of the corners on screen.
    UiRect ScreenRect() const;
    // Pass number that last laid this node out (0: never). Compare with UiLayout::Pass().
    uint64_t LaidOutPass() const { return mPass; }

    // The node's interface components (cached; see UiParts).
    const UiParts& Parts() const;

    static void Read(RectTransform& rt, FieldReader& r);

private:
    friend class UiLayout;

    // Every change of the rect's settings goes through here, so the layout hears of it.
    void SetShape(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 sizeDelta);

    mutable UiParts mParts;
    mutable size_t mPartsScanned = static_cast<size_t>(-1);  // component count at the last scan

    glm::vec2 mAnchorMin{0.5f};
    glm::vec2 mAnchorMax{0.5f};
    glm::vec2 mPivot{0.5f};
    glm::vec2 mSizeDelta{100.0f};

    UiRect mRect;
    UiAffine mToScreen;
    uint64_t mPass = 0;
};

}  // namespace platform
