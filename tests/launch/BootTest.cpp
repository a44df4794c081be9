// Start-up: stages and their log lines, the per-frame tick order, the version check, focus
// loss and quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/NoAdMgr.h"
#include "ads/RateMgr.h"
#include "ads/ReportMgr.h"
#include "economy/AutoMgr.h"
#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "economy/OfflineMgr.h"
#include "economy/PlayTimeMgr.h"
#include "economy/RefFactory.h"
#include "economy/RefFloor.h"
#include "features/achievements/AchievementMgr.h"
#include "features/achievements/RefAchievement.h"
#include "features/missions/MissionMgr.h"
#include "features/missions/RefMission.h"
#include "features/shop/ShopMgr.h"
#include "features/spin/SpinMgr.h"
#include "features/upgrades/RefUpgrade.h"
#include "features/upgrades/UpgradeMgr.h"
#include "framework/DebugMgr.h"
#include "framework/DynamicFrameMgr.h"
#include "framework/EventManager.h"
#include "framework/RefIcon.h"
#include "launch/GameSession.h"
#include "launch/Init.h"
#include "launch/StartupWindows.h"
#include "platform/App.h"
#include "platform/GlobalReset.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "tests/game/GameFixture.h"
#include "ui/WindowMgr.h"
#include "world/Factory.h"
#include "world/GameViewMgr.h"

namespace {

// True when every wanted line appears in `lines`, in this order; else names the first missing.
bool AppearInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted, std::string& missing) {
    // The search never goes back, so other lines may stand between the wanted ones but their order
    // counts. With lines A, B, C, wanting A, C succeeds, while wanting C, A fails with missing set
    // to A. On success missing is left unchanged, and an empty wanted list succeeds.
    auto at = lines.begin();
    for (const std::string& w : wanted) {
        at = std::find(at, lines.end(), w);
        if (at == lines.end()) {
            missing = w;
            return false;
        }
        // Steps past the match, so one line cannot satisfy two wanted entries; a line wanted twice
        // must appear twice.
        ++at;
    }
    return true;
}

// Unlike a fixture that boots in SetUp(), this one leaves Boot() to each test, so a test can
// prepare the store or launcher first, or stop while the tables are still loading.
class BootTest : public GameFixture {};

TEST_F(BootTest, FreshStoreReachesReadyWithStartupLinesInOrder) {
    platform::LogCapture log;
    ASSERT_TRUE(Boot());
    // Built after Boot() because the counts read from cacheMap exist only once the tables are
    // loaded. Those tables can grow without touching this list; the ones with a literal count,
    // such as the 6 rows of RefShop, need an edit here when their data changes.
    const std::vector<std::string> wanted = {
        "Init Start",
        "Init End",
        "RefDataMgr Init Start!!!",
        "RefDataMgr Load RefIcon from refdata/icon, rows:6",
        "RefDataMgr Load RefUpgrade from refdata/upgrade, rows:" + std::to_string(RefUpgrade::cacheMap.Count()),
        "RefDataMgr Load RefTipGift from refdata/tipgift, rows:2",
        "RefDataMgr Load RefTipGuide from refdata/tipguide, rows:5",
        "RefDataMgr Load RefTipNew from refdata/tipnew, rows:1",
        "RefDataMgr Load RefMission from refdata/mission, rows:" + std::to_string(RefMission::cacheMap.Count()),
        "RefDataMgr Load RefAchievement from refdata/achievement, rows:" +
            std::to_string(RefAchievement::cacheMap.Count()),
        "RefDataMgr Load RefShop from refdata/shop, rows:6",
        "RefDataMgr Load RefSpin from refdata/spin, rows:8",
        "RefDataMgr Load RefFactory from Stackworks/Refdata/Factory, rows:" +
            std::to_string(RefFactory::cacheMap.Count()),
        "RefDataMgr Load RefFloor from Stackworks/Refdata/Floor, rows:" + std::to_string(RefFloor::cacheMap.Count()),
        "RefDataMgr Init End!!!",
        "DataMgr ChangeStatus Idle=>Ready",
    };
    std::string missing;
    EXPECT_TRUE(AppearInOrder(log.Texts(), wanted, missing)) << "missing or out of order: " << missing;
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << "a clean boot logs no error";
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);

    EXPECT_TRUE(Launcher()->inited);
    EXPECT_EQ(Data()->mSubStatus(), GameSubStatus::Ready);
    EXPECT_EQ(Data()->StatusDepth(), 1u) << "the start-up changes the status once";
    EXPECT_GT(RefFactory::cacheMap.Count(), 0u);
    EXPECT_GT(RefFloor::cacheMap.Count(), 0u);
    EXPECT_NE(RefIcon::GetRefByType(RefIconType::Icon_AD), nullptr);
    // The loading window opens before the tables and closes after the status change; the
    // main screens open in between.
    EXPECT_EQ(StartupWindows::History(),
              (std::vector<std::string>{"+LoadingWindow", "+FlyWrapperWindow", "+CoinWindow", "+MainWindow",
                                        "-LoadingWindow"}));
    EXPECT_EQ(StartupWindows::UIPath(), "Stackworks/UI");
}

