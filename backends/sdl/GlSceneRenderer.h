#pragma once
// The desktop renderer: for each camera (by depth) clears to its background colour or
// texture and draws the meshes on the layers it sees, then draws the interface and, over
// everything, the overlays (the simulated advertisement).

#include <functional>
#include <string>
#include <vector>

#include "backends/sdl/GlUiRenderer.h"
#include "backends/sdl/GlWorldRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"

namespace sdl {

class SdlWindow;

class GlSceneRenderer : public platform::Renderer {
public:
    explicit GlSceneRenderer(SdlWindow& window) : mWindow(window) {}
    bool Init(const FontSetup& fonts);

    // Extra elements drawn after the scene's interface (overlays), in screen pixels.
    using OverlaySource = std::function<void(std::vector<UiElement>& out, int width, int height)>;
    void AddOverlay(OverlaySource source) { mOverlays.push_back(std::move(source)); }

    void Draw(platform::Scene& scene) override;

    int LastDrawCalls() const { return mDrawCalls; }

private:
    void DrawWorld(platform::Scene& scene, int w, int h);
    void DrawInterface(platform::Scene& scene, int w, int h);

    SdlWindow& mWindow;
    GlWorldRenderer mWorld;
    GlUiRenderer mUi;
    std::vector<OverlaySource> mOverlays;
    platform::UiLayout mLayout;
    std::vector<platform::UiDrawItem> mItems;
    std::vector<UiElement> mUiElements;
    WorldFrame mFrame;
    int mDrawCalls = 0;
};

}  // namespace sdl
