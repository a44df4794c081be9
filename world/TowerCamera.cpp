#include "world/TowerCamera.h"

#include <algorithm>

#include "economy/FactoryInfo.h"
#include "platform/render/Camera.h"
#include "world/CameraMgr.h"
#include "world/Factory.h"

void TowerCamera::Configure() {
    CameraMgr* cam = CameraMgr::Instance();
    if (!cam) return;
    cam->SetCtrlMode(CtrlMode::Y);
    cam->SetIsScopeRotated(true);
    cam->SetIsFixedWidth(true);
    cam->SetProjection(true, kOrthoSize, 60.0f);
    cam->SetView({0.0f, kLowestFollowY, 0.0f}, kDistance, {kPitch, kYaw, 0.0f});
    cam->SetBounds({0.0f, kLowestFollowY, 0.0f}, {0.0f, HighestFollowY(1), 0.0f});
}

void TowerCamera::HideInterfaceLayer() {
    if (!CameraMgr::IsEnabled()) return;
    // Models shown on the interface (the new-floor dialog) sit on layer 5; the world camera
    // must not draw them among the floors.
    if (platform::Camera* main = CameraMgr::Instance()->MainCamera())
        main->SetCullingMask(main->CullingMask() & ~(1 << kInterfaceLayer));
}

float TowerCamera::HighestFollowY(int openFloors) {
    // Keep the top of the highest open floor (and the unlock panel above it) in view.
    const float top = kFloorHeight * static_cast<float>(std::clamp(openFloors + 1, 1, 10));
    return std::max(kLowestFollowY, top - kOrthoSize * 0.6f);
}

void TowerCamera::FitTower(const Factory* view) {
    if (!CameraMgr::IsEnabled()) return;
    const int floors = view && view->mFacInfo ? view->mFacInfo->mUnlockedFloorNum() : 0;
    CameraMgr::Instance()->SetBounds({0.0f, kLowestFollowY, 0.0f}, {0.0f, HighestFollowY(floors), 0.0f});
}
