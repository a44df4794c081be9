// Cost of the scene walk and of building templates.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

// Does one addition per update, so the timings reflect the scene's walk and dispatch rather than
// the component's own work.
class Spinner : public Component {
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += Time::DeltaTime(); }
};

// 2,000 nodes (20 tops, 180 mids, 1,800 leaves); 500 leaves update, the others carry a mesh.
void BM_SceneUpdate2000Nodes500Updating(benchmark::State& state) {
    Log::SetConsole(false);
    Scene scene;
    int n = 0;
    for (int a = 0; a < 20; ++a) {
        Node* top = scene.CreateNode("Top");
        for (int b = 0; b < 9; ++b) {
            Node* mid = top->CreateChild("Mid");
            for (int c = 0; c < 10; ++c) {
                Node* leaf = mid->CreateChild("Leaf");
                // n runs on across all tops and mids instead of restarting per group: 1,800 leaves
                // make 100 cycles of 18, and 5 in each cycle give exactly 500 Spinners and 1,300
                // MeshRenderers.
                if (n++ % 18 < 5) leaf->AddComponent<Spinner>();
                else leaf->AddComponent<MeshRenderer>();
            }
        }
    }
    // Counted before the timed loop, so the search costs nothing in the result; it should show
    // 500, which confirms the mix built above.
    state.counters["updating"] = static_cast<double>(scene.FindComponents<Spinner>().size());
    for (auto _ : state) {
        scene.Update();
        // Makes the compiler treat the updated angles as observed, so the writes are not optimised
        // away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SceneUpdate2000Nodes500Updating);

// Same scene, but one node is toggled every frame, so the order list is rebuilt each time.
void BM_SceneUpdateWithRebuild(benchmark::State& state) {
    Scene scene;
    Node* toggled = nullptr;
    for (int i = 0; i < 2000; ++i) {
        Node* node = scene.CreateNode("N");
        if (i % 4 == 0) node->AddComponent<Spinner>();
        // Ends up as the last node, i = 1999. As 1999 % 4 is 3, it has no Spinner, so toggling it
        // leaves the number of updating Spinners at 500.
        toggled = node;
    }
    bool on = true;
    for (auto _ : state) {
        // Flipped before use, so the first pass switches the node off and each later pass is a
        // real change of state; setting the same value twice would leave nothing to rebuild.
        on = !on;
        toggled->SetActive(on);
        scene.Update();
    }
}
BENCHMARK(BM_SceneUpdateWithRebuild);

// The JSON library turns a braced list into an object when each element is a pair starting with a
// string, and into an array otherwise. So {"name", ...} pairs become fields, while {0, f * 3.0, 0}
// stays a vector of numbers.
nlohmann::json FiftyNodeTemplate() {
    using nlohmann::json;
    json root = {{"name", "Factory"}, {"layer", 0}, {"children", json::array()}};
    for (int f = 0; f < 10; ++f) {
        json floor = {{"name", "Floor (" + std::to_string(f + 1) + ")"},
                      {"position", {0, f * 3.0, 0}},
                      {"layer", 7},
                      {"components", {{{"type", "BoxCollider"}, {"size", {4, 3, 4}}}}},
                      {"children", json::array()}};
        for (int k = 0; k < 3; ++k)
            floor["children"].push_back({{"name", "Part" + std::to_string(k)},
                                         {"position", {k, 0.5, 0}},
                                         {"rotation", {0, 15 * k, 0}},
                                         {"components",
                                          {{{"type", "MeshRenderer"},
                                            {"shape", "box"},
                                            {"color", {0.8, 0.5, 0.2, 1}},
                                            {"properties", {{"_DisappearOffset", 2}}}}}}});
        // Copies the floor into the root, so its three parts must be added before this line; parts
        // pushed later would change only the local object.
        root["children"].push_back(floor);
    }
    // 1 + 10 + 30 = 41 so far; nine marker nodes make 50.
    for (int m = 0; m < 9; ++m) root["children"].push_back({{"name", "Point" + std::to_string(m)}});
    return root;
}

// Registers the component types first, because the template's JSON refers to components by type
// name. The template is built once, so only Instantiate is timed.
void BM_InstantiateTemplate50Nodes(benchmark::State& state) {
    RegisterBuiltinComponents();
    Scene scene;
    Template t("Factory/Factory_1", FiftyNodeTemplate());
    Node* parent = scene.CreateNode("Slot");
    for (auto _ : state) {
        Node* made = t.Instantiate(parent);
        benchmark::DoNotOptimize(made);
        // Each copy is removed before the next pass; otherwise they would pile up under Slot and
        // the scene would grow with the iteration count.
        state.PauseTiming();
        made->Detach();  // destroyed here, outside the timing
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate50Nodes);

}  // namespace

BENCHMARK_MAIN();
