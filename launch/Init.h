#pragma once
// Start-up hook that runs once before the first scene is loaded: seeds the random source,
// so every launch draws the same sequence.

#include <cstdint>

class Init {
public:
    static constexpr uint32_t kRandomSeed = 2199032;
    // Logs "Init Start", seeds platform::Random, logs "Init End".
    static void BeforeSceneLoad();
};