TEST_F(BootTest, ManagersExistOnlyAfterTheLogicInitialisation) {
    Harness().CreateLauncher();
    AdvanceFrames(2);  // first frame started the client routine; tables are loading
    EXPECT_FALSE(Launcher()->inited);
    EXPECT_FALSE(CoinMgr::HasInstance());
    EXPECT_FALSE(FactoryDataMgr::HasInstance());
    // IsEnabled gives two answers. Switch() tells whether the feature was asked for, while the
    // conversion to bool stays false until the session also holds the manager; it turns true after
    // Boot() below.
    EXPECT_TRUE(OfflineMgr::IsEnabled.Switch()) << "switched on in the pre-init, before it exists";
    EXPECT_FALSE(OfflineMgr::IsEnabled) << "not running until the session holds one";
    EXPECT_FALSE(OfflineMgr::HasInstance());
    // Boot() carries on with the launcher created above, so the same start is seen first half done
    // and then finished.
    ASSERT_TRUE(Boot());
    for (bool created : {AutoMgr::HasInstance(), PlayTimeMgr::HasInstance(), NoAdMgr::HasInstance(),
                         RateMgr::HasInstance(), BufferMgr::HasInstance(), CoinMgr::HasInstance(),
                         OfflineMgr::HasInstance(), FactoryDataMgr::HasInstance()}) {
        EXPECT_TRUE(created);
    }
    EXPECT_TRUE(OfflineMgr::IsEnabled);
    EXPECT_FALSE(ReportMgr::HasInstance()) << "the report manager is never created by a normal start";
    EXPECT_FALSE(ReportMgr::IsEnabled);
}

// A reset switches off the features the launcher turned on, whether the session holds their
// managers yet or not, so a game started after it runs only what its own launcher switches on.
bool AnyFeatureSwitchedOn() {
    // Reads Switch() rather than the bool conversion, which is false without a session and would
    // hide a switch that the reset had left on.
    return UpgradeMgr::IsEnabled.Switch() || MissionMgr::IsEnabled.Switch() || AchievementMgr::IsEnabled.Switch() ||
           ShopMgr::IsEnabled.Switch() || SpinMgr::IsEnabled.Switch();
}

TEST_F(BootTest, AResetWhileTablesLoadSwitchesOffTheFeatures) {
    Harness().CreateLauncher();
    AdvanceFrames(2);  // switched on; tables still loading, no session yet
    ASSERT_EQ(GameSession::Current(), nullptr);
    // Proves that the switches were on before the reset, so the last check cannot pass merely
    // because nothing had been started.
    ASSERT_TRUE(UpgradeMgr::IsEnabled.Switch() && SpinMgr::IsEnabled.Switch());
    platform::GlobalReset::RunAll();
    EXPECT_FALSE(AnyFeatureSwitchedOn());
}

namespace {
std::vector<int> FirstDraws() {
    // Five draws serve as a fingerprint of the generator's state. Drawing also advances that
    // state, so the generator must be seeded again before each set that is to be compared.
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(platform::Random::Range(0, 1000000));
    return drawn;
}
}  // namespace

