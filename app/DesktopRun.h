#pragma once
// Runs the game in a desktop window (SDL2 + OpenGL): the player's build.

#include <chrono>

#include "app/CommandLine.h"

// Returns the process exit status: 0 after the normal quit path; 1 when no window can be
// opened (the one-line reason points to --headless) or a screenshot could not be written.
int RunDesktop(const CommandLine& options, std::chrono::steady_clock::time_point processStart);
