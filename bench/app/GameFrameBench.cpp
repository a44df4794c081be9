// Rendered frame of the real game on Mesa's software rasteriser (offscreen) at 450 x 800:
// a grown tower (the first world with its ten floors open), the main window and the
// currency bar, about fifty coins flying to the bar. Prints the median frame and the draw
// calls of the last frame.
//
//   STACKWORKS_ASSETS=build/release/assets build/release/bench/bench_app_GameFrameBench
//
// SW_BENCH_COINS sets the coins sent each second (default 20: with a flight of about
// 2.4 s, some fifty are in the air at any time); SW_BENCH_SIZE=WxH another window size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <epoxy/gl.h>

#include "backends/fonts/FontFace.h"
#include "backends/sdl/SdlBackend.h"
#include "economy/CurrencyType.h"
#include "economy/EconomyEvents.h"
#include "framework/EventManager.h"
#include "launch/GameHarness.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Node.h"
#include "ui/UIRootTwoD.h"

namespace {

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : fallback;
}

void GrowTower(platform::MemoryPrefsStore& store) {
    store.SetString("Global_Coin", "5E+12");
    store.SetInt("Global_GuideLevel", 6);
    store.SetInt("Fac_1_Unlocked", 1);
    for (int floor = 1; floor <= 10; ++floor) store.SetInt("Fac_1_Floor_" + std::to_string(floor) + "_LV", 5 + floor);
}

void BM_GameFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GameHarness harness;
    GrowTower(harness.Store());
    sdl::SdlBackend desk(harness.App());
    sdl::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    if (const char* size = std::getenv("SW_BENCH_SIZE")) std::sscanf(size, "%dx%d", &wo.width, &wo.height);
    const std::string root = platform::Resources::Root();
    auto terms = platform::Resources::LoadText("Stackworks/Localization/Terms");
    const sdl::FontSetup fonts = sdl::FontSetup::Of(backends::GameFontFiles(root), terms ? *terms : std::string());
    if (!desk.Open(wo, fonts)) {
        state.SkipWithError(desk.Error().c_str());
        return;
    }
    if (!harness.Boot()) {
        state.SkipWithError("the game did not reach Ready");
        return;
    }
    const int coins = EnvInt("SW_BENCH_COINS", 20);
    auto burst = [&] {
        if (UIRootTwoD* ui = UIRootTwoD::Instance())
            EventManager::Broadcast(LGCoinFly(CurrencyType::Coin,
                                              ui->WidgetPoint(ui->flyLayer) + glm::vec3(0, -300, 0), coins));
    };
    for (int i = 0; i < 180; ++i) {  // let the first products and coins reach a steady state
        if (i % 60 == 0) burst();
        desk.StepFrame(1.0f / 60.0f);
    }
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 60 == 0) burst();
        desk.StepFrame(1.0f / 60.0f);
        glFinish();  // count the rasterising, not just the submission
    }
    state.counters["draw_calls"] = desk.Renderer()->LastDrawCalls();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
