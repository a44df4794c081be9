#pragma once
// What the start-up asks of the window manager, in one place: each call forwards to
// WindowMgr and is also recorded, so tests can check the start-up's window steps in order.

#include <string>
#include <vector>

class StartupWindows {
public:
    // "Win_MainWindow" -> "MainWindow": every "Win_" is removed.
    static std::string WindowName(const std::string& templateName);

    // The scene's resource lists (window templates, then pooled effect templates).
    static void RegisterSceneTemplates();
    // Registers one window template (a resource path; its file name is the template name).
    static void RegisterWindowTemplate(const std::string& templatePath);
    static void SetUIPath(const std::string& uiPath);
    static void Open(const std::string& windowName);
    static void Close(const std::string& windowName);
    static bool IsBlockCtrl();
    static void LogicUpdate();

    // Tests: what was registered and the windows opened and closed, in order ("+Name", "-Name").
    static const std::vector<std::string>& Registered() { return sRegistered; }
    static const std::vector<std::string>& History() { return sHistory; }
    static const std::string& UIPath() { return sUIPath; }
    static void Reset();

private:
    static inline std::vector<std::string> sRegistered;
    static inline std::vector<std::string> sHistory;
    static inline std::string sUIPath;
};
