#pragma once
// Canvases: the roots of interface trees. A canvas with no canvas above it is a root canvas:
// it covers the whole screen (screen-space overlay) and is drawn and hit-tested by sort
// order, then by scene order for equal orders; later ones are on top. A nested canvas is
// part of its parent canvas's drawing unless it overrides sorting, in which case it is
// sorted among the root canvases by its own order (a pop-up layer inside a window).
//
// CanvasScaler on a root canvas sizes it in canvas units: the screen is scaled so the
// reference resolution (750 x 1334 portrait) matches its width, its height, or a log blend
// (matchWidthOrHeight 0 = width, 1 = height), or, in expand mode, so the whole reference fits
// (the smaller of the two ratios: a square or wide screen gets a wider canvas instead of a
// shorter one). Without a scaler one unit is one pixel.
//
// RectMask clips the drawing and the hit testing of everything below its node to its rect.

#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

class FieldReader;

class Canvas : public Component {
public:
    bool GetsFrames() const override { return false; }  // data only; see Component
    Canvas();
    ~Canvas() override;
    // Every canvas that exists, live or not, in creation order (the layout finds its roots
    // here instead of searching the whole scene every frame).
    static const std::vector<Canvas*>& All();
    // Advances whenever a canvas is created or destroyed.
    static uint64_t RegistryVersion();

    int SortOrder() const { return mSortOrder; }
    void SetSortOrder(int order);
    bool OverrideSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool on);

    // A root canvas whose widgets never take touches (icons in flight): the event system's
    // pass leaves it out, and only a pass for drawing lays it out.
    bool Touchless() const { return mTouchless; }
    void SetTouchless(bool on) { mTouchless = on; }

    // True when no canvas is above this one.
    bool IsRootCanvas() const;
    // Of the last layout pass: screen pixels per canvas unit, and the canvas size in units.
    float ScaleFactor() const { return mScaleFactor; }
    glm::vec2 Size() const { return mSize; }

    static void Read(Canvas& c, FieldReader& r);

private:
    friend class UiLayout;
    int mSortOrder = 0;
    bool mOverrideSorting = false;
    bool mTouchless = false;
    float mScaleFactor = 1.0f;
    glm::vec2 mSize{0.0f};
};

class CanvasScaler : public Component {
public:
    bool GetsFrames() const override { return false; }  // data only; see Component
    static constexpr glm::vec2 kReferencePortrait{750.0f, 1334.0f};

    glm::vec2 ReferenceResolution() const { return mReference; }
    void SetReferenceResolution(glm::vec2 r);
    float MatchWidthOrHeight() const { return mMatch; }
    void SetMatchWidthOrHeight(float m);
    bool Expand() const { return mExpand; }
    void SetExpand(bool on);
    // Pixels per canvas unit on a screen of this size.
    float ScaleFor(glm::vec2 screen) const;

    static void Read(CanvasScaler& s, FieldReader& r);

private:
    glm::vec2 mReference = kReferencePortrait;
    float mMatch = 0.0f;
    bool mExpand = false;
};

class RectMask : public Component {
public:
    bool GetsFrames() const override { return false; }  // data only; see Component
    static void Read(RectMask&, FieldReader&) {}
};

}  // namespace platform
