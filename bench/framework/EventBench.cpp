// Cost of one EventManager::Broadcast to 10 subscribers (median over repetitions).

#include <benchmark/benchmark.h>

#include <vector>

#include "framework/EventManager.h"

namespace {

// Records of the bus's own, shaped like the game's balance and floor records.
struct CoinRecord : GameEvent {
    double mNewVal, mOldVal, mChangeVal;
    explicit CoinRecord(double newVal = 0, double oldVal = 0, double changeVal = 0)
        : mNewVal(newVal), mOldVal(oldVal), mChangeVal(changeVal) {}
};
struct OtherBalanceRecord : CoinRecord {
    using CoinRecord::CoinRecord;
};
struct FloorUnlockRecord : GameEvent {
    int mFactoryID, mFloorID;
    explicit FloorUnlockRecord(int factoryID = 0, int floorID = 0) : mFactoryID(factoryID), mFloorID(floorID) {}
};

class Display {
public:
    void OnCoin(const CoinRecord& e) { mShown += e.mChangeVal; }
    double mShown = 0;
};

void BM_Broadcast10Subscribers(benchmark::State& state) {
    EventManager::Clear();
    std::vector<Display> displays(10);
    for (Display& d : displays) EventManager::AddListener(&d, &Display::OnCoin);
    // A few other record classes with subscribers, as in the running game.
    Display other;
    EventManager::AddListener<OtherBalanceRecord>(&other, [](const OtherBalanceRecord&) {});
    EventManager::AddListener<FloorUnlockRecord>(&other, [](const FloorUnlockRecord&) {});

    CoinRecord record(0, 0, 1);  // reused, as the balances do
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
