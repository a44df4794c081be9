#include "economy/ProductionClock.h"

#include <algorithm>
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
    if (table) gIntervals = *table;
    else gIntervals.reset();
}
