#include "launch/GameReset.h"

#include "ads/AdTriggerMgr.h"
#include "ads/NoAdMgr.h"
#include "ads/RateMgr.h"
#include "ads/ReportMgr.h"
#include "economy/AutoMgr.h"
#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/EconomyHooks.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/OfflineMgr.h"
#include "economy/PlayTimeMgr.h"
#include "economy/RefFactory.h"
#include "economy/RefFloor.h"
#include "framework/BaseRefDataMgr.h"
#include "framework/CfgKey.h"
#include "framework/CoDelegator.h"
#include "framework/EventManager.h"
#include "framework/ObjectPool.h"
#include "framework/RefIcon.h"
#include "framework/Simulation.h"
#include "launch/DataMgr.h"
#include "framework/DebugMgr.h"
#include "launch/RefTables.h"
#include "launch/StartupSwitches.h"
#include "launch/StartupWindows.h"
#include "platform/Localization.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "platform/tween/TweenManager.h"
#include "screens/MainWindow.h"
#include "ui/UiComponents.h"
#include "world/FactoryViewHooks.h"
#include "world/FlyMgr.h"

namespace {
template <class T>
void DropLogic() {
    T::DestroyInstance();
    T::IsEnabled = false;
}
}  // namespace

void ResetGameState() {
    // Managers first: their destructors may still unsubscribe from the buses.
    platform::Tweens().KillAll();  // tweens outlive a scene and would touch its nodes
    FactoryViewHooks::Reset();
    MainWindow::ResetFeatures();
    ResetUiState();  // windows point into the scene that is going away
    DropLogic<AdTriggerMgr>();
    DropLogic<FlyMgr>();
    DropLogic<ReportMgr>();
    DropLogic<FactoryDataMgr>();
    DropLogic<OfflineMgr>();
    DropLogic<CoinMgr>();
    DropLogic<BufferMgr>();
    DropLogic<RateMgr>();
    DropLogic<NoAdMgr>();
    DropLogic<PlayTimeMgr>();
    DropLogic<AutoMgr>();
    FactoryMgr::DestroyInstance();
    ObjectPool::DestroyInstance();

    platform::Routines().StopAll();
    CoDelegator::Clear();
    Simulation::Clear();
    EventManager::Clear();
    CfgPublicData::Clear();
    EconomyHooks::Reset();

    RefIcon::cacheMap.Clear();
    RefIcon::ClearTypeCache();
    RefFactory::cacheMap.Clear();
    RefFloor::cacheMap.Clear();
    ClearLaunchRefTables();
    BaseRefDataMgr::pendings = 0;

    StartupSwitches::Reset();
    StartupWindows::Reset();
    DebugMgr::Reset();
    DataMgr::ResetStatics();
    platform::Loc().Clear();
    platform::Time::Reset();
}
