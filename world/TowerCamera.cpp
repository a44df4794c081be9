#include "world/TowerCamera.h"

#include <algorithm>
#include <cmath>

#include "economy/FactoryInfo.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "ui/UiStyle.h"
#include "world/CameraMgr.h"
#include "world/Factory.h"

namespace {

constexpr float kStandardRatio = 1334.0f / 750.0f;
constexpr float kBattleMargin = 0.35f;  // world units between the boss's feet and the dock
constexpr float kCardMargin = 0.25f;

// The camera's up direction: the screen's vertical axis in the world.
glm::vec3 CameraUp() { return platform::EulerRotation({TowerCamera::kPitch, TowerCamera::kYaw, 0.0f}) * glm::vec3(0, 1, 0); }

// Height above the screen's centre of a world point, with the follow point at height y.
float ScreenUp(const glm::vec3& p, float followY) {
    const glm::vec3 up = CameraUp();
    return glm::dot(p, up) - followY * up.y;
}

glm::vec3 BossPos(const Factory* view) {
    return view && view->mBossBorn ? view->mBossBornPos() : TowerCamera::kDefaultBossPos;
}

int gScreenW = 0, gScreenH = 0;

}  // namespace

float TowerCamera::HalfHeight() {
    const float w = static_cast<float>(std::max(platform::Screen::Width(), 1));
    const float h = static_cast<float>(std::max(platform::Screen::Height(), 1));
    // The camera keeps the picture's width on screens taller than the reference.
    return kOrthoSize * std::max(1.0f, (h / w) / kStandardRatio);
}

float TowerCamera::WorldPerCanvasUnit() {
    const float w = static_cast<float>(std::max(platform::Screen::Width(), 1));
    const float h = static_cast<float>(std::max(platform::Screen::Height(), 1));
    const float pixelsPerUnit = std::min(w / 750.0f, h / 1334.0f);  // the interface's canvas scale
    return pixelsPerUnit * 2.0f * HalfHeight() / h;
}

void TowerCamera::Configure() {
    CameraMgr* cam = CameraMgr::Instance();
    if (!cam) return;
    const float rest = LowestFollowY();
    cam->SetCtrlMode(CtrlMode::Y);
    cam->SetIsScopeRotated(true);
    cam->SetIsFixedWidth(true);
    cam->SetProjection(true, kOrthoSize, 60.0f);
    cam->SetView({0.0f, rest, 0.0f}, kDistance, {kPitch, kYaw, 0.0f});
    cam->SetBounds({0.0f, rest, 0.0f}, {0.0f, std::max(rest, HighestFollowY(1)), 0.0f});
    gScreenW = platform::Screen::Width();
    gScreenH = platform::Screen::Height();
}

void TowerCamera::HideInterfaceLayer() {
    if (!CameraMgr::IsEnabled()) return;
    // Models shown on the interface (the new-floor dialog) sit on layer 5; the world camera
    // must not draw them among the floors, and the interface camera (drawn over the world
    // after a depth clear) draws only them, not the whole world a second time.
    if (platform::Camera* main = CameraMgr::Instance()->MainCamera())
        main->SetCullingMask(main->CullingMask() & ~(1 << kInterfaceLayer));
    if (platform::Camera* ui = CameraMgr::Instance()->SceneUICamera()) ui->SetCullingMask(1 << kInterfaceLayer);
}

float TowerCamera::LowestFollowY(const Factory* view) {
    const float k = WorldPerCanvasUnit();
    const float feet = -HalfHeight() + UiStyle::kDockHeight * k + kBattleMargin;
    const glm::vec3 up = CameraUp();
    return (glm::dot(BossPos(view), up) - feet) / up.y;
}

float TowerCamera::HighestFollowY(int openFloors) {
    // Keep the top of the highest open floor and a card standing on it (under the bar and the
    // world buttons) in view.
    const float top = kFloorHeight * static_cast<float>(std::clamp(openFloors, 1, 10));
    return top - HalfHeight() + (UiStyle::kCardsTop + UiStyle::kFloorPanelHeight) * WorldPerCanvasUnit();
}

