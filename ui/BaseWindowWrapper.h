#pragma once
// Base of the game's windows: BaseWindow plus a typed way to reach the one window of class T.
//
//   class SettingsWindow : public BaseWindowWrapper<SettingsWindow> {
//   public: static constexpr const char* kTypeName = "SettingsWindow"; ...
//   };
//   SettingsWindow::OpenWindow();
//   SettingsWindow* w = SettingsWindow::Instance();   // created (closed) on first use
//
// Instance() is null (logged by the window manager) when the template cannot be found.

#include "ui/BaseWindow.h"
#include "ui/WindowMgr.h"

template <class T> class BaseWindowWrapper : public BaseWindow {
public:
    static T* Instance() {
        if (!instance_ || !WindowMgr::Instance().FindWindow(WindowMgr::WindowNameOf<T>()))
            instance_ = WindowMgr::Instance().GetWindow<T>();
        return instance_;
    }
    static void OpenWindow() { WindowMgr::Instance().OpenWindow<T>(); }
    static void CloseWindowOf() { WindowMgr::Instance().CloseWindow<T>(); }

    ~BaseWindowWrapper() override {
        if (instance_ == static_cast<BaseWindow*>(this)) instance_ = nullptr;
    }

protected:
    static inline T* instance_ = nullptr;
};
