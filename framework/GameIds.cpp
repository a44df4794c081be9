/*
 * Hands out a counter's current value and then advances it; a registered reset returns it to 0.
 */
#include "framework/GameIds.h"

#include <limits>

#include "platform/GlobalReset.h"

namespace {
int32_t gNext = 0;
}

int32_t GameIds::NewDynamicID() {
    platform::GlobalReset::Register(platform::ResetPhase::Data, &gNext, [] { gNext = 0; });
    const int32_t id = gNext;
    // Tested before adding, because id + 1 at 2147483647 would be signed overflow.
    gNext = (id == std::numeric_limits<int32_t>::max()) ? 0 : id + 1;
    return id;
}

int32_t GameIds::mDynamicID() { return gNext; }

void GameIds::SetmDynamicID(int32_t id) {
    platform::GlobalReset::Register(platform::ResetPhase::Data, &gNext, [] { gNext = 0; });
    gNext = id;
}
