#pragma once
// The window manager's records on the main bus: a window opened or closed, by type name.

#include <string>
#include <utility>

#include "framework/EventManager.h"

class LGEventOpenWindow : public GameEvent {
public:
    std::string mName;
    explicit LGEventOpenWindow(std::string name = {}) : mName(std::move(name)) {}
};

class LGEventCloseWindow : public GameEvent {
public:
    std::string mName;
    explicit LGEventCloseWindow(std::string name = {}) : mName(std::move(name)) {}
};
