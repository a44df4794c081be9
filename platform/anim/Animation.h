#pragma once
// Plays keyframed clips on its node's subtree. Either play freely (Play, then every frame
// the time advances by scaled delta x speed) or pose by hand: Play(), SetTime(t), Sample(),
// Stop(). Template fields: "clips" (AnimationClip.h), "clip" (default clip name; else the
// first), "playAutomatically" (bool), "speed".

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Animation : public Component {
public:
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    // Null when missing. An empty name means the default clip.
    const AnimationClip* GetClip(std::string_view name = {}) const;
    size_t ClipCount() const { return mClips.size(); }
    void SetDefaultClip(std::string_view name) {
        mDefault = name;
        mDefaultClip = nullptr;
    }

    // Play makes the clip current at time 0 and starts advancing it; false (logged) when the
    // clip is missing. Stop only stops advancing: the pose and the time stay. A "once" clip
    // stops by itself at its end, posed at its last frame.
    bool Play(std::string_view name = {});
    void Stop() { mPlaying = false; }
    bool IsPlaying() const { return mPlaying; }
    // Time of the current clip (the default one until Play picks another). SetTime does not
    // pose; Sample poses the current clip at the current time.
    float Time() const { return mTime; }
    void SetTime(float seconds) { mTime = seconds; }
    void Sample();
    float Speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }
    float ClipLength(std::string_view name = {}) const;
    const AnimationClip* CurrentClip() const;

    // Advances by `deltaTime` (already scaled) as a frame would; Update uses Time::DeltaTime()
    // and poses only when the frame is shown (FramePosesShown).
    void Advance(float deltaTime, bool pose = true);

    void Read(FieldReader& r);

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<std::shared_ptr<const AnimationClip>> mClips;
    std::string mDefault;
    mutable const AnimationClip* mDefaultClip = nullptr;  // found once; posed every frame by hand
    const AnimationClip* mCurrent = nullptr;
    ClipBinding mBinding;
    float mTime = 0.0f;
    float mSpeed = 1.0f;
    bool mPlaying = false;
    bool mPlayAutomatically = false;
    bool mFresh = false;  // just started: events at time 0 fire
};

}  // namespace platform
