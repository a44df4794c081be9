#pragma once
// The pace of production, in one place: how long a floor's work cycle lasts, how fast its
// animation runs against the speed factor, how many cycles make a product at each level,
// and the base production interval table of the floor levels, which is derived from the
// cycles so the income that sizes every reward is what the floors really make. The floor
// view runs on it, the balancing simulator plays by it and the world template generator
// (scripts/gen-world-templates.py) reads the constants below from this file, so the three
// can never disagree.

#include <array>
#include <cstddef>

namespace production_clock {
// Work cycles per product: 6 at levels 1-4, one fewer per level step, 1 at level 25.
constexpr int Cycles(int level) {
    return level >= 25 ? 1 : level >= 20 ? 2 : level >= 15 ? 3 : level >= 10 ? 4 : level >= 5 ? 5 : 6;
}
constexpr double SecondsPerProduct(int level, double cycleSecs, double animSpeed, double speedMulti = 1.0) {
    return Cycles(level) * (cycleSecs / (animSpeed * speedMulti));
}
constexpr std::array<float, 25> Intervals(double cycleSecs, double animSpeed) {
    std::array<float, 25> table{};
    for (int level = 1; level <= 25; ++level)
        table[static_cast<size_t>(level - 1)] = static_cast<float>(SecondsPerProduct(level, cycleSecs, animSpeed));
    return table;
}
}  // namespace production_clock

struct ProductionClock {
    // One work cycle of a floor's machine: the clip length and the moment it strikes.
    static constexpr float kWorkCycleSecs = 3.6f;
    static constexpr float kHitSecs = 3.1f;
    // The work animation runs at this many times the factory's speed factor.
    static constexpr float kAnimSpeed = 1.25f;

    // Work cycles per product: 6 at levels 1-4, one fewer per level step, 1 at level 25.
    static constexpr int CyclesPerProduct(int level) { return production_clock::Cycles(level); }
    // Game seconds per product at a speed factor (1 = no boost, no tapping).
    static constexpr double SecondsPerProduct(int level, double speedMulti = 1.0) {
        return production_clock::SecondsPerProduct(level, kWorkCycleSecs, kAnimSpeed, speedMulti);
    }

    // Frame by frame, as the view runs it: each frame adds AnimStep to the cycle's clock, and
    // the cycle ends on the first frame the clock reaches the cycle length (the rest of that
    // frame is dropped, so a cycle lasts a whole number of frames: 173 at 60 frames a second).
    static float AnimStep(float frameDelta, float speedMulti) { return frameDelta * speedMulti * kAnimSpeed; }
    // Frames until the cycle ends from a clock at `animTime`, adding `step` each frame.
    static int FramesToCycleEnd(float animTime, float step, float cycleSecs = kWorkCycleSecs);

    // Base production interval of a floor of a level (1..25), in seconds (the floor model's
    // base interval); levels outside that range use the table's ends.
    static float ProduceInterval(int level);

    // The table as shipped, indexed by level - 1: the seconds a product really takes at
    // speed 1 (17.28 s at levels 1-4 down to 2.88 s at level 25). The launcher installs its
    // own copy (designer data of the scene); that one is read while installed.
    static constexpr std::array<float, 25> kDefaultProduceIntervals =
        production_clock::Intervals(kWorkCycleSecs, kAnimSpeed);
    // Copies the table in (null: back to the default); an entry that is not 0.01..3600 s is
    // refused with a line naming it, and the default entry is used.
    static void InstallIntervals(const std::array<float, 25>* table);
};
