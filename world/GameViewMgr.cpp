/*
 * Keeps one current factory view and passes model events on to it. The view is built through
 * CreateView, which finds or fetches the object in the factory's slot, binds it to its data and
 * fits the camera; SetCurrent then stores and announces it. Event handlers first ask IsCurrent
 * whether the event's factory is the one on screen. The selection is kept as a floor id and looked
 * up in the current view when needed.
 */
#include "world/GameViewMgr.h"

#include <fmt/format.h>

#include "economy/EconomyEvents.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "economy/RefFactory.h"
#include "framework/EventManager.h"
#include "framework/GameStatusStack.h"
#include "framework/ObjectPool.h"
#include "framework/ProjectRes.h"
#include "platform/Log.h"
#include "ui/UiStyle.h"
#include "world/Factory.h"
#include "world/Floor.h"
#include "world/TowerCamera.h"
#include "world/WorldEvents.h"

using platform::Node;

// Runs its body once; a second call would otherwise subscribe each handler twice. Slots are added
// only up to the row count of the factory table, so with 5 rows the nodes are numbered 1 to 5.
void GameViewMgr::Init() {
    if (mInited) return;
    mInited = true;
    const int rows = static_cast<int>(RefFactory::cacheMap.Count());
    for (int i = static_cast<int>(mSlots.size()); i < rows; ++i)
        mSlots.push_back(node()->CreateChild(fmt::format("FactorySlot ({0})", i + 1)));

    mSubs += GameStatusStack::Instance().ActGameStatusChange.Subscribe(
        [this](const GameStatusData& d) { OnStatusChange(d); });
    mSubs += Send::Subscribe(SendType::FactoryChange, this, &GameViewMgr::OnFactoryChange);
    // The handler's parameter type decides which event it receives, so changing a signature
    // changes the subscription.
    mSubs += EventManager::Subscribe(this, &GameViewMgr::OnFactoryUpLevel);
    mSubs += EventManager::Subscribe(this, &GameViewMgr::OnEarnCoin);
    mSubs += EventManager::Subscribe(this, &GameViewMgr::OnFloorStateChange);
    mSubs += EventManager::Subscribe(this, &GameViewMgr::OnFloorUnlock);
    mSubs += EventManager::Subscribe(this, &GameViewMgr::OnPrestigeUpgrade);
    TowerCamera::HideInterfaceLayer();
}

// Factory numbers start at 1 and wrap round the slots: with 5 slots, factory 5 gets index 4 and
// factory 6 gets index 0 again. Numbers below 1, or a call before Init has made slots, give null.
Node* GameViewMgr::SlotOf(int factoryIndex) const {
    if (mSlots.empty() || factoryIndex < 1) return nullptr;
    return mSlots[static_cast<size_t>(factoryIndex - 1) % mSlots.size()];
}

void GameViewMgr::InitFactory() {
    if (!FactoryDataMgr::IsEnabled) return;
    // A view that could not be built is not announced here and mCurFacView stays as it was, unlike
    // in OnFactoryChange, where null is stored and announced.
    if (Factory* view = CreateView(FactoryDataMgr::Instance()->CurFactoryInfo())) SetCurrent(view);
}

void GameViewMgr::SetCurrent(Factory* view) {
    // Stored before the event goes out, so a listener that reads mCurFacView already finds the new
    // view.
    mCurFacView = view;
    ActFactoryViewChange.Invoke(view);
}

Factory* GameViewMgr::CreateView(FactoryInfo* info) {
    Factory* view = GetAndCreateFactory(info);
    if (view) view->SetData(info);
    TowerCamera::FitTower(view);
    return view;
}

// Hides the first child of each slot before looking for the wanted one, so a failure further down
// leaves no other factory showing. A slot that already has a child reuses it; the pool is asked
// only for an empty slot.
Factory* GameViewMgr::GetAndCreateFactory(FactoryInfo* info) {
    if (!info) return nullptr;
    for (Node* slot : mSlots)
        if (slot->ChildCount() > 0) slot->Child(0)->SetActive(false);
    Node* slot = SlotOf(info->mRefFactoryID());
    if (!slot) {
        platform::Log::Error(fmt::format("GameViewMgr: no slot for factory {0}", info->mRefFactoryID()));
        return nullptr;
    }
    Node* go = nullptr;
    if (slot->ChildCount() == 0) {
        const std::string path = ProjectRes::Path("Factory/" + info->mRefFactory().PrefabName);
        go = ObjectPool::Instance().GetGO(path, slot, true);
    } else {
        go = slot->Child(0);
        go->SetActive(true);
    }
    if (!go) return nullptr;
    Factory* factory = go->GetComponent<Factory>();
    if (!factory) platform::Log::Error(fmt::format("Factory template {0} has no Factory component", go->Name()));
    return factory;
}