TEST_F(BootTest, AFixedSeedRepeatsTheDrawsAndEveryOtherStartTakesANewOne) {
    platform::Random::InitState(Init::kRandomSeed);
    const std::vector<int> fixed = FirstDraws();
    // Moves the generator to a different seed, so the match below can only come from
    // BeforeSceneLoad() seeding it again.
    platform::Random::InitState(1);
    Init::BeforeSceneLoad();  // the harness fixes the seed
    EXPECT_EQ(FirstDraws(), fixed);
    EXPECT_EQ(Init::LastSeed(), Init::kRandomSeed);

    // Two starts without a fixed seed: different seeds, different first draws.
    Init::SetSeed(std::nullopt);
    // With no fixed seed set, each call picks a seed of its own. LastSeed() must be read before
    // the next call replaces it.
    Init::BeforeSceneLoad();
    const uint32_t firstSeed = Init::LastSeed();
    const std::vector<int> first = FirstDraws();
    Init::BeforeSceneLoad();
    EXPECT_NE(Init::LastSeed(), firstSeed);
    EXPECT_NE(FirstDraws(), first);
    // The seed setting is static and outlives this test, so the fixed one is put back for whatever
    // runs next.
    Init::SetSeed(Init::kRandomSeed);
}

// One row of the tick test: the five launcher switches and the exact steps expected from a single
// frame with them.
struct TickCase {
    // Becomes part of the generated test's name, so it must be unique in the list and hold only
    // characters that GoogleTest accepts there, hence no spaces.
    const char* name;
    bool otherMgr, dataMgr, camera, gameLogic, factoryData;
    std::vector<std::string> steps;
};

class TickOrderTest : public GameFixture, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickOrderTest, FrameStepsRunInTheFixedOrder) {
    const TickCase& c = GetParam();
    ASSERT_TRUE(Boot());
    std::vector<std::string> steps;
    GameLaunch* launcher = Launcher();
    // The switches are changed only after Boot(), so every case starts up in the same way and
    // differs just in the frame that is measured.
    launcher->mIsUpdateOtherMgr = c.otherMgr;
    launcher->mIsUpdateDataMgr = c.dataMgr;
    launcher->mIsUpdateCameraMgr = c.camera;
    launcher->mIsUpdateGameLogic = c.gameLogic;
    launcher->mIsUpdateFactoryDataMgr = c.factoryData;
    // The probe receives the name of each step as it runs. Installing it after Boot() keeps the
    // start-up frames out of the record.
    launcher->mTickProbe = [&steps](const char* step) { steps.push_back(step); };
    AdvanceFrames(1);
    EXPECT_EQ(steps, c.steps);
}

// The complete frame order, 13 steps. The grown tower test compares against it too, so a new or
// moved step must be entered here and in the shortened lists below.
const std::vector<std::string> kAllSteps = {"Simulation", "DataMgr",      "AutoMgr",   "PlayTimeMgr",
                                            "BufferMgr",  "CoinMgr",      "TipMgr",    "FlyMgr",    "AdTriggerMgr",
                                            "WindowMgr",  "CameraMgr",    "FactoryDataMgr", "GameViewMgr"};

// The rows show which steps each switch controls. mIsUpdateOtherMgr covers nine of the 13, leaving
// four when it is off. mIsUpdateGameLogic covers both FactoryDataMgr and GameViewMgr, while
// mIsUpdateFactoryDataMgr drops only the first, so FactoryDataMgr needs both switches on.
INSTANTIATE_TEST_SUITE_P(
    Switches, TickOrderTest,
    ::testing::Values(
        TickCase{"AllOn", true, true, true, true, true, kAllSteps},
        TickCase{"OtherMgrOff", false, true, true, true, true, {"DataMgr", "CameraMgr", "FactoryDataMgr", "GameViewMgr"}},
        TickCase{"DataMgrOff", true, false, true, true, true,
                 {"Simulation", "AutoMgr", "PlayTimeMgr", "BufferMgr", "CoinMgr", "TipMgr", "FlyMgr", "AdTriggerMgr", "WindowMgr", "CameraMgr",
                  "FactoryDataMgr", "GameViewMgr"}},
        TickCase{"CameraOff", true, true, false, true, true,
                 {"Simulation", "DataMgr", "AutoMgr", "PlayTimeMgr", "BufferMgr", "CoinMgr", "TipMgr", "FlyMgr", "AdTriggerMgr", "WindowMgr",
                  "FactoryDataMgr", "GameViewMgr"}},
        TickCase{"GameLogicOff", true, true, true, false, true,
                 {"Simulation", "DataMgr", "AutoMgr", "PlayTimeMgr", "BufferMgr", "CoinMgr", "TipMgr", "FlyMgr", "AdTriggerMgr", "WindowMgr",
                  "CameraMgr"}},
        TickCase{"FactoryDataOff", true, true, true, true, false,
                 {"Simulation", "DataMgr", "AutoMgr", "PlayTimeMgr", "BufferMgr", "CoinMgr", "TipMgr", "FlyMgr", "AdTriggerMgr", "WindowMgr",
                  "CameraMgr", "GameViewMgr"}}),
    [](const ::testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });

