#include "platform/tween/TweenManager.h"

#include "platform/GlobalReset.h"

#include <algorithm>
#include <memory>

#include <glm/common.hpp>

#include "platform/App.h"
#include "platform/Time.h"

namespace platform {

namespace {
// One value tween for any type glm::mix understands.
template <class T, class Get, class Set>
TweenPtr MakeValueTween(Get get, Set set, const T& end, float duration) {
    // The start value is shared on the heap because two separate closures need it after this
    // function returns: begin writes it and apply reads it.
    auto from = std::make_shared<T>();
    auto begin = [from, get] { *from = get(); };
    // Blends from the captured start: from 2 to 10 at eased 0.25 gives 2 + 8 * 0.25 = 4. Nothing
    // is clamped, so an eased value above 1 passes the end.
    auto apply = [from, set, end](float eased, float) { set(*from + (end - *from) * eased); };
    return std::make_shared<Tween>(duration, std::move(begin), std::move(apply));
}
}  // namespace

// A null tween is handed back without being stored, so the loops over mTweens can dereference
// every entry.
TweenPtr TweenManager::Add(TweenPtr tween) {
    // Tweens outlive a scene and would touch its nodes.
    GlobalReset::Register(ResetPhase::Scene, this, [this] { KillAll(); });
    if (tween) mTweens.push_back(tween);
    return tween;
}

TweenPtr TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                          const void* target) {
    auto t = MakeValueTween<float>(std::move(get), std::move(set), end, duration);
    t->SetTarget(target);
    return Add(t);
}

TweenPtr TweenManager::To(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                          const glm::vec3& end, float duration, const void* target) {
    auto t = MakeValueTween<glm::vec3>(std::move(get), std::move(set), end, duration);
    t->SetTarget(target);
    return Add(t);
}

TweenPtr TweenManager::To(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                          const glm::vec4& end, float duration, const void* target) {
    auto t = MakeValueTween<glm::vec4>(std::move(get), std::move(set), end, duration);
    t->SetTarget(target);
    return Add(t);
}

TweenPtr TweenManager::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
                            float duration, const void* target) {
    auto t = To(std::move(getAlpha), std::move(setAlpha), endAlpha, duration, target);
    // Still in time although To has already added the tween: no step runs before the next Advance.
    t->SetEase(Ease::Linear);
    return t;
}

TweenPtr TweenManager::DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    // The duration is the wait and apply does nothing. As fn hangs on OnComplete, a plain kill
    // cancels the call, while a kill with complete set runs it early.
    auto t = std::make_shared<Tween>(seconds, nullptr, [](float, float) {});
    t->SetEase(Ease::Linear).SetUnscaled(unscaled).OnComplete(std::move(fn));
    return Add(t);
}

void TweenManager::Update() { Advance(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
    // Tweens added by callbacks during this pass start on the next one. The list holds every
    // tween alive until the pass is over (nothing is removed before), so no extra reference
    // is taken per tween: hundreds of coins in flight make this the hot loop.
    const size_t count = mTweens.size();
    ++mAdvancing;
    for (size_t i = 0; i < count; ++i) {
        Tween* t = mTweens[i].get();
        t->Advance(t->IsUnscaled() ? unscaledDelta : scaledDelta);
    }
    if (--mAdvancing == 0) std::erase_if(mTweens, [](const TweenPtr& t) { return !t->IsActive(); });
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    // The matches first (completing one may start or kill others); a pooled object returned
    // every frame must not copy the whole list each time.
    std::vector<TweenPtr> matches;
    for (const TweenPtr& t : mTweens)
        if (t->IsActive() && t->Target() == target) matches.push_back(t);
    int killed = 0;
    for (const TweenPtr& t : matches) {
        // Checked again, since the callbacks of an earlier Kill may have stopped or retargeted
        // this one; it is then not counted.
        if (t->IsActive() && t->Target() == target) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillId(std::string_view id, bool complete) {
    int killed = 0;
    // The loop runs over a copy, so tweens started by a callback neither disturb it nor get killed
    // by it.
    auto snapshot = mTweens;
    for (auto& t : snapshot) {
        if (t->IsActive() && t->Id() == id) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    auto snapshot = mTweens;
    for (auto& t : snapshot) t->Kill(complete);
    // The dead ones are dropped by the next Advance (this may run inside one).
}

bool TweenManager::IsTweening(const void* target) const {
    // Tweens made without a target carry null, so a null query must answer false rather than match
    // them.
    return target && std::any_of(mTweens.begin(), mTweens.end(),
                                 [target](const TweenPtr& t) { return t->IsActive() && t->Target() == target; });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(mTweens.begin(), mTweens.end(), [](const TweenPtr& t) { return t->IsActive(); }));
}

TweenManager& Tweens() {
    static TweenManager manager;
    return manager;
}

int AttachTweens(App& app) {
    return app.AddLateTicker([] { Tweens().Update(); });
}

}  // namespace platform
