// One full headless game frame of the grown tower (the real launcher's tick: the managers,
// the windows with the main window and the world panels open, the factory view) with all
// ten floors of the first world working, and how many game seconds a wall second simulates.
// The game is the one the player runs: the benchmark ticks nothing itself beyond stepping
// frames (tests/launch/BootTest.cpp checks one factory tick per frame).
#include <benchmark/benchmark.h>

#include "economy/CurrencyType.h"
#include "economy/EconomyEvents.h"
#include "framework/EventManager.h"
#include "launch/GameHarness.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/UIRootTwoD.h"
#include "ui/UiComponents.h"
#include "ui/WindowMgr.h"
#include "world/Factory.h"
#include "world/GameViewMgr.h"

namespace {

// A booted game whose first factory has every floor open at `level`; level 0 is the tower
// a new player finds, nothing bought, after the same warm-up.
struct GrownTower {
    GameHarness game;
    explicit GrownTower(int level) {
        platform::Log::SetConsole(false);
        platform::Tweens().KillAll();
        game.Boot();
        if (level > 0) game.GrowTower(level);
        else game.AdvanceSeconds(30.0);
    }
    // Tweens outlive the harness; the next game must not inherit this one's.
    ~GrownTower() {
        platform::Tweens().KillAll();
        ResetUiState();
    }
};

void BM_FactoryFrame(benchmark::State& state) {
    GrownTower g(static_cast<int>(state.range(0)));
    for (auto _ : state) g.game.AdvanceFrames(1);
    state.counters["floors"] = static_cast<double>(GameViewMgr::Instance()->mCurFacView->mFloorViews.size());
    state.counters["windows"] = static_cast<double>(WindowMgr::Instance().mOpenedWinNum());
    if (platform::UiEventSystem* ui = platform::UiEventSystem::Current())
        state.counters["ui_elements"] = static_cast<double>(ui->Layout().Elements().size());
    state.counters["components"] = static_cast<double>(g.game.App().GetScene().OrderedComponentCount());
}
BENCHMARK(BM_FactoryFrame)->Arg(0)->Arg(1)->Arg(10)->Arg(25)->Unit(benchmark::kMicrosecond);

// Icons of coin bursts in flight on the fly layer.
int FlyingCoins() {
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (!root || !root->flyLayer) return 0;
    int n = 0;
    for (const auto& child : root->flyLayer->Children()) n += child->ActiveSelf() ? 1 : 0;
    return n;
}

// The same frame with about `range(0)` coin icons always in flight (bursts of a collect).
void BM_FactoryFrameWithCoins(benchmark::State& state) {
    GrownTower g(10);
    const int wanted = static_cast<int>(state.range(0));
    int frame = 0;
    double sum = 0.0;
    for (auto _ : state) {
        if (frame++ % 10 == 0) {
            const int missing = wanted - FlyingCoins();
            if (missing > 0)
                EventManager::Broadcast(
                    LGCoinFly(CurrencyType::Coin, glm::vec3(375.0f, 900.0f, 0.0f), missing));
        }
        g.game.AdvanceFrames(1);
        if (frame % 60 == 0) sum += FlyingCoins();
    }
    state.counters["coins"] = frame >= 60 ? sum / (frame / 60) : 0.0;
}
BENCHMARK(BM_FactoryFrameWithCoins)->Arg(300)->Unit(benchmark::kMicrosecond);

// Game seconds per wall second: each iteration simulates one game minute at 60 frames/s.
void BM_GameSecondsPerWallSecond(benchmark::State& state) {
    GrownTower g(10);
    for (auto _ : state) g.game.AdvanceSeconds(60.0);
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameSecondsPerWallSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
