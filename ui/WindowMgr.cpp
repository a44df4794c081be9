/*
 * Finds, creates, opens and closes windows by name. OpenWindow goes through GetWindow, which
 * returns the cached window or has InstantiateWin build one from the template that FindTemplate
 * supplies. Two records run side by side: each window's own hasOpen() state, which decides what is
 * open, and mOpenNames, which keeps the order of opening. Template and class registrations must be
 * in place before a window that needs them is first requested. Resetting the scene drops the
 * windows but keeps the registrations.
 */
#include "ui/WindowMgr.h"

#include "platform/GlobalReset.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/EventManager.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/scene/Scene.h"
#include "ui/UIRootTwoD.h"
#include "ui/UiEvents.h"

void WindowMgr::RegPrefab(const std::string& name, std::shared_ptr<const platform::Template> prefab) {
    // Passing null removes the registration, after which FindTemplate looks in the file paths
    // again. A window already created is not affected.
    if (prefab) mUIPrefabs[name] = std::move(prefab);
    else mUIPrefabs.erase(name);
}

void WindowMgr::RegWindowClass(const std::string& name, WindowFactory factory) {
    // A later registration replaces the earlier one, so the typed calls can register their class
    // every time they run.
    mWindowClasses[name] = std::move(factory);
}

BaseWindow* WindowMgr::FindWindow(const std::string& winName) const {
    for (const auto& [name, win] : mCachedWins)
        if (name == winName) return win;
    return nullptr;
}

BaseWindow* WindowMgr::GetWindow(const std::string& winName) {
    if (BaseWindow* win = FindWindow(winName)) return win;
    BaseWindow* win = InstantiateWin(winName);
    // Failures are not cached, so the next request tries again. The window is added only after its
    // CallInit has run; until then FindWindow does not know it.
    if (win) mCachedWins.emplace_back(winName, win);
    return win;
}

std::shared_ptr<const platform::Template> WindowMgr::FindTemplate(const std::string& winName) {
    auto it = mUIPrefabs.find(winName);
    if (it != mUIPrefabs.end()) return it->second;
    // Probe quietly first: only the last fallback's failure is worth a line.
    auto tryPath = [](const std::string& path) -> std::shared_ptr<const platform::Template> {
        // Checking for the file first keeps LoadTemplate from being called on a path that does not
        // exist.
        if (!platform::Resources::FindFile(path, ".json")) return nullptr;
        return platform::Resources::LoadTemplate(path);
    };
    if (!mUIPath.empty())
        if (auto t = tryPath(mUIPath + "/Win_" + winName)) return t;
    return tryPath("ui/Win_" + winName);
}

BaseWindow* WindowMgr::InstantiateWin(const std::string& winName) {
    std::shared_ptr<const platform::Template> prefab = FindTemplate(winName);
    platform::Scene* scene = platform::Scene::Current();
    if (!prefab || !scene) {
        platform::Log::Error(fmt::format("无法获得窗口{0}资源！", winName));
        return nullptr;
    }
    std::unique_ptr<platform::Node> tree = prefab->Build();
    if (!tree) {
        platform::Log::Error(fmt::format("无法获得窗口{0}资源！", winName));
        return nullptr;
    }
    tree->SetName("Win_" + winName);
    // The tree is hidden before it joins the scene, so the window does not show until it is
    // opened.
    tree->SetActive(false);
    int layer = 0;
    // The layer must be read here, as the tree is moved into the scene below. A template without
    // settings goes to layer 0.
    if (auto* settings = tree->GetComponent<platform::WindowSettings>()) layer = settings->windowType;
    UIRootTwoD* root = UIRootTwoD::EnsureInstance();
    platform::Node* parent = root ? root->CanvasOf(static_cast<WindowType>(layer)) : nullptr;
    platform::Node* node = scene->AddNode(std::move(tree), parent);

    // A window component in the template comes first, then a factory registered under the name,
    // then the component registry.
    BaseWindow* win = node->GetComponent<BaseWindow>();
    if (!win) {
        auto cls = mWindowClasses.find(winName);
        if (cls != mWindowClasses.end()) {
            win = cls->second(*node);
        } else if (platform::ComponentRegistry::Instance().Has(winName)) {
            // The component is created from an empty object, so it gets no field values from the
            // template.
            nlohmann::json empty = nlohmann::json::object();
            platform::FieldReader reader(empty, *node, prefab->FileName(), "");
            // A registered type that is not a BaseWindow becomes null here and ends in the error
            // below.
            win = dynamic_cast<BaseWindow*>(platform::ComponentRegistry::Instance().Create(winName, *node, reader));
        }
        if (!win) {
            platform::Log::Error(fmt::format("无法获得窗口{0}资源！", winName));
            return nullptr;
        }
    }
    // The name is set before CallInit so that initialisation code can already use it.
    win->SetWindowName(winName);
    win->CallInit();
    return win;
}

