/*
 * Runs one tween's life: delay, begin, loops, then completion or kill. Advance carries leftover
 * time from the delay into the animation and from one loop into the next, and ApplyAt turns the
 * loop fraction into eased and linear values. Callbacks may kill the tween, so mActive is checked
 * again after those that have more work behind them.
 */
#include "platform/tween/Tween.h"

#include <cassert>

namespace platform {

Tween::Tween(float duration, BeginFn begin, ApplyFn apply)
    : mDuration(duration < 0.0f ? 0.0f : duration), mBegin(std::move(begin)), mApply(std::move(apply)) {
    assert(mApply && "a tween needs something to apply");
}

Tween& Tween::SetEase(Ease ease) { mEase = ease; return *this; }
Tween& Tween::SetDelay(float seconds) { mDelay = seconds < 0.0f ? 0.0f : seconds; return *this; }
Tween& Tween::SetLoops(int count, LoopType type) {
    // Negative counts mean endless, stored as -1; zero is treated as one loop.
    mLoops = count < 0 ? -1 : (count == 0 ? 1 : count);
    mLoopType = type;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) { mUnscaled = unscaled; return *this; }
Tween& Tween::SetTarget(const void* target) { mTarget = target; return *this; }
Tween& Tween::SetId(std::string id) { mId = std::move(id); return *this; }
Tween& Tween::OnStart(Callback fn) { mOnStart = std::move(fn); return *this; }
Tween& Tween::OnUpdate(Callback fn) { mOnUpdate = std::move(fn); return *this; }
Tween& Tween::OnStepComplete(Callback fn) { mOnStepComplete = std::move(fn); return *this; }
Tween& Tween::OnComplete(Callback fn) { mOnComplete = std::move(fn); return *this; }
Tween& Tween::OnKill(Callback fn) { mOnKill = std::move(fn); return *this; }

// Yoyo runs backwards on odd loops. The answer depends on mCompletedLoops, so a loop's end must be
// applied before that counter goes up.
bool Tween::Forward() const { return mLoopType != LoopType::Yoyo || mCompletedLoops % 2 == 0; }

void Tween::Begin() {
    mStarted = true;
    if (mBegin) mBegin();
    if (mOnStart) mOnStart();
}

void Tween::ApplyAt(float t) {
    const float linear = Forward() ? t : 1.0f - t;
    mApply(Evaluate(mEase, linear), linear);
}

void Tween::Finish(bool completed) {
    // Cleared before the callbacks, so a Kill from inside them does nothing. OnKill also runs
    // after a normal completion.
    mActive = false;
    mComplete = completed;
    // Copies: a callback may reassign the tween's callbacks.
    if (completed && mOnComplete) {
        auto fn = mOnComplete;
        fn();
    }
    if (mOnKill) {
        auto fn = mOnKill;
        fn();
    }
}

void Tween::Advance(float dt) {
    if (!mActive || mPaused) return;
    if (mDelay > 0.0f) {
        mDelay -= dt;
        if (mDelay > 0.0f) return;
        // Time beyond the delay is not lost: a delay of 0.1 and a dt of 0.25 leave 0.15 to
        // animate.
        dt = -mDelay;
        mDelay = 0.0f;
    }
    if (!mStarted) {
        Begin();
        if (!mActive) return;
    }
    mElapsed += dt;
    // A long frame may finish several loops; a zero-length infinite tween does one per frame.
    while (mElapsed >= mDuration) {
        ApplyAt(1.0f);
        ++mCompletedLoops;
        if (mOnStepComplete) mOnStepComplete();
        if (!mActive) return;
        if (mLoops != -1 && mCompletedLoops >= mLoops) {
            if (mOnUpdate) mOnUpdate();
            if (mActive) Finish(true);
            return;
        }
        // Without this exit a zero duration would keep the loop running forever.
        if (mDuration <= 0.0f) {
            mElapsed = 0.0f;
            if (mOnUpdate) mOnUpdate();
            return;
        }
        mElapsed -= mDuration;
    }
    ApplyAt(mElapsed / mDuration);
    if (mOnUpdate) mOnUpdate();
}

void Tween::Kill(bool complete) {
    if (!mActive) return;
    if (complete) {
        if (!mStarted) Begin();
        if (!mActive) return;
        // The final state: the end of the last loop (the start again after an even yoyo).
        if (mLoops != -1) mCompletedLoops = mLoops - 1;
        ApplyAt(1.0f);
        ++mCompletedLoops;
    }
    Finish(complete);
}

}  // namespace platform
