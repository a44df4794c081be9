#include "launch/StartupWindows.h"

std::string StartupWindows::WindowName(const std::string& templateName) {
    static const std::string kPrefix = "Win_";
    std::string name = templateName;
    for (size_t at = name.find(kPrefix); at != std::string::npos; at = name.find(kPrefix, at)) {
        name.erase(at, kPrefix.size());
    }
    return name;
}

void StartupWindows::RegisterSceneTemplates() {
    // LATER(window manager): for each of ResUsed.mUIPrefabs WindowMgr.RegPrefab(WindowName(name), t);
    // for each of ResUsed.mParticles ObjectPool.RegPrefab(t). The scene lists are empty until then.
}

void StartupWindows::RegisterWindowTemplate(const std::string& templatePath) {
    const size_t slash = templatePath.find_last_of('/');
    const std::string file = slash == std::string::npos ? templatePath : templatePath.substr(slash + 1);
    // LATER(window manager): WindowMgr::Instance().RegPrefab(WindowName(file), template);
    sRegistered.push_back(WindowName(file));
}

void StartupWindows::SetUIPath(const std::string& uiPath) {
    // LATER(window manager): WindowMgr::Instance().mUIPath = uiPath;
    sUIPath = uiPath;
}

void StartupWindows::Open(const std::string& windowName) {
    // LATER(window manager): WindowMgr::Instance().OpenWindow(windowName);
    sHistory.push_back("+" + windowName);
}

void StartupWindows::Close(const std::string& windowName) {
    // LATER(window manager): WindowMgr::Instance().CloseWindow(windowName);
    sHistory.push_back("-" + windowName);
}

bool StartupWindows::IsBlockCtrl() {
    // LATER(window manager): return WindowMgr::Instance().IsBlockCtrl();
    return false;
}

void StartupWindows::LogicUpdate() {
    // LATER(window manager): WindowMgr::Instance().LogicUpdate();
}

void StartupWindows::Reset() {
    sRegistered.clear();
    sHistory.clear();
    sUIPath.clear();
}
