#pragma once
// Easing curves for tweens (the curves themselves come from tweeny).

#include <optional>
#include <string_view>

namespace platform {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// The eased fraction for a linear fraction t in [0, 1] (t is clamped). Back and Elastic
// overshoot below 0 or above 1 on purpose; every curve gives exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

// "OutQuad" -> Ease::OutQuad, for templates and tables; nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace platform
