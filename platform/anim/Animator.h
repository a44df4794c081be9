#pragma once
// A small state machine of clip states driven by bool and trigger parameters.
// Template fields:
//   "clips": clips (AnimationClip.h); "speed": 1;
//   "parameters": { "walk": "bool", "die": "bool", "atk": "trigger" };
//   "states": [ { "name": "Idle", "clip": "idle", "speed": 1 }, ... ]  (first is the default
//             unless "default" names one; a state without a clip just holds the pose);
//   "transitions": [ { "from": "Idle", "to": "Walk", "conditions": [ { "param": "walk", "value": true } ] },
//                    { "from": "Any", "to": "Atk", "conditions": [ { "param": "atk" } ] },
//                    { "from": "Atk", "to": "Idle", "exitTime": 1 } ]
// Each frame: the state's time advances (scaled delta x speed x state speed; a loop clip
// wraps, a once clip holds its end), clip events fire, then the first transition that
// holds is taken: "Any" transitions first, then the current state's, in file order. A
// transition holds when all its conditions do and, with "exitTime", the state's normalised
// time has reached it. Triggers stay set until a transition uses them (or ResetTrigger).
// "Any" never re-enters the current state. At most one transition per frame; the new
// state starts at time 0 and is posed in the same frame.

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AnimatorParamKind { Bool, Trigger };

struct AnimatorCondition {
    std::string param;
    bool value = true;  // bools: the value wanted; triggers: ignored
};

struct AnimatorTransition {
    std::string from;  // a state name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state
};

class Animator : public Component {
public:
    // Parameters. Using a name that was never declared logs a warning and does nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    float Speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }

    const std::string& CurrentState() const;
    bool IsInState(std::string_view name) const { return CurrentState() == name; }
    float StateTime() const { return mStateTime; }
    float NormalizedTime() const;  // state time / clip length (0 without a clip)
    // Jumps to a state at time 0 (no transition needed); false (logged) when unknown.
    bool Play(std::string_view state);

    // One frame of `deltaTime` scaled seconds (before Speed); Update uses Time::DeltaTime()
    // and poses only when the frame is shown (FramePosesShown). Without `pose` the state
    // machine, its times and events run exactly as with it.
    void Evaluate(float deltaTime, bool pose = true);

    // Building in code (templates use Read).
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void AddParameter(std::string name, AnimatorParamKind kind);
    void AddState(std::string name, std::string clip, float speed = 1.0f);
    void AddTransition(AnimatorTransition transition);
    void SetDefaultState(std::string_view name);

    void Read(FieldReader& r);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Param {
        std::string name;
        AnimatorParamKind kind;
        bool value = false;
    };
    struct State {
        std::string name;
        std::string clipName;
        const AnimationClip* clip = nullptr;
        float speed = 1.0f;
    };

    // A transition with its names looked up (states and parameters by index): the
    // machine is checked every frame, its names only change when it is built.
    struct Link {
        int from;  // a state, kAny, or kNowhere (a state that does not exist)
        int to;    // a state or -1
        std::vector<std::pair<int, bool>> conditions;  // parameter (or -1: undeclared), value
    };
    static constexpr int kAny = -1, kNowhere = -2;

    [[nodiscard]] Param* FindParam(std::string_view name);
    [[nodiscard]] const Param* FindParam(std::string_view name) const;
    [[nodiscard]] int FindState(std::string_view name) const;
    [[nodiscard]] int FindParamIndex(std::string_view name) const;
    void ResolveClips();
    bool Holds(const AnimatorTransition& t, const Link& link) const;
    void Enter(int state);
    void Take(const AnimatorTransition& t);
    void SamplePose();

    std::vector<std::shared_ptr<const AnimationClip>> mClips;
    std::vector<Param> mParams;
    std::vector<State> mStates;
    std::vector<AnimatorTransition> mTransitions;
    std::vector<Link> mLinks;  // one per transition, made by ResolveClips
    int mDefault = 0;
    int mCurrent = -1;
    float mStateTime = 0.0f;
    float mSpeed = 1.0f;
    bool mClipsResolved = false;
    bool mFresh = false;  // the state just began: events at time 0 fire
    ClipBinding mBinding;
};

}  // namespace platform
