#include "economy/ProductionClock.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <optional>

namespace {
// A copy, so the installer's lifetime does not matter.
std::optional<std::array<float, 25>> gIntervals;
}

int ProductionClock::FramesToCycleEnd(float animTime, float step, float cycleSecs) {
    if (!(step > 0.0f)) return 0;  // a stopped clock never ends a cycle; callers check
    // The view adds before it compares, so even a full clock takes one more frame.
    int frames = 0;
    do {
        animTime += step;
        ++frames;
    } while (animTime < cycleSecs);
    return frames;
}

float ProductionClock::ProduceInterval(int level) {
    const size_t index = static_cast<size_t>(std::clamp(level, 1, 25) - 1);
    return gIntervals ? (*gIntervals)[index] : kDefaultProduceIntervals[index];
}

void ProductionClock::InstallIntervals(const std::array<float, 25>* table) {
    if (!table) {
        gIntervals.reset();
        return;
    }
    gIntervals = *table;
    // An entry that is not a sane number of seconds is refused by name; the clock's own is used.
    for (size_t i = 0; i < gIntervals->size(); ++i) {
        const float v = (*gIntervals)[i];
        if (std::isfinite(v) && v >= 0.01f && v <= 3600.0f) continue;
        platform::Log::Error("tuning: EggFloorProduceIntervals[" + std::to_string(i) + "] = " + std::to_string(v) +
                             " refused (seconds in 0.01..3600); the default " +
                             std::to_string(kDefaultProduceIntervals[i]) + " is used");
        (*gIntervals)[i] = kDefaultProduceIntervals[i];
    }
}
