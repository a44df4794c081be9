#include "platform/Random.h"

namespace platform {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(0x5eed);
    return engine;
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * Value();
}

float Random::Value() {
    // 24 bits give every representable step of a float in [0, 1].
    return static_cast<float>(Engine()() >> 8) / static_cast<float>((1u << 24) - 1);
}

}  // namespace platform
