// Loading a 1000-row reference table: parse the text and fill a row class's cache.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/D2TableMgr.h"
#include "framework/RefBase.h"

namespace {

// Shaped like the floor table: ids, names, integers, big prices with suffixes, flags.
class RefBenchRow : public RefBase {
public:
    static inline RefTable<int, RefBenchRow> cacheMap{"RefBenchRow"};

    std::string GetFirstKeyName() const override { return "FloorID"; }
    void LoadByLine(const RefCellMap& _value, int _line) override {
        // The getters below take only a column name, so the row's cells have to reach the base
        // class first; reading a column before this call would not see this row.
        RefBase::LoadByLine(_value, _line);
        FloorID = GetInt("FloorID");
        FactoryID = GetInt("FactoryID");
        Name = GetString("Name");
        Prefab = GetString("Prefab");
        UnlockCost = GetDouble("UnlockCost");
        UpgradeBase = GetDouble("UpgradeBase");
        UpgradeRate = GetFloat("UpgradeRate");
        Price = GetDouble("Price");
        WaitMinutes = GetInt("WaitMinutes");
        Heroes = GetInt("Heroes");
        Special = GetBool("Special");
        Note = GetString("Note");
    }

    int FloorID = 0, FactoryID = 0, WaitMinutes = 0, Heroes = 0;
    std::string Name, Prefab, Note;
    double UnlockCost = 0, UpgradeBase = 0, Price = 0;
    float UpgradeRate = 0;
    bool Special = false;
};

// Builds a title line, a header line and then `rows` data lines, with tabs between cells. The
// header names must match the strings LoadByLine asks for, and each data line must keep the
// header's column order.
std::string MakeTable(int rows) {
    std::string text = "Floors of every factory\n";
    text += "FloorID\tFactoryID\tName\tPrefab\tUnlockCost\tUpgradeBase\tUpgradeRate\tPrice\tWaitMinutes\tHeroes\tSpecial\tNote\n";
    for (int i = 1; i <= rows; ++i) {
        // Row 10 gets FactoryID (10 - 1) / 10 + 1 = 1, UnlockCost "30.5aa", UpgradeBase "70k",
        // Price "110.25", WaitMinutes 10, Heroes 10 % 4 + 1 = 3 and Special "TRUE"; row 11 starts
        // factory 2. Data lines end in "\r\n", the two lines above them in "\n" alone.
        text += std::to_string(i) + "\t" + std::to_string((i - 1) / 10 + 1) + "\tFloor " + std::to_string(i) +
                "\tFloor/Floor_" + std::to_string(i) + "\t" + std::to_string(i * 3) + ".5aa\t" +
                std::to_string(i * 7) + "k\t1.07\t" + std::to_string(i * 11) + ".25\t" + std::to_string(i % 30) +
                "\t" + std::to_string(i % 4 + 1) + "\t" + (i % 10 == 0 ? "TRUE" : "false") + "\tsome words here\r\n";
    }
    return text;
}

void BM_LoadTable1000Rows(benchmark::State& state) {
    const std::string text = MakeTable(1000);
    for (auto _ : state) {
        // The cache is static and outlives an iteration, so it is emptied to make each load start
        // from no rows. This clearing is part of the measured time.
        RefBenchRow::cacheMap.Clear();
        const RefParsedTable parsed = D2TableMgr::LoadTableByText("Floor", text, 2, 3);
        D2TableMgr::LoadByTable(RefBenchRow::cacheMap, parsed);
        benchmark::DoNotOptimize(RefBenchRow::cacheMap.Count());
    }
    // The 1000 must stay equal to the row count given to MakeTable, or the reported rows per
    // second are wrong.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoadTable1000Rows)->Unit(benchmark::kMillisecond);

// Uses the same text and parse arguments as the full load, so the difference between the two times
// is roughly the cost of clearing and filling the cache.
void BM_ParseOnly1000Rows(benchmark::State& state) {
    const std::string text = MakeTable(1000);
    for (auto _ : state) {
        RefParsedTable parsed = D2TableMgr::LoadTableByText("Floor", text, 2, 3);
        benchmark::DoNotOptimize(parsed.rows.data());
    }
}
BENCHMARK(BM_ParseOnly1000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
