/*
 * Turns a linear fraction into an eased one and finds easing curves by name. Evaluate settles both
 * ends of the range itself and passes what lies between to Curve, which picks the matching tweeny
 * curve and runs it through Run. EaseFromName is separate: it searches kNames, a constant table.
 * Nothing here keeps state between calls, so the order of calls does not matter.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>

#include <tweeny/easing.h>

namespace platform {

namespace {
using E = tweeny::easing;

// Each tweeny curve is a type of its own, hence the template. Running from 0 to 1 makes the result
// a plain fraction that callers can scale to their own range: quadraticIn at 0.5 gives 0.25.
template <class Curve>
float Run(const Curve& curve, float t) {
    return curve.template run<float>(t, 0.0f, 1.0f);
}

struct Named {
    std::string_view name;
    Ease ease;
};
// A new Ease value needs an entry here as well as a case in Curve, and the array size must grow
// with it; without the entry the curve works but cannot be found by name.
constexpr std::array<Named, 31> kNames{{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine}, {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad}, {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic}, {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart}, {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint}, {"OutQuint", Ease::OutQuint}, {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo}, {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc}, {"OutCirc", Ease::OutCirc}, {"InOutCirc", Ease::InOutCirc},
    {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
    {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack}, {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce},
}};

// Expects t strictly between 0 and 1, which Evaluate ensures before calling.
float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return Run(E::sinusoidalIn, t);
        case Ease::OutSine: return Run(E::sinusoidalOut, t);
        case Ease::InOutSine: return Run(E::sinusoidalInOut, t);
        case Ease::InQuad: return Run(E::quadraticIn, t);
        case Ease::OutQuad: return Run(E::quadraticOut, t);
        case Ease::InOutQuad: return Run(E::quadraticInOut, t);
        case Ease::InCubic: return Run(E::cubicIn, t);
        case Ease::OutCubic: return Run(E::cubicOut, t);
        case Ease::InOutCubic: return Run(E::cubicInOut, t);
        case Ease::InQuart: return Run(E::quarticIn, t);
        case Ease::OutQuart: return Run(E::quarticOut, t);
        case Ease::InOutQuart: return Run(E::quarticInOut, t);
        case Ease::InQuint: return Run(E::quinticIn, t);
        case Ease::OutQuint: return Run(E::quinticOut, t);
        case Ease::InOutQuint: return Run(E::quinticInOut, t);
        case Ease::InExpo: return Run(E::exponentialIn, t);
        case Ease::OutExpo: return Run(E::exponentialOut, t);
        case Ease::InOutExpo: return Run(E::exponentialInOut, t);
        case Ease::InCirc: return Run(E::circularIn, t);
        case Ease::OutCirc: return Run(E::circularOut, t);
        case Ease::InOutCirc: return Run(E::circularInOut, t);
        case Ease::InElastic: return Run(E::elasticIn, t);
        case Ease::OutElastic: return Run(E::elasticOut, t);
        case Ease::InOutElastic: return Run(E::elasticInOut, t);
        case Ease::InBack: return Run(E::backIn, t);
        case Ease::OutBack: return Run(E::backOut, t);
        case Ease::InOutBack: return Run(E::backInOut, t);
        case Ease::InBounce: return Run(E::bounceIn, t);
        case Ease::OutBounce: return Run(E::bounceOut, t);
        case Ease::InOutBounce: return Run(E::bounceInOut, t);
    }
    // Reached only when ease holds a value outside the enumerators; the motion is then linear.
    return t;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    // The curves are not all exact at the ends (exponential ones miss by ~0.001); a tween
    // must land exactly on its end value.
    if (t <= 0.0f) return 0.0f;
    // A last step that runs past the end, say t = 1.03, also yields exactly 1.
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The whole name must match, case included: "outQuad" finds nothing.
    for (const auto& n : kNames)
        if (n.name == name) return n.ease;
    return std::nullopt;
}

}  // namespace platform
