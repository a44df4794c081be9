/*
 * Plays the game in an SDL window, either freely, up to a frame or time limit, or under a UI
 * script. RunDesktop installs the services, opens the window and attaches audio, haptics, the ad
 * overlay and the per-frame hooks before the game starts; then either RunScript or the backend's
 * own loop steps the frames. App and backend live in an inner block, so they are gone before the
 * host shuts down and the services close. The wall clock is replaced only for scripts and --clock,
 * and then advances with the frames.
 */
#include "app/DesktopRun.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <fmt/format.h>

#include "Version.h"
#include "app/GameServices.h"
#include "app/RunControl.h"
#include "backends/fonts/FontFace.h"
#include "backends/sdl/AdOverlay.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlBackend.h"
#include "backends/sdl/SdlHaptics.h"
#include "launch/GameHost.h"
#include "launch/GameLaunch.h"
#include "launch/ScriptFloors.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/assets/Resources.h"
#include "platform/services/Audio.h"
#include "platform/services/Haptics.h"
#include "ui/UIRootTwoD.h"
#include "ui/UiScript.h"

namespace {

constexpr float kScriptDelta = 1.0f / 60.0f;  // scripted runs are deterministic

// Loads the game, then lets UiScript drive it through callbacks that capture the locals here by
// reference, so the runner must not outlive this call. Gives 0 for a quit while loading, 1 when
// the game is not ready in time, else the script's own status.
int RunScript(const UiScriptProgram& script, const RunLimit& limit, platform::App& app, sdl::SdlBackend& desk,
              const GameLaunch& launcher, platform::FixedClock& clock) {
    // At 1/60 s each, 600 frames give loading 10 seconds of game time. The run's limit does not
    // cut this loop short, but these frames count towards it: with --frames 100 and a load of 150
    // frames, the first step the script asks for finds the limit already reached.
    for (int i = 0; i < 600 && !launcher.inited && !app.QuitRequested(); ++i) desk.StepFrame(kScriptDelta);
    if (!launcher.inited) {
        if (app.QuitRequested()) return 0;  // closed or stopped while loading
        platform::Log::Error("script: the game did not reach Ready");
        return 1;
    }
    // Set by stepFrames and read by quitRequested. It is never cleared, so once the limit is met,
    // later step requests return without stepping a frame.
    bool limitReached = false;
    FunctionScriptRunner runner;
    runner.delta = kScriptDelta;
    runner.stepFrames = [&](int n) {
        for (int i = 0; i < n && !app.QuitRequested() && !limitReached; ++i) {
            if (limit.Reached(app.Frames(), platform::Time::UnscaledTime())) limitReached = true;
            else desk.StepFrame(kScriptDelta);
        }
    };
    using Kind = sdl::SdlBackend::PointerKind;
    runner.down = [&](glm::vec2 p) { desk.QueuePointer(Kind::Down, p); };
    runner.move = [&](glm::vec2 p) { desk.QueuePointer(Kind::Move, p); };
    runner.up = [&](glm::vec2 p) { desk.QueuePointer(Kind::Up, p); };
    runner.focus = [&](bool f) { app.SetFocus(f); };
    runner.clock = [&](double s) { MoveRunClock(clock, s); };
    runner.showFloor = ScriptFloors::Show;
    runner.floorPoint = ScriptFloors::Point;
    // A picture costs a frame: the game moves on by one delta while it is saved, and this step
    // does not go through the limit check in stepFrames.
    runner.screenshot = [&](const std::string& file, std::string& error) {
        if (desk.StepFrame(kScriptDelta, file)) return true;
        error = "cannot write " + file;
        return false;
    };
    // A spent limit is reported to the script as a quit; otherwise it would go on with its
    // commands while stepFrames no longer moves the game.
    runner.quitRequested = [&] { return app.QuitRequested() || limitReached; };
    const UiScriptResult result = UiScript(runner).Run(script);  // errors are logged by the script
    if (limitReached) platform::Log::Info("script: the run's --frames / --seconds limit ended it");
    return result.ExitStatus();
}

}  // namespace

