// The upgrade and achievement windows in the real game booted headless (so the benchmark sits
// with the launcher it boots): opening each window (the first open, which builds it from its
// template, as a counter; then every later open: OpenWindow and the frame that shows it), and
// one game frame while the upgrade list, 50 rows long, is being dragged (rows scroll out and
// are recycled for the rows scrolling in).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "features/achievements/AchievementMgr.h"
#include "features/upgrades/RefUpgrade.h"
#include "features/upgrades/UpgradeV2Window.h"
#include "framework/D2TableMgr.h"
#include "launch/GameHarness.h"
#include "launch/GameLaunch.h"
#include "platform/Log.h"
#include "platform/tween/TweenManager.h"
#include "ui/UiScript.h"
#include "ui/WindowMgr.h"

namespace {

// The shipped game, or with `sUpgrades` in place of the shipped upgrade table.
class BenchLaunch : public GameLaunch {
public:
    static inline std::string sUpgrades;

protected:
    void OnProcessRefDatas(std::vector<platform::Routine>& co_list) override {
        GameLaunch::OnProcessRefDatas(co_list);
        co_list.push_back(Replace());
    }

private:
    static platform::Routine Replace() {
        if (!sUpgrades.empty()) {
            RefUpgrade::cacheMap.Clear();
            D2TableMgr::LoadByTable(RefUpgrade::cacheMap, D2TableMgr::LoadTableByText("upgrade", sUpgrades));
        }
        co_return;
    }
};

struct Game {
    GameHarness harness;
    explicit Game(const std::string& upgrades = "") {
        platform::Log::SetConsole(false);
        platform::Tweens().KillAll();
        BenchLaunch::sUpgrades = upgrades;
        harness.CreateLauncherAs<BenchLaunch>();
        harness.Boot();
        harness.AdvanceSeconds(2.0);
    }
    ~Game() { platform::Tweens().KillAll(); }
    WindowMgr& Windows() { return WindowMgr::Instance(); }
    // Opens and shows the window; milliseconds of OpenWindow and its first frame.
    double Open(const std::string& name) {
        const auto start = std::chrono::steady_clock::now();
        Windows().OpenWindow(name);
        harness.AdvanceFrames(1);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    void Close(const std::string& name) {
        Windows().CloseWindow(name);
        harness.AdvanceFrames(30);  // the close animation
    }
};

void OpenWindowBench(benchmark::State& state, const char* name) {
    Game g;
    state.counters["first_open_ms"] = g.Open(name);
    g.Close(name);
    for (auto _ : state) {
        g.Windows().OpenWindow(name);
        g.harness.AdvanceFrames(1);
        state.PauseTiming();
        g.Close(name);
        state.ResumeTiming();
    }
}
void BM_OpenUpgradeWindow(benchmark::State& state) { OpenWindowBench(state, "UpgradeV2Window"); }
void BM_OpenAchievementWindow(benchmark::State& state) { OpenWindowBench(state, "AchievementV2Window"); }
void BM_OpenAchievementCompleteWindow(benchmark::State& state) {
    OpenWindowBench(state, "AchievementCompleteWindow");
}
BENCHMARK(BM_OpenUpgradeWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAchievementWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAchievementCompleteWindow)->Unit(benchmark::kMillisecond);

// One frame of the whole game with the finger dragging the 50-row Epic list up and down.
void BM_UpgradeListScrollFrame(benchmark::State& state) {
    std::string table =
        "Upgrades\nIndex\tFactoryID\tUpgradeType\tName\tIconStr\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate\n";
    for (int i = 1; i <= 50; ++i)
        table += std::to_string(i) + "\t0\tEpic\tUpName_Brand\tUpgrade_Revenue\tUpDesc_Brand\t" + std::to_string(i) +
                 "\t0.1\tRevenue\t10\t5\n";
    Game g(table);
    g.Open("UpgradeV2Window");
    g.harness.AdvanceFrames(30);
    UpgradeV2Window* win = UpgradeV2Window::Instance();
    win->OnEpicClick();
    g.harness.AdvanceFrames(2);
    UpgradeListAdapter& list = *win->mUpgradeListAdapter;
    platform::HeadlessBackend& input = g.harness.Backend();
    const glm::vec2 top = UiScript::ReferenceToScreen({375, 400});
    const glm::vec2 bottom = UiScript::ReferenceToScreen({375, 1000});
    glm::vec2 at = bottom;
    bool down = true;  // towards the end of the list: the finger moves up
    int recycled = 0;  // rows that scrolled past the top, either way
    auto press = [&] {
        at = down ? bottom : top;
        input.PointerDown(at);
        g.harness.AdvanceFrames(1);
    };
    press();
    for (auto _ : state) {
        at.y += down ? -8.0f : 8.0f;  // screen pixels a frame
        if (at.y < top.y || at.y > bottom.y) {
            // Lift the finger and take the list further, turning at either end, as a player
            // paging through it.
            state.PauseTiming();
            input.PointerUp(at);
            g.harness.AdvanceFrames(1);
            const auto rows = list.VisibleHolders();
            if (down && !rows.empty() && rows.back()->ItemIndex() == 49) down = false;
            if (!down && !rows.empty() && rows.front()->ItemIndex() == 0) down = true;
            press();
            state.ResumeTiming();
        }
        const auto before = list.VisibleHolders();
        const int firstBefore = before.empty() ? -1 : before.front()->ItemIndex();
        input.PointerMove(at);
        g.harness.AdvanceFrames(1);
        const auto after = list.VisibleHolders();
        if (!after.empty() && firstBefore >= 0) recycled += std::abs(after.front()->ItemIndex() - firstBefore);
    }
    input.PointerUp(at);
    state.counters["rows"] = static_cast<double>(list.Data().Count());
    state.counters["row_views"] = static_cast<double>(list.HolderCount());
    state.counters["rows_scrolled_past"] = static_cast<double>(recycled);
}
BENCHMARK(BM_UpgradeListScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
