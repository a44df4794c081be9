// The rendered frame of the real game: the grown tower (ten floors open) with the main window,
// in a 450 x 800 window on whatever OpenGL the machine has (Mesa's llvmpipe with
// SDL_VIDEODRIVER=offscreen, set by default when there is no display). Each iteration steps
// and draws one game frame and waits for the rasteriser (glFinish); between two game frames
// it draws a trivial frame (one clear, one quad) in the same window, so the ratio of the two
// holds on a busy or a quiet machine. Counters: median and 99th percentile of the game
// frame, the trivial frame's median, their ratio, and the draw calls of the last frame.
//
//   SDL_VIDEODRIVER=offscreen STACKWORKS_ASSETS=build/release/assets build/release/bench/bench_app_WindowFrameBench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include <epoxy/gl.h>

#include "backends/headless/HeadlessBackend.h"
#include "backends/sdl/SdlBackend.h"
#include "economy/CurrencyType.h"
#include "economy/EconomyEvents.h"
#include "framework/DynamicFrameMgr.h"
#include "framework/EventManager.h"
#include "launch/GameHarness.h"
#include "platform/Log.h"
#include "platform/assets/Resources.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenManager.h"
#include "ui/UIRootTwoD.h"
#include "ui/UiComponents.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// One clear and one flat quad: what any GL program pays per frame on this machine.
class TrivialFrame {
public:
    bool Init() {
        const char* vs = "#version 330 core\nlayout(location=0) in vec2 p;\nvoid main(){gl_Position=vec4(p,0.0,1.0);}\n";
        const char* fs = "#version 330 core\nout vec4 c;\nvoid main(){c=vec4(0.9,0.5,0.2,1.0);}\n";
        mProgram = glCreateProgram();
        for (auto [kind, src] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
            const GLuint s = glCreateShader(kind);
            glShaderSource(s, 1, &src, nullptr);
            glCompileShader(s);
            glAttachShader(mProgram, s);
            glDeleteShader(s);
        }
        glLinkProgram(mProgram);
        GLint ok = 0;
        glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
        const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
        glGenVertexArrays(1, &mVao);
        glBindVertexArray(mVao);
        glGenBuffers(1, &mVbo);
        glBindBuffer(GL_ARRAY_BUFFER, mVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindVertexArray(0);
        return ok != 0;
    }
    ~TrivialFrame() {
        if (mVbo) glDeleteBuffers(1, &mVbo);
        if (mVao) glDeleteVertexArrays(1, &mVao);
        if (mProgram) glDeleteProgram(mProgram);
    }
    void Draw(sdl::SdlWindow& window) {
        int w = 0, h = 0;
        window.DrawableSize(w, h);
        glViewport(0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(mProgram);
        glBindVertexArray(mVao);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
        window.SwapBuffers();
        glFinish();
    }

private:
    GLuint mProgram = 0, mVao = 0, mVbo = 0;
};

// The booted game with its grown tower, drawn in a window.
struct WindowedTower {
    GameHarness game;
    std::unique_ptr<sdl::SdlBackend> desk;
    std::string error;

    // The quality is held (High: shadows; Normal: none) so builds compare like for like;
    // the governor would otherwise pick it from this machine's speed of the moment.
    explicit WindowedTower(DynamicType quality) {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::Log::SetConsole(false);
        platform::Tweens().KillAll();
        game.Backend().SetScreenSize(450, 800);
        game.Boot();
        if (DynamicFrameMgr* governor = DynamicFrameMgr::Instance()) governor->mForceDynamicType = quality;
        game.GrowTower(10);
        desk = std::make_unique<sdl::SdlBackend>(game.App());
        sdl::WindowOptions wo;
        wo.width = 450;
        wo.height = 800;
        wo.hidden = true;
        wo.vsync = false;
        const std::string root = platform::Resources::Root();
        sdl::FontSetup fonts(root + "/Fonts/DejaVuSans.ttf");
        fonts.fallbackFont = root + "/Fonts/wqy-microhei.ttc";
        if (auto terms = platform::Resources::LoadText("Stackworks/Localization/Terms")) fonts.fallbackText = *terms;
        if (!desk->Open(wo, fonts)) {
            error = desk->Error();
            desk.reset();
            return;
        }
        for (int i = 0; i < 120; ++i) Frame();  // the new screen size settles; textures load
    }
    ~WindowedTower() {
        desk.reset();
        platform::Tweens().KillAll();
        ResetUiState();
    }
    void Frame() {
        desk->StepFrame(1.0f / 60.0f);
        glFinish();
    }
};

int FlyingCoins() {
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (!root || !root->flyLayer) return 0;
    int n = 0;
    for (const auto& child : root->flyLayer->Children()) n += child->ActiveSelf() ? 1 : 0;
    return n;
}

void RunFrames(benchmark::State& state, int coins) {
    WindowedTower t(state.range(0) ? DynamicType::High : DynamicType::Normal);
    if (!t.desk) {
        state.SkipWithError(t.error.c_str());
        return;
    }
    TrivialFrame trivial;
    if (!trivial.Init()) {
        state.SkipWithError("the trivial shader does not build");
        return;
    }
    std::vector<double> game, base;
    int frame = 0;
    const sdl::GlShadowMap& shadowMap = t.desk->Renderer()->ShadowMap();
    const int stillBefore = shadowMap.StillPasses(), movingBefore = shadowMap.MovingPasses();
    for (auto _ : state) {
        if (coins > 0 && frame++ % 10 == 0) {
            const int missing = coins - FlyingCoins();
            if (missing > 0)
                EventManager::Broadcast(
                    LGCoinFly(CurrencyType::Coin, glm::vec3(375.0f, 900.0f, 0.0f), missing));
        }
        const Clock::time_point a = Clock::now();
        t.Frame();
        const Clock::time_point b = Clock::now();
        trivial.Draw(t.desk->Window());
        const Clock::time_point c = Clock::now();
        game.push_back(Ms(b - a));
        base.push_back(Ms(c - b));
        state.SetIterationTime((b - a).count() * 1e-9);
    }
    // SW_BENCH_SCREENSHOT=FILE keeps the last frame's picture (to compare builds).
    if (const char* shot = std::getenv("SW_BENCH_SCREENSHOT"))
        t.desk->StepFrame(1.0f / 60.0f, std::string(shot) + (coins > 0 ? "-coins.png" : ".png"));
    const double median = Percentile(game, 0.5);
    const double trivialMedian = Percentile(base, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = Percentile(game, 0.99);
    state.counters["over_8ms_pct"] =
        100.0 * static_cast<double>(std::count_if(game.begin(), game.end(), [](double v) { return v > 8.0; })) /
        static_cast<double>(std::max<size_t>(game.size(), 1));
    state.counters["trivial_ms"] = trivialMedian;
    state.counters["ratio"] = trivialMedian > 0.0 ? median / trivialMedian : 0.0;
    state.counters["draw_calls"] = t.desk->Renderer()->LastDrawCalls();
    state.counters["shadows"] = platform::RenderSettings::Shadows() == platform::ShadowQuality::All ? 1 : 0;
    // Shadow passes per frame: the kept map drawn again, and moving casters drawn over it.
    const double frames = static_cast<double>(std::max<size_t>(game.size(), 1));
    state.counters["shadow_still_per_frame"] = (shadowMap.StillPasses() - stillBefore) / frames;
    state.counters["shadow_moving_per_frame"] = (shadowMap.MovingPasses() - movingBefore) / frames;
    state.counters["casters"] = shadowMap.LastCasters();
    state.counters["moving_casters"] = shadowMap.LastMovingCasters();
    if (coins > 0) state.counters["coins"] = FlyingCoins();
}

// A trivial GL program for comparing memory: the same window and context, one quad a frame,
// paced to 120 frames a second like the game's play. Run it alone (--benchmark_filter) for
// the process's peak memory.
void BM_TrivialWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    sdl::SdlWindow window;
    sdl::WindowOptions wo;
    wo.width = 450;
    wo.height = 800;
    wo.hidden = true;
    wo.vsync = false;
    if (!window.Open(wo)) {
        state.SkipWithError(window.Error().c_str());
        return;
    }
    TrivialFrame trivial;
    if (!trivial.Init()) {
        state.SkipWithError("the trivial shader does not build");
        return;
    }
    Clock::time_point next = Clock::now();
    for (auto _ : state) {
        trivial.Draw(window);
        next += std::chrono::microseconds(8333);
        std::this_thread::sleep_until(next);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_TrivialWindow)->Unit(benchmark::kMillisecond);

// Argument: 0 quality Normal (no shadows), 1 High (shadows).
void BM_GrownTowerFrame(benchmark::State& state) { RunFrames(state, 0); }
BENCHMARK(BM_GrownTowerFrame)->ArgName("shadows")->Arg(0)->Arg(1)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GrownTowerFrameWithCoins(benchmark::State& state) { RunFrames(state, 300); }
BENCHMARK(BM_GrownTowerFrameWithCoins)->ArgName("shadows")->Arg(0)->Arg(1)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
