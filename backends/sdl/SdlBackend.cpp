#include "backends/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "backends/sdl/GlShader.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace sdl {
namespace {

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

SdlBackend::~SdlBackend() {
    mApp.SetRenderer(nullptr);
    mApp.SetEventPump({});
    mRenderer.reset();
    mWindow.Close();
}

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
    UpdateScreenSize();
    mApp.SetRenderer(mRenderer.get());
    mApp.SetEventPump([this](platform::App& app) { Pump(app); });
    return true;
}

void SdlBackend::UpdateScreenSize() {
    int w = 0, h = 0, ww = 0, wh = 0;
    mWindow.DrawableSize(w, h);
    SDL_GetWindowSize(mWindow.Handle(), &ww, &wh);
    mPixelScaleX = ww > 0 ? static_cast<float>(w) / ww : 1.0f;
    mPixelScaleY = wh > 0 ? static_cast<float>(h) / wh : 1.0f;
    if (w > 0 && h > 0) platform::Screen::SetSize(w, h);
}

void SdlBackend::Pump(platform::App& app) {
    SDL_Event e;
    auto filtered = [this](glm::vec2 p, bool released) { return mPointerFilter && mPointerFilter(p, released); };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: app.Quit(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    const glm::vec2 p{e.button.x * mPixelScaleX, e.button.y * mPixelScaleY};
                    if (!filtered(p, false)) platform::Input::FeedPointerDown(p);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // The release always reaches the game, so a press is never left hanging.
                    const glm::vec2 p{e.button.x * mPixelScaleX, e.button.y * mPixelScaleY};
                    filtered(p, true);
                    platform::Input::FeedPointerUp(p);
                }
                break;
            case SDL_MOUSEMOTION:
                platform::Input::FeedPointerMove({e.motion.x * mPixelScaleX, e.motion.y * mPixelScaleY});
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) platform::Input::FeedKeyDown(MapKey(e.key.keysym.sym));
                break;
            case SDL_KEYUP: platform::Input::FeedKeyUp(MapKey(e.key.keysym.sym)); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: app.SetFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: app.SetFocus(false); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
                    case SDL_WINDOWEVENT_CLOSE: app.Quit(); break;
                    default: break;
                }
                break;
            default: break;  // touch arrives as SDL's synthesised mouse events
        }
    }
    for (const QueuedPointer& q : mQueued) {
        switch (q.kind) {
            case PointerKind::Down: platform::Input::FeedPointerDown(q.pos); break;
            case PointerKind::Move: platform::Input::FeedPointerMove(q.pos); break;
            case PointerKind::Up: platform::Input::FeedPointerUp(q.pos); break;
        }
    }
    mQueued.clear();
}

bool SdlBackend::StepFrame(float dt, const std::string& screenshot) {
    mApp.Step(dt);
    bool ok = true;
    if (!screenshot.empty()) {
        int w = 0, h = 0;
        mWindow.DrawableSize(w, h);
        ok = SaveFramebufferPng(screenshot, w, h);
    }
    mWindow.SwapBuffers();
    return ok;
}

int SdlBackend::Run(const RunOptions& o) {
    int status = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 0; !mApp.QuitRequested(); ++frame) {
        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = o.fixedDelta > 0.0f ? o.fixedDelta : static_cast<float>((now - last) / freq);
        last = now;
        dt = std::clamp(dt, 0.0f, 0.1f);  // a stall (debugger, window drag) is not a time jump
        const bool lastFrame = o.frames > 0 && frame + 1 >= o.frames;
        if (!StepFrame(dt, lastFrame ? o.screenshot : std::string())) status = 1;
        if (lastFrame) {
            mApp.Quit();
            break;
        }
        // Pace to the requested rate when the swap does not (no vsync, offscreen).
        const int fps = std::max(mApp.TargetFrameRate(), 1);
        if (o.fixedDelta <= 0.0f) {
            const double spent = (SDL_GetPerformanceCounter() - now) / freq;
            const double wait = 1.0 / fps - spent;
            if (wait > 0.002) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    return status;
}

}  // namespace sdl
