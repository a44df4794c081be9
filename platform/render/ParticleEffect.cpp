/*
 * Runs a play clock that advances by frame time and, at the duration, wraps or stops.
 */
#include "platform/render/ParticleEffect.h"

#include "platform/Time.h"
#include "platform/assets/FieldReader.h"

namespace platform {

void ParticleEffect::Play() {
    mPlaying = true;
    mTime = 0.0f;
    ++mPlayCount;
}

void ParticleEffect::Stop() {
    mPlaying = false;
    mTime = 0.0f;
}

void ParticleEffect::Awake() {
    if (mPlayOnAwake) Play();
}

void ParticleEffect::Update() {
    if (!mPlaying) return;
    mTime += platform::Time::DeltaTime();
    if (mTime < mDuration) return;
    // With a zero duration the subtraction would never end, so such an effect stops even when
    // looping. With duration 1, a time of 2.25 wraps to 0.25.
    if (mLoop && mDuration > 0.0f) {
        while (mTime >= mDuration) mTime -= mDuration;
    } else {
        mPlaying = false;
    }
}

void ParticleEffect::Read(FieldReader& r) {
    SetDuration(r.ReadFloat("duration", mDuration));
    mLoop = r.ReadBool("loop", mLoop);
    mPlayOnAwake = r.ReadBool("playOnAwake", mPlayOnAwake);
}

}  // namespace platform
