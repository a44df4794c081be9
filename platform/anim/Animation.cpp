/*
 * Runs one clip at a time on the component's node: Play picks the clip and resets the clock,
 * Advance moves the clock, poses through Sample and sends the events it passed. Update feeds
 * Advance the scaled frame delta, while code that poses by hand uses Play, SetTime and Sample
 * itself. Clips are found by name in a shared list; the default and current clip are raw pointers
 * into that list, so AddClip has to keep both in step with it.
 */
#include "platform/anim/Animation.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/assets/FieldReader.h"

#include <fmt/format.h>

#include <cmath>

namespace platform {

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    if (mDefault.empty()) mDefault = clip->name;
    mDefaultClip = nullptr;
    for (auto& c : mClips)
        if (c->name == clip->name) {
            // A clip with a known name takes the old one's slot, which may free the old clip, so a
            // current pointer to it moves over first. Time and playing state carry on.
            if (mCurrent == c.get()) mCurrent = clip.get();
            c = std::move(clip);
            return;
        }
    mClips.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    if (name.empty() && mDefaultClip) return mDefaultClip;
    std::string_view want = name.empty() ? std::string_view(mDefault) : name;
    for (const auto& c : mClips)
        if (c->name == want) {
            if (name.empty()) mDefaultClip = c.get();
            return c.get();
        }
    return nullptr;
}

const AnimationClip* Animation::CurrentClip() const { return mCurrent ? mCurrent : GetClip(); }

bool Animation::Play(std::string_view name) {
    const AnimationClip* clip = GetClip(name);
    if (!clip) {
        Log::Error(fmt::format("Animation '{}': no clip '{}'", node()->Path(), name.empty() ? mDefault : name));
        return false;
    }
    mCurrent = clip;
    mTime = 0.0f;
    mPlaying = true;
    mFresh = true;
    return true;
}

void Animation::Sample() {
    const AnimationClip* clip = CurrentClip();
    if (!clip) return;
    float t = mTime;
    if (clip->wrap == WrapMode::Loop && clip->length > 0.0f) {
        t = std::fmod(t, clip->length);
        if (t < 0.0f) t += clip->length;
    }
    clip->Sample(*node(), t, mBinding);
}

float Animation::ClipLength(std::string_view name) const {
    const AnimationClip* clip = name.empty() ? CurrentClip() : GetClip(name);
    return clip ? clip->length : 0.0f;
}

void Animation::Advance(float deltaTime, bool pose) {
    if (!mPlaying) return;
    const AnimationClip* clip = CurrentClip();
    if (!clip) {
        mPlaying = false;
        return;
    }
    float step = deltaTime * mSpeed;
    if (step < 0.0f) step = 0.0f;  // clips play forwards only
    float from = mTime;
    mTime += step;
    bool fresh = mFresh;
    mFresh = false;
    if (clip->wrap == WrapMode::Once && mTime >= clip->length) {
        mTime = clip->length;
        mPlaying = false;
    }
    if (pose) Sample();
    // Events last: a handler may Play another clip or stop this one.
    clip->FireEventsBetween(*node(), from, from + step, fresh);
    // The wrap waits until the events are sent because they need the unwrapped span: with length
    // 2, time 1.5 and a step of 1 the events cover 1.5 to 2.5, and only then does the time become
    // 0.5.
    if (mPlaying && clip->wrap == WrapMode::Loop && clip->length > 0.0f) mTime = std::fmod(mTime, clip->length);
}

void Animation::Awake() {
    if (mPlayAutomatically && GetClip()) Play();
}

void Animation::Update() { Advance(platform::Time::DeltaTime(), FramePosesShown()); }

void Animation::Read(FieldReader& r) {
    // Clips come first so that the default name in "clip" can be checked against them.
    for (auto& clip : ReadClips(r)) AddClip(std::move(clip));
    if (r.Has("clip")) {
        std::string name = r.ReadString("clip");
        if (!name.empty() && !GetClip(name)) r.Error("clip", fmt::format("no clip named '{}'", name));
        else if (!name.empty()) SetDefaultClip(name);
    }
    mPlayAutomatically = r.ReadBool("playAutomatically", mPlayAutomatically);
    mSpeed = r.ReadFloat("speed", mSpeed);
}

}  // namespace platform
