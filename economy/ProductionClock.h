#pragma once
// The pace of production, in one place: how long a floor's work cycle lasts, how fast its
// animation runs against the speed factor, how many cycles make a product at each level,
// and the base production interval table of the floor levels. The floor view runs on it,
// the balancing simulator plays by it and the world template generator
// (scripts/gen-world-templates.py) reads the constants below from this file, so the three
// can never disagree.

#include <array>

struct ProductionClock {
    // One work cycle of a floor's machine: the clip length and the moment it strikes.
    static constexpr float kWorkCycleSecs = 3.6f;
    static constexpr float kHitSecs = 3.1f;
    // The work animation runs at this many times the factory's speed factor.
    static constexpr float kAnimSpeed = 1.25f;

    // Work cycles per product: 6 at levels 1-4, one fewer per level step, 1 at level 25.
    static int CyclesPerProduct(int level);
    // Game seconds per product at a speed factor (1 = no boost, no tapping).
    static double SecondsPerProduct(int level, double speedMulti = 1.0);

    // Frame by frame, as the view runs it: each frame adds AnimStep to the cycle's clock, and
    // the cycle ends on the first frame the clock reaches the cycle length (the rest of that
    // frame is dropped, so a cycle lasts a whole number of frames: 173 at 60 frames a second).
    static float AnimStep(float frameDelta, float speedMulti) { return frameDelta * speedMulti * kAnimSpeed; }
    // Frames until the cycle ends from a clock at `animTime`, adding `step` each frame.
    static int FramesToCycleEnd(float animTime, float step, float cycleSecs = kWorkCycleSecs);

    // Base production interval of a floor of a level (1..25), in seconds (the floor model's
    // base interval); levels outside that range use the table's ends.
    static float ProduceInterval(int level);

    // The table as shipped, indexed by level - 1. The launcher may install its own copy
    // (designer data of the scene); that one is read while installed.
    static constexpr std::array<float, 25> kDefaultProduceIntervals = {
        3.636f, 3.636f, 3.636f, 3.636f,                                                     // 1-4
        2.0f,   2.0f,   2.0f,   2.0f,   2.0f,                                              // 5-9
        1.176f, 1.176f, 1.176f, 1.176f, 1.176f,                                            // 10-14
        0.741f, 0.741f, 0.741f, 0.741f, 0.741f, 0.741f, 0.741f, 0.741f, 0.741f, 0.741f,   // 15-24
        0.5f,                                                                              // 25
    };
    static void InstallIntervals(const std::array<float, 25>* table);
};