// The benchmarks step this same grown tower; each frame must tick the factory view and the
// windows exactly once, as the player's game does.
TEST_F(BootTest, TheGrownTowerTicksItsViewsOncePerFrame) {
    ASSERT_TRUE(Boot());
    Harness().GrowTower(10, 1.0);
    Factory* view = GameViewMgr::Instance()->mCurFacView;
    ASSERT_NE(view, nullptr);
    // Ten floors must have ten views before the measurement starts; otherwise the test would
    // measure a smaller tower than the one it asked for.
    ASSERT_EQ(view->mFloorViews.size(), 10u);
    std::vector<std::string> steps;
    Launcher()->mTickProbe = [&steps](const char* step) { steps.push_back(step); };
    // The view may already have ticked while the tower grew, so only the difference from this
    // value is checked.
    const uint64_t before = view->mTickCount;
    for (int frame = 0; frame < 30; ++frame) {
        // Cleared for each frame, so a step that runs twice in one frame and is skipped in the
        // next cannot even out over the 30 frames.
        steps.clear();
        AdvanceFrames(1);
        // Shows that the window manager itself ticked in this very frame, beyond the probe having
        // been told of the step.
        EXPECT_EQ(WindowMgr::Instance().LastTickFrame(), platform::Time::FrameCount());
        EXPECT_EQ(steps, kAllSteps);
    }
    EXPECT_EQ(view->mTickCount - before, 30u);
}

TEST_F(BootTest, WhileTablesLoadOnlyTheSimulationTicks) {
    // The launcher is created by hand instead of through Boot(), so the probe is in place before
    // the first frame runs.
    GameLaunch* launcher = Harness().CreateLauncher();
    std::vector<std::string> steps;
    launcher->mTickProbe = [&steps](const char* step) { steps.push_back(step); };
    int loadingFrames = 0;
    // The limit of 600 frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    while (!launcher->inited && loadingFrames < 600) {
        AdvanceFrames(1);
        ++loadingFrames;
    }
    ASSERT_TRUE(launcher->inited);
    ASSERT_GT(loadingFrames, 1) << "the tables are spread over several frames";
    // The frame that finished the logic initialisation ticked only the simulation too.
    EXPECT_EQ(steps, std::vector<std::string>(loadingFrames, "Simulation"));
}

// A launcher that records its version hooks.
class VersionProbeLaunch : public GameLaunch {
public:
    // Stays empty when neither hook runs, which is what the case with an unchanged version
    // expects.
    std::vector<std::string> calls;

protected:
    // Neither override calls the base class, so with this launcher the hooks do nothing but
    // record.
    void OnVersionInit(const std::string& ver) override { calls.push_back("init " + ver); }
    void OnVersionUpgrade(const std::string& oldVer, const std::string& newVer) override {
        calls.push_back("upgrade " + oldVer + "->" + newVer);
    }
};

// One row of the version test: what the store holds before the start and the hook calls that
// should follow when the application is at 1.2.0.
struct VersionCase {
    const char* name;
    const char* stored;  // null: nothing stored
    std::vector<std::string> calls;
};

class VersionCheckTest : public GameFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheckTest, CallsTheMatchingHookAndStoresTheVersion) {
    const VersionCase& c = GetParam();
    // The store must be filled before Boot(), which runs the version check. A null leaves the key
    // absent, and that is what marks a first start.
    if (c.stored) Store().SetString("Game_Version", c.stored);
    VersionProbeLaunch* launcher = Harness().CreateLauncherAs<VersionProbeLaunch>();
    // Set between creating the launcher and booting, because the check compares this value with
    // the stored one during the start.
    launcher->mAppVersion = "1.2.0";
    ASSERT_TRUE(Boot());
    EXPECT_EQ(launcher->calls, c.calls);
    // Holds in all three cases: after a first start, an unchanged version or an upgrade, the store
    // ends with the running version, so the next start with it calls no hook.
    EXPECT_EQ(Store().GetString("Game_Version"), "1.2.0");
}