void WindowMgr::OpenWindow(const std::string& winName) {
    BaseWindow* win = GetWindow(winName);
    if (!win) {
        platform::Log::Error("open window fail window is null " + winName);
        return;
    }
    // This check comes before the group is closed, so a repeated open leaves the other windows
    // alone.
    if (win->hasOpen()) {
        platform::Log::Warning("open window is open " + winName);
        return;
    }
    const int group = win->m_windowInfo().group;
    // Group 0 means no group. For any other, its open windows close before this one opens.
    if (group != 0) CloseGroupWindow(group);
    mOpenNames.push_back(winName);
    // As last sibling the window lies above the others on its layer.
    win->node()->SetAsLastSibling();
    win->DoOpen();
    EventManager::Broadcast(LGEventOpenWindow(winName));
}

void WindowMgr::CloseWindow(const std::string& winName) {
    BaseWindow* win = FindWindow(winName);
    if (!win) return;
    if (!win->hasOpen()) {
        platform::Log::Warning("close win while not open: " + winName);
        return;
    }
    auto it = std::find(mOpenNames.begin(), mOpenNames.end(), winName);
    // The name leaves the list before DoClose and the broadcast, so code they run no longer finds
    // it among the open names.
    if (it != mOpenNames.end()) mOpenNames.erase(it);
    win->DoClose(true);
    EventManager::Broadcast(LGEventCloseWindow(winName));
}

void WindowMgr::CloseGroupWindow(int group) {
    // Closing a window erases its name from mOpenNames, which would break a loop over the list
    // itself.
    const std::vector<std::string> open = mOpenNames;
    for (const std::string& name : open) {
        BaseWindow* win = FindWindow(name);
        // The state is checked again at each step because closing one window may already have
        // closed a later one.
        if (win && win->hasOpen() && win->m_windowInfo().group == group) win->CloseWindow();
    }
}

bool WindowMgr::IsOpen(const std::string& winName) const {
    const BaseWindow* win = FindWindow(winName);
    return win && win->hasOpen();
}

int WindowMgr::mOpenedWinNum() const {
    // Counts by the windows' own state, not by the length of mOpenNames.
    return static_cast<int>(
        std::count_if(mCachedWins.begin(), mCachedWins.end(), [](const auto& e) { return e.second->hasOpen(); }));
}

bool WindowMgr::IsBlockCtrl() const {
    for (const auto& [name, win] : mCachedWins)
        if (win->hasOpen() && const_cast<BaseWindow*>(win)->m_windowInfo().mBlockCtrl) return true;
    return false;
}

void WindowMgr::LogicUpdate() {
    mLastTickFrame = platform::Time::FrameCount();
    // A window may open or close others from its update; walk a snapshot.
    std::vector<BaseWindow*> wins;
    wins.reserve(mCachedWins.size());
    for (const auto& e : mCachedWins) wins.push_back(e.second);
    // hasOpen() is asked when each window's turn comes, so one closed earlier in the pass is
    // skipped. A window created during the pass waits for the next frame.
    for (BaseWindow* win : wins)
        if (win->hasOpen()) win->LogicUpdate();
}

void WindowMgr::Clear() {
    // Only the pointers are dropped. Templates, classes and the UI path stay, so the next request
    // builds the window anew.
    mCachedWins.clear();
    mOpenNames.clear();
}

WindowMgr::WindowMgr() {
    // Windows point into the scene that is going away, and so do their tweens.
    platform::GlobalReset::Register(platform::ResetPhase::Scene, this, [] {
        // The check avoids asking for the manager when there is none; the tweens are stopped in
        // either case.
        if (HasInstance()) Instance().Clear();
        platform::Tweens().KillAll();
    });
}
