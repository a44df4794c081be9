// Costs of the economy's hot paths: the per-frame model tick, and reading a floor's unit
// price from its cache versus computing the formula again.
#include <benchmark/benchmark.h>

#include <memory>

#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/FactoryDataMgr.h"
#include "economy/RefFactory.h"
#include "economy/RefFloor.h"
#include "framework/BaseRefDataMgr.h"
#include "framework/CfgKey.h"
#include "framework/D2TableMgr.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace {

// An asset that cannot be read leaves the table as it was and reports nothing, so the benchmarks
// below need the assets folder to be found.
template <class TRef>
void LoadTable(RefTable<int, TRef>& table, const std::string& path) {
    if (auto asset = BaseRefDataMgr::ReadTextAsset(path)) {
        D2TableMgr::LoadByTable(table, D2TableMgr::LoadTable(&*asset, 2, 3));
    }
}

// Every factory of the shipped tables unlocked, every floor open (or waiting) at level 10.
class Economy {
public:
    // The library may call a benchmark function several times in one process with growing
    // iteration counts, so each instance starts from empty prefs, a new clock and cleared table
    // caches. The tables are filled before FactoryDataMgr is created.
    explicit Economy(bool waiting) {
        platform::Log::SetConsole(false);
        platform::SetPrefs(std::make_unique<platform::MemoryPrefsStore>());
        platform::SetClock(std::make_shared<platform::FixedClock>());
        CfgPublicData::Clear();
        RefFactory::cacheMap.Clear();
        RefFloor::cacheMap.Clear();
        LoadTable(RefFactory::cacheMap, "Stackworks/Refdata/Factory");
        LoadTable(RefFloor::cacheMap, "Stackworks/Refdata/Floor");
        BufferMgr::Create();
        CoinMgr::Create();
        FactoryDataMgr::Create();
        for (const auto& [facID, fac] : FactoryDataMgr::Instance()->mFactoryDic()) {
            fac->KeyUnlocked().SetVal(true);
            for (const auto& [floorID, floor] : fac->mFloorDic()) {
                // Even with waiting set, a floor whose unlock time is 0 takes the other branch and
                // opens at level 10.
                if (waiting && floor->mRefUnlockTime() > 0.0f) {
                    floor->OnUnlocked();
                } else {
                    floor->OnSuccessUnlocked();
                    floor->KeyLV().SetVal(10);
                }
            }
        }
    }
    // Destroys the managers in the reverse of the order they were created in.
    ~Economy() {
        FactoryDataMgr::DestroyInstance();
        CoinMgr::DestroyInstance();
        BufferMgr::DestroyInstance();
    }
    // Factory 3 and its floor 25 must be in the loaded tables, as neither lookup is checked. The
    // reference is used only while this Economy lives.
    FloorInfo& AFloor() { return *FactoryDataMgr::Instance()->FactoryOfID(3)->FloorInfoOfID(25); }
};

void BM_FactoryDataMgrLogicUpdate(benchmark::State& state) {
    Economy economy(false);
    for (auto _ : state) FactoryDataMgr::Instance()->LogicUpdate();
}
BENCHMARK(BM_FactoryDataMgrLogicUpdate);

// Worst case: the 35 floors with a wait are all waiting.
void BM_FactoryDataMgrLogicUpdateWaiting(benchmark::State& state) {
    Economy economy(true);
    // Nothing in the loop advances the fixed clock installed by the constructor, so the waits are
    // not moved along between iterations.
    for (auto _ : state) FactoryDataMgr::Instance()->LogicUpdate();
}
BENCHMARK(BM_FactoryDataMgrLogicUpdateWaiting);

void BM_UnitPriceCachedRead(benchmark::State& state) {
    Economy economy(false);
    FloorInfo& floor = economy.AFloor();
    // DoNotOptimize keeps the compiler from dropping a read whose result is otherwise unused.
    for (auto _ : state) benchmark::DoNotOptimize(floor.mUnitPrice());
}
BENCHMARK(BM_UnitPriceCachedRead);

void BM_UnitPriceRecompute(benchmark::State& state) {
    Economy economy(false);
    FloorInfo& floor = economy.AFloor();
    // Same floor and level as the cached read, so the two timings compare directly.
    for (auto _ : state) benchmark::DoNotOptimize(floor.ComputeUnitPrice());
}
BENCHMARK(BM_UnitPriceRecompute);

}  // namespace

BENCHMARK_MAIN();
