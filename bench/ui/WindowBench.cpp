// Cost of the window manager's per-frame update with ten windows open (and with forty more
// created but closed), each window ticking a 0.2 s countdown as the main window does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/CountDown.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/assets/Template.h"
#include "ui/BaseWindow.h"
#include "ui/UiComponents.h"
#include "ui/UiTemplateBuilder.h"
#include "ui/WindowMgr.h"

namespace {

class BenchWindow : public BaseWindow {
public:
    // A fixed step instead of real time: the 0.2 s take about 12 updates however fast the loop
    // runs.
    void LogicUpdate() override { mCountDown.Tick(1.0f / 60.0f); }
    int fired = 0;

private:
    CountDown mCountDown{0.2f, [this] { ++fired; }};
};

// Builds `open` + `closed` windows, each a dialog of ten buttons 140 apart. The app must outlive
// their use, since its scene is made the current one.
void Setup(platform::App& app, int open, int closed) {
    platform::Log::SetConsole(false);
    RegisterUiComponents();
    platform::Scene::SetCurrent(&app.GetScene());
    WindowMgr& mgr = WindowMgr::Instance();
    for (int i = 0; i < open + closed; ++i) {
        const std::string name = "BenchWindow" + std::to_string(i);
        UiTpl::WindowSpec desc;
        std::vector<UiTpl::Json> rows;
        for (int r = 0; r < 10; ++r)
            rows.push_back(UiTpl::StyledButton("btn" + std::to_string(r), UiStyle::ButtonLook::Primary, {0.5f, 0.0f},
                                               {0.0f, 140.0f * r}, "Row"));
        mgr.RegPrefab(name, std::make_shared<platform::Template>("UI/Win_" + name,
                                                                 UiTpl::Window(desc, {UiTpl::Dialog("Body", 1200, "txtTitle", name, rows)})));
        // Template and class go in under one name before that name is opened or fetched below.
        mgr.RegWindowClass(name, [](platform::Node& n) -> BaseWindow* { return n.AddComponent<BenchWindow>(); });
        if (i < open) mgr.OpenWindow(name);
        else mgr.GetWindow(name);
    }
}

void BM_LogicUpdate(benchmark::State& state) {
    auto app = std::make_unique<platform::App>();
    // Setup stays outside the timed loop. The argument is the number of closed windows, so the gap
    // between 0 and 40 is what closed ones add.
    Setup(*app, 10, static_cast<int>(state.range(0)));
    for (auto _ : state) WindowMgr::Instance().LogicUpdate();
    state.counters["open"] = WindowMgr::Instance().mOpenedWinNum();
    // The manager is a singleton and outlives this run, so the UI state is reset while the app and
    // its scene still exist.
    ResetUiState();
    app.reset();
}
BENCHMARK(BM_LogicUpdate)->Arg(0)->Arg(40)->ArgName("closed");

void BM_IsBlockCtrl(benchmark::State& state) {
    auto app = std::make_unique<platform::App>();
    Setup(*app, 10, 0);
    // DoNotOptimize keeps the unused result from being optimized away.
    for (auto _ : state) benchmark::DoNotOptimize(WindowMgr::Instance().IsBlockCtrl());
    ResetUiState();
    app.reset();
}
BENCHMARK(BM_IsBlockCtrl);

}  // namespace

BENCHMARK_MAIN();
