/*
 * Runs the game without a window, as fast as it can or paced to real time, until a quit, a signal
 * or the limit ends it, or a UI script has been played. RunHeadless installs the services with ads
 * that complete at once, sets a controlled clock, starts the game and then steps the backend
 * itself or hands over to RunHeadlessScript. Every step lasts 1 / --fps seconds of game time,
 * however long it takes. App and backend are destroyed before the host shuts down and the services
 * close.
 */
#include "app/HeadlessRun.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <fmt/format.h>

#include "Version.h"
#include "app/GameServices.h"
#include "app/RunControl.h"
#include "backends/headless/HeadlessBackend.h"
#include "launch/GameHost.h"
#include "launch/GameLaunch.h"
#include "launch/ScriptFloors.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "ui/UiScript.h"

namespace {

// Boots to Ready, then runs the script's commands against the real game. The run's
// --frames / --seconds limit, when given, ends the script early.
int RunHeadlessScript(const UiScriptProgram& script, const RunLimit& limit, platform::App& app,
                      platform::HeadlessBackend& backend, const GameLaunch& launcher, platform::FixedClock& clock) {
    // Gives up after 600 steps, which is 10 seconds of game time at the default 60 fps and 20 at
    // --fps 30.
    if (!backend.RunUntil([&] { return launcher.inited; }, 600)) {
        if (app.QuitRequested()) return 0;  // stopped while loading
        platform::Log::Error("script: the game did not reach Ready");
        return 1;
    }
    bool limitReached = false;
    FunctionScriptRunner runner;
    // The script has to count in the backend's step length, which follows --fps: at 30 fps a step
    // is 1/30 s.
    runner.delta = backend.Delta();
    runner.stepFrames = [&](int n) {
        for (int i = 0; i < n && !app.QuitRequested() && !limitReached; ++i) {
            // Checked before each step, so a request can be cut in the middle: with --frames 100
            // and 20 frames spent on loading, a script asking for 60 and then 60 more gets 60 and
            // 20.
            if (limit.Reached(app.Frames(), platform::Time::UnscaledTime())) limitReached = true;
            else backend.Step(1);
        }
    };
    runner.down = [&](glm::vec2 p) { backend.PointerDown(p); };
    runner.move = [&](glm::vec2 p) { backend.PointerMove(p); };
    runner.up = [&](glm::vec2 p) { backend.PointerUp(p); };
    runner.focus = [&](bool f) { backend.SetFocus(f); };
    // Moves the same clock that advances with the frames, so a jump adds to the time already
    // played.
    runner.clock = [&](double s) { MoveRunClock(clock, s); };
    runner.showFloor = ScriptFloors::Show;
    runner.floorPoint = ScriptFloors::Point;
    runner.quitRequested = [&] { return app.QuitRequested() || limitReached; };  // no screenshot: nothing is drawn
    const UiScriptResult result = UiScript(runner).Run(script);  // errors are logged by the script
    if (limitReached) platform::Log::Info("script: the run's --frames / --seconds limit ended it");
    return result.ExitStatus();
}

}  // namespace

int RunHeadless(const CommandLine& options, const UiScriptProgram* script,
                std::chrono::steady_clock::time_point processStart) {
    GameServices services;
    if (const int status = InstallGameServices(options, true, services)) return status;
    // Unlike a window run, this one has a controlled clock in every case; without --clock it
    // starts at the present time.
    auto clock = MakeRunClock(options.clockStart);
    platform::SetClock(clock);

    platform::Log::Info(fmt::format("Headless run, data folder {0}", services.dataDir));
    const RunLimit limit = RunLimit::From(options);
    int status = 0;
    {
        platform::App app;
        platform::HeadlessBackend backend(app, static_cast<float>(1.0 / options.fps));
        // Hooked up before the game starts, so the loading frames move the clock as well.
        AdvanceWithFrames(app, clock);
        QuitOnStopSignal(app);
        GameLaunch* launcher = GameHost::Start(app);
        launcher->mAppVersion = STACKWORKS_VERSION;  // read by the version check after loading
        ApplyQualityOption(options);

        if (script) {
            status = RunHeadlessScript(*script, limit, app, backend, *launcher, *clock);
        } else {
            const double frameSeconds = 1.0 / options.fps;
            const auto loopStart = std::chrono::steady_clock::now();
            bool readyLogged = false;
            // With neither --frames nor --seconds, only a quit or a stop signal ends this loop.
            while (!app.QuitRequested() && !limit.Reached(app.Frames(), platform::Time::UnscaledTime())) {
                if (options.realtime) {
                    // Each frame waits for a moment counted from the loop's start, not from the
                    // frame before, so delays do not add up: at 60 fps, frame 60 is due at 1.0 s.
                    // When the run is behind, the moment has passed and the step follows at once
                    // until it has caught up.
                    std::this_thread::sleep_until(loopStart +
                                                  std::chrono::duration<double>(frameSeconds * app.Frames()));
                }
                backend.Step(1);
                if (!readyLogged && launcher->inited) {
                    readyLogged = true;
                    const double ms =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart)
                            .count();
                    platform::Log::Info(fmt::format("Ready after {0} frames, {1:.1f} ms", app.Frames(), ms));
                }
            }
        }
        // The normal quit path: components first (offline time, store flush), then hooks.
        app.Quit();
        // Logged inside the block because it still reads the frame count from app.
        platform::Log::Info(fmt::format("Headless run ended after {0} frames, {1:.2f} s of game time", app.Frames(),
                                        platform::Time::UnscaledTime()));
    }
    // The store must outlast the game's shutdown, and the log file must outlast the closing of the
    // services.
    GameHost::Shutdown();
    CloseGameServices(services);
    platform::Log::SetFile("");
    return RunExitStatus(status);
}
