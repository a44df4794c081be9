// The save on disk: what a frame pays for a save, what the disk work behind it costs, the open
// check of a long-played save and one backup.
//
//   bench_backends_SaveBench --benchmark_enable_random_interleaving=true --benchmark_repetitions=9
//
// BM_SaveOnTheFrame is what the frame pays now (the changes handed to the writer thread);
// BM_SaveAndWaitForTheDisk is the same save waited for, i.e. what the frame paid when saves were
// written on it (one transaction, WAL, synchronous=FULL: an fdatasync per commit). Both with the
// 50 changed entries of a minute's play and with 1,000.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backends/store/SaveBackups.h"
#include "backends/store/SaveFile.h"
#include "backends/store/SqlitePrefsStore.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;

struct TempDir {
    std::string path;
    TempDir() {
        path = (fs::temp_directory_path() / "sw-savebench-XXXXXX").string();
        if (!mkdtemp(path.data())) path.clear();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// Entry i of a long-played save: levels, speeds and balances of many floors.
void SetEntry(platform::PrefsStore& store, int i, int generation) {
    const std::string key = "Fac_" + std::to_string(i / 100) + "_Floor_" + std::to_string(i % 100);
    switch (i % 3) {
        case 0: store.SetInt(key + "_LV", generation); break;
        case 1: store.SetFloat(key + "_Speed", static_cast<float>(generation) * 0.5f); break;
        default: store.SetString(key + "_Coin", std::to_string(generation) + ".123456789E+42"); break;
    }
}

void SaveBench(benchmark::State& state, bool waitForTheDisk) {
    platform::Log::SetConsole(false);
    const int changed = static_cast<int>(state.range(0));
    TempDir dir;
    if (dir.path.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    backends::SqlitePrefsStore store(dir.path + "/save.db");
    for (int i = 0; i < 1000; ++i) SetEntry(store, i, 0);
    store.Flush();
    int generation = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The writer is idle when the next save comes (a minute later in the game).
        store.Flush();
        ++generation;
        for (int i = 0; i < changed; ++i) SetEntry(store, i * (1000 / changed), generation);
        state.ResumeTiming();
        const bool ok = waitForTheDisk ? store.Flush() : store.Save();
        if (!ok) state.SkipWithError("save failed");
    }
}

void BM_SaveOnTheFrame(benchmark::State& state) { SaveBench(state, false); }
void BM_SaveAndWaitForTheDisk(benchmark::State& state) { SaveBench(state, true); }
// Fixed counts: each iteration waits, untimed, for the disk work of the one before.
BENCHMARK(BM_SaveOnTheFrame)->Arg(50)->Arg(1000)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAndWaitForTheDisk)->Arg(50)->Arg(1000)->Iterations(200)->Unit(benchmark::kMicrosecond);

// A save of 1,000 keys, as the game leaves it.
std::string MakeSave(const std::string& folder) {
    const std::string path = folder + "/save.db";
    backends::SqlitePrefsStore store(path);
    for (int i = 0; i < 1000; ++i) SetEntry(store, i, 1);
    store.Flush();
    return path;
}

// Opening a save: open, integrity_check (every page and the key index against the rows),
// schema, reading the 1,000 rows.
void BM_OpenCheck1000Keys(benchmark::State& state) {
    platform::Log::SetConsole(false);
    TempDir dir;
    const std::string path = MakeSave(dir.path);
    for (auto _ : state) {
        backends::SaveRead read;
        auto file = backends::SaveFile::Open(path, backends::SaveFile::Mode::Write, read);
        if (!file || read.entries.size() != 1000) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(BM_OpenCheck1000Keys)->Iterations(100)->Unit(benchmark::kMillisecond);

// One backup of that save through SQLite's backup API, rotation included (on the writer thread
// in the game).
void BM_Backup1000Keys(benchmark::State& state) {
    platform::Log::SetConsole(false);
    TempDir dir;
    const std::string path = MakeSave(dir.path);
    backends::SaveRead read;
    auto file = backends::SaveFile::Open(path, backends::SaveFile::Mode::Write, read);
    for (auto _ : state) {
        std::string why;
        if (!file || !backends::MakeBackup(*file, path, why)) state.SkipWithError("backup failed");
    }
}
BENCHMARK(BM_Backup1000Keys)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
