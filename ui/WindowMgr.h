#pragma once
// Creates each window once from its template ("Win_" + name) on first use, keeps it, places
// it under its layer canvas (UIRootTwoD), opens and closes it, tracks the open ones in opening
// order, answers whether world input is blocked and runs the per-frame update of open windows.
// Windows are named after their class ("SettingsWindow") and never destroyed.
//
// Templates come from RegPrefab (start-up), else mUIPath + "/Win_" + name, else "ui/Win_" +
// name. The window component is the template's own (a registered component type) or, when the
// template has none, one made from the class registered with RegWindowClass (the typed calls
// below register their class themselves). Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/KxSingleton.h"
#include "ui/BaseWindow.h"

namespace platform {
class Template;
class Node;
}  // namespace platform

class WindowMgr : public KxSingleton<WindowMgr> {
public:
    static constexpr const char* kTypeName = "WindowMgr";
    using WindowFactory = std::function<BaseWindow*(platform::Node&)>;

    // ---- Registration (start-up) ------------------------------------------------------------
    void RegPrefab(const std::string& name, std::shared_ptr<const platform::Template> prefab);
    void RegUIPath(const std::string& name) { mUIPath = name; }
    void RegWindowClass(const std::string& name, WindowFactory factory);
    template <class T> void RegWindowClass() {
        RegWindowClass(WindowNameOf<T>(), [](platform::Node& n) -> BaseWindow* { return n.AddComponent<T>(); });
    }

    // ---- Windows ------------------------------------------------------------------------------
    // Null (logged "无法获得窗口{0}资源！") when no template is found.
    BaseWindow* GetWindow(const std::string& winName);
    template <class T> T* GetWindow() {
        RegWindowClass<T>();
        return dynamic_cast<T*>(GetWindow(WindowNameOf<T>()));
    }
    // A window that exists already, or null; never creates.
    [[nodiscard]] BaseWindow* FindWindow(const std::string& winName) const;

    void OpenWindow(const std::string& winName);
    template <class T> void OpenWindow() {
        RegWindowClass<T>();
        OpenWindow(WindowNameOf<T>());
    }
    void CloseWindow(const std::string& winName);
    template <class T> void CloseWindow() { CloseWindow(WindowNameOf<T>()); }
    // Every open window of `group` (a copy of the open list is walked; each window's own
    // CloseWindow runs, so overrides are honoured).
    void CloseGroupWindow(int group);

    bool IsOpen(const std::string& winName) const;
    int mOpenedWinNum() const;
    bool mBlockCtrl() const { return IsBlockCtrl(); }
    bool IsBlockCtrl() const;
    const std::vector<std::string>& mOpenWinNames() const { return mOpenNames; }

    // Once a frame (launcher): LogicUpdate of every open window, in creation order.
    void LogicUpdate();
    // Frame of the last LogicUpdate (-1: never), so a harness can tell whether the launcher ticks it.
    int64_t LastTickFrame() const { return mLastTickFrame; }
    // Forgets every window and open name; the scene objects stay.
    void Clear();

    const std::string& UIPath() const { return mUIPath; }

    // The short name of T's class: its kTypeName when declared.
    template <class T> static std::string WindowNameOf() { return SingletonTypeName<T>(); }

private:
    friend class KxSingleton<WindowMgr>;
    WindowMgr();

    std::shared_ptr<const platform::Template> FindTemplate(const std::string& winName);
    BaseWindow* InstantiateWin(const std::string& winName);

    std::map<std::string, std::shared_ptr<const platform::Template>> mUIPrefabs;
    std::string mUIPath;
    std::vector<std::pair<std::string, BaseWindow*>> mCachedWins;  // creation order
    std::vector<std::string> mOpenNames;
    std::map<std::string, WindowFactory> mWindowClasses;
    int64_t mLastTickFrame = -1;
};
