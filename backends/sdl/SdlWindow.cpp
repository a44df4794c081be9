#include "backends/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/Log.h"

namespace sdl {

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const WindowOptions& o) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* env = std::getenv("SDL_VIDEODRIVER");
        mError = std::string("No display available (") + SDL_GetError() + ")" +
                 (env ? std::string(" with SDL_VIDEODRIVER=") + env : std::string()) +
                 "; run with --headless, or set SDL_VIDEODRIVER=offscreen for software rendering";
        return false;
    }
    mVideoInited = true;
    mDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";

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
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    SDL_SetWindowMinimumSize(mWindow, 180, 320);
    platform::Log::Info(std::string("Window open: ") + std::to_string(o.width) + "x" + std::to_string(o.height) +
                        " on " + mDriver + ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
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

void SdlWindow::DrawableSize(int& w, int& h) const {
    w = h = 0;
    if (mWindow) SDL_GL_GetDrawableSize(mWindow, &w, &h);
}

}  // namespace sdl
