// Cost of one EventManager::Broadcast to 10 subscribers (median over repetitions).

#include <benchmark/benchmark.h>

#include <vector>

#include "framework/EventManager.h"
#include "framework/GameEvents.h"

namespace {

class Display {
public:
    void OnCoin(const LGCoinChange& e) { mShown += e.mChangeVal; }
    double mShown = 0;
};

void BM_Broadcast10Subscribers(benchmark::State& state) {
    EventManager::Clear();
    std::vector<Display> displays(10);
    for (Display& d : displays) EventManager::AddListener(&d, &Display::OnCoin);
    // A few other record classes with subscribers, as in the running game.
    Display other;
    EventManager::AddListener<LGDiamondChange>(&other, [](const LGDiamondChange&) {});
    EventManager::AddListener<LGEventFloorUnlock>(&other, [](const LGEventFloorUnlock&) {});

    LGCoinChange record(0, 0, 1);  // reused, as the balances do
    for (auto _ : state) {
        record.mNewVal += 1;
        EventManager::Broadcast(record);
        benchmark::DoNotOptimize(displays[9].mShown);
    }
    EventManager::Clear();
}
BENCHMARK(BM_Broadcast10Subscribers)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
