#pragma once
// An off-screen colour + depth target for drawing the world below the window's resolution,
// then stretched over the window with linear filtering (the render scale of
// platform::RenderSettings). Resized only when the wanted size changes.

namespace sdl {

class GlRenderTarget {
public:
    ~GlRenderTarget();
    GlRenderTarget() = default;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // Makes sure the target is w x h; false when the driver refuses the framebuffer.
    bool Ensure(int w, int h);
    // Draws into the target (viewport set to its size).
    void Bind() const;
    // Copies the window's current picture into the target (scaled down), for cameras that
    // draw over what is already there.
    void PullFromWindow(int windowW, int windowH) const;
    // Stretches the target over the window (0, 0, windowW, windowH) and binds the window.
    void PushToWindow(int windowW, int windowH) const;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    void Release();

    unsigned mFbo = 0, mColor = 0, mDepth = 0;
    int mWidth = 0, mHeight = 0;
};

}  // namespace sdl
