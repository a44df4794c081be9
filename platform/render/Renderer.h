#pragma once
// What the app calls to draw a frame. The SDL backend implements it with OpenGL; headless
// runs use NullRenderer, which draws nothing and counts frames.

namespace platform {

class Scene;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(Scene& scene) = 0;
};

class NullRenderer : public Renderer {
public:
    void Draw(Scene&) override { ++mFrames; }
    long Frames() const { return mFrames; }

private:
    long mFrames = 0;
};

}  // namespace platform
