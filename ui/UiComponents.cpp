/*
 * Registers the component types that templates name, and resets the window manager and tweens
 * together.
 */
#include "ui/UiComponents.h"

#include "platform/scene/Node.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiComponents.h"
#include "ui/KxButton.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowInfo.h"
#include "ui/WindowMgr.h"

void RegisterUiComponents() {
    platform::RegisterBuiltinComponents();
    platform::RegisterUiComponents();
    auto& reg = platform::ComponentRegistry::Instance();
    reg.Register<KxButton>("KxButton", &KxButton::Read);
    // The lambda hands the WindowInfo to its base's reader, so the fields read are those of
    // WindowSettings.
    reg.Register<WindowInfo>("WindowInfo", [](WindowInfo& w, platform::FieldReader& r) { platform::WindowSettings::Read(w, r); });
    reg.Register<UIRootTwoD>("UIRootTwoD");
}

void ResetUiState() {
    // The windows go first, then KillAll stops whatever tweens are left.
    if (WindowMgr::HasInstance()) WindowMgr::Instance().Clear();
    WindowMgr::DestroyInstance();
    platform::Tweens().KillAll();
}
