/*
 * Computes a scroll offset over time from drags, coasting and bounds. SetExtents supplies the
 * sizes that the bounds come from, BeginDrag and Drag set the offset directly, and Tick measures
 * the drag's speed so that coasting can continue from it after EndDrag. OutOfBounds is the shared
 * test: its result, added to an offset, lands exactly on the nearest bound.
 */
#include "platform/ui/ScrollMotion.h"

#include "platform/tween/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Speeds below this (units per second) count as stopped.
constexpr float kStopSpeed = 1.0f;
}  // namespace

void ScrollMotion::SetExtents(float viewport, float content) {
    mViewport = std::max(0.0f, viewport);
    mContent = std::max(0.0f, content);
    // Only clamped lists are corrected at once; an elastic one is left for Tick to spring back.
    if (mMovement == ScrollMovement::Clamped) mOffset += OutOfBounds(mOffset);
}

bool ScrollMotion::Moving() const {
    return !mDragging && (mVelocity != 0.0f || (mMovement == ScrollMovement::Elastic && OutOfBounds(mOffset) != 0.0f));
}

// With content 800 and viewport 500 the maximum is 300: offset 340 returns -40, and offset -25
// returns 25.
float ScrollMotion::OutOfBounds(float offset) const {
    if (mMovement == ScrollMovement::Unrestricted) return 0.0f;
    if (offset < 0.0f) return -offset;
    const float maxOff = MaxOffset();
    if (offset > maxOff) return maxOff - offset;
    return 0.0f;
}

// The stretch grows ever more slowly and stays below one viewport: 100 units past the bound in a
// viewport of 500 show as about 50. A viewport of zero would divide by zero, so the input is
// returned as is.
float ScrollMotion::RubberDelta(float overStretch) const {
    if (mViewport <= 0.0f) return overStretch;
    const float mag = std::fabs(overStretch);
    return (1.0f - 1.0f / (mag * 0.55f / mViewport + 1.0f)) * mViewport * (overStretch < 0 ? -1.0f : 1.0f);
}

void ScrollMotion::BeginDrag() {
    mDragging = true;
    mVelocity = 0.0f;
    mDragStartOffset = mOffset;
    mPrevOffset = mOffset;
}

void ScrollMotion::Drag(float pointerTravel) {
    if (!mDragging) return;
    // Works from the start offset and total travel, not from the last offset, so dragging back
    // retraces the same stretch.
    float target = mDragStartOffset + pointerTravel;
    const float back = OutOfBounds(target);
    if (back != 0.0f) {
        if (mMovement == ScrollMovement::Clamped) {
            target += back;
        } else if (mMovement == ScrollMovement::Elastic) {
            // Keep the in-bounds part and stretch the rest.
            const float bound = target + back;
            target = bound + RubberDelta(-back);
        }
    }
    mOffset = target;
}

void ScrollMotion::EndDrag() { mDragging = false; }

void ScrollMotion::Tick(float dt) {
    if (dt <= 0.0f) return;
    if (mDragging) {
        if (mInertia) {
            const float instant = (mOffset - mPrevOffset) / dt;
            // Blends towards the current speed, by 20% at a dt of 0.02, so one jerky frame does
            // not decide the release speed and holding still before release lets it die away.
            mVelocity += (instant - mVelocity) * std::min(1.0f, dt * 10.0f);
        }
        mPrevOffset = mOffset;
        return;
    }
    const float back = OutOfBounds(mOffset);
    if (back == 0.0f && mVelocity == 0.0f) return;
    if (mMovement == ScrollMovement::Elastic && back != 0.0f) {
        float speed = mVelocity;
        mOffset = SmoothDamp(mOffset, mOffset + back, speed, mElasticity, dt);
        mVelocity = std::fabs(speed) < kStopSpeed ? 0.0f : speed;
        // Close enough: settle exactly on the bound so the list stops for good.
        if (mVelocity == 0.0f && std::fabs(OutOfBounds(mOffset)) < 0.01f) mOffset += OutOfBounds(mOffset);
    } else if (mInertia) {
        // The power of dt makes the slowdown independent of frame rate: at a rate of 0.135, a
        // speed of 1000 falls to 135 after one second.
        mVelocity *= std::pow(mDeceleration, dt);
        if (std::fabs(mVelocity) < kStopSpeed) mVelocity = 0.0f;
        mOffset += mVelocity * dt;
    } else {
        mVelocity = 0.0f;
    }
    if (mMovement == ScrollMovement::Clamped) {
        const float fix = OutOfBounds(mOffset);
        if (fix != 0.0f) {
            mOffset += fix;
            mVelocity = 0.0f;
        }
    }
}

void ScrollMotion::JumpTo(float offset) {
    mOffset = offset;
    if (mMovement != ScrollMovement::Unrestricted) mOffset += OutOfBounds(mOffset);
    mVelocity = 0.0f;
    // Moving the previous offset too keeps the jump from being measured as drag speed by the next
    // Tick.
    mDragStartOffset = mPrevOffset = mOffset;
}

}  // namespace platform
