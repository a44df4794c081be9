#pragma once
// The dialogs the factory view opens and closes. The view sits below the windows, so the
// window code installs these at start-up; until it does they do nothing.

#include <functional>

struct FactoryViewHooks {
    // Shown over a locked world with its unlock cost; closed once the world is unlocked.
    static inline std::function<void(double unlockCost)> openNewWorld;
    static inline std::function<void()> closeNewWorld;

    static void OpenNewWorld(double cost) {
        if (openNewWorld) openNewWorld(cost);
    }
    static void CloseNewWorld() {
        if (closeNewWorld) closeNewWorld();
    }
    static void Reset() {
        openNewWorld = nullptr;
        closeNewWorld = nullptr;
    }
};