void TowerCamera::FitTower(const Factory* view) {
    if (!CameraMgr::IsEnabled()) return;
    CameraMgr* cam = CameraMgr::Instance();
    const int floors = view && view->mFacInfo ? view->mFacInfo->mUnlockedFloorNum() : 0;
    const float lowest = LowestFollowY(view);
    cam->SetBounds({0.0f, lowest, 0.0f}, {0.0f, std::max(lowest, HighestFollowY(floors)), 0.0f});
    gScreenW = platform::Screen::Width();
    gScreenH = platform::Screen::Height();
    if (platform::Node* follow = cam->CameraFollow()) {
        glm::vec3 p = follow->LocalPosition();
        const float clamped = std::clamp(p.y, lowest, std::max(lowest, HighestFollowY(floors)));
        if (clamped != p.y) {
            p.y = clamped;
            follow->SetLocalPosition(p);
        }
    }
}

void TowerCamera::Refit(const Factory* view) {
    if (!CameraMgr::IsEnabled()) return;
    if (platform::Screen::Width() == gScreenW && platform::Screen::Height() == gScreenH) return;
    CameraMgr* cam = CameraMgr::Instance();
    // A camera resting at the bottom stays at rest on the new shape.
    const bool atRest = cam->CameraFollow() && cam->CameraFollow()->LocalPosition().y <= cam->CameraLowest().y + 0.01f;
    FitTower(view);
    if (atRest && cam->CameraFollow()) {
        glm::vec3 p = cam->CameraFollow()->LocalPosition();
        p.y = cam->CameraLowest().y;
        cam->CameraFollow()->SetLocalPosition(p);
    }
}

void TowerCamera::FocusFloor(const Factory* view, int floorNum, float cardHeight) {
    if (!CameraMgr::IsEnabled() || floorNum < 1) return;
    CameraMgr* cam = CameraMgr::Instance();
    platform::Node* follow = cam->CameraFollow();
    if (!follow) return;
    const float k = WorldPerCanvasUnit();
    const float half = HalfHeight();
    const float top = half - UiStyle::kCardsTop * k - kCardMargin;
    const float bottom = -half + (UiStyle::kDockHeight + UiStyle::kSafeMargin) * k + kCardMargin;
    const glm::vec3 origin = view ? view->node()->Position() : glm::vec3(0.0f);
    const glm::vec3 floorTop = origin + glm::vec3(0.0f, kFloorHeight * static_cast<float>(floorNum), 2.0f);
    const glm::vec3 floorBase = origin + glm::vec3(0.0f, kFloorHeight * static_cast<float>(floorNum - 1), 2.0f);
    const float upY = CameraUp().y;
    float y = follow->LocalPosition().y;
    const float over = ScreenUp(floorTop, y) + cardHeight * k - top;
    if (over > 0.0f) y += over / upY;
    const float under = bottom - ScreenUp(floorBase, y);
    if (under > 0.0f) y -= under / upY;
    y = std::clamp(y, cam->CameraLowest().y, std::max(cam->CameraLowest().y, cam->CameraHighest().y));
    if (std::abs(y - follow->LocalPosition().y) < 0.01f) return;
    glm::vec3 p = follow->LocalPosition();
    p.y = y;
    cam->ChangePos(p, true);
}

void TowerCamera::Rest() {
    if (!CameraMgr::IsEnabled()) return;
    CameraMgr* cam = CameraMgr::Instance();
    platform::Node* follow = cam->CameraFollow();
    if (!follow || follow->LocalPosition().y <= cam->CameraLowest().y + 0.01f) return;
    glm::vec3 p = follow->LocalPosition();
    p.y = cam->CameraLowest().y;
    cam->ChangePos(p, true);
}
