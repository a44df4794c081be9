#include "framework/DebugMgr.h"

#include "platform/GlobalReset.h"

void DebugMgr::AddDebugMenu(const std::string& menuName, std::function<void()> action) {
    AddDebugMenu(menuName, "none", std::move(action));
}

void DebugMgr::AddDebugMenu(const std::string& menuName, const std::string& keyCode, std::function<void()> action) {
    platform::GlobalReset::Register(platform::ResetPhase::Data, &sMenus, [] { Reset(); });
    sMenus.push_back(Menu{menuName, keyCode, std::move(action)});
}

void DebugMgr::DebugForever(std::function<std::string()> func, bool insertFirst) {
    if (!func) return;
    platform::GlobalReset::Register(platform::ResetPhase::Data, &sMenus, [] { Reset(); });
    if (insertFirst) {
        sForever.insert(sForever.begin(), std::move(func));
    } else {
        sForever.push_back(std::move(func));
    }
}

bool DebugMgr::Run(const std::string& menuName) {
    for (const Menu& menu : sMenus) {
        if (menu.name == menuName && menu.action) {
            menu.action();
            return true;
        }
    }
    return false;
}

void DebugMgr::SetDebug(bool on) {
    platform::GlobalReset::Register(platform::ResetPhase::Data, &sMenus, [] { Reset(); });
    sIsDebug = on;
}

void DebugMgr::Reset() {
    sIsDebug = false;
    sMenus.clear();
    sForever.clear();
}
