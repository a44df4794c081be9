#pragma once
// The developer menu's registry: start-up code registers named actions (cheats, test
// switches) unconditionally; the menu that draws them comes with the debug tools. The debug
// mode is off unless the command line switches it on (--debug).

#include <functional>
#include <string>
#include <vector>

class DebugMgr {
public:
    struct Menu {
        std::string name;
        std::string key;  // keyboard shortcut, "none" without one
        std::function<void()> action;
    };

    static bool IsDebug() { return sIsDebug; }
    static void SetDebug(bool on);
    static bool IsShowTriangleNum() { return false; }

    static void AddDebugMenu(const std::string& menuName, std::function<void()> action);
    static void AddDebugMenu(const std::string& menuName, const std::string& keyCode, std::function<void()> action);
    // Text providers shown on the menu's permanent line.
    static void DebugForever(std::function<std::string()> func, bool insertFirst);

    static const std::vector<Menu>& Menus() { return sMenus; }
    static const std::vector<std::function<std::string()>>& ForeverLines() { return sForever; }
    // Runs the entry of that name; false when there is none.
    static bool Run(const std::string& menuName);
    // Tests: forget every entry and switch debug mode off.
    static void Reset();

private:
    static inline bool sIsDebug = false;
    static inline std::vector<Menu> sMenus;
    static inline std::vector<std::function<std::string()>> sForever;
};
