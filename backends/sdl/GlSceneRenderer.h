#pragma once
// The desktop renderer: for each camera (by depth) clears to its background colour or
// texture and draws the meshes on the layers it sees, then draws the interface and, over
// everything, the overlays (the simulated advertisement).
//
// platform::RenderSettings decides the rest: with shadows on, the game camera's meshes get
// a shadow map first; below full render scale, cameras that allow dynamic resolution draw
// into a smaller off-screen target that is then stretched over the window (the interface
// always draws at full size). The GL time of every frame is measured with timer queries and
// installed as the platform's frame timings.

#include <functional>
#include <string>
#include <vector>

#include "backends/sdl/GlFrameRing.h"
#include "backends/sdl/GlFrameTimer.h"
#include "backends/sdl/GlRenderTarget.h"
#include "backends/sdl/GlShadowMap.h"
#include "backends/sdl/GlUiRenderer.h"
#include "backends/sdl/GlWorldRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"

namespace platform {
class Camera;
class MeshRenderer;
class Node;
}  // namespace platform

namespace sdl {

class SdlWindow;

class GlSceneRenderer : public platform::Renderer {
public:
    explicit GlSceneRenderer(SdlWindow& window) : mWindow(window) {}
    ~GlSceneRenderer() override;
    bool Init(const FontSetup& fonts);

    // Extra elements drawn after the scene's interface (overlays), in screen pixels.
    using OverlaySource = std::function<void(std::vector<UiElement>& out, int width, int height)>;
    void AddOverlay(OverlaySource source) { mOverlays.push_back(std::move(source)); }

    void Draw(platform::Scene& scene) override;

    int LastDrawCalls() const { return mDrawCalls; }
    // Size the world was last drawn at by cameras that allow dynamic resolution (the window's
    // size at full scale).
    int LastWorldWidth() const { return mWorldWidth; }
    int LastWorldHeight() const { return mWorldHeight; }
    bool LastFrameShadowed() const { return mShadowed; }
    const GlShadowMap& ShadowMap() const { return mShadowMap; }
    const GlFrameTimer& FrameTimer() const { return mTimer; }

private:
    void DrawWorld(platform::Scene& scene, int w, int h);
    void DrawCameraBackground(const platform::Camera& cam, int w, int h);
    void DrawInterface(platform::Scene& scene, int w, int h);
    // The world's labels (floating numbers), as interface texts under the interface.
    void AddWorldLabels(int w, int h);
    // Models shown on the interface (layer 5 under an interface node: the new-floor dialog's
    // product), drawn over it in the rect of their container.
    static const platform::Node* InterfaceContainer(const platform::Node* n);
    void DrawInterfaceModels(int w, int h);
    const platform::UiLayout& InterfaceLayout(platform::Scene& scene, int w, int h);

    SdlWindow& mWindow;
    GlFrameRing mFrames;  // destroyed after the renderers below
    GlWorldRenderer mWorld;
    GlUiRenderer mUi;
    std::vector<OverlaySource> mOverlays;
    platform::UiLayout mLayout;
    std::vector<platform::UiDrawItem> mItems;
    std::vector<UiElement> mUiElements;
    WorldFrame mFrame;
    GlFrameTimer mTimer;
    GlRenderTarget mTarget;
    GlShadowMap mShadowMap;
    bool mShadowMapFailed = false;
    WorldFrame mModelFrame;
    std::vector<const platform::MeshRenderer*> mInterfaceModels;
    std::vector<platform::Camera*> mCams;
    std::vector<platform::MeshRenderer*> mMeshes;
    int mDrawCalls = 0;
    int mWorldWidth = 0, mWorldHeight = 0;
    bool mShadowed = false;
};

}  // namespace sdl
