#pragma once
// Runs the real game without a window: SQLite store and analytics log in the data folder,
// simulated ads, a wall clock that advances with the frames from its start value.

#include <chrono>

#include "app/CommandLine.h"

struct UiScriptProgram;

// Returns the process exit status: 0 after the normal quit path, 1 when it cannot start or a
// script step failed, 2 on bad settings, 128 + N after signal N. `script` (checked already)
// is played once the game is ready; `processStart` is when main() began (the time to Ready
// is logged).
int RunHeadless(const CommandLine& options, const UiScriptProgram* script,
                std::chrono::steady_clock::time_point processStart);
