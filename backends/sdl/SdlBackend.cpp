/*
 * Connects an App to an SDL window and drives its frames. Open creates the window, the renderer
 * and the debug layer in that order, then hands the app its renderer and Pump as its event source.
 * Run measures time, picks the swap interval and calls StepFrame, which steps the app, draws the
 * tools on top and swaps; the pacer then holds the frame rate. Pointer positions reach the game in
 * drawable pixels, using the scale that UpdateScreenSize keeps current.
 */
#include "backends/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include <fmt/format.h>

#include "backends/sdl/GlShader.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace sdl {
namespace {

// Letters, digits and F1 to F12 are mapped by offset, so platform::Key must list each of these
// runs consecutively and in the same order: SDLK_c is 2 past SDLK_a and becomes Key::A + 2. Other
// keys without a case become Unknown.
platform::Key MapKey(SDL_Keycode k) {
    using platform::Key;
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_BACKQUOTE: return Key::BackQuote;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::Unknown;
    }
}

}  // namespace

SdlBackend::SdlBackend(platform::App& app) : mApp(app) {}

// The app is detached first, because it holds a raw renderer pointer and a callback that captures
// this object. The debug layer and renderer go before the window, whose OpenGL context they were
// built on.
SdlBackend::~SdlBackend() {
    mApp.SetRenderer(nullptr);
    mApp.SetEventPump({});
    mDebugGui.reset();
    mRenderer.reset();
    mWindow.Close();
}

// Attaches to the app only after everything has started, so a failed Open leaves the app untouched
// and the reason in mError.
bool SdlBackend::Open(const WindowOptions& options, const FontSetup& fonts) {
    if (!mWindow.Open(options)) {
        mError = mWindow.Error();
        return false;
    }
    mRenderer = std::make_unique<GlSceneRenderer>(mWindow);
    if (!mRenderer->Init(fonts)) {
        mError = "The OpenGL renderer could not start; run with --headless";
        mRenderer.reset();
        mWindow.Close();
        return false;
    }
    mDebugGui = std::make_unique<DebugGuiLayer>(mWindow, fonts);
    mPacer.SetVsyncRefresh(mWindow.VsyncRefresh());
    UpdateScreenSize();
    mApp.SetRenderer(mRenderer.get());
    mApp.SetEventPump([this](platform::App& app) { Pump(app); });
    return true;
}

void SdlBackend::UpdateScreenSize() {
    int w = 0, h = 0, ww = 0, wh = 0;
    mWindow.DrawableSize(w, h);
    SDL_GetWindowSize(mWindow.Handle(), &ww, &wh);
    // On a high-density display an 800-point window may have 1600 pixels; the scale is then 2 and
    // a click at x = 100 becomes 200. A zero window size falls back to 1 to avoid dividing by
    // zero.
    mPixelScaleX = ww > 0 ? static_cast<float>(w) / ww : 1.0f;
    mPixelScaleY = wh > 0 ? static_cast<float>(h) / wh : 1.0f;
    // A size of zero is not passed on, so the screen keeps its last usable size.
    if (w > 0 && h > 0) platform::Screen::SetSize(w, h);
    SDL_DisplayMode mode{};
    // SDL reports a negative display index on failure; the first display is used then.
    if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(mWindow.Handle()), 0), &mode) == 0)
        platform::Screen::SetDisplaySize(mode.w, mode.h);
}

// Feeds the waiting SDL events to the game, then the scripted pointers. A left press is offered to
// the debug tools first, then to the pointer filter, and reaches the game only if neither takes
// it.
void SdlBackend::Pump(platform::App& app) {
    SDL_Event e;
    auto filtered = [this](glm::vec2 p, bool released) { return mPointerFilter && mPointerFilter(p, released); };
    while (SDL_PollEvent(&e)) {
        const bool tools = mDebugGui && mDebugGui->ProcessEvent(e);  // a press on the debug menu
        switch (e.type) {
            case SDL_QUIT: app.Quit(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !tools) {
                    const glm::vec2 p{e.button.x * mPixelScaleX, e.button.y * mPixelScaleY};
                    if (!filtered(p, false)) platform::Input::FeedPointerDown(p);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // The release always reaches the game, so a press is never left hanging.
                    const glm::vec2 p{e.button.x * mPixelScaleX, e.button.y * mPixelScaleY};
                    // The filter is told about the release, but its answer is ignored.
                    filtered(p, true);
                    platform::Input::FeedPointerUp(p);
                }
                break;
            case SDL_MOUSEMOTION:
                platform::Input::FeedPointerMove({e.motion.x * mPixelScaleX, e.motion.y * mPixelScaleY});
                break;
            case SDL_KEYDOWN:
                // Held keys make SDL repeat the key-down event; only the first one counts as a
                // press.
                if (!e.key.repeat) platform::Input::FeedKeyDown(MapKey(e.key.keysym.sym));
                break;
            case SDL_KEYUP: platform::Input::FeedKeyUp(MapKey(e.key.keysym.sym)); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: app.SetFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: app.SetFocus(false); break;
                    // SDL sends this for resizes by the user and by the program alike, so the
                    // pointer scale and screen size are refreshed in both cases.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
                    case SDL_WINDOWEVENT_CLOSE: app.Quit(); break;
                    default: break;
                }
                break;
            default: break;  // touch arrives as SDL's synthesised mouse events
        }
    }
    // Scripted positions are already in pixels, so they are not scaled. They pass the debug tools
    // but not mPointerFilter, and a move or release reaches the game even when the tools took it.
    for (const QueuedPointer& q : mQueued) {
        using Tool = DebugGuiLayer::Pointer;
        const Tool kind = q.kind == PointerKind::Down ? Tool::Down : q.kind == PointerKind::Move ? Tool::Move : Tool::Up;
        const bool tools = mDebugGui && mDebugGui->ScriptedPointer(kind, q.pos);
        switch (q.kind) {
            case PointerKind::Down:
                if (!tools) platform::Input::FeedPointerDown(q.pos);
                break;
            case PointerKind::Move: platform::Input::FeedPointerMove(q.pos); break;
            case PointerKind::Up: platform::Input::FeedPointerUp(q.pos); break;
        }
    }
    mQueued.clear();
}

