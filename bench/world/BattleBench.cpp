// Cost of the battle in a headless frame, and path queries per second.
//
// BM_FrameFullBattle: a whole headless frame of the battle scene with every battle position
// held by a hero in battle and a living boss (animators, effects, strikes included).
// BM_FrameNoBattle: the same scene with the battle unbound; the difference of the two is
// what the battle adds to a frame. BM_BattleLogic: the battle's own per-frame work alone.
// BM_PathQuery: navigation paths from a pick-up point to a battle position.
#include <benchmark/benchmark.h>

#include "platform/Log.h"
#include "tests/world/BattleScene.h"

using battle_test::BattleScene;
using battle_test::Layout;

namespace {

constexpr int kPositions = 6;

// Every position filled, heroes striking, a boss that neither attacks nor falls.
void FillBattle(BattleScene& s) {
    s.Info().mBossAtkInterval = 1e9f;
    s.Info().KeyBossLevel().SetVal(200);
    s.AddProducts(0, kPositions);
    s.AddProducts(1, kPositions);
    s.Bind();
    s.Until([&] { return s.CountInState(HeroState::Battle) == kPositions; }, 60.0);
}

void BM_FrameFullBattle(benchmark::State& state) {
    BattleScene s(Layout{kPositions});
    FillBattle(s);
    if (s.CountInState(HeroState::Battle) != kPositions) state.SkipWithError("battle did not fill");
    for (auto _ : state) s.Frames(1);
    state.counters["heroes"] = s.CountInState(HeroState::Battle);
}
BENCHMARK(BM_FrameFullBattle);

void BM_FrameNoBattle(benchmark::State& state) {
    BattleScene s(Layout{kPositions});
    s.Driver().mRun = false;
    for (auto _ : state) s.Frames(1);
}
BENCHMARK(BM_FrameNoBattle);

void BM_BattleLogic(benchmark::State& state) {
    BattleScene s(Layout{kPositions});
    FillBattle(s);
    s.Driver().mRun = false;
    for (auto _ : state) {
        platform::Time::Advance(BattleScene::kFrame);
        s.Tick();
    }
}
BENCHMARK(BM_BattleLogic);

void BM_PathQuery(benchmark::State& state) {
    BattleScene s(Layout{kPositions});
    const glm::vec3 from[2] = {s.FloorView(0).mHeroEquipPos(), s.FloorView(1).mHeroEquipPos()};
    std::vector<glm::vec3> to;
    for (int i = 0; i < kPositions; ++i) to.push_back(s.BattlePoint(i)->Position());
    size_t i = 0, corners = 0;
    for (auto _ : state) {
        const auto path = platform::NavSurface::CalculatePath(from[i % 2], to[i % to.size()]);
        corners += path.size();
        benchmark::DoNotOptimize(path.data());
        ++i;
    }
    if (corners == 0) state.SkipWithError("no path found");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PathQuery);

}  // namespace

// BENCHMARK_MAIN with the console log off, so the figures stay readable.
int main(int argc, char** argv) {
    platform::Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
