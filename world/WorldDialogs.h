#pragma once
// The dialogs the factory view opens and closes; the window code installs them at start-up
// (see framework/Seam.h). Neutral: nothing opens.

#include "framework/Seam.h"

class WorldDialogs {
public:
    virtual ~WorldDialogs() = default;
    // Shown over a locked world with its unlock cost; closed once the world is unlocked.
    virtual void OpenNewWorld(double /*unlockCost*/) {}
    virtual void CloseNewWorld() {}
};
inline const bool kWorldDialogsSeam = SeamRegistry::Declare<WorldDialogs>("WorldDialogs");
