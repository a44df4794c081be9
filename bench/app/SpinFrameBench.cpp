// Frame time of the real game in a window on Mesa's software rasteriser (offscreen, 450 x 800)
// while the spin wheel turns: the factory world behind, the currency bar, the main window and
// the wheel's window with its eight segments turning (and the last prize's coins flying).
// For comparison, the same screen with the wheel standing still, and the main screen without
// the wheel's window. Run it from the build
// folder: STACKWORKS_ASSETS=assets bench/bench_app_SpinFrameBench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include <epoxy/gl.h>

#include "backends/sdl/SdlBackend.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "features/spin/SpinWindow.h"
#include "launch/GameHost.h"
#include "launch/GameLaunch.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/assets/Resources.h"
#include "platform/services/Analytics.h"
#include "platform/services/ScriptedAdService.h"
#include "ui/WindowMgr.h"

namespace {

constexpr float kDelta = 1.0f / 60.0f;

// CPU seconds of every thread of the process (the renderer's rasterising threads included):
// the work a frame costs, whatever else the machine is doing.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs `frame` for every iteration, reporting the process CPU per frame beside the wall time.
template <class Fn>
void Measure(benchmark::State& state, Fn frame) {
    const double cpu0 = ProcessCpuSeconds();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const double cpuMs = (ProcessCpuSeconds() - cpu0) * 1000.0;
    state.counters["all_threads_cpu_ms"] = frames ? cpuMs / static_cast<double>(frames) : 0.0;
}

// The game booted in a hidden window, the first floor open and the wheel's window up.
struct WheelScreen {
    platform::App app;
    sdl::SdlBackend desk{app};
    SpinWindow* wheel = nullptr;
    std::string error;

    WheelScreen() {
        platform::Log::SetConsole(false);
        platform::SetPrefs(std::make_unique<platform::MemoryPrefsStore>());
        platform::SetClock(std::make_shared<platform::FixedClock>());
        auto ads = std::make_shared<platform::ScriptedAdService>();
        ads->SetRewardReady(true);
        platform::SetAds(ads);
        platform::SetAnalytics(std::make_shared<platform::MemoryAnalytics>());
        sdl::WindowOptions wo;
        wo.hidden = true;
        wo.vsync = false;
        const std::string root = platform::Resources::Root();
        sdl::FontSetup fonts(root + "/Fonts/DejaVuSans.ttf");
        fonts.fallbackFont = root + "/Fonts/wqy-microhei.ttc";
        if (!desk.Open(wo, fonts)) {
            error = desk.Error();
            return;
        }
        GameLaunch* launcher = GameHost::Start(app);
        for (int i = 0; i < 600 && !launcher->inited; ++i) desk.StepFrame(kDelta);
        if (!launcher->inited) {
            error = "the game did not reach Ready";
            return;
        }
        if (FactoryInfo* f = FactoryDataMgr::Instance()->CurFactoryInfo())
            for (const auto& [id, floor] : f->mFloorDic()) {
                if (!floor->mIsUnlock()) floor->OnSuccessUnlocked();
                break;
            }
        WindowMgr::Instance().CloseWindow("NewFloorWindow");
        for (int i = 0; i < 60; ++i) desk.StepFrame(kDelta);
        SpinWindow::OpenWindow();
        for (int i = 0; i < 60; ++i) desk.StepFrame(kDelta);  // its open animation
        wheel = SpinWindow::Instance();
        if (!wheel) error = "no spin window";
    }
    ~WheelScreen() {
        app.Quit();
        GameHost::Shutdown();
    }
    void Frame() {
        desk.StepFrame(kDelta);
        glFinish();  // count the rasterising, not just the submission
    }
};

std::unique_ptr<WheelScreen> gScreen;  // made once by main, both benchmarks share it
WheelScreen* Screen() { return gScreen.get(); }

void BM_FrameWhileTheWheelTurns(benchmark::State& state) {
    WheelScreen* s = Screen();
    if (!s->error.empty()) {
        state.SkipWithError(s->error.c_str());
        return;
    }
    Measure(state, [&] {
        if (!s->wheel->IsTurning()) s->wheel->OnSpin(false);  // the turn starts on this frame's tweens
        s->Frame();
    });
    state.counters["draw_calls"] = s->desk.Renderer()->LastDrawCalls();
}
BENCHMARK(BM_FrameWhileTheWheelTurns)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(360)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FrameWithTheWheelStanding(benchmark::State& state) {
    WheelScreen* s = Screen();
    if (!s->error.empty()) {
        state.SkipWithError(s->error.c_str());
        return;
    }
    while (s->wheel->IsTurning()) s->Frame();
    for (int i = 0; i < 120; ++i) s->Frame();  // the last prize's coins have landed
    Measure(state, [&] { s->Frame(); });
    state.counters["draw_calls"] = s->desk.Renderer()->LastDrawCalls();
}
BENCHMARK(BM_FrameWithTheWheelStanding)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(180)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FrameWithoutTheWheel(benchmark::State& state) {
    WheelScreen* s = Screen();
    if (!s->error.empty()) {
        state.SkipWithError(s->error.c_str());
        return;
    }
    while (s->wheel->IsTurning()) s->Frame();
    WindowMgr::Instance().CloseWindow("SpinWindow");
    for (int i = 0; i < 120; ++i) s->Frame();
    Measure(state, [&] { s->Frame(); });
    state.counters["draw_calls"] = s->desk.Renderer()->LastDrawCalls();
}
BENCHMARK(BM_FrameWithoutTheWheel)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(180)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Another dialog of about the wheel's size (the shop), to tell the wheel's own cost apart.
void BM_FrameWithTheShop(benchmark::State& state) {
    WheelScreen* s = Screen();
    if (!s->error.empty()) {
        state.SkipWithError(s->error.c_str());
        return;
    }
    WindowMgr::Instance().CloseWindow("SpinWindow");
    WindowMgr::Instance().OpenWindow("ShopV2Window");
    for (int i = 0; i < 120; ++i) s->Frame();
    Measure(state, [&] { s->Frame(); });
    WindowMgr::Instance().CloseWindow("ShopV2Window");
    state.counters["draw_calls"] = s->desk.Renderer()->LastDrawCalls();
}
BENCHMARK(BM_FrameWithTheShop)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(180)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    gScreen = std::make_unique<WheelScreen>();
    benchmark::RunSpecifiedBenchmarks();
    gScreen.reset();
    benchmark::Shutdown();
    return 0;
}
