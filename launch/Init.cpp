/*
 * Seeds platform::Random with the fixed kRandomSeed between two log lines.
 */
#include "launch/Init.h"

#include "platform/Log.h"
#include "platform/Random.h"

void Init::BeforeSceneLoad() {
    platform::Log::Info("Init Start");
    platform::Random::InitState(kRandomSeed);
    platform::Log::Info("Init End");
}
