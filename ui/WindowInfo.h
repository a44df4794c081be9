#pragma once
// The designer settings of a window template: the engine's WindowSettings with the game's
// enumerations on top. Templates may use either type name ("WindowInfo" or "WindowSettings");
// the window manager looks for the engine class, so both are found.

#include "platform/ui/WindowSettings.h"
#include "ui/WindowTypes.h"

class WindowInfo : public platform::WindowSettings {
public:
    WindowType Type() const { return static_cast<WindowType>(windowType); }
    OpenAnimType OpenAnim() const { return static_cast<OpenAnimType>(openAnimType); }
    OpenAnimType CloseAnim() const { return static_cast<OpenAnimType>(closeAnimType); }
};