bool SdlBackend::StepFrame(float dt, const std::string& screenshot) {
    mApp.Step(dt);
    if (mDebugGui) mDebugGui->Draw();
    bool ok = true;
    if (!screenshot.empty()) {
        int w = 0, h = 0;
        mWindow.DrawableSize(w, h);
        // Must come before the swap, after which the back buffer's contents are undefined. The
        // tools are already drawn, so they appear in the picture. A failed save still shows the
        // frame.
        ok = SaveFramebufferPng(screenshot, w, h);
    }
    mWindow.SwapBuffers();
    return ok;
}

// Ends when the app asks to quit or a limit in the options is reached. A screenshot is saved only
// in the second case, since the last frame must be known before it is drawn.
int SdlBackend::Run(const RunOptions& o) {
    int status = 0;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    // A fixed frame time turns off both vsync and the pacer's waiting.
    const bool paced = o.fixedDelta <= 0.0f;
    if (!paced) mWindow.SetSwapInterval(0);  // as fast as the frames come
    for (int frame = 0; !mApp.QuitRequested(); ++frame) {
        const Uint64 now = SDL_GetPerformanceCounter();
        mPacer.BeginFrame();
        float dt = paced ? static_cast<float>((now - last) / freq) : o.fixedDelta;
        last = now;
        // For example, after a 3 s stall the game advances by 0.1 s.
        dt = std::clamp(dt, 0.0f, 0.1f);  // a stall (debugger, window drag) is not a time jump
        // With frames = 120 the last is frame index 119. With a time limit it is the first frame
        // that starts at or after the limit, so the run lasts slightly longer than asked.
        const bool lastFrame =
            (o.frames > 0 && frame + 1 >= o.frames) || (o.seconds > 0.0 && (now - start) / freq >= o.seconds);
        const int fps = std::max(mApp.TargetFrameRate(), 1);
        // Chosen anew each frame because the app's target may change; the window ignores an
        // interval that is already set.
        if (paced) mWindow.SetSwapInterval(mPacer.SwapInterval(fps));
        if (!StepFrame(dt, lastFrame ? o.screenshot : std::string())) status = 1;
        if (lastFrame) {
            mApp.Quit();
            break;
        }
        // The target as it stands after this frame's update (the governor may have moved it).
        mPacer.EndFrame(paced ? std::max(mApp.TargetFrameRate(), 1) : 0);
    }
    LogRunFigures((SDL_GetPerformanceCounter() - start) / freq, paced);
    return status;
}

// Averages are added only when their frame count is above zero, which also guards the divisions.
// For example, 0.6 s of work over 120 frames is logged as 5.00 ms a frame.
void SdlBackend::LogRunFigures(double seconds, bool paced) const {
    const platform::FramePacer::Stats& stats = mPacer.GetStats();
    const int fps = std::max(mApp.TargetFrameRate(), 1);
    const char* how = !paced ? "unpaced" : mPacer.PacedBySwap(fps) ? "paced by the swap" : "paced by sleeping";
    std::string line = fmt::format("Window run: {0} frames in {1:.1f} s, {2}", mApp.Frames(), seconds, how);
    if (stats.frames > 0) {
        line += fmt::format(", work {0:.2f} ms a frame, slept {1:.1f} s", stats.workSeconds * 1000.0 / stats.frames,
                            stats.sleptSeconds);
    }
    if (mRenderer && mRenderer->FrameTimer().TimedFrames() > 0) {
        const GlFrameTimer& timer = mRenderer->FrameTimer();
        line += fmt::format(", GL {0:.2f} ms a frame", timer.TotalMs() / timer.TimedFrames());
    }
    platform::Log::Info(line);
}

}  // namespace sdl
