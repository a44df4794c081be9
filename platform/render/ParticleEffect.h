#pragma once
// Stand-in for a particle system: it has a duration, plays on scaled time and stops by
// itself unless it loops. The renderer may draw something while it plays.
// Template fields: "duration" (s, default 1), "loop", "playOnAwake".

#include "platform/scene/Component.h"

namespace platform {

class FieldReader;

class ParticleEffect : public Component {
public:
    // Play restarts from the beginning, also while already playing.
    void Play();
    void Stop();
    bool IsPlaying() const { return mPlaying; }
    float Time() const { return mTime; }
    float Duration() const { return mDuration; }
    void SetDuration(float seconds) { mDuration = seconds < 0.0f ? 0.0f : seconds; }
    bool Loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }
    int PlayCount() const { return mPlayCount; }  // times Play was called

    void Read(FieldReader& r);

protected:
    void Awake() override;
    void Update() override;

private:
    float mDuration = 1.0f;
    float mTime = 0.0f;
    bool mLoop = false;
    bool mPlayOnAwake = false;
    bool mPlaying = false;
    int mPlayCount = 0;
};

}  // namespace platform
