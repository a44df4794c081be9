/*
 * Runs the resets registered with platform::GlobalReset, such as the launcher's.
 */
#include "launch/GameReset.h"

#include "platform/GlobalReset.h"

void ResetGameState() { platform::GlobalReset::RunAll(); }
