#include "backends/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace sdl {

namespace {

constexpr const char* kNoDisplayHint =
    "run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a display, or start it under xvfb-run";

// Closing the video subsystem unloads the EGL stack and with it Mesa's DRI driver, which keeps
// a few allocations for the life of the process. Once its code is unmapped a leak checker can
// no longer name the module those allocations came from (scripts/lsan.supp cannot match
// them), so the driver stays mapped until the process exits. Call once a context exists.
void PinGlDriverLibraries() {
    std::vector<std::string> found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string_view::npos || name.find("libgallium") != std::string_view::npos)
                static_cast<std::vector<std::string>*>(out)->emplace_back(name);
            return 0;
        },
        &found);
    // RTLD_NOLOAD only takes another reference on what is already loaded; RTLD_NODELETE makes
    // the later dlclose leave it mapped. The handle is deliberately never closed.
    for (const std::string& path : found) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

SdlWindow::~SdlWindow() { Close(); }

std::string SdlWindow::NoDisplayReason() {
    if (Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return {};
    return std::string("No display (neither DISPLAY nor WAYLAND_DISPLAY is set): ") + kNoDisplayHint;
}

bool SdlWindow::Open(const WindowOptions& o) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* env = std::getenv("SDL_VIDEODRIVER");
        mError = std::string("No display available (") + SDL_GetError() + ")" +
                 (env ? std::string(" with SDL_VIDEODRIVER=") + env : std::string()) + "; " + kNoDisplayHint;
        return false;
    }
    mVideoInited = true;
    mDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL falls back to its invisible drivers when no display answers; a player would wait
    // for a window that never shows, so those run only when asked for.
    if ((mDriver == "offscreen" || mDriver == "dummy") && !Set("SDL_VIDEODRIVER")) {
        mError = "No display answered (SDL fell back to its " + mDriver + " driver): " + kNoDisplayHint;
        Close();
        return false;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    mWindow = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!mWindow) {
        mError = std::string("Cannot open a window on the '") + mDriver + "' video driver (" + SDL_GetError() +
                 "); run with --headless";
        Close();
        return false;
    }
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext) {
        mError = std::string("Cannot create an OpenGL 3.3 context (") + SDL_GetError() + "); run with --headless";
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(mWindow, mContext);
    PinGlDriverLibraries();
    mVsyncRefresh = 0.0;
    mSwapInterval = -1;
    SDL_DisplayMode mode{};
    const bool drawsToDisplay = mDriver != "offscreen" && mDriver != "dummy";
    if (o.vsync && drawsToDisplay && SDL_GL_SetSwapInterval(1) == 0 &&
        SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(mWindow), 0), &mode) == 0 && mode.refresh_rate > 0)
        mVsyncRefresh = mode.refresh_rate;
    SetSwapInterval(mVsyncRefresh > 0.0 ? 1 : 0);
    SDL_SetWindowMinimumSize(mWindow, 180, 320);
    platform::Log::Info(std::string("Window open: ") + std::to_string(o.width) + "x" + std::to_string(o.height) +
                        " on " + mDriver + ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                        (mVsyncRefresh > 0.0 ? ", vsync at " + std::to_string(mode.refresh_rate) + " Hz"
                                             : std::string(", no vsync")));
    return true;
}

void SdlWindow::Close() {
    if (mContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    mContext = nullptr;
    if (mWindow) SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
    if (mVideoInited) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    mVideoInited = false;
}

void SdlWindow::SwapBuffers() {
    if (mWindow) SDL_GL_SwapWindow(mWindow);
}

void SdlWindow::SetSwapInterval(int interval) {
    if (!mWindow || interval == mSwapInterval) return;
    if (SDL_GL_SetSwapInterval(interval) != 0 && interval > 0) {
        mVsyncRefresh = 0.0;  // the driver will not wait: the frame pacer sleeps instead
        SDL_GL_SetSwapInterval(0);
        interval = 0;
    }
    mSwapInterval = interval;
}

void SdlWindow::DrawableSize(int& w, int& h) const {
    w = h = 0;
    if (mWindow) SDL_GL_GetDrawableSize(mWindow, &w, &h);
}

}  // namespace sdl
