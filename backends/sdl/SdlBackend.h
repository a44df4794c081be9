#pragma once
// Runs an App in a desktop window: SDL events become Input, focus and quit; each frame
// steps the app with the real frame time (or a fixed one), draws through GlSceneRenderer,
// draws the developer tools over it (DebugGuiLayer, when installed) and holds the app's
// target frame rate (platform::FramePacer: the display's vsync where it waits, otherwise a
// precise sleep; never a busy wait). Runs with a fixed frame time are not paced.
//
//   sdl::SdlBackend desk(app);
//   if (!desk.Open(options, fontPath)) { log desk.Error(); fall back to headless }
//   desk.Run({.frames = 120, .screenshot = "shot.png"});

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backends/sdl/DebugGuiLayer.h"
#include "backends/sdl/GlSceneRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "platform/App.h"
#include "platform/FramePacer.h"

namespace sdl {

struct RunOptions {
    int frames = 0;          // stop after this many frames; 0 = until quit
    double seconds = 0.0;    // stop after this much real time; 0 = no limit
    std::string screenshot;  // save the last frame as PNG (with frames or seconds)
    float fixedDelta = 0.0f; // > 0: every frame lasts this long and nothing waits (reproducible runs)
};

class SdlBackend {
public:
    explicit SdlBackend(platform::App& app);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool Open(const WindowOptions& options, const FontSetup& fonts);
    const std::string& Error() const { return mError; }
    // The frame loop; returns 0, or 1 when a requested screenshot could not be written.
    int Run(const RunOptions& options);
    // One frame of `dt` seconds, drawn and shown; with `screenshot` the drawn frame is also
    // saved as PNG (false when that failed). For scripted runs that drive frames themselves.
    bool StepFrame(float dt, const std::string& screenshot = {});

    GlSceneRenderer* Renderer() { return mRenderer.get(); }
    DebugGuiLayer* DebugGui() { return mDebugGui.get(); }
    const platform::FramePacer& Pacer() const { return mPacer; }
    // Sees pointer events first (down/move/up, pixels); returning true keeps them from the game.
    using PointerFilter = std::function<bool(glm::vec2 pos, bool released)>;
    void SetPointerFilter(PointerFilter filter) { mPointerFilter = std::move(filter); }
    // Scripted pointer events (pixels), delivered with the next frame's window events.
    enum class PointerKind { Down, Move, Up };
    void QueuePointer(PointerKind kind, glm::vec2 pos) { mQueued.push_back({kind, pos}); }
    SdlWindow& Window() { return mWindow; }

private:
    void Pump(platform::App& app);
    void UpdateScreenSize();
    void LogRunFigures(double seconds, bool paced) const;

    platform::App& mApp;
    SdlWindow mWindow;
    std::unique_ptr<GlSceneRenderer> mRenderer;
    std::unique_ptr<DebugGuiLayer> mDebugGui;
    platform::FramePacer mPacer;
    std::string mError;
    PointerFilter mPointerFilter;
    struct QueuedPointer {
        PointerKind kind;
        glm::vec2 pos;
    };
    std::vector<QueuedPointer> mQueued;
    float mPixelScaleX = 1.0f, mPixelScaleY = 1.0f;  // window points to drawable pixels
};

}  // namespace sdl
