#include "bench/support/sim/SimFrames.h"

#include <map>
#include <utility>

namespace sim {

namespace {
constexpr int kNever = 1 << 30;
}

int FramesToReach(float value, float step, float target) {
    if (!(step > 0.0f)) return kNever;
    // Clocks that start at 0 are the common case and are asked for again and again.
    static std::map<std::pair<float, float>, int> fromZero;
    const bool zero = value == 0.0f;
    if (zero) {
        auto it = fromZero.find({step, target});
        if (it != fromZero.end()) return it->second;
    }
    int frames = 0;
    float v = value;
    do {
        v += step;
        ++frames;
    } while (v < target && frames < kNever);
    if (zero) fromZero[{step, target}] = frames;
    return frames;
}

float ValueAfter(float value, float step, int64_t frames) {
    for (int64_t i = 0; i < frames; ++i) value += step;
    return value;
}

}  // namespace sim
