#pragma once
// Start-up hook that runs once before the first scene is loaded: seeds the random source.
// A start seeds it from the clock, so a restart does not replay the last run's draws (the
// wheel's first spin, the flying rewards); a fixed seed (--seed, the test harness) makes a
// run repeat itself exactly. The seed is logged so an odd run can be replayed.

#include <cstdint>
#include <optional>

class Init {
public:
    // The seed the test harness fixes.
    static constexpr uint32_t kRandomSeed = 2199032;

    // The seed of the next starts; none draws one from the clock at each start.
    static void SetSeed(std::optional<uint32_t> seed);
    // The seed the last start used.
    static uint32_t LastSeed();
    // A fresh seed from the clocks (nanoseconds of the system and steady clocks, mixed).
    static uint32_t ClockSeed();

    // Logs "Init Start", seeds platform::Random, logs "Random seed N", then "Init End".
    static void BeforeSceneLoad();
};
