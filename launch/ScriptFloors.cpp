/*
 * Turns a floor number into a screen point that a script can tap. Both entry points look the
 * number up with FindFloor in the factory view currently on screen. Show then moves the camera,
 * while Point projects the floor's front to the screen and searches a grid of pixels for one a tap
 * would reach. Nothing is kept between calls, so Point answers for the camera as it stands at that
 * moment.
 */
#include "launch/ScriptFloors.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/Input.h"
#include "platform/physics/Raycast.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/UiStyle.h"
#include "ui/WindowMgr.h"
#include "world/CameraMgr.h"
#include "world/Factory.h"
#include "world/Floor.h"
#include "world/GameViewMgr.h"
#include "world/TowerCamera.h"
#include "world/UserDrag.h"

namespace {

// Null both when the view manager is not enabled and when it has no current factory, so callers
// test one pointer.
Factory* View() { return GameViewMgr::IsEnabled() ? GameViewMgr::Instance()->mCurFacView : nullptr; }

Floor* FindFloor(int floorNum, std::string& reason) {
    Factory* view = View();
    if (!view || !view->mFacInfo) {
        reason = "no world on screen";
        return nullptr;
    }
    // Matches the floor's own number, not its place in the list, and skips null entries.
    for (Floor* floor : view->mFloorViews)
        if (floor && floor->FloorNum() == floorNum) return floor;
    reason = "not built yet";
    return nullptr;
}

}  // namespace

namespace ScriptFloors {

bool Show(int floorNum, std::string& reason) {
    if (!FindFloor(floorNum, reason)) return false;
    TowerCamera::FocusFloor(View(), floorNum, 0.0f);
    return true;
}

bool Point(int floorNum, glm::vec2& out, std::string& reason) {
    Floor* floor = FindFloor(floorNum, reason);
    if (!floor) return false;
    platform::Camera* cam = CameraMgr::IsEnabled() ? CameraMgr::Instance()->MainCamera() : nullptr;
    if (!cam) {
        reason = "no world camera";
        return false;
    }
    if (WindowMgr::Instance().IsBlockCtrl()) {
        reason = "a window keeps taps off the world";
        return false;
    }
    // The floor's slot spans kFloorHeight from its base; its front faces the camera.
    const glm::vec3 origin = View()->node()->Position();
    // Floor 1 starts at the view's origin, so floor 3 has its base two floor heights above it.
    const float base = TowerCamera::kFloorHeight * static_cast<float>(floorNum - 1);
    const glm::vec3 centre = origin + glm::vec3(0.0f, base + 0.5f * TowerCamera::kFloorHeight, 2.0f);
    const glm::vec3 c = cam->WorldToScreenPoint(centre);
    const glm::vec3 lo = cam->WorldToScreenPoint(origin + glm::vec3(0.0f, base, 2.0f));
    const glm::vec3 hi = cam->WorldToScreenPoint(origin + glm::vec3(0.0f, base + TowerCamera::kFloorHeight, 2.0f));
    const float w = static_cast<float>(platform::Screen::Width());
    const float h = static_cast<float>(platform::Screen::Height());
    // Between the currency bar and the dock, where the player sees the world.
    const float pixels = std::min(w / 750.0f, h / 1334.0f);
    // Bar and dock heights are scaled by the smaller screen ratio: 1500 by 1334 pixels gives
    // min(2, 1) = 1.
    const float top = (UiStyle::kTopBarHeight + UiStyle::kSafeMargin) * pixels;
    const float bottom = h - (UiStyle::kDockHeight + UiStyle::kSafeMargin) * pixels;
    platform::UiEventSystem* ui = platform::UiEventSystem::Current();
    if (ui) ui->Relayout();
    float best = std::numeric_limits<float>::max();
    std::string why = "off screen";
    constexpr int kSteps = 12;
    // 13 rows span the floor's projected height and 13 columns the whole screen width. Columns 0
    // and 12 land on x = 0 and x = w, which the range test drops, so 11 columns can count.
    for (int row = 0; row <= kSteps; ++row) {
        for (int col = 0; col <= kSteps; ++col) {
            const glm::vec2 p{w * static_cast<float>(col) / kSteps,
                              hi.y + (lo.y - hi.y) * static_cast<float>(row) / kSteps};
            if (p.y < top || p.y > bottom || p.x <= 0.0f || p.x >= w) continue;
            platform::RaycastHit hit;
            if (!platform::Physics::RaycastFromScreen(*cam, p, hit, std::numeric_limits<float>::max(),
                                                      1 << UserDrag::kFloorLayer) ||
                !hit.node || hit.node->GetComponentInParent<Floor>() != floor) {
                // Keeps a "covered by" reason from an earlier point: that point did reach the
                // floor, so it says more about the failure.
                if (why == "off screen") why = "hidden behind the tower";
                continue;
            }
            if (ui) {
                if (platform::Node* over = ui->Pick(p)) {
                    why = "covered by " + over->Path();
                    continue;
                }
            }
            const float d = std::hypot(p.x - c.x, p.y - c.y);
            // The point nearest the projected centre wins, and the first one on a tie. As out is
            // written only here, a failed search leaves it untouched.
            if (d < best) {
                best = d;
                out = p;
            }
        }
    }
    if (best == std::numeric_limits<float>::max()) {
        reason = why;
        return false;
    }
    return true;
}

}  // namespace ScriptFloors
