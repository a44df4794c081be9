/*
 * Passes the start-up's window requests on to WindowMgr and keeps a record of them in static
 * lists. Templates have to be registered, or the UI path set, before a window that depends on them
 * is opened.
 */
#include "launch/StartupWindows.h"

#include "ads/AdComponents.h"
#include "platform/assets/Resources.h"
#include "screens/ScreenComponents.h"
#include "ui/WindowMgr.h"

std::string StartupWindows::WindowName(const std::string& templateName) {
    static const std::string kPrefix = "Win_";
    std::string name = templateName;
    // Erases in place and searches on from the same spot: "Win_AWin_B" becomes "AWin_B", then
    // "AB".
    for (size_t at = name.find(kPrefix); at != std::string::npos; at = name.find(kPrefix, at)) {
        name.erase(at, kPrefix.size());
    }
    return name;
}

void StartupWindows::RegisterSceneTemplates() {
    // The loading window opens before the UI path is set, so the built-in windows come first.
    RegisterScreenTemplates();
    RegisterAdTemplates();
}

void StartupWindows::RegisterWindowTemplate(const std::string& templatePath) {
    const size_t slash = templatePath.find_last_of('/');
    // "UI/Win_Shop" gives the file "Win_Shop", registered as "Shop"; a path without a slash is
    // used whole.
    const std::string file = slash == std::string::npos ? templatePath : templatePath.substr(slash + 1);
    WindowMgr::Instance().RegPrefab(WindowName(file), platform::Resources::LoadTemplate(templatePath));
    sRegistered.push_back(WindowName(file));
}

void StartupWindows::SetUIPath(const std::string& uiPath) {
    WindowMgr::Instance().RegUIPath(uiPath);
    sUIPath = uiPath;
}

void StartupWindows::Open(const std::string& windowName) {
    // Recorded before forwarding, so a window opened through here during the call is listed after
    // this one.
    sHistory.push_back("+" + windowName);
    WindowMgr::Instance().OpenWindow(windowName);
}

void StartupWindows::Close(const std::string& windowName) {
    sHistory.push_back("-" + windowName);
    WindowMgr::Instance().CloseWindow(windowName);
}

bool StartupWindows::IsBlockCtrl() {
    return WindowMgr::Instance().IsBlockCtrl();
}

void StartupWindows::LogicUpdate() {
    WindowMgr::Instance().LogicUpdate();
}

// Clears the records alone; what WindowMgr has registered or opened is left as it is.
void StartupWindows::Reset() {
    sRegistered.clear();
    sHistory.clear();
    sUIPath.clear();
}
