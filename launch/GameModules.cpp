/*
 * Registers component types in one fixed sequence: the four platform groups first, then those
 * declared by the game's own folders. The function keeps no state of its own and simply calls each
 * group's registration function in turn.
 */
#include "launch/GameModules.h"

#include "ads/AdComponents.h"
#include "features/Features.h"
#include "framework/RenderVis.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/nav/NavSurface.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiComponents.h"
#include "screens/MainScreen.h"
#include "screens/ScreenComponents.h"
#include "ui/UiComponents.h"
#include "world/BattleComponents.h"
#include "world/CameraMgr.h"
#include "world/FlyComponents.h"
#include "world/WorldStartup.h"

void RegisterGameComponents() {
    platform::RegisterBuiltinComponents();
    // Not the same function as the global RegisterUiComponents called further down, whose leading
    // :: keeps the two apart.
    platform::RegisterUiComponents();
    platform::RegisterCameraComponents();
    platform::RegisterNavComponents();
    RegisterRenderVisComponent();
    RegisterCameraMgrComponent();
    ::RegisterUiComponents();
    RegisterAdComponents();
    RegisterScreenComponents();
    RegisterFlyComponents();
    RegisterMainScreenComponents();
    RegisterWorldComponents();
    RegisterBattleComponents();
    RegisterFeatureComponents();
}
