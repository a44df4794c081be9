#include "world/UserDrag.h"

#include "launch/DataMgr.h"
#include "launch/StartupWindows.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "world/CameraMgr.h"
#include "world/FactoryBattle.h"
#include "world/Factory.h"
#include "world/Floor.h"
#include "world/GameViewMgr.h"

using platform::Input;

void UserDrag::Update() {
    if (StartupWindows::IsBlockCtrl() || !Input::PointerDown() || Input::IsPointerOverUi()) return;
    OnTap(Input::PointerPosition());
}

void UserDrag::OnTap(glm::vec2 screenPoint) {
    if (DataMgr::IsEnabled()) DataMgr::Instance()->AddTouchAcc();
    platform::Camera* cam = CameraMgr::IsEnabled() ? CameraMgr::Instance()->MainCamera() : platform::Camera::Main();
    if (!cam) return;

    // A pooled floor view may have been cleared since it was selected.
    if (mTarget && (!mTarget->node()->ActiveInHierarchy() || !mTarget->mFloorInfo)) mTarget = nullptr;

    mCatchTarget = false;
    if (platform::Physics::RaycastFromScreen(*cam, screenPoint, mHit, mCheckDis, 1 << kFloorLayer)) {
        Floor* floor = mHit.node ? mHit.node->GetComponentInParent<Floor>() : nullptr;
        if (floor && floor != mTarget) {
            if (mTarget) mTarget->OnCancelSelected();
            mTarget = floor;
            mTarget->OnSelected();
            mCatchTarget = true;
        }
    }
    if (!mCatchTarget) {
        if (mTarget) mTarget->OnCancelSelected();
        mTarget = nullptr;
    }
    platform::RaycastHit chest;
    if (platform::Physics::RaycastFromScreen(*cam, screenPoint, chest, mCheckDis, 1 << kChestLayer) && chest.node) {
        FactoryBattle* battle = GetFactoryBattle();
        Factory* view = GameViewMgr::IsEnabled() ? GameViewMgr::Instance()->mCurFacView : nullptr;
        if (battle && view) battle->OpenTreasure(*view, *chest.node);
    }
}

void UserDrag::ForgetTarget(const Floor* floor) {
    if (mTarget == floor) mTarget = nullptr;
}
