/*
 * Chooses a seed, the fixed one if SetSeed gave one and otherwise one made from the clocks, and
 * starts the platform's random source with it. gSeed holds the request for coming starts,
 * gLastSeed the value last used.
 */
#include "launch/Init.h"

#include <chrono>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/Random.h"

namespace {
std::optional<uint32_t> gSeed;
uint32_t gLastSeed = Init::kRandomSeed;

// SplitMix64's finaliser: nearby clock readings give unrelated seeds.
uint64_t Mix(uint64_t x) {
    // Without this addition an input of 0 would pass through the steps below and come out as 0.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
}  // namespace

void Init::SetSeed(std::optional<uint32_t> seed) { gSeed = seed; }

uint32_t Init::LastSeed() { return gLastSeed; }

uint32_t Init::ClockSeed() {
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch();
    const uint64_t mixed = Mix(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count()) ^
                               Mix(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(steady).count())));
    // The upper half is folded into the lower, so all 64 mixed bits count in the 32-bit seed.
    return static_cast<uint32_t>(mixed ^ (mixed >> 32));
}

void Init::BeforeSceneLoad() {
    platform::Log::Info("Init Start");
    gLastSeed = gSeed ? *gSeed : ClockSeed();
    platform::Random::InitState(gLastSeed);
    platform::Log::Info(fmt::format("Random seed {0}{1}", gLastSeed, gSeed ? "" : " (from the clock)"));
    platform::Log::Info("Init End");
}
