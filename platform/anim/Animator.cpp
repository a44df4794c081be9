/*
 * Runs a state machine whose states each play at most one clip on the component's node.
 * Parameters, states and transitions refer to one another by name; ResolveClips turns the names
 * into clip pointers and indices, and adding to the machine clears mClipsResolved so that Evaluate
 * redoes this before using them. Evaluate is the frame step: it advances the state time, fires the
 * clip's events, looks for a transition to take, then poses. A set trigger waits until a
 * transition that tests it is taken or ResetTrigger clears it. Read loads the sections in an order
 * that lets later ones check names from earlier ones.
 */
#include "platform/anim/Animator.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/assets/FieldReader.h"

#include <fmt/format.h>

#include <cmath>

namespace platform {

namespace {
// CurrentState returns a reference, so the "no state yet" answer needs a string that outlives the
// call.
const std::string kNoState;
}

Animator::Param* Animator::FindParam(std::string_view name) {
    for (auto& p : mParams)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
    for (const auto& p : mParams)
        if (p.name == name) return &p;
    return nullptr;
}

int Animator::FindParamIndex(std::string_view name) const {
    for (size_t i = 0; i < mParams.size(); ++i)
        if (mParams[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < mStates.size(); ++i)
        if (mStates[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    Param* p = FindParam(name);
    if (!p || p->kind != AnimatorParamKind::Bool) {
        Log::Warning(fmt::format("Animator '{}': no bool parameter '{}'; ignored", node()->Path(), name));
        return;
    }
    p->value = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name);
    // Does not check the kind: for a trigger this tells whether it is still waiting to be used. An
    // unknown name gives false without a warning.
    return p && p->value;
}

void Animator::SetTrigger(std::string_view name) {
    Param* p = FindParam(name);
    if (!p || p->kind != AnimatorParamKind::Trigger) {
        Log::Warning(fmt::format("Animator '{}': no trigger parameter '{}'; ignored", node()->Path(), name));
        return;
    }
    // Stays set across frames until Take or ResetTrigger clears it, so a trigger set before its
    // transition can hold is not lost.
    p->value = true;
}

void Animator::ResetTrigger(std::string_view name) {
    Param* p = FindParam(name);
    if (p && p->kind == AnimatorParamKind::Trigger) p->value = false;
}

bool Animator::HasParameter(std::string_view name) const { return FindParam(name) != nullptr; }

const std::string& Animator::CurrentState() const {
    return mCurrent >= 0 ? mStates[static_cast<size_t>(mCurrent)].name : kNoState;
}

// Counts whole loops, as mStateTime is not wrapped: 5 seconds into a clip of length 2 gives 2.5.
// Without a state, or with a clip that is missing or has no length, it is 0.
float Animator::NormalizedTime() const {
    if (mCurrent < 0) return 0.0f;
    const State& s = mStates[static_cast<size_t>(mCurrent)];
    return s.clip && s.clip->length > 0.0f ? mStateTime / s.clip->length : 0.0f;
}

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    // Clips with equal names are all kept; ResolveClips lets the last one win, so a later clip
    // overrides an earlier one.
    mClips.push_back(std::move(clip));
    mClipsResolved = false;
}

void Animator::AddParameter(std::string name, AnimatorParamKind kind) {
    if (Param* p = FindParam(name)) {
        // A known name only changes kind. Its index and value stay, so the resolved links remain
        // valid.
        p->kind = kind;
        return;
    }
    mParams.push_back({std::move(name), kind, false});
    mClipsResolved = false;
}

void Animator::AddState(std::string name, std::string clip, float speed) {
    mStates.push_back({std::move(name), std::move(clip), nullptr, speed});
    mClipsResolved = false;
}

void Animator::AddTransition(AnimatorTransition transition) {
    mTransitions.push_back(std::move(transition));
    mClipsResolved = false;
}

void Animator::SetDefaultState(std::string_view name) {
    int i = FindState(name);
    // An unknown name leaves the default as it was, so mDefault is not set to the -1 of a failed
    // search.
    if (i >= 0) mDefault = i;
}

// Rebuilds the clip pointer of each state and one link per transition. mLinks runs parallel to
// mTransitions, and Evaluate indexes both with the same i, so it must run again after a transition
// is added and before the links are read.
void Animator::ResolveClips() {
    for (State& s : mStates) {
        s.clip = nullptr;
        for (const auto& c : mClips)
            if (c->name == s.clipName) s.clip = c.get();
    }
    mLinks.clear();
    for (const AnimatorTransition& t : mTransitions) {
        Link link;
        link.from = t.from == "Any" ? kAny : FindState(t.from);
        // An unknown source gets its own marker instead of the -1 from the search. The second test
        // keeps "Any" out of this, whatever value kAny has.
        if (link.from == -1 && t.from != "Any") link.from = kNowhere;
        link.to = FindState(t.to);
        for (const AnimatorCondition& c : t.conditions) link.conditions.emplace_back(FindParamIndex(c.param), c.value);
        mLinks.push_back(std::move(link));
    }
    mClipsResolved = true;
}

bool Animator::Play(std::string_view state) {
    int i = FindState(state);
    if (i < 0) {
        Log::Error(fmt::format("Animator '{}': no state '{}'", node()->Path(), state));
        return false;
    }
    Enter(i);
    SamplePose();
    return true;
}

// Restarts the state even if it is already current. mFresh makes the next Evaluate fire the clip's
// events at time 0.
void Animator::Enter(int state) {
    mCurrent = state;
    mStateTime = 0.0f;
    mFresh = true;
}

// Whether the transition can be taken now: the source matches, the exit time is reached and all
// conditions hold. `link` must be the resolved form of `t`. It changes nothing; the triggers are
// used up in Take.
bool Animator::Holds(const AnimatorTransition& t, const Link& link) const {
    if (link.from == kAny) {
        // An "Any" transition does not lead into the state already running; otherwise one whose
        // conditions stay true would restart it on each Evaluate. A transition that names its
        // source may lead back to itself.
        if (link.to == mCurrent) return false;
    } else if (link.from != mCurrent) {
        return false;
    }
    // An exit time of 0.9 on a clip of 2 seconds holds from 1.8 seconds on. Values above 1 wait
    // for further loops, since the normalised time keeps growing.
    if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
    for (const auto& [param, value] : link.conditions) {
        if (param < 0) return false;
        const Param& p = mParams[static_cast<size_t>(param)];
        // A trigger only has to be set and the condition's value is ignored; a bool must equal
        // that value, so a condition can also wait for false.
        if (p.kind == AnimatorParamKind::Trigger ? !p.value : p.value != value) return false;
    }
    return true;
}

void Animator::SamplePose() {
    if (mCurrent < 0) return;
    const State& s = mStates[static_cast<size_t>(mCurrent)];
    if (!s.clip) return;
    float t = mStateTime;
    // The state time grows past the clip length. Loops are wrapped here, while Sample clamps a
    // once clip to its last frame.
    if (s.clip->wrap == WrapMode::Loop && s.clip->length > 0.0f) t = std::fmod(t, s.clip->length);
    s.clip->Sample(*node(), t, mBinding);
}

void Animator::Evaluate(float deltaTime, bool pose) {
    if (mStates.empty()) return;
    if (!mClipsResolved) ResolveClips();
    if (mCurrent < 0) Enter(mDefault);

    const State& s = mStates[static_cast<size_t>(mCurrent)];
    float step = deltaTime * mSpeed * s.speed;
    // A negative delta or speed holds the state still instead of running it backwards.
    if (step < 0.0f) step = 0.0f;
    float from = mStateTime;
    mStateTime += step;
    bool fresh = mFresh;
    mFresh = false;
    // The clip pointer is copied before any event goes out: a handler may add states, which can
    // move mStates and leave `s` dangling.
    const AnimationClip* clip = s.clip;
    int before = mCurrent;
    if (clip) clip->FireEventsBetween(*node(), from, mStateTime, fresh);
    // The new state was entered at time 0. Going on would test transitions and could leave it in
    // the same frame.
    if (mCurrent != before) return;  // an event handler jumped to another state

    // Without this a transition added by a handler would have no entry in mLinks, and the loops
    // below would read past its end.
    if (!mClipsResolved) ResolveClips();  // an event handler may have added to the machine
    // "Any" transitions are tried before those of the current state, whatever their order in the
    // list. Within each group the first that holds wins.
    for (size_t i = 0; i < mTransitions.size(); ++i) {
        if (mLinks[i].from != kAny) continue;
        if (Holds(mTransitions[i], mLinks[i])) {
            Take(mTransitions[i]);
            break;
        }
    }
    // Skipped once an "Any" transition has changed the state, so that a second one is not taken
    // from the new state in the same frame.
    if (mCurrent == before)
        for (size_t i = 0; i < mTransitions.size(); ++i) {
            if (mLinks[i].from == kAny) continue;
            if (Holds(mTransitions[i], mLinks[i])) {
                Take(mTransitions[i]);
                break;
            }
        }
    if (pose) SamplePose();
}

// Clears each trigger the transition tested, so one SetTrigger does not drive a second transition
// later. Bools keep their value. Time left over from the old state is dropped, as Enter starts the
// new one at 0.
void Animator::Take(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (Param* p = FindParam(c.param); p && p->kind == AnimatorParamKind::Trigger) p->value = false;
    int to = FindState(t.to);
    if (to >= 0) Enter(to);
}

void Animator::Awake() {
    // A state chosen by Play before Awake is kept. Otherwise the default state is entered and
    // posed at once, so the node does not wait for the first Update to take its pose.
    if (mCurrent < 0 && !mStates.empty()) {
        if (!mClipsResolved) ResolveClips();
        Enter(mDefault);
        SamplePose();
    }
}

void Animator::Update() { Evaluate(platform::Time::DeltaTime(), FramePosesShown()); }

// Clips and parameters come before the states and transitions that name them, and states before
// "default" and the transitions. Bad entries are reported with their path and skipped, while the
// rest still loads.
void Animator::Read(FieldReader& r) {
    for (auto& clip : ReadClips(r)) AddClip(std::move(clip));
    mSpeed = r.ReadFloat("speed", mSpeed);

    if (const auto* params = r.ReadRaw("parameters")) {
        if (!params->is_object()) {
            r.Error("parameters", "expected { \"name\": \"bool\" | \"trigger\" }");
        } else {
            for (auto it = params->begin(); it != params->end(); ++it) {
                if (*it == "bool") AddParameter(it.key(), AnimatorParamKind::Bool);
                else if (*it == "trigger") AddParameter(it.key(), AnimatorParamKind::Trigger);
                else r.Error(fmt::format("parameters/{}", JsonPointerToken(it.key())), "expected \"bool\" or \"trigger\"");
            }
        }
    }

    if (const auto* states = r.ReadRaw("states")) {
        if (!states->is_array()) r.Error("states", "expected a list of states");
        else
            for (size_t i = 0; i < states->size(); ++i) {
                const auto& s = (*states)[i];
                std::string at = fmt::format("states/{}", i);
                auto name = s.is_object() ? s.find("name") : s.end();
                if (!s.is_object() || name == s.end() || !name->is_string()) {
                    r.Error(at, "a state needs a name");
                    continue;
                }
                std::string clip;
                if (auto c = s.find("clip"); c != s.end()) {
                    if (!c->is_string()) r.Error(at + "/clip", "expected a clip name");
                    else clip = c->get<std::string>();
                }
                // A state without a clip is valid. One that names an unknown clip is reported but
                // still added with an empty clip name, so that transitions to and from it keep
                // working.
                bool found = clip.empty();
                for (const auto& c : mClips) found = found || c->name == clip;
                if (!found) r.Error(at + "/clip", fmt::format("no clip named '{}'", clip));
                float speed = 1.0f;
                if (auto sp = s.find("speed"); sp != s.end()) {
                    if (sp->is_number()) speed = sp->get<float>();
                    else r.Error(at + "/speed", "expected a number");
                }
                AddState(name->get<std::string>(), found ? clip : std::string(), speed);
            }
    }
    if (r.Has("default")) {
        std::string def = r.ReadString("default");
        if (FindState(def) < 0) r.Error("default", fmt::format("no state named '{}'", def));
        else SetDefaultState(def);
    }

    if (const auto* transitions = r.ReadRaw("transitions")) {
        if (!transitions->is_array()) {
            r.Error("transitions", "expected a list of transitions");
            return;
        }
        for (size_t i = 0; i < transitions->size(); ++i) {
            const auto& t = (*transitions)[i];
            std::string at = fmt::format("transitions/{}", i);
            if (!t.is_object()) {
                r.Error(at, "expected a transition object");
                continue;
            }
            AnimatorTransition tr;
            auto from = t.find("from");
            auto to = t.find("to");
            // "Any" is accepted as a source without a state of that name, but not as a target
            // unless such a state exists.
            if (from == t.end() || !from->is_string() || (*from != "Any" && FindState(from->get<std::string>()) < 0)) {
                r.Error(at + "/from", "expected a state name or \"Any\"");
                continue;
            }
            if (to == t.end() || !to->is_string() || FindState(to->get<std::string>()) < 0) {
                r.Error(at + "/to", "expected a state name");
                continue;
            }
            tr.from = from->get<std::string>();
            tr.to = to->get<std::string>();
            if (auto e = t.find("exitTime"); e != t.end()) {
                if (e->is_number()) {
                    tr.hasExitTime = true;
                    tr.exitTime = e->get<float>();
                } else {
                    r.Error(at + "/exitTime", "expected a normalised time");
                }
            }
            // One bad condition drops the whole transition. Leaving out just that condition would
            // let the transition fire more easily than written.
            bool ok = true;
            if (auto conds = t.find("conditions"); conds != t.end()) {
                if (!conds->is_array()) {
                    r.Error(at + "/conditions", "expected a list of conditions");
                    ok = false;
                } else {
                    for (size_t k = 0; k < conds->size(); ++k) {
                        const auto& c = (*conds)[k];
                        std::string cat = fmt::format("{}/conditions/{}", at, k);
                        auto param = c.is_object() ? c.find("param") : c.end();
                        if (!c.is_object() || param == c.end() || !param->is_string() ||
                            !FindParam(param->get<std::string>())) {
                            r.Error(cat + "/param", "expected a declared parameter");
                            ok = false;
                            continue;
                        }
                        // A condition without "value" expects true. A value that is not a boolean
                        // is reported, but the condition stays with that default.
                        AnimatorCondition cond{param->get<std::string>(), true};
                        if (auto v = c.find("value"); v != c.end()) {
                            if (v->is_boolean()) cond.value = v->get<bool>();
                            else r.Error(cat + "/value", "expected true or false");
                        }
                        tr.conditions.push_back(std::move(cond));
                    }
                }
            }
            if (ok) AddTransition(std::move(tr));
        }
    }
}

}  // namespace platform
