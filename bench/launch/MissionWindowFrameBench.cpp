// One full headless game frame (the launcher's tick, the managers, the windows, the factory
// view with ten working floors) with the mission window open, next to the same frame with it
// closed.
#include <benchmark/benchmark.h>

#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "features/missions/MissionV2Window.h"
#include "launch/GameHarness.h"
#include "platform/Log.h"
#include "platform/tween/TweenManager.h"
#include "ui/WindowMgr.h"

namespace {

// The booted game, its first world's ten floors open at level 10, after a warm-up.
struct TenFloorGame {
    GameHarness game;
    TenFloorGame() {
        platform::Log::SetConsole(false);
        platform::Tweens().KillAll();
        game.Boot();
        FactoryInfo* f = FactoryDataMgr::Instance()->CurFactoryInfo();
        for (const auto& [id, floor] : f->mFloorDic()) {
            if (!floor->mIsUnlock()) floor->OnSuccessUnlocked();
            floor->KeyLV().SetVal(10);
        }
        for (const char* w : {"NewFloorWindow", "OfflineWindow"})
            if (WindowMgr::Instance().IsOpen(w)) WindowMgr::Instance().CloseWindow(w);
        game.AdvanceSeconds(30.0);
    }
    ~TenFloorGame() { platform::Tweens().KillAll(); }
};

// range(0): 0 with the mission window closed, 1 with it open.
void BM_GameFrameMissionWindow(benchmark::State& state) {
    TenFloorGame g;
    if (state.range(0) == 1) {
        MissionV2Window::OpenWindow();
        g.game.AdvanceSeconds(1.0);  // the open animation
        if (!WindowMgr::Instance().IsOpen("MissionV2Window")) state.SkipWithError("the mission window did not open");
    }
    for (auto _ : state) g.game.AdvanceFrames(1);
    state.counters["windows"] = static_cast<double>(WindowMgr::Instance().mOpenedWinNum());
}
BENCHMARK(BM_GameFrameMissionWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
