/*
 * Fills in the start-up hooks of Launch for this game: first the switches and camera settings,
 * then the extra tables, then the factory model, windows, battle and views. The base class sets
 * the order: it calls OnPreInit before it builds the table list, OnProcessRefDatas to extend that
 * list, and OnInitLogic once the tables have been awaited and the session has created its
 * managers. OnLogicUpdate then comes last in a frame's update. The debug commands act on the
 * current factory and its view.
 */
#include "launch/GameLaunch.h"

#include "ads/AdTriggerMgr.h"
#include "ads/RateMgr.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "economy/OfflineMgr.h"
#include "economy/RefFactory.h"
#include "economy/RefFloor.h"
#include "features/Features.h"
#include "features/achievements/AchievementMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/missions/MissionMgr.h"
#include "features/shop/ShopMgr.h"
#include "features/spin/SpinMgr.h"
#include "features/tips/TipMgr.h"
#include "features/upgrades/UpgradeMgr.h"
#include "framework/DebugMgr.h"
#include "launch/GameSession.h"
#include "launch/RefLoad.h"
#include "launch/StartupSwitches.h"
#include "launch/StartupWindows.h"
#include "platform/App.h"
#include "platform/GlobalReset.h"
#include "platform/Random.h"
#include "screens/MainScreen.h"
#include "world/BattleField.h"
#include "world/BattleSystem.h"
#include "world/FlyMgr.h"
#include "world/GameViewMgr.h"
#include "world/HeroSummon.h"
#include "world/TowerCamera.h"
#include "world/WorldStartup.h"

namespace {
// Only the address is used; the value is never read.
const char kFeatureSwitches = 0;  // the key of their reset
}  // namespace

GameLaunch::GameLaunch() : EggFloorProduceIntervals(kDefaultEggFloorProduceIntervals) {}

// The scene may set its own intervals; the clock refuses entries that are not sane.
void GameLaunch::InstallIntervals() {
    // The clock is given this launcher's own array, which a scene may have changed. The reset
    // below passes null instead, so the next game does not go on with this launcher's table.
    ProductionClock::InstallIntervals(&EggFloorProduceIntervals);
    platform::GlobalReset::Register(platform::ResetPhase::Data, &kDefaultEggFloorProduceIntervals,
                                    [] { ProductionClock::InstallIntervals(nullptr); });
}

void GameLaunch::OnPreInit() {
    InstallIntervals();
    // LATER(features): these become UpgradeMgr::IsEnabled = true, ... in this order.
    // A reset switches them off again, even before the session holds their managers.
    platform::GlobalReset::Register(platform::ResetPhase::Data, &kFeatureSwitches, [] { GameSession::SwitchOffFeatures(); });
    // The switches must be set in this hook, because the base tests them later, when it lists the
    // tables and again when the session creates managers. A feature switched on after that would
    // have neither its table nor its manager.
    UpgradeMgr::IsEnabled = true;
    TipMgr::IsEnabled = true;
    MissionMgr::IsEnabled = true;
    AchievementMgr::IsEnabled = true;
    ShopMgr::IsEnabled = true;
    SpinMgr::IsEnabled = true;
    OfflineMgr::IsEnabled = true;
    FlyMgr::IsEnabled = true;
    AdTriggerMgr::IsEnabled = true;
    if (platform::App* app = platform::App::Current()) app->SetTargetFrameRate(120);
    TowerCamera::Configure();  // the scene's camera settings, applied by the launcher's CameraMgr.Init
}

void GameLaunch::OnProcessRefDatas(std::vector<platform::Routine>& co_list) {
    // The tables are only queued here. The base awaits them in list order, after the ones it put
    // in itself.
    co_list.push_back(LoadRefTable(RefFactory::cacheMap, ProjectResPath("Refdata/Factory")));
    co_list.push_back(LoadRefTable(RefFloor::cacheMap, ProjectResPath("Refdata/Floor")));
    // The tutorial's steps (the guide manager reads whatever is loaded).
    co_list.push_back(LoadRefTable(RefGuide::cacheMap));
}

