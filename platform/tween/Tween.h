#pragma once
// One tween: something that changes over a duration, with easing, loops, a start delay and
// callbacks. Tweens are made and advanced by a TweenManager (platform/tween/TweenManager.h);
// callers keep the returned TweenPtr only if they want to control or query it later. A
// tween that finished or was killed stays inert: every call on it is then harmless.

#include <functional>
#include <memory>
#include <string>

#include "platform/tween/Ease.h"

namespace platform {

enum class LoopType {
    Restart,  // every loop runs start -> end
    Yoyo,     // odd loops run back end -> start
};

class Tween {
public:
    using Callback = std::function<void()>;
    // Called when the delay is over, before the first step: captures the start values.
    using BeginFn = std::function<void()>;
    // Applies the state at `eased` (the eased fraction) / `linear` (the plain fraction) of
    // the current loop's direction.
    using ApplyFn = std::function<void(float eased, float linear)>;

    Tween(float duration, BeginFn begin, ApplyFn apply);

    // Set-up, chainable. The ease defaults to OutQuad. Loops: count 1 (the default) or 0 plays once, -1 loops for ever.
    // Unscaled tweens advance with the real frame time and run while the time scale is 0.
    // The target identifies what the tween animates, for TweenManager::KillTarget.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTarget(const void* target);
    Tween& SetId(std::string id);

    // Callbacks may kill this or any other tween and may start new ones (those begin
    // advancing on the next frame). OnComplete runs only when the last loop ends (or on
    // Kill(true)); OnKill runs once whenever the tween stops, completed or not.
    Tween& OnStart(Callback fn);
    Tween& OnUpdate(Callback fn);
    Tween& OnStepComplete(Callback fn);
    Tween& OnComplete(Callback fn);
    Tween& OnKill(Callback fn);

    // Kill(false) stops where it is; Kill(true) jumps to the final state and completes.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { mPaused = true; }
    void Play() { mPaused = false; }

    bool IsActive() const { return mActive; }
    bool IsComplete() const { return mComplete; }
    bool IsPlaying() const { return mActive && !mPaused; }
    bool IsUnscaled() const { return mUnscaled; }
    float Duration() const { return mDuration; }
    float Elapsed() const { return mElapsed; }  // within the current loop
    int CompletedLoops() const { return mCompletedLoops; }
    const void* Target() const { return mTarget; }
    const std::string& Id() const { return mId; }

    // Moves the tween on by dt seconds (the manager picks scaled or unscaled time).
    void Advance(float dt);

private:
    void Begin();
    void ApplyAt(float t);
    void Finish(bool completed);
    bool Forward() const;

    float mDuration;
    BeginFn mBegin;
    ApplyFn mApply;
    Ease mEase = Ease::OutQuad;
    float mDelay = 0.0f;
    int mLoops = 1;
    LoopType mLoopType = LoopType::Restart;
    bool mUnscaled = false;
    const void* mTarget = nullptr;
    std::string mId;
    Callback mOnStart, mOnUpdate, mOnStepComplete, mOnComplete, mOnKill;

    float mElapsed = 0.0f;
    int mCompletedLoops = 0;
    bool mStarted = false;
    bool mActive = true;
    bool mComplete = false;
    bool mPaused = false;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace platform
