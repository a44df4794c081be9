// Cost of the number formatting every balance and price goes through, every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/Util.h"

namespace {

// Built once, on the first call, which the benchmarks make before their timed loops. The list must
// not be empty, because callers take the index modulo its size.
const std::vector<double>& Amounts() {
    static const std::vector<double> values = {12.345, 999.4, 1234, 56789.5, 1.5e6, 2.5e15, 7.77e50,
                                               1e93, 123456789.123457, 3.21e200};
    return values;
}

void BM_ShortStr(benchmark::State& state) {
    const auto& values = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Util::ShortStr(values[i], false, false));
        // Steps through the list and wraps from index 9 to 0, so the reported time is an average
        // over small, large and fractional amounts.
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_ShortStr)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NumberText(benchmark::State& state) {
    const auto& values = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Util::NumberText(values[i]));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_NumberText)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Str2Double(benchmark::State& state) {
    // Mixes plain digits, a thousands comma, suffixes of one and two letters, a long fraction and
    // a text without digits, so the average covers different parsing paths.
    static const std::vector<std::string> texts = {"12", "1,000", "1.5K", "2aa", "3bb", "123456789.123457",
                                                   "7.5dt", "abc"};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Util::Str2Double(texts[i]));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_Str2Double)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GetTimeDesc(benchmark::State& state) {
    float s = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Util::GetTimeDesc(s, true));
        // Runs 0, 997, 1994 and so on up to 200397, the first value above 200000, and then starts
        // again at 0: 202 different durations.
        s = s > 200000 ? 0 : s + 997;
    }
}
BENCHMARK(BM_GetTimeDesc)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
