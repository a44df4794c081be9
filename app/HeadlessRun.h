#pragma once
// Runs the real game without a window: SQLite store and analytics log in the data folder,
// simulated ads, a wall clock that advances with the frames from its start value.

#include <chrono>

#include "app/CommandLine.h"

// Returns the process exit status: 0 after the normal quit path, 1 when it cannot start,
// 2 on bad settings. `processStart` is when main() began (the time to Ready is logged).
int RunHeadless(const CommandLine& options, std::chrono::steady_clock::time_point processStart);
