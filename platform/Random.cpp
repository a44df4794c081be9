/*
 * Draws numbers from one process-wide generator with a constant starting seed, so runs repeat the
 * same sequence unless InitState changes it. A fixed fraction, while set, replaces the generator
 * in both Range overloads and in Value, and leaves its state untouched.
 */
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/GlobalReset.h"

namespace platform {

namespace {
std::optional<float>& Fixed() {
    static std::optional<float> fixed;
    return fixed;
}
}  // namespace

void Random::Fix(float fraction) {
    Fixed() = std::clamp(fraction, 0.0f, 1.0f);
    GlobalReset::Register(ResetPhase::Data, &Fixed(), [] { Fixed().reset(); });
}

void Random::Unfix() { Fixed().reset(); }

std::mt19937& Random::Engine() {
    static std::mt19937 engine(0x5eed);
    return engine;
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    if (Fixed()) {
        const int span = maxExclusive - min;
        // With Range(0, 4), a fraction of 0.5 gives 2. A fraction of 1 gives 4, which the cap
        // brings down to 3, the last allowed value.
        return min + std::min(span - 1, static_cast<int>(std::floor(*Fixed() * static_cast<float>(span))));
    }
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * Value();
}

float Random::Value() {
    if (Fixed()) return *Fixed();
    // 24 bits give every representable step of a float in [0, 1].
    return static_cast<float>(Engine()() >> 8) / static_cast<float>((1u << 24) - 1);
}

}  // namespace platform
