// One flush of the preferences store to save.db with 1000 changed entries, as after a long
// session (balances, floors, missions, counters).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "backends/store/SqlitePrefsStore.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;

void BM_Save1000ChangedEntries(benchmark::State& state) {
    platform::Log::SetConsole(false);
    std::string dir = (fs::temp_directory_path() / "sw-savebench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        backends::SqlitePrefsStore store(dir + "/save.db");
        int generation = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ++generation;
            for (int i = 0; i < 1000; ++i) {
                const std::string key = "Fac_" + std::to_string(i / 100) + "_Floor_" + std::to_string(i % 100);
                switch (i % 3) {
                    case 0: store.SetInt(key + "_LV", generation); break;
                    case 1: store.SetFloat(key + "_Speed", generation * 0.5f); break;
                    default: store.SetString(key + "_Coin", std::to_string(generation) + ".123456789E+42"); break;
                }
            }
            state.ResumeTiming();
            if (!store.Save()) state.SkipWithError("save failed");
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_Save1000ChangedEntries)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
