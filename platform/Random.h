#pragma once
// The game's seedable uniform random source (one per process, like the platform's).

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    static void InitState(uint32_t seed);
    // Integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();

    // Every draw lands at `fraction` of its range (0 the low end, 1 the top) until Unfix():
    // two runs that draw a different number of times then still make the same choices
    // (the simulator checked against the game).
    static void Fix(float fraction);
    static void Unfix();

private:
    static std::mt19937& Engine();
};

}  // namespace platform