void GameLaunch::OnInitLogic() {
    // The session has already run CreateManagers, so an enabled mission manager can be configured
    // here.
    if (MissionMgr::IsEnabled) {
        MissionMgr* missions = MissionMgr::Instance();
        missions->mRandomTypeList = {MissionType::C_Earn, MissionType::C_Spend, MissionType::C_PlayTime,
                                     MissionType::C_AdClickCount};
        missions->mMissionCfg.mDefaultRewardType = RewardType::Diamond;
    }
    InstallFeatures();
    // One model is registered for both income and factories before the windows and views below are
    // opened.
    FactoryDataMgr* factories = FactoryDataMgr::Create();
    FactoryMgr::Instance().RegIncome(factories);
    FactoryMgr::Instance().RegFactory(factories);
    StartupWindows::Open("CoinWindow");
    StartupWindows::Open("MainWindow");
    InstallBattle();
    StartFactoryView(*node());
    InstallMainScreen();
    // FlyMgr exists only if its switch was on when the session was filled, so the instance is
    // checked first.
    if (FlyMgr::HasInstance()) FlyMgr::Instance()->mFuncCheckAddHero = &HeroSummon::CanAddHero;
    RegisterGameDebugCommands();
}

void GameLaunch::OnLogicUpdate() {
    // The model is advanced before the view, so the view is ticked with this frame's state.
    if (mIsUpdateFactoryDataMgr) {
        Probe("FactoryDataMgr");
        FactoryDataMgr::Instance()->LogicUpdate();
    }
    if (mIsUpdateFactoryViewMgr) {
        Probe("GameViewMgr");
        TickFactoryView();
    }
}

namespace {
// Opens the factory and every floor, then raises each floor `levelsOf(floor)` times.
template <class LevelsOf>
void MaxOutCurrentFactory(LevelsOf levelsOf) {
    FactoryInfo* factory = FactoryDataMgr::Instance()->CurFactoryInfo();
    if (!factory) return;
    factory->KeyUnlocked().SetVal(true);
    for (const auto& [id, floor] : factory->mFloorDic()) {
        if (!floor->mIsUnlock()) floor->OnSuccessUnlocked();
    }
    // A second pass, so that all floors are open before the first one is raised.
    for (const auto& [id, floor] : factory->mFloorDic()) {
        // The count is taken before the loop, because each upgrade may change the level it is
        // computed from. A floor 5 levels below the maximum gets 5 upgrades with the first
        // command; the loop also ends early once the floor reports its maximum.
        const int times = levelsOf(*floor);
        for (int i = 0; i < times && !floor->mIsMaxLevel(); ++i) floor->OnSuccessUpgrade();
    }
}
}  // namespace

void GameLaunch::RegisterGameDebugCommands() {
    DebugMgr::AddDebugMenu("满级全部-V", "V", [] {
        MaxOutCurrentFactory([](const FloorInfo& floor) { return FloorInfo::MAX_FLOOR_LEVEL - floor.mLevel(); });
    });
    DebugMgr::AddDebugMenu("满级随机-B", "B", [] {
        MaxOutCurrentFactory([](const FloorInfo& floor) {
            // The upper argument shrinks as the floor rises: 5 levels below the maximum it is 6,
            // at the maximum it is 1.
            return platform::Random::Range(0, FloorInfo::MAX_FLOOR_LEVEL + 1 - floor.mLevel());
        });
    });
    DebugMgr::AddDebugMenu("清空Hero", [] {
        // The view manager may be off, or on without a current factory view; in both cases the
        // command does nothing.
        if (!GameViewMgr::IsEnabled() || !GameViewMgr::Instance()->mCurFacView) return;
        BattleSystem::Instance().FieldOf(*GameViewMgr::Instance()->mCurFacView).DebugClearHeroes();
    });
}
