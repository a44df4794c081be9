/*
 * Turns a pointer press into two ray tests from the same camera: one updates the floor selection
 * held by GameViewMgr, the other asks the FactoryBattle seam to open a chest. Neither test ends
 * the other, so a single press can change the selection and open a chest.
 */
#include "world/UserDrag.h"

#include "economy/TouchSpeed.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "ui/WindowMgr.h"
#include "world/CameraMgr.h"
#include "world/Factory.h"
#include "world/FactoryBattle.h"
#include "world/Floor.h"
#include "world/GameViewMgr.h"

using platform::Input;

void UserDrag::Update() {
    if (WindowMgr::Instance().IsBlockCtrl() || !Input::PointerDown() || Input::IsPointerOverUi()) return;
    OnTap(Input::PointerPosition());
}

void UserDrag::OnTap(glm::vec2 screenPoint) {
    // Comes before the camera check, so a tap counts towards the touch speed even when there is no
    // camera to cast from.
    TouchSpeed::Current().AddTouchAcc();
    platform::Camera* cam = CameraMgr::IsEnabled() ? CameraMgr::Instance()->MainCamera() : platform::Camera::Main();
    if (!cam) return;

    GameViewMgr* views = GameViewMgr::IsEnabled() ? GameViewMgr::Instance() : nullptr;
    mCatchTarget = false;
    if (views && platform::Physics::RaycastFromScreen(*cam, screenPoint, mHit, mCheckDis, 1 << kFloorLayer)) {
        Floor* floor = mHit.node ? mHit.node->GetComponentInParent<Floor>() : nullptr;
        if (floor && floor != views->SelectedFloor()) {
            views->SelectFloor(floor);
            mCatchTarget = true;
        }
    }
    // The flag is true only when this press selected a different floor. With floor A selected,
    // pressing B selects B and skips this; pressing A again or hitting no floor clears the
    // selection.
    if (views && !mCatchTarget && views->SelectedFloor()) views->SelectFloor(nullptr);
    platform::RaycastHit chest;
    if (platform::Physics::RaycastFromScreen(*cam, screenPoint, chest, mCheckDis, 1 << kChestLayer) && chest.node) {

        Factory* view = GameViewMgr::IsEnabled() ? GameViewMgr::Instance()->mCurFacView : nullptr;
        if (view) Seam<FactoryBattle>::Get().OpenTreasure(*view, *chest.node);
    }
}

Floor* UserDrag::mTarget() const { return GameViewMgr::IsEnabled() ? GameViewMgr::Instance()->SelectedFloor() : nullptr; }
