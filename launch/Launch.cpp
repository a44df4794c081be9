/*
 * Runs the start-up and the frame loop that a launcher builds on. Start prepares the texts and
 * switches, then starts a coroutine that opens the loading window, awaits the reference tables and
 * calls InitLogic and VersionCheck. Until InitLogic sets `inited`, Update runs no more than the
 * simulation step; afterwards it ticks the managers in a fixed order. Focus loss and quitting both
 * notify the offline manager and save. The derived class adds its parts through the On... hooks,
 * which are empty here.
 */
#include "launch/Launch.h"

#include <clocale>
#include <locale>

#include <fmt/format.h>

#include "ads/AdTriggerMgr.h"
#include "ads/NoAdMgr.h"
#include "ads/RateMgr.h"
#include "ads/ReportMgr.h"
#include "economy/AutoMgr.h"
#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/EconomySounds.h"
#include "economy/FactoryMgr.h"
#include "economy/OfflineMgr.h"
#include "economy/PlayTimeMgr.h"
#include "features/achievements/AchievementMgr.h"
#include "features/achievements/RefAchievement.h"
#include "features/guide/GuideMgr.h"
#include "features/missions/MissionMgr.h"
#include "features/missions/RefMission.h"
#include "features/shop/ShopMgr.h"
#include "features/spin/SpinMgr.h"
#include "features/tips/TipMgr.h"
#include "features/upgrades/RefUpgrade.h"
#include "features/upgrades/UpgradeMgr.h"
#include "features/vault/VaultMgr.h"
#include "framework/CfgKeys.h"
#include "framework/CoDelegator.h"
#include "framework/DebugMgr.h"
#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "framework/GameSounds.h"
#include "framework/GameTexts.h"
#include "framework/GameTuning.h"
#include "framework/ObjectPool.h"
#include "framework/RefIcon.h"
#include "framework/Simulation.h"
#include "launch/DataMgr.h"
#include "launch/GameLaunch.h"
#include "launch/GameSession.h"
#include "launch/RefLoad.h"
#include "launch/StartupSwitches.h"
#include "launch/StartupWindows.h"
#include "platform/App.h"
#include "platform/GlobalReset.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Time.h"
#include "screens/ScreenComponents.h"
#include "world/CameraMgr.h"
#include "world/FlyMgr.h"

namespace {
// Debug cheats that go through the normal operations (coins added also count as earned).
struct LaunchCheats {
    static void AddIncomeSeconds(double secs) {
        // The amount is the base income per second times the seconds: with an income of 50, the
        // two-hour command (7200 s) adds 360000 coins.
        CoinMgr::Instance()->AddCoin(FactoryMgr::Instance().IncomeBasePerSec() * secs);
    }
    static void StartBoost() { BufferMgr::Instance()->OpenBoost(); }
    static void StartAutoCollect() { BufferMgr::Instance()->OpenAutoCollect(); }
};
}  // namespace

template <class T>
Launch<T>::Launch() = default;

template <class T>
Launch<T>::~Launch() = default;

template <class T>
void Launch<T>::InitSingleton() {
    platform::Log::Info("Launch InitSingleton");
    // Number text everywhere uses "." as the decimal separator, whatever the user's locale.
    std::setlocale(LC_ALL, "C");
    // C++ streams created from now on take this locale; streams that already exist keep their own.
    std::locale::global(std::locale::classic());
    if (platform::App* app = platform::App::Current()) app->SetKeepScreenAwake(true);
}

template <class T>
void Launch<T>::Start() {
    // The launcher's own switches and window records are forgotten with the game.
    platform::GlobalReset::Register(platform::ResetPhase::Data, &StartupSwitches::Fly, [] {
        StartupSwitches::Reset();
        StartupWindows::Reset();
    });
    // Created before the coroutine starts, because VersionCheck dereferences it at the coroutine's
    // end.
    mGameVersion = std::make_unique<StringCfgKey>("Game_Version", "");
    // Every window, the loading window first, speaks the player's language.
    GameTexts::Install(mProjectShortName);
    // The hook must run before the coroutine, since TableRoutine decides by the feature switches
    // which tables to load.
    OnPreInit();
    CoDelegator::StartRoutine(ClientRoutine(), "ClientRoutine");
}

template <class T>
platform::Routine Launch<T>::ClientRoutine() {
    // Templates are registered before the first Open, so the loading window can already be made
    // from them.
    StartupWindows::RegisterSceneTemplates();
    for (const std::string& prefab : mUIPrefabs) StartupWindows::RegisterWindowTemplate(prefab);
    StartupWindows::Open("LoadingWindow");
    // InitLogic waits here until the table routine has ended. Frames may pass in between, which is
    // why Update and the focus and quit handlers test `inited`.
    co_await TableRoutine();
    InitLogic();
    VersionCheck();
}

