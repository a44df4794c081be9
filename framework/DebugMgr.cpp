/*
 * Holds the registry of developer entries in static members, so entries can be added before the
 * component exists, and does the per-frame work on the instance. In debug mode Update measures the
 * frame rate, reads F1, runs shortcuts and refreshes the triangle labels; otherwise it returns at
 * once. The calls that change the registry or the mode also register Reset with the platform's
 * global reset.
 */
#include "framework/DebugMgr.h"

#include <fmt/format.h>

#include "framework/DynamicFrameMgr.h"
#include "platform/App.h"
#include "platform/GlobalReset.h"
#include "platform/Input.h"
#include "platform/Time.h"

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
        // Names need not be unique: the first entry with this name that also has an action runs.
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

// The order matters: Instance() is reached only in debug mode and with the component enabled.
bool DebugMgr::IsShowTriangleNum() { return sIsDebug && IsEnabled() && Instance()->_IsShowTriangleNum; }

DebugMgr::~DebugMgr() {
    // The drawer captures `this`, so it must not outlive the instance. An instance that installed
    // none leaves the current drawer alone.
    if (mDrawerInstalled) platform::SetDebugGuiDrawer({});
}

void DebugMgr::InitSingleton() {
    AddDebugMenu("60FPS", [] {
        if (platform::App* app = platform::App::Current()) app->SetTargetFrameRate(60);
    });
    AddDebugMenu("Dynamic", [] { DynamicFrameMgr::Instance()->IncForceDynamic(); });
    if (sIsDebug) InstallDrawer();
}

void DebugMgr::InstallDrawer() {
    platform::SetDebugGuiDrawer([this](platform::DebugGui& gui) { OnGUI(gui); });
    mDrawerInstalled = true;
}

void DebugMgr::Update() {
    if (!sIsDebug) return;
    // Covers SetDebug(true) being called after InitSingleton, which installs the drawer only if
    // the mode is already on.
    if (!mDrawerInstalled) InstallDrawer();
    CountFrame();
    if (platform::Input::KeyPressed(platform::Key::F1)) mIsHiden = !mIsHiden;
    RunShortcuts();
    // mLastTriangleTime starts at -1, so the first check passes even at time 0.
    if (_IsShowTriangleNum && platform::Time::UnscaledTime() - mLastTriangleTime >= 1.0) ShowTriangles();
}

void DebugMgr::CountFrame() {
    ++frames;
    const double now = platform::Time::UnscaledTime();
    const double spent = now - lastFrameTime;
    if (spent < frameUpdateInterval) return;
    // 30 frames in 0.5 s give 60. The clock is unscaled, so a changed game speed does not alter
    // the reading.
    fps = static_cast<float>(frames / spent);
    frames = 0;
    lastFrameTime = now;
}

void DebugMgr::RunShortcuts() {
    // By index: an action may register further entries.
    for (size_t i = 0; i < sMenus.size(); ++i) {
        if (sMenus[i].key == "none" || !sMenus[i].action) continue;
        const platform::Key key = platform::KeyFromName(sMenus[i].key);
        // A key name the platform does not know gives Unknown and is ignored; the entry can still
        // be run from its button.
        if (key != platform::Key::Unknown && platform::Input::KeyPressed(key)) sMenus[i].action();
    }
}
