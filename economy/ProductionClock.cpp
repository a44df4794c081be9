#include "economy/ProductionClock.h"

#include <algorithm>

namespace {
const std::array<float, 25>* gIntervals = nullptr;
}

int ProductionClock::CyclesPerProduct(int level) {
    if (level >= 25) return 1;
    if (level >= 20) return 2;
    if (level >= 15) return 3;
    if (level >= 10) return 4;
    if (level >= 5) return 5;
    return 6;
}

double ProductionClock::SecondsPerProduct(int level, double speedMulti) {
    const double cycle = static_cast<double>(kWorkCycleSecs) / (static_cast<double>(kAnimSpeed) * speedMulti);
    return CyclesPerProduct(level) * cycle;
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

void ProductionClock::InstallIntervals(const std::array<float, 25>* table) { gIntervals = table; }