template <class T>
platform::Routine Launch<T>::TableRoutine() {
    platform::Log::Info("RefDataMgr Init Start!!!");
    std::vector<platform::Routine> coList;
    coList.push_back(LoadRefTable(RefIcon::cacheMap));
    // A feature's table is loaded on the same switch that GameSession::CreateManagers tests for
    // its manager. The two conditions must stay in step, or a manager would be created without its
    // data.
    if (UpgradeMgr::IsEnabled.Switch()) coList.push_back(LoadRefTable(RefUpgrade::cacheMap));
    if (TipMgr::IsEnabled.Switch()) {
        coList.push_back(LoadRefTable(RefTipGift::cacheMap));
        coList.push_back(LoadRefTable(RefTipGuide::cacheMap));
        coList.push_back(LoadRefTable(RefTipNew::cacheMap));
    }
    if (MissionMgr::IsEnabled.Switch()) coList.push_back(LoadRefTable(RefMission::cacheMap));
    if (AchievementMgr::IsEnabled.Switch()) coList.push_back(LoadRefTable(RefAchievement::cacheMap));
    if (ShopMgr::IsEnabled.Switch()) coList.push_back(LoadRefTable(RefShop::cacheMap));
    if (SpinMgr::IsEnabled.Switch()) coList.push_back(LoadRefTable(RefSpin::cacheMap));
    if (GameTuning::Current().mEnableVault) coList.push_back(LoadRefTable(RefVault::cacheMap));
    OnProcessRefDatas(coList);
    // One after another, each to its end before the next starts.
    for (platform::Routine& co : coList) co_await std::move(co);
    platform::Log::Info("RefDataMgr Init End!!!");
}

template <class T>
void Launch<T>::InitLogic() {
    StartupWindows::SetUIPath(ProjectResPath("UI"));
    ObjectPool::Instance().Init();
    CameraMgr* camera = CameraMgr::Instance();
    camera->Init();
    // The rule is passed as a function rather than a value, so its answer follows whichever
    // windows are blocking at the time it is asked.
    camera->SetCanCtrl([] { return !StartupWindows::IsBlockCtrl(); });
    // The language setting defaults to the facility's language, so translations come first.
    if (platform::Loc().Languages().empty()) platform::Loc().LoadFromAssets(mProjectShortName);
    DataMgr::Instance()->Init(mProjectShortName);
    // The economy sounds are installed only together with GameSounds, so a later start that finds
    // it initialised does not install them again.
    if (!GameSounds::IsInited()) {
        GameSounds::Init();
        InstallEconomySounds();
    }
    InstallScreens();

    // The managers have to exist before OnInitLogic, where GameLaunch configures MissionMgr and
    // FlyMgr and adds the factory model to the session's managers.
    GameSession::Open().CreateManagers();

    OnInitLogic();
    RegisterDebugCommands();
    // The start counts as a return from a pause. It comes after OnInitLogic, so the factory model
    // and the other parts added there are in place by now.
    if (OfflineMgr::IsEnabled) OfflineMgr::Instance()->OnPause(false);
    DataMgr::Instance()->ChangeStatus(GameSubStatus::Ready);
    StartupWindows::Close("LoadingWindow");
    // Set last, because it tells Update and the focus and quit handlers that the managers exist.
    // GameHarness::IsReady waits for it as well as for the Ready status.
    inited = true;
}

template <class T>
void Launch<T>::VersionCheck() {
    // The old version is copied out before SetVal replaces it, so the upgrade hook can be given
    // both.
    const std::string stored = mGameVersion->Val();
    // An empty stored version takes the first-start branch. With "1.0" stored and app version
    // "1.1", the key becomes "1.1" and OnVersionUpgrade("1.0", "1.1") is called; equal versions do
    // nothing. The test is for difference, not order, so going back to an older version also calls
    // the upgrade hook.
    if (stored.empty()) {
        mGameVersion->SetVal(mAppVersion);
        OnVersionInit(mAppVersion);
    } else if (stored != mAppVersion) {
        mGameVersion->SetVal(mAppVersion);
        OnVersionUpgrade(stored, mAppVersion);
    }
}

template <class T>
void Launch<T>::Update() {
    // The simulation ticks ahead of the `inited` test, so it also runs while the tables are
    // loading.
    if (mIsUpdateOtherMgr) {
        Probe("Simulation");
        Simulation::Tick();
    }
    if (!inited) return;
    if (mIsUpdateDataMgr) {
        Probe("DataMgr");
        DataMgr::Instance()->LogicUpdate();
    }
    if (mIsUpdateOtherMgr) {
        Probe("AutoMgr");
        AutoMgr::Instance()->LogicUpdate();
        Probe("PlayTimeMgr");
        PlayTimeMgr::Instance()->LogicUpdate();
        Probe("BufferMgr");
        BufferMgr::Instance()->LogicUpdate();
        Probe("CoinMgr");
        CoinMgr::Instance()->LogicUpdate();
        // The four managers above are created at every start, but this one and the next two depend
        // on a switch and are tested first.
        if (TipMgr::IsEnabled) {
            Probe("TipMgr");
            TipMgr::Instance()->LogicUpdate();
        }
        if (FlyMgr::IsEnabled) {
            Probe("FlyMgr");
            FlyMgr::Instance()->LogicUpdate();
        }
        if (AdTriggerMgr::IsEnabled) {
            Probe("AdTriggerMgr");
            AdTriggerMgr::Instance()->LogicUpdate();
        }
        Probe("WindowMgr");
        StartupWindows::LogicUpdate();
    }
    // The camera follows the managers and windows, so it sees the changes they made in this frame.
    if (mIsUpdateCameraMgr) {
        Probe("CameraMgr");
        CameraMgr::Instance()->LogicUpdate();
    }
    // Game logic comes last; in GameLaunch this ticks the factory model and then its view.
    if (mIsUpdateGameLogic) OnLogicUpdate();
}

