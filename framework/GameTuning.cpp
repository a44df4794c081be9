#include "framework/GameTuning.h"

#include "platform/GlobalReset.h"

namespace {
const GameTuning* gInstalled = nullptr;
}

GameTuning& GameTuning::Defaults() {
    static GameTuning defaults;
    // A test that changed the defaults must not leak them into the next one.
    platform::GlobalReset::Register(platform::ResetPhase::Data, &defaults, [] { defaults = GameTuning{}; });
    return defaults;
}

const GameTuning& GameTuning::Current() { return gInstalled ? *gInstalled : Defaults(); }

void GameTuning::Install(const GameTuning* tuning) { gInstalled = tuning; }
