#pragma once
// The motion of a scrolling list along its axis, without any scene: drag, inertia after the
// release, and elastic or clamped bounds. The offset is how far the content has scrolled
// (0 = first row at the top edge; grows as the player drags the content up). Units are the
// canvas units of the list. Ticked once a frame with unscaled time by ScrollList.

namespace platform {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollMotion {
public:
    // Sizes of the visible window and of the whole content; the offset may range over
    // [0, max(0, content - viewport)].
    void SetExtents(float viewport, float content);
    float Viewport() const { return mViewport; }
    float Content() const { return mContent; }
    float MaxOffset() const { return mContent > mViewport ? mContent - mViewport : 0.0f; }

    ScrollMovement Movement() const { return mMovement; }
    void SetMovement(ScrollMovement m) { mMovement = m; }
    bool Inertia() const { return mInertia; }
    void SetInertia(bool on) { mInertia = on; }
    // Fraction of the speed kept after one second of coasting.
    float DecelerationRate() const { return mDeceleration; }
    void SetDecelerationRate(float r) { mDeceleration = r; }
    // Seconds an elastic list takes (roughly) to spring back inside its bounds.
    float Elasticity() const { return mElasticity; }
    void SetElasticity(float e) { mElasticity = e; }

    float Offset() const { return mOffset; }
    float Velocity() const { return mVelocity; }
    bool Dragging() const { return mDragging; }
    // True while the list still moves on its own (coasting or springing back).
    bool Moving() const;

    // A drag: Begin, then Drag with the pointer's total movement along the axis since Begin
    // (positive = pointer moved up, so the content scrolls forward), then End. Dragging past
    // a bound stretches like rubber (elastic) or stops there (clamped).
    void BeginDrag();
    void Drag(float pointerTravel);
    void EndDrag();

    // Advances the coasting and the spring-back by `dt` seconds; a drag in progress only
    // updates the release speed.
    void Tick(float dt);

    // Puts the offset at `offset` (clamped into bounds unless unrestricted) and stops.
    void JumpTo(float offset);

private:
    float OutOfBounds(float offset) const;  // signed distance back into bounds
    float RubberDelta(float overStretch) const;

    float mViewport = 0.0f, mContent = 0.0f;
    ScrollMovement mMovement = ScrollMovement::Elastic;
    bool mInertia = true;
    float mDeceleration = 0.135f;
    float mElasticity = 0.1f;

    float mOffset = 0.0f;
    float mVelocity = 0.0f;
    bool mDragging = false;
    float mDragStartOffset = 0.0f;
    float mPrevOffset = 0.0f;
};

}  // namespace platform