template <class T>
void Launch<T>::OnApplicationFocus(bool focus) {
    platform::Log::Info(fmt::format("OnApplicationFocus {0}", focus ? "True" : "False"));
    // The flag is inverted: losing focus becomes OnPause(true), regaining it OnPause(false). The
    // call precedes SaveData, so what it changes can go into the same save.
    if (OfflineMgr::IsEnabled && inited) OfflineMgr::Instance()->OnPause(!focus);
    if (!focus) {
        if (NoAdMgr::IsEnabled) NoAdMgr::Instance()->ClearNoUsedData();
        SaveData();
    }
}

template <class T>
void Launch<T>::OnApplicationQuit() {
    platform::Log::Info("OnApplicationQuit");
    // Quitting repeats the pause and the save itself and does not count on a focus loss having
    // come first.
    if (OfflineMgr::IsEnabled && inited) OfflineMgr::Instance()->OnPause(true);
    SaveData();
}

template <class T>
void Launch<T>::SaveData() {
    // Before DataMgr is initialised nobody answers the save event; flush here so a focus
    // loss or quit during loading still keeps what was written.
    if (EventManager::ListenerCount<LGEventGameSave>() == 0) {
        platform::Log::Info("Launch SaveData before DataMgr Init");
        platform::Prefs().Save();
        return;
    }
    EventManager::Broadcast(LGEventGameSave());
}

template <class T>
void Launch<T>::Probe(const char* step) {
    // Called with a step's name just before the step runs, so a listener can take the time up to
    // the next call as that step's cost. With no probe set, only this test remains.
    if (mTickProbe) mTickProbe(step);
}

template <class T>
void Launch<T>::RegisterDebugCommands() {
    DebugMgr::DebugForever([] { return fmt::format("X{0}", platform::Time::TimeScale()); }, false);
    DebugMgr::AddDebugMenu("清除", [] { DataMgr::Instance()->ClearData(); });
    DebugMgr::AddDebugMenu("二小时", [] { LaunchCheats::AddIncomeSeconds(7200.0); });
    DebugMgr::AddDebugMenu("加钱", [] { CoinMgr::Instance()->AddCoin(1e96); });
    DebugMgr::AddDebugMenu("钻石", [] { CoinMgr::Instance()->AddDiamond(1e30); });
    DebugMgr::AddDebugMenu("去广告", [this] {
        NoAdMgr* noAd = NoAdMgr::Instance();
        noAd->mNoAd->SetVal(true);
        noAd->ProcessBanner();
        // Saved at once, so the change does not wait for the next focus loss or quit.
        SaveData();
    });
    DebugMgr::AddDebugMenu("飞行-T", "T", [] {
        if (FlyMgr::IsEnabled) FlyMgr::Instance()->OpenFly();
    });
    DebugMgr::AddDebugMenu("飞行加速", [] { LaunchCheats::StartBoost(); });
    DebugMgr::AddDebugMenu("自动收集", [] { LaunchCheats::StartAutoCollect(); });
    DebugMgr::AddDebugMenu("Gift", [] {
        // With the tips switched off the command does nothing, because there may be no instance to
        // call.
        if (!TipMgr::IsEnabled) return;
        TipMgr::Instance()->RandomGift();
        TipMgr::Instance()->RandomGold();
    });
    DebugMgr::AddDebugMenu("Guide", [] {
        if (TipMgr::IsEnabled) TipMgr::Instance()->RandomGuide();
    });
}

// The hooks do nothing by default, so a launcher overrides only those it needs.
template <class T>
void Launch<T>::OnVersionInit(const std::string&) {}
template <class T>
void Launch<T>::OnVersionUpgrade(const std::string&, const std::string&) {}
template <class T>
void Launch<T>::OnPreInit() {}
template <class T>
void Launch<T>::OnProcessRefDatas(std::vector<platform::Routine>&) {}
template <class T>
void Launch<T>::OnInitLogic() {}
template <class T>
void Launch<T>::OnLogicUpdate() {}

// The member bodies live in this source file, so the template has to be instantiated here. A
// launcher built on Launch with another type needs its own line like this, or it will not link.
template class Launch<GameLaunch>;
