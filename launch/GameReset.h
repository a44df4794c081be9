#pragma once
// Forgets the whole game: every global registered its own reset when it came to life
// (platform/GlobalReset.h); this runs them. Tests between cases, and the shutdown.

void ResetGameState();
