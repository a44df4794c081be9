// Path queries on a factory-sized navigation mesh.
#include <benchmark/benchmark.h>

#include "platform/nav/NavMesh.h"

using platform::NavMesh;
using platform::NavSurfaceDesc;

namespace {

// A 40 x 80 ground in front of a tower, a battle square before the boss, and rows of
// pillars and crates between them, like a factory scene.
NavSurfaceDesc FactoryGround() {
    NavSurfaceDesc d;
    d.walkables.push_back({{0, -0.5f, 0}, {40, 1, 80}, 0});
    d.walkables.push_back({{0, -0.5f, 55}, {20, 1, 30}, 0});
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 5; ++col)
            d.obstacles.push_back({{-14.0f + col * 7.0f, 1, -30.0f + row * 10.0f}, {2, 2, 2}, 15.0f * col});
    d.obstacles.push_back({{-5, 1, 20}, {25, 2, 1}, 0});  // a wall with a way round
    return d;
}

const NavMesh& Mesh() {
    static NavMesh mesh;
    static bool built = mesh.Build(FactoryGround(), "bench factory");
    (void)built;
    return mesh;
}

void BM_PathQuery(benchmark::State& state) {
    const NavMesh& mesh = Mesh();
    size_t corners = 0;
    for (auto _ : state) {
        auto path = mesh.FindPath({-15, 0, -38}, {2, 0, 60});
        corners = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["corners"] = static_cast<double>(corners);
    state.counters["polys"] = mesh.PolyCount();
    state.counters["queries/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

void BM_ShortPathQuery(benchmark::State& state) {
    const NavMesh& mesh = Mesh();
    for (auto _ : state) benchmark::DoNotOptimize(mesh.FindPath({0, 0, 40}, {3, 0, 60}).size());
    state.counters["queries/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShortPathQuery)->Unit(benchmark::kMicrosecond);

// Once per template (the result is cached), shown for scale.
void BM_BuildFactoryMesh(benchmark::State& state) {
    const NavSurfaceDesc d = FactoryGround();
    for (auto _ : state) {
        NavMesh mesh;
        benchmark::DoNotOptimize(mesh.Build(d, "bench factory"));
    }
}
BENCHMARK(BM_BuildFactoryMesh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
