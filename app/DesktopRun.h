#pragma once
// Runs the game in a desktop window (SDL2 + OpenGL): the player's build.

#include <chrono>

#include "app/CommandLine.h"

struct UiScriptProgram;

// Returns the process exit status: 0 after the normal quit path; 1 when no window can be
// opened (the one-line reason points to --headless), a screenshot could not be written or a
// script step failed; 128 + N after signal N. `script` (checked already) is played once the
// game is ready.
int RunDesktop(const CommandLine& options, const UiScriptProgram* script,
               std::chrono::steady_clock::time_point processStart);