int RunDesktop(const CommandLine& options, const UiScriptProgram* script,
               std::chrono::steady_clock::time_point processStart) {
    // Before anything else, so a machine without a display gets one line and no save folder.
    if (const std::string why = sdl::SdlWindow::NoDisplayReason(); !why.empty()) {
        std::fprintf(stderr, "stackworks: %s\n", why.c_str());
        return 1;
    }
    GameServices services;
    if (const int status = InstallGameServices(options, false, services)) return status;

    // --clock and scripts make the wall clock a controlled one that runs with the frames
    // (scripts move it); otherwise it is the real one.
    std::shared_ptr<platform::FixedClock> clock;
    // Stays null in an ordinary run. A script gets one with or without --clock, which is why
    // *clock can be passed to RunScript below.
    if (options.clockStart || script) {
        clock = MakeRunClock(options.clockStart);
        platform::SetClock(clock);
    }

    int status = 0;
    {
        // Locals are destroyed in reverse order: the overlay, then desk, then app, which desk was
        // built on. Keep app first when adding to this block.
        platform::App app;
        sdl::SdlBackend desk(app);
        sdl::WindowOptions wo;
        wo.title = "Stackworks";
        wo.width = options.windowWidth;
        wo.height = options.windowHeight;
        wo.hidden = !options.screenshot.empty();
        const std::string root = platform::Resources::Root();
        auto terms = platform::Resources::LoadText("Stackworks/Localization/Terms");
        sdl::FontSetup fonts = sdl::FontSetup::Of(backends::GameFontFiles(root), terms ? *terms : std::string());
        fonts.cacheFile = services.dataDir + "/cache/glyphs.bin";
        // The services are already installed here, so this early exit has to close them itself;
        // the game has not started, so there is no host to shut down.
        if (!desk.Open(wo, fonts)) {
            std::fprintf(stderr, "stackworks: %s\n", desk.Error().c_str());
            CloseGameServices(services);
            return 1;
        }
        auto audio = std::make_unique<sdl::SdlAudio>(root);
        audio->Open();
        platform::SetAudio(std::move(audio));
        platform::SetHaptics(std::make_unique<sdl::SdlHaptics>());

        // The two callbacks below hold the overlay by reference, so frames may be stepped only
        // while this block is running.
        sdl::AdOverlay overlay(*services.ads);
        desk.Renderer()->AddOverlay([&](std::vector<sdl::UiElement>& out, int w, int h) { overlay.Append(out, w, h); });
        desk.SetPointerFilter([&](glm::vec2 p, bool released) {
            int w = platform::Screen::Width(), h = platform::Screen::Height();
            return overlay.TakePointer(p, released, w, h);
        });
        // The developer menu leaves presses on the game's opened windows to them.
        if (sdl::DebugGuiLayer* tools = desk.DebugGui())
            tools->SetGameClaims([](glm::vec2 p) {
                const UIRootTwoD* ui = UIRootTwoD::Instance();
                // As long as there is no UI root, the game claims no press.
                return ui && ui->IsOverOpenedWindow(p);
            });
        if (clock) AdvanceWithFrames(app, clock);
        QuitOnStopSignal(app);
        // M mutes and unmutes everything at once for this session; the stored settings stay.
        app.AddLateTicker([] {
            if (!platform::Input::KeyPressed(platform::Key::M)) return;
            platform::Audio& out = platform::AudioOut();
            out.SetMuted(!out.Muted());
            platform::Log::Info(out.Muted() ? "Sound muted (M)" : "Sound on (M)");
        });

        // The pointer is used by the ready hook and by RunScript until the block ends. Version and
        // quality are set right after the start, before the loops below step any frame.
        GameLaunch* launcher = GameHost::Start(app);
        launcher->mAppVersion = STACKWORKS_VERSION;
        ApplyQualityOption(options);
        // The hook needs its own id to remove itself, but the id is known only once AddLateTicker
        // has returned. So the lambda captures this variable by reference and reads it in a later
        // frame; removal makes the log line appear once.
        int readyHook = 0;
        readyHook = app.AddLateTicker([&app, launcher, processStart, &readyHook] {
            if (!launcher->inited) return;
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
            platform::Log::Info(fmt::format("Ready after {0} frames, {1:.1f} ms", app.Frames(), ms));
            app.RemoveHook(readyHook);
        });
        platform::Log::Info(fmt::format("Window run on {0}, data folder {1}, started in {2:.1f} ms",
                                        desk.Window().DriverName(), services.dataDir,
                                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                                  processStart)
                                            .count()));
        if (script) {
            status = RunScript(*script, RunLimit::From(options), app, desk, *launcher, *clock);
        } else {
            sdl::RunOptions ro;
            // Counts past the int range run until quit, as good as forever at 60 frames a second.
            constexpr double kMaxFrames = 2147483647.0;
            // A frame count wins over seconds. With --realtime, seconds are passed on as they are;
            // otherwise they become frames at 60 a second, rounded by the + 0.5: 2.5 s gives
            // 150.5, cut to 150 frames. The cap is applied as a double before the cast, because
            // casting a value beyond the int range is undefined.
            if (options.frames) ro.frames = static_cast<int>(std::min<double>(*options.frames, kMaxFrames));
            else if (options.seconds && options.realtime) ro.seconds = *options.seconds;
            else if (options.seconds) ro.frames = static_cast<int>(std::min(*options.seconds * 60.0 + 0.5, kMaxFrames));
            ro.screenshot = options.screenshot;
            // Counted runs are reproducible unless asked to run in real time.
            if (ro.frames > 0 && !options.realtime) ro.fixedDelta = 1.0f / 60.0f;
            status = desk.Run(ro);
        }
        app.Quit();  // the normal quit path: offline bookkeeping, store flush
        // SDL's audio and controllers close with the window.
        platform::SetAudio(std::make_unique<platform::NullAudio>());
        platform::SetHaptics(std::make_unique<platform::NullHaptics>());
    }
    // The order matters: the game goes first, while the save store is still installed, then the
    // services, and the log file last, so that messages from closing them can still reach it.
    GameHost::Shutdown();
    CloseGameServices(services);
    platform::Log::SetFile("");
    // A signal takes precedence over the status gathered above: signal 15 gives 128 + 15 = 143.
    return RunExitStatus(status);
}