// The cases cover absent, equal and older. With 1.1.9 stored, the only call is the upgrade hook
// with the old version first and the new one second.
INSTANTIATE_TEST_SUITE_P(Stored, VersionCheckTest,
                         ::testing::Values(VersionCase{"FirstStart", nullptr, {"init 1.2.0"}},
                                           VersionCase{"SameVersion", "1.2.0", {}},
                                           VersionCase{"OlderVersion", "1.1.9", {"upgrade 1.1.9->1.2.0"}}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST_F(BootTest, FocusLossBeforeInitedSavesWithoutOfflineBookkeeping) {
    Harness().CreateLauncher();
    AdvanceFrames(2);
    ASSERT_FALSE(Launcher()->inited);
    // Leaves a change waiting in the store, so the count of 0 after the focus loss proves a flush
    // and not merely a store that had nothing to write.
    Store().SetInt("Probe", 1);
    platform::LogCapture log;
    Harness().App().SetFocus(false);
    EXPECT_TRUE(log.Has("OnApplicationFocus False"));
    EXPECT_EQ(Store().PendingChanges(), 0u) << "the store was flushed";
    EXPECT_FALSE(Store().HasKey("Global_LastTime")) << "no offline bookkeeping before inited";
}

TEST_F(BootTest, FocusLossAfterInitedStoresTheTimeAndFlushes) {
    ASSERT_TRUE(Boot());
    // Taken after Boot(), so saves made during the start do not count and the check below means
    // exactly one save for one focus loss.
    const int savesBefore = Store().SaveCount();
    platform::LogCapture log;
    Harness().App().SetFocus(false);
    // The focus line must come before the save line; other lines may appear between them.
    const std::vector<std::string> wanted = {"OnApplicationFocus False", "DataMgr SaveData"};
    std::string missing;
    EXPECT_TRUE(AppearInOrder(log.Texts(), wanted, missing)) << missing;
    EXPECT_EQ(Store().SaveCount(), savesBefore + 1);
    EXPECT_EQ(Store().PendingChanges(), 0u);
    EXPECT_TRUE(Store().HasKey("Global_LastTime"));

    // Coming back settles the time away.
    Clock().Advance(30.0);
    // The focus loss above already logged "DataMgr SaveData". Without this the check that gaining
    // focus does not save would find that older line.
    log.Clear();
    Harness().App().SetFocus(true);
    EXPECT_TRUE(log.Has("OnApplicationFocus True"));
    EXPECT_TRUE(log.Has("passTime 30"));
    EXPECT_FALSE(log.Has("DataMgr SaveData")) << "gaining focus does not save";
}

TEST_F(BootTest, QuitStoresTheTimeAndFlushes) {
    ASSERT_TRUE(Boot());
    // Lets the game run for a second first, so quitting is tested from a running game and not
    // straight from the start-up.
    AdvanceSeconds(1.0);
    platform::LogCapture log;
    Harness().App().Quit();
    // Quitting is expected to log the same save line as a focus loss, after its own line.
    const std::vector<std::string> wanted = {"OnApplicationQuit", "DataMgr SaveData"};
    std::string missing;
    EXPECT_TRUE(AppearInOrder(log.Texts(), wanted, missing)) << missing;
    EXPECT_EQ(Store().PendingChanges(), 0u);
    EXPECT_TRUE(Store().HasKey("Global_LastTime"));
}

TEST_F(BootTest, LauncherTemplatesRegisterUnderTheirWindowNames) {
    GameLaunch* launcher = Harness().CreateLauncher();
    // Must be set before Boot(), which registers the templates in list order. Both the folder and
    // the "Win_" prefix disappear: "Stackworks/UI/Win_ShopWindow" registers as "ShopWindow", while
    // "RateWindow" loses only its folder.
    launcher->mUIPrefabs = {"Stackworks/UI/Win_ShopWindow", "Stackworks/UI/RateWindow"};
    ASSERT_TRUE(Boot());
    EXPECT_EQ(StartupWindows::Registered(), (std::vector<std::string>{"ShopWindow", "RateWindow"}));
    EXPECT_EQ(Harness().App().TargetFrameRate(), 120) << "asked for by the pre-init";
    EXPECT_TRUE(Harness().App().KeepScreenAwake());
}

TEST_F(BootTest, DebugCommandsActThroughTheNormalOperations) {
    ASSERT_TRUE(Boot());
    // The names are also the keys passed to DebugMgr::Run(), and their order is compared, so
    // adding, renaming or moving a command means changing this list.
    std::vector<std::string> names;
    for (const DebugMgr::Menu& menu : DebugMgr::Menus()) names.push_back(menu.name);
    EXPECT_EQ(names, (std::vector<std::string>{"60FPS", "Dynamic", "满级全部-V", "满级随机-B", "清空Hero", "清除",
                                               "二小时", "加钱", "钻石", "去广告", "飞行-T", "飞行加速", "自动收集",
                                               "Gift", "Guide"}));

    ASSERT_TRUE(DebugMgr::Run("60FPS"));
    EXPECT_EQ(Harness().App().TargetFrameRate(), 60);
    DynamicFrameMgr& governor = *DynamicFrameMgr::Instance();
    std::vector<DynamicType> forced;
    // Four runs go once through the whole cycle: High, Normal, Low, then None, which ends the
    // forcing.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(DebugMgr::Run("Dynamic"));
        forced.push_back(governor.mForceDynamicType);
    }
    EXPECT_EQ(forced, (std::vector<DynamicType>{DynamicType::High, DynamicType::Normal, DynamicType::Low,
                                                 DynamicType::None}));

    CoinMgr& coins = *CoinMgr::Instance();
    const double before = coins.mCoin();
    ASSERT_TRUE(DebugMgr::Run("加钱"));
    // A double keeps about 16 digits, so a balance far below 1e80 vanishes in this sum. The
    // expected value is rounded in the same way, and the comparison allows for a tiny difference.
    EXPECT_DOUBLE_EQ(coins.mCoin(), before + 1e96);
    ASSERT_TRUE(DebugMgr::Run("钻石"));
    EXPECT_DOUBLE_EQ(coins.mDiamond(), 1e30);

    // Counting around a single command shows that removing the ads saves once, within the command,
    // without waiting for a focus loss or quit.
    const int saves = Store().SaveCount();
    ASSERT_TRUE(DebugMgr::Run("去广告"));
    EXPECT_TRUE(NoAdMgr::Instance()->IsNoAdForever());
    EXPECT_EQ(Store().SaveCount(), saves + 1);

    ASSERT_TRUE(DebugMgr::Run("满级全部-V"));
    FactoryInfo* factory = FactoryDataMgr::Instance()->CurFactoryInfo();
    ASSERT_NE(factory, nullptr);
    // Walks every floor of the current factory, since the command must unlock all of them and
    // raise each to the top level; the id in the message names the floor that failed.
    for (const auto& [id, floor] : factory->mFloorDic()) {
        EXPECT_TRUE(floor->mIsUnlock()) << id;
        EXPECT_EQ(floor->mLevel(), FloorInfo::MAX_FLOOR_LEVEL) << id;
    }
    ASSERT_TRUE(DebugMgr::Run("飞行加速"));
    EXPECT_TRUE(BufferMgr::Instance()->BoostOpen());
}

// Needs no fixture, because WindowName() only turns one string into another and works without a
// booted game.
TEST(StartupWindows, WindowNameDropsEveryWinPrefix) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Each "Win_" is removed wherever it stands, but a folder is kept: "UI/Win_Rate_Win_" loses
    // both and becomes "UI/Rate_". "MainWindow" stays as it is because the underscore is part of
    // the match.
    for (const Case& c : {Case{"Win_MainWindow", "MainWindow"}, Case{"MainWindow", "MainWindow"},
                          Case{"Win_Win_Shop", "Shop"}, Case{"UI/Win_Rate_Win_", "UI/Rate_"}}) {
        EXPECT_EQ(StartupWindows::WindowName(c.in), c.out) << c.in;
    }
}

}  // namespace
