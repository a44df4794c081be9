#pragma once
// The desktop window: SDL2 video with an OpenGL 3.3 core context. Works on a real display,
// under Xvfb, and with SDL_VIDEODRIVER=offscreen (Mesa's software renderer, no X server).

#include <string>

struct SDL_Window;

namespace sdl {

struct WindowOptions {
    std::string title = "Stackworks";
    int width = 450;   // portrait phone shape
    int height = 800;
    bool resizable = true;
    bool hidden = false;  // screenshots and tests need no visible window
    bool vsync = true;    // let the swap wait for the display when it can
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Why no window can open, judged from the environment before SDL starts: "" when
    // DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER is set, else one line pointing to --headless,
    // SDL_VIDEODRIVER=offscreen and xvfb-run.
    static std::string NoDisplayReason();
    // Opens the window and the GL context. On failure returns false and Error() says why in
    // one line (no display: it points to --headless). SDL's offscreen and dummy drivers are
    // used only when SDL_VIDEODRIVER asks for them.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return mWindow != nullptr; }

    void SwapBuffers();
    // 0: the swap returns at once; n: it waits for the n-th vertical blank. Kept when unchanged.
    void SetSwapInterval(int interval);
    // Refresh rate of a display whose swap can wait for the vertical blank; 0 when it cannot
    // (vsync off, offscreen and dummy drivers, a driver that refuses the interval).
    double VsyncRefresh() const { return mVsyncRefresh; }
    // Drawable size in pixels (differs from the window size on high-density screens).
    void DrawableSize(int& w, int& h) const;
    const std::string& Error() const { return mError; }
    const std::string& DriverName() const { return mDriver; }
    SDL_Window* Handle() const { return mWindow; }
    void* GlContext() const { return mContext; }

private:
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    std::string mError;
    std::string mDriver;
    bool mVideoInited = false;
    double mVsyncRefresh = 0.0;
    int mSwapInterval = -1;
};

}  // namespace sdl
