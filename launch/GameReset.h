#pragma once
// Back to the state of a fresh process: every manager singleton destroyed, every IsEnabled
// flag off, buses, queues, routines, caches and registries empty, the frame clock at zero.
// For tests and benchmarks that boot the game more than once in one process; the game
// itself never calls it. Call it with no App alive (scene components die with their App).

void ResetGameState();
