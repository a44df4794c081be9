// One full headless game frame (launcher tick, the managers, the windows with the main window
// and the world panels open, the factory view) with all ten floors of the first world working,
// and how many game seconds a wall second simulates.
#include <benchmark/benchmark.h>

#include "ads/AdComponents.h"
#include "backends/headless/HeadlessBackend.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "launch/GameHarness.h"
#include "launch/GameLaunch.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/nav/NavSurface.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"
#include "screens/MainScreen.h"
#include "screens/ScreenComponents.h"
#include "ui/UiComponents.h"
#include "ui/WindowMgr.h"
#include "world/CameraMgr.h"
#include "world/Factory.h"
#include "world/FlyComponents.h"
#include "world/GameViewMgr.h"
#include "world/WorldStartup.h"

namespace {

class BenchLaunch : public GameLaunch {
protected:
    void OnInitLogic() override {
        GameLaunch::OnInitLogic();
        if (WindowMgr::Instance().UIPath().empty()) WindowMgr::Instance().RegUIPath("Stackworks/UI");
        InstallMainScreen();
        for (const char* w : {"CoinWindow", "MainWindow"})
            if (!WindowMgr::Instance().IsOpen(w)) WindowMgr::Instance().OpenWindow(w);
        StartFactoryView(*node());
    }
    void OnLogicUpdate() override {
        GameLaunch::OnLogicUpdate();
        if (mIsUpdateFactoryViewMgr) TickFactoryView();
    }
};

// A booted game whose first factory has every floor open at level `level`.
struct TenFloorGame {
    GameHarness game;
    explicit TenFloorGame(int level) {
        platform::Log::SetConsole(false);
        platform::Tweens().KillAll();
        platform::RegisterBuiltinComponents();
        platform::RegisterCameraComponents();
        platform::RegisterNavComponents();
        RegisterCameraMgrComponent();
        RegisterFlyComponents();
        RegisterWorldComponents();
        RegisterUiComponents();
        RegisterAdComponents();
        RegisterScreenComponents();
        RegisterMainScreenComponents();
        // The windows' frame, unless the launcher already ticks them.
        game.App().AddLateTicker([] {
            if (WindowMgr::HasInstance() && WindowMgr::Instance().LastTickFrame() != platform::Time::FrameCount())
                WindowMgr::Instance().LogicUpdate();
        });
        game.CreateLauncherAs<BenchLaunch>();
        game.Boot();
        FactoryInfo* f = FactoryDataMgr::Instance()->CurFactoryInfo();
        for (const auto& [id, floor] : f->mFloorDic()) {
            if (!floor->mIsUnlock()) floor->OnSuccessUnlocked();
            floor->KeyLV().SetVal(level);
        }
        game.AdvanceSeconds(30.0);  // warm-up: products, numbers and pools in steady use
    }
    // Tweens outlive the harness; the next game must not inherit this one's.
    ~TenFloorGame() {
        platform::Tweens().KillAll();
        ResetUiState();
    }
};

void BM_FactoryFrame(benchmark::State& state) {
    TenFloorGame g(static_cast<int>(state.range(0)));
    for (auto _ : state) g.game.AdvanceFrames(1);
    state.counters["floors"] = static_cast<double>(GameViewMgr::Instance()->mCurFacView->mFloorViews.size());
    state.counters["windows"] = static_cast<double>(WindowMgr::Instance().mOpenedWinNum());
}
BENCHMARK(BM_FactoryFrame)->Arg(1)->Arg(25)->Unit(benchmark::kMicrosecond);

// Game seconds per wall second: each iteration simulates one game minute at 60 frames/s.
void BM_GameSecondsPerWallSecond(benchmark::State& state) {
    TenFloorGame g(10);
    for (auto _ : state) g.game.AdvanceSeconds(60.0);
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameSecondsPerWallSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
