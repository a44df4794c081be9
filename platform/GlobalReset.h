#pragma once
// Process-wide state that a fresh game must forget (between tests, at shutdown). Each piece
// of global state registers how to forget itself when it comes to life, so no hand-kept list
// has to know every global. RunAll() runs the registered resets phase by phase, newest first
// within a phase (a manager goes before the managers it was built on), and then forgets the
// registrations: the next game registers again as its globals come back.
//
//   platform::GlobalReset::Register(platform::ResetPhase::Managers, &_instance, [] { DestroyInstance(); });
//
// Registering a key that is already registered does nothing. Main thread only.

#include <functional>

namespace platform {

enum class ResetPhase {
    Scene,     // what points into the scene: tweens, windows, views
    Managers,  // logic managers and plain singletons
    Services,  // event buses, schedulers, routines, installed seams
    Data,      // loaded tables, caches, tuning and switches
    Engine,    // clocks and the engine's own state
};

class GlobalReset {
public:
    static void Register(ResetPhase phase, const void* key, std::function<void()> reset);
    static void RunAll();
    static bool IsRegistered(const void* key);
};

}  // namespace platform
