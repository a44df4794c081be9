#include "world/GameViewMgr.h"

#include <fmt/format.h>

#include "economy/EconomyTuning.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/RefFactory.h"
#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "framework/ObjectPool.h"
#include "launch/DataMgr.h"
#include "platform/Log.h"
#include "screens/FactoryUnlockUI.h"
#include "world/Factory.h"
#include "world/TowerCamera.h"

using platform::Node;

GameViewMgr::~GameViewMgr() { Unsubscribe(); }

void GameViewMgr::Unsubscribe() {
    if (!mInited) return;
    mInited = false;
    if (DataMgr::IsEnabled() && mStatusToken) DataMgr::Instance()->ActGameStatusChange.Remove(mStatusToken);
    mStatusToken = 0;
    Send::UnregisterMsg(SendType::FactoryChange, this, &GameViewMgr::OnFactoryChange);
    EventManager::RemoveAllListeners(this);
}

void GameViewMgr::Init() {
    if (mInited) return;
    mInited = true;
    const int rows = static_cast<int>(RefFactory::cacheMap.Count());
    for (int i = static_cast<int>(mSlots.size()); i < rows; ++i)
        mSlots.push_back(node()->CreateChild(fmt::format("FactorySlot ({0})", i + 1)));

    if (DataMgr::IsEnabled())
        mStatusToken = DataMgr::Instance()->ActGameStatusChange.Add([this](const GameStatusData& d) { OnStatusChange(d); });
    Send::RegisterMsg(SendType::FactoryChange, this, &GameViewMgr::OnFactoryChange);
    EventManager::AddListener(this, &GameViewMgr::OnFactoryUpLevel);
    EventManager::AddListener(this, &GameViewMgr::OnEarnCoin);
    EventManager::AddListener(this, &GameViewMgr::OnFloorStateChange);
    EventManager::AddListener(this, &GameViewMgr::OnFloorUnlock);
    EventManager::AddListener(this, &GameViewMgr::OnFloorUpgrade);
    EventManager::AddListener(this, &GameViewMgr::OnPrestigeUpgrade);
    EventManager::AddListener(this, &GameViewMgr::OnAddFacProduct);
    EventManager::AddListener(this, &GameViewMgr::OnAddProduct);
    EventManager::AddListener(this, &GameViewMgr::OnCoinOptChange);
    EventManager::AddListener(this, &GameViewMgr::OnCollectForView);
    TowerCamera::HideInterfaceLayer();
}

Node* GameViewMgr::SlotOf(int factoryIndex) const {
    if (mSlots.empty() || factoryIndex < 1) return nullptr;
    return mSlots[static_cast<size_t>(factoryIndex - 1) % mSlots.size()];
}

void GameViewMgr::InitFactory() {
    if (!FactoryDataMgr::IsEnabled) return;
    if (Factory* view = CreateView(FactoryDataMgr::Instance()->CurFactoryInfo())) mCurFacView = view;
}

Factory* GameViewMgr::CreateView(FactoryInfo* info) {
    Factory* view = GetAndCreateFactory(info);
    if (view) view->SetData(info);
    TowerCamera::FitTower(view);
    return view;
}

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
        const std::string path = EconomyTuning::ProjectResPath("Factory/" + info->mRefFactory().PrefabName);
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
    if (mCurFacView && mCurFacView->mFacInfo == cur) {
        mCurFacView->SetData(cur);
        TowerCamera::FitTower(mCurFacView);
        return;
    }
    if (mCurFacView) mCurFacView->ClearData();
    mCurFacView = CreateView(cur);
}

void GameViewMgr::LogicUpdate() {
    if (mCurFacView) mCurFacView->LogicUpdate();
}

bool GameViewMgr::IsCurrent(int factoryID) const {
    return mCurFacView && mCurFacView->mFacInfo && mCurFacView->FactoryIndex() == factoryID;
}

void GameViewMgr::OnStatusChange(const GameStatusData& data) {
    if (data.NewSubStatus == GameSubStatus::Ready) InitFactory();
}

void GameViewMgr::OnFactoryUpLevel(const LGEventFactoryUpLevel& evt) {
    if (!IsCurrent(evt.mFactoryID)) return;
    mCurFacView->ClearData();
    mCurFacView = CreateView(FactoryDataMgr::Instance()->CurFactoryInfo());
}

void GameViewMgr::OnEarnCoin(const LGEventEarnCoin& evt) {
    if (IsCurrent(evt.mFactoryID)) mCurFacView->ShowEarn(evt.mTargetID, evt.mCoin);
}

void GameViewMgr::OnFloorStateChange(const LGEventFloorStateChange& evt) {
    if (!IsCurrent(evt.mFactoryID)) return;
    platform::Log::Info(fmt::format("floorStateChange {0}", evt.mFactoryID));
    if (mCurFacView->mFactoryUnlockUI) mCurFacView->mFactoryUnlockUI->RefreshUI();
}

void GameViewMgr::OnFloorUnlock(const LGEventFloorUnlock& evt) {
    if (!IsCurrent(evt.mFactoryID)) return;
    mCurFacView->OnReloadFloor(evt.mFloorID);
    if (mCurFacView->mFactoryUnlockUI) mCurFacView->mFactoryUnlockUI->RefreshUI();
    TowerCamera::FitTower(mCurFacView);
}

void GameViewMgr::OnFloorUpgrade(const LGEventFloorUpgrade& evt) {
    if (IsCurrent(evt.mFactoryID)) mCurFacView->OnUpgradeFloor(evt.mFloorID);
}

void GameViewMgr::OnPrestigeUpgrade(const LGEventPrestigeUpgrade& evt) {
    if (!IsCurrent(evt.mFactoryID)) return;
    platform::Log::Info(fmt::format("LGEventPrestigeUpgrade fac:{0},floorID:{1}", evt.mFactoryID, evt.mFloorID));
    mCurFacView->OnReloadFloor(evt.mFloorID);
}

void GameViewMgr::OnAddFacProduct(const LGEventAddFacProduct&) {}
void GameViewMgr::OnAddProduct(const LGEventAddProduct&) {}

void GameViewMgr::OnCoinOptChange(const LGCoinOptChange&) {
    if (mCurFacView) mCurFacView->OnCoinOptChange();
}

void GameViewMgr::OnCollectForView(const LGEventCollectForViewTrigger&) {
    if (mCurFacView) mCurFacView->OnCollect();
}
