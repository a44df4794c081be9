#pragma once
// Owns running tweens and advances them once a frame, after the components' updates.
// Tweens on scene nodes are in platform/tween/NodeTweens.h; the functions here tween plain
// values through a getter/setter pair, which is how UI opacity, colours and anything else
// with a setter are animated without this layer knowing their classes.
//
// The start value is read by the getter when the tween begins (after its delay), so two
// tweens queued one after another chain naturally.

#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/Tween.h"

namespace platform {

class TweenManager {
public:
    // Value tweens. `target` (optional) is what KillTarget matches; pass the object whose
    // value is animated when it can be reused (pooled objects).
    TweenPtr To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                const void* target = nullptr);
    TweenPtr To(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, const glm::vec3& end,
                float duration, const void* target = nullptr);
    TweenPtr To(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, const glm::vec4& end,
                float duration, const void* target = nullptr);
    // Opacity of anything with an alpha getter and setter (group opacity, an image's colour).
    TweenPtr Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
                  float duration, const void* target = nullptr);
    // Calls fn after `seconds` (a tween with nothing to animate).
    TweenPtr DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);
    // Adds a ready-made tween (custom begin/apply functions).
    TweenPtr Add(TweenPtr tween);

    // Advances every tween once: scaled ones by the frame's scaled delta, unscaled ones by
    // the real delta. Update() reads platform::Time; Advance takes the deltas (tests).
    void Update();
    void Advance(float scaledDelta, float unscaledDelta);

    // Kill by target or id; `complete` jumps to the end and runs OnComplete. They return how
    // many tweens were stopped. Safe to call from inside a tween callback.
    int KillTarget(const void* target, bool complete = false);
    int KillId(std::string_view id, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    int ActiveCount() const;

private:
    std::vector<TweenPtr> mTweens;
    int mAdvancing = 0;  // nesting of Advance: the list only shrinks outside every pass
};

// The game's tween manager. AttachTweens registers its Update as a late ticker of `app`
// (after routines, once a frame); call it once when the app is set up.
TweenManager& Tweens();
class App;
int AttachTweens(App& app);

}  // namespace platform
