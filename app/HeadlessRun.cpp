#include "app/HeadlessRun.h"


#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include <fmt/format.h>

#include "Version.h"
#include "app/GameServices.h"
#include "backends/headless/HeadlessBackend.h"
#include "launch/DataMgr.h"
#include "launch/GameHost.h"
#include "launch/GameLaunch.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "ui/UiScript.h"

namespace {

volatile std::sig_atomic_t gStopRequested = 0;

void OnStopSignal(int) { gStopRequested = 1; }

std::shared_ptr<platform::FixedClock> MakeWallClock(const CommandLine& options) {
    const platform::SystemClock system;
    const int64_t unixNow = system.UnixSeconds();
    const int64_t zoneOffset = system.LocalMillis() / 1000 - unixNow;
    const int64_t startUnix = options.clockStart ? *options.clockStart : unixNow;
    const int64_t localMillis = (startUnix + zoneOffset) * 1000;
    return std::make_shared<platform::FixedClock>(platform::CivilFromLocalMillis(localMillis),
                                                  static_cast<int>(zoneOffset));
}

// Boots to Ready, then runs the script's commands against the real game.
int RunHeadlessScript(const std::string& path, platform::App& app, platform::HeadlessBackend& backend,
                      const GameLaunch& launcher, const std::shared_ptr<platform::FixedClock>& clock) {
    if (!backend.RunUntil([&] { return launcher.inited; }, 600)) {
        platform::Log::Error("script: the game did not reach Ready");
        return 1;
    }
    FunctionScriptRunner runner;
    runner.delta = backend.Delta();
    runner.stepFrames = [&](int n) { backend.Step(n); };
    runner.down = [&](glm::vec2 p) { backend.PointerDown(p); };
    runner.move = [&](glm::vec2 p) { backend.PointerMove(p); };
    runner.up = [&](glm::vec2 p) { backend.PointerUp(p); };
    runner.focus = [&](bool f) { backend.SetFocus(f); };
    runner.clock = [&](double s) { clock->Advance(s); };
    runner.quitRequested = [&] { return app.QuitRequested(); };  // no screenshot: nothing is drawn
    return UiScript(runner).RunFile(path).ExitStatus();  // errors are logged by the script
}

}  // namespace

int RunHeadless(const CommandLine& options, std::chrono::steady_clock::time_point processStart) {
    GameServices services;
    if (const int status = InstallGameServices(options, true, services)) return status;
    const std::string& dataDir = services.dataDir;
    auto clock = MakeWallClock(options);
    platform::SetClock(clock);

    platform::Log::Info(fmt::format("Headless run, data folder {0}", dataDir));
    int status = 0;
    {
        platform::App app;
        platform::HeadlessBackend backend(app, static_cast<float>(1.0 / options.fps));
        app.AddLateTicker([clock] { clock->Advance(platform::Time::UnscaledDeltaTime()); });
        GameLaunch* launcher = GameHost::Start(app);
        launcher->mAppVersion = STACKWORKS_VERSION;  // read by the version check after loading

        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);

        const double frameSeconds = 1.0 / options.fps;
        const auto loopStart = std::chrono::steady_clock::now();
        bool readyLogged = false;
        int64_t frames = 0;
        if (!options.script.empty()) status = RunHeadlessScript(options.script, app, backend, *launcher, clock);
        while (options.script.empty() && !app.QuitRequested()) {
            if (gStopRequested) break;
            if (options.frames && frames >= *options.frames) break;
            if (options.seconds && platform::Time::UnscaledTime() >= *options.seconds - 1e-9) break;
            if (options.realtime) {
                std::this_thread::sleep_until(loopStart + std::chrono::duration<double>(frameSeconds * frames));
            }
            backend.Step(1);
            ++frames;
            if (!readyLogged && launcher->inited) {
                readyLogged = true;
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
                platform::Log::Info(fmt::format("Ready after {0} frames, {1:.1f} ms", frames, ms));
            }
        }
        // The normal quit path: components first (offline time, store flush), then hooks.
        app.Quit();
        platform::Log::Info(fmt::format("Headless run ended after {0} frames, {1:.2f} s of game time", frames,
                                        platform::Time::UnscaledTime()));
    }
    GameHost::Shutdown();
    platform::Log::SetFile("");
    return status;
}
