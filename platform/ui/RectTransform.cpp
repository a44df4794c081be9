/*
 * Keeps a node's anchor, pivot and size settings and derives screen corners and bounds from the
 * rect and transform of the last layout pass. Code setting a shape goes through SetShape, which
 * notes a change on the node only if a value differs; the position is stored as the node's local x
 * and y instead. Parts caches the node's interface components, so repeated queries cost one count
 * comparison.
 */
#include "platform/ui/RectTransform.h"

#include "platform/assets/FieldReader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace platform {

glm::vec2 RectTransform::AnchoredPosition() const {
    const glm::vec3& p = node()->LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    node()->SetLocalPosition({p.x, p.y, node()->LocalPosition().z});
}

void RectTransform::SetShape(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 sizeDelta) {
    if (anchorMin == mAnchorMin && anchorMax == mAnchorMax && pivot == mPivot && sizeDelta == mSizeDelta) return;
    mAnchorMin = anchorMin;
    mAnchorMax = anchorMax;
    mPivot = pivot;
    mSizeDelta = sizeDelta;
    node()->NoteChange();
}

void RectTransform::SetFixed(glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size) {
    SetShape(anchorAndPivot, anchorAndPivot, anchorAndPivot, size);
    SetAnchoredPosition(position);
}

// Margins of 10 left and 30 right give a size delta of -40 and an x of -10: in a parent 200 wide
// the rect is 160 wide and spans 10 to 170.
void RectTransform::SetStretch(float left, float top, float right, float bottom) {
    SetShape({0, 0}, {1, 1}, {0.5f, 0.5f}, {-(left + right), -(top + bottom)});
    // With the pivot centred the anchored position is half the margin difference.
    SetAnchoredPosition({(left - right) * 0.5f, (top - bottom) * 0.5f});
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
    return {mToScreen.Apply(mRect.min), mToScreen.Apply({mRect.max.x, mRect.min.y}), mToScreen.Apply(mRect.max),
            mToScreen.Apply({mRect.min.x, mRect.max.y})};
}

// Takes the extremes over all four corners, because under rotation any of them can be the
// outermost.
UiRect RectTransform::ScreenRect() const {
    const auto c = ScreenCorners();
    UiRect r{c[0], c[0]};
    for (const auto& p : c) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

// Starts from empty lists so that a rescan adds nothing twice. Groups and graphics collect in
// component order, while the first canvas and the first mask win.
void UiParts::Scan(const Node& node) {
    canvas = nullptr;
    mask = nullptr;
    groups.clear();
    graphics.clear();
    for (size_t i = 0, n = node.ComponentCount(); i < n; ++i) {
        Component* c = node.ComponentAt(i);
        if (auto* g = dynamic_cast<Graphic*>(c))
            graphics.push_back(g);
        else if (auto* cg = dynamic_cast<CanvasGroup*>(c))
            groups.push_back(cg);
        else if (auto* cv = dynamic_cast<Canvas*>(c))
            canvas = canvas ? canvas : cv;
        else if (auto* m = dynamic_cast<RectMask*>(c))
            mask = mask ? mask : m;
    }
}

const UiParts& RectTransform::Parts() const {
    // Components are never removed from a node, so a changed count is the only change.
    if (mPartsScanned != node()->ComponentCount()) {
        mParts.Scan(*node());
        mPartsScanned = node()->ComponentCount();
    }
    return mParts;
}

void RectTransform::Read(RectTransform& rt, FieldReader& r) {
    rt.mAnchorMin = r.ReadVec2("anchorMin", rt.mAnchorMin);
    rt.mAnchorMax = r.ReadVec2("anchorMax", rt.mAnchorMax);
    rt.mPivot = r.ReadVec2("pivot", rt.mPivot);
    rt.mSizeDelta = r.ReadVec2("sizeDelta", rt.mSizeDelta);
    // "size" is the friendlier spelling for point anchors.
    if (r.Has("size")) rt.mSizeDelta = r.ReadVec2("size", rt.mSizeDelta);
    // Applied only when the field is present, so otherwise the node keeps the position it has.
    if (r.Has("anchoredPosition")) rt.SetAnchoredPosition(r.ReadVec2("anchoredPosition"));
}

}  // namespace platform
