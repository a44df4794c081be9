/*
 * Gives each test a fresh app and a clean set of the global states that the window framework uses:
 * time, input, tweens, events and interface state. A test registers a template with Reg, opens the
 * window through the manager and steps `run` to let frames pass. The probe windows write each
 * lifecycle step to one shared trace, which the tests compare as a list of strings. The
 * constructor clears that trace, and the destructor resets most of the shared state again, so
 * tests do not see each other's windows or events.
 */
#pragma once
// A bare scene with the window framework (no game): an app stepped headless at 1/60 s,
// tweens attached, the interface components registered, and probe windows that record their
// lifecycle steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "framework/EventManager.h"
#include "platform/App.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/assets/Template.h"
#include "platform/tween/TweenManager.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/UIRootTwoD.h"
#include "ui/UiComponents.h"
#include "ui/UiTemplateBuilder.h"
#include "ui/WindowMgr.h"

// The static sits in an inline function, so every source file that includes this header shares the
// one list.
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> t;
    return t;
}

// Takes its own subclass as parameter, so the name in the trace comes from that class: AWindow
// writes "AWindow.OnOpen".
template <class Self> class ProbeWindow : public BaseWindowWrapper<Self> {
public:
    void InitCtrl() override { Note("InitCtrl"); }
    void OnPreOpen() override { Note("OnPreOpen"); }
    void InitMsg() override { Note("InitMsg"); }
    void OnOpen() override { Note("OnOpen"); }
    void ClearMsg() override { Note("ClearMsg"); }
    void OnPreClose() override { Note("OnPreClose"); }
    // Unlike the other steps this one goes on to the base class, after the note, so the base's own
    // closing work still runs.
    void OnClose() override {
        Note("OnClose");
        BaseWindow::OnClose();
    }
    void LogicUpdate() override { Note("LogicUpdate"); }

private:
    void Note(const char* step) { Trace().push_back(std::string(Self::kTypeName) + "." + step); }
};

// The class name also becomes the string kTypeName. A template has to be registered under that
// same name for the typed calls, such as OpenWindow<AWindow>, to find it.
#define PROBE_WINDOW(Name)                                   \
    class Name : public ProbeWindow<Name> {                  \
    public:                                                  \
        static constexpr const char* kTypeName = #Name;      \
    }
PROBE_WINDOW(AWindow);
PROBE_WINDOW(BWindow);
PROBE_WINDOW(CWindow);
PROBE_WINDOW(DWindow);

class WindowFixture : public testing::Test {
protected:
    // The shared state is cleared first. The new scene is then made current and the tweens are
    // attached to the app before the backend that steps it is created.
    WindowFixture() {
        platform::Time::Reset();
        platform::Input::Reset();
        platform::Tweens().KillAll();
        EventManager::Clear();
        ResetUiState();
        Trace().clear();
        RegisterUiComponents();
        platform::Scene::SetCurrent(&app.GetScene());
        platform::AttachTweens(app);
        run = std::make_unique<platform::HeadlessBackend>(app);
    }
    ~WindowFixture() override {
        ResetUiState();
        platform::Tweens().KillAll();
        platform::Tweens().Update();
        EventManager::Clear();
        platform::Time::Reset();
    }

    // Registers a template for `name` with these settings (the window class is not in it,
    // so the manager adds the class it was asked for).
    void Reg(const std::string& name, UiTpl::WindowSpec desc, std::vector<UiTpl::Json> kids = {}) {
        desc.windowClass = name;
        UiTpl::Json j = UiTpl::Window(desc, std::move(kids));
        auto& comps = j["components"];
        // Relies on UiTpl::Window putting the window component last in the list.
        comps.erase(comps.end() - 1);  // drop the window component: the manager adds the class
        WindowMgr::Instance().RegPrefab(name, std::make_shared<platform::Template>("UI/Win_" + name, j));
    }
    static UiTpl::WindowSpec Desc(int group = 0, bool block = true, const char* open = "None",
                                  const char* close = "None", float time = 0.3f, const char* layer = "Normal") {
        UiTpl::WindowSpec s;
        s.group = group;
        s.blockCtrl = block;
        s.openAnim = open;
        s.closeAnim = close;
        s.animTime = time;
        s.windowType = layer;
        return s;
    }
    WindowMgr& Mgr() { return WindowMgr::Instance(); }

    platform::App app;
    // Declared after `app`, so it is destroyed first: the backend is built on the app and must not
    // outlive it.
    std::unique_ptr<platform::HeadlessBackend> run;
};