void GameViewMgr::OnFactoryChange(const SendArgs&) {
    FactoryInfo* cur = FactoryDataMgr::IsEnabled ? FactoryDataMgr::Instance()->CurFactoryInfo() : nullptr;
    // The same factory data is rebound in place, without clearing or fetching a view. It is still
    // announced through SetCurrent, since listeners may need to read the new state.
    if (mCurFacView && mCurFacView->mFacInfo == cur) {
        mCurFacView->SetData(cur);
        TowerCamera::FitTower(mCurFacView);
        SetCurrent(mCurFacView);
        return;
    }
    // The old view is cleared before the new one is built. With no current factory, CreateView
    // returns null and listeners are told that no view is left.
    if (mCurFacView) mCurFacView->ClearData();
    SetCurrent(CreateView(cur));
}

void GameViewMgr::LogicUpdate() {
    TowerCamera::Refit(mCurFacView);
    if (mCurFacView) mCurFacView->LogicUpdate();
}

// False while there is no view or the view has no data, so handlers may use mCurFacView without a
// check of their own once this returns true.
bool GameViewMgr::IsCurrent(int factoryID) const {
    return mCurFacView && mCurFacView->mFacInfo && mCurFacView->FactoryIndex() == factoryID;
}

void GameViewMgr::OnStatusChange(const GameStatusData& data) {
    if (data.NewSubStatus == GameSubStatus::Ready) InitFactory();
}

void GameViewMgr::OnFactoryUpLevel(const LGEventFactoryUpLevel& evt) {
    if (!IsCurrent(evt.mFactoryID)) return;
    // A level-up goes through a full clear and build, not the in-place rebind of OnFactoryChange,
    // and takes the data afresh from FactoryDataMgr.
    mCurFacView->ClearData();
    SetCurrent(CreateView(FactoryDataMgr::Instance()->CurFactoryInfo()));
}

void GameViewMgr::OnEarnCoin(const LGEventEarnCoin& evt) {
    if (IsCurrent(evt.mFactoryID)) mCurFacView->ShowEarn(evt.mTargetID, evt.mCoin);
}

void GameViewMgr::OnFloorStateChange(const LGEventFloorStateChange& evt) {
    if (!IsCurrent(evt.mFactoryID)) return;
    // The unlock panel refreshes itself on the same event.
    platform::Log::Info(fmt::format("floorStateChange {0}", evt.mFactoryID));
    // A floor bought with a wait shows its timer and Skip where the player can see them.
    FloorInfo* floor = mCurFacView->mFacInfo ? mCurFacView->mFacInfo->FloorInfoOfID(evt.mFloorID) : nullptr;
    if (floor && floor->mState() == FloorState::WaitCutDown)
        TowerCamera::FocusFloor(mCurFacView, floor->mFloorNum(), UiStyle::kUnlockPanelHeight);
}

void GameViewMgr::OnFloorUnlock(const LGEventFloorUnlock& evt) {
    if (!IsCurrent(evt.mFactoryID)) return;
    mCurFacView->OnReloadFloor(evt.mFloorID);
    // The camera is fitted again after the floor has been reloaded; a prestige upgrade reloads its
    // floor without this step.
    TowerCamera::FitTower(mCurFacView);
}

void GameViewMgr::OnPrestigeUpgrade(const LGEventPrestigeUpgrade& evt) {
    if (!IsCurrent(evt.mFactoryID)) return;
    platform::Log::Info(fmt::format("LGEventPrestigeUpgrade fac:{0},floorID:{1}", evt.mFactoryID, evt.mFloorID));
    mCurFacView->OnReloadFloor(evt.mFloorID);
}

void GameViewMgr::OnCollectForView() {
    if (mCurFacView) mCurFacView->OnCollect();
}

// ---- selection ----

Floor* GameViewMgr::SelectedFloor() const {
    // Looked up by id at each call, so no pointer to a pooled floor is kept. Id 0 means no
    // selection.
    return (mSelectedID != 0 && mCurFacView) ? mCurFacView->FloorOfID(mSelectedID) : nullptr;
}

// Going from floor 3 to floor 5, floor 3 gets OnCancelSelected while the id is still 3, then the
// id becomes 5, floor 5 gets OnSelected and the camera moves to it. Passing the floor already
// selected skips all of that, but ActFloorSelected is still sent.
void GameViewMgr::SelectFloor(Floor* floor) {
    Floor* old = SelectedFloor();
    if (old && old != floor) old->OnCancelSelected();
    mSelectedID = floor ? floor->FloorID() : 0;
    if (floor && floor != old) floor->OnSelected();
    // The floor and its panel (standing on it) come into view between the bar and the dock.
    if (floor && floor != old) TowerCamera::FocusFloor(mCurFacView, floor->FloorNum(), UiStyle::kFloorPanelHeight);
    // Deselecting (the floor again, or empty ground) brings the battle back into view.
    if (!floor && old) TowerCamera::Rest();
    ActFloorSelected.Invoke(mSelectedID);
}

void GameViewMgr::ForgetSelection(const Floor& floor) {
    // Only the selected floor's own return clears the selection; other floors going back to the
    // pool cause no event.
    if (mSelectedID == 0 || floor.FloorID() != mSelectedID) return;
    mSelectedID = 0;
    ActFloorSelected.Invoke(0);
}
