// Time from an empty process state to status Ready, on a fresh store and on a store of a
// long-played game (every factory open, floors at high levels, buffs, counters).
// With SW_BENCH_SAVE_DIR set, the long-played store is also written there as save.db, so
// the stackworks program can be timed against it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <string>

#include "backends/store/SqlitePrefsStore.h"
#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "launch/DataMgr.h"
#include "launch/GameHarness.h"
#include "platform/Log.h"

namespace {

using Entries = std::map<std::string, platform::PrefValue>;

void Fill(platform::PrefsStore& store, const Entries& entries) {
    for (const auto& [key, value] : entries) {
        if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
        if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
    }
}

// Plays a game far ahead with the debug cheats and the normal operations.
const Entries& LongPlayedEntries() {
    static const Entries entries = [] {
        GameHarness game;
        game.Boot();
        FactoryDataMgr* factories = FactoryDataMgr::Instance();
        for (const auto& [id, factory] : factories->mFactoryDic()) {
            CoinMgr::Instance()->AddCoin(1e96);
            (void)factories->TryUnlockByGlobal(id);  // with 1e96 coins every world opens
        }
        for (const auto& [id, factory] : factories->mFactoryDic()) {
            factory->KeyUnlocked().SetVal(true);
            for (const auto& [floorID, floor] : factory->mFloorDic()) {
                if (!floor->mIsUnlock()) floor->OnSuccessUnlocked();
                while (floor->mLevel() < 20) floor->OnSuccessUpgrade();
            }
        }
        BufferMgr::Instance()->OpenProfitBuff(3600);
        for (int i = 0; i < 200; ++i) game.Data()->NewItemID();
        game.AdvanceSeconds(120.0);
        Entries all = game.Store().Entries();
        if (const char* dir = std::getenv("SW_BENCH_SAVE_DIR")) {
            backends::SqlitePrefsStore disk(backends::SavePathIn(dir));
            Fill(disk, all);
            disk.Save();
        }
        return all;
    }();
    return entries;
}

void BootOnStore(benchmark::State& state, const Entries* entries) {
    platform::Log::SetConsole(false);
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto game = std::make_unique<GameHarness>();
            if (entries) Fill(game->Store(), *entries);
            game->Store().Save();
            state.ResumeTiming();
            const bool ready = game->Boot();
            state.PauseTiming();
            if (!ready) state.SkipWithError("did not reach Ready");
            game.reset();
        }
        state.ResumeTiming();
    }
}

void BM_BootFreshStore(benchmark::State& state) { BootOnStore(state, nullptr); }
void BM_BootLongPlayedStore(benchmark::State& state) {
    platform::Log::SetConsole(false);
    const Entries& entries = LongPlayedEntries();
    state.counters["store_entries"] = static_cast<double>(entries.size());
    BootOnStore(state, &entries);
}

BENCHMARK(BM_BootFreshStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BootLongPlayedStore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
