#pragma once
// A simple shadow for the High quality level: one depth map from the directional light,
// fitted around what the camera sees, sampled with filtered comparisons by the world shader.
// Whole opaque meshes cast; every mesh receives.
//
// The light never moves and most casters stand still, so the map is kept between frames:
// casters that did not move since the last frame are drawn into a kept map only when that
// set or the fit changes; the few that move (walking heroes, products on a belt) are drawn
// each frame over a copy of it. A frame where nothing cast moves draws no shadow pass.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "backends/sdl/GlWorldRenderer.h"

namespace sdl {

// The light's box: across the light, what the camera sees of the meshes up to
// kShadowDistance ahead; along it, every mesh (anything may cast into the view).
struct ShadowFit {
    glm::mat4 viewProj{1.0f};  // world to the shadow map's clip space
    float extent = 0.0f;       // the box's larger side across the light, world units
    glm::mat4 lightView{1.0f};
    glm::vec2 lo{0.0f}, hi{0.0f};  // across the light, in light view space, margin included
    float zLo = 0.0f, zHi = 0.0f;  // along it
};
constexpr float kShadowDistance = 60.0f;
// False when the camera sees no mesh at all.
bool FitShadowLight(const glm::vec3& lightDir, const std::vector<MeshDraw>& meshes, const glm::mat4& view,
                    const glm::mat4& proj, ShadowFit& fit);
// True when a kept fit still holds `fresh` and wastes little of the map on more (its sides at
// most a quarter longer), so the kept map can serve this frame.
bool ShadowFitCovers(const ShadowFit& kept, const ShadowFit& fresh);
// `fit` grown by `share` of its extent on every side, so small moves stay inside it.
ShadowFit GrowShadowFit(const ShadowFit& fit, float share);

// 1024 texels a side: at a phone's 450 x 800 and up to 1080 x 1920 the fitted box puts
// about a texel under every screen pixel it shades; 2048 cost four times the fill for
// nothing a player sees.
constexpr int kShadowMapSize = 1024;

class GlShadowMap {
public:
    ~GlShadowMap();
    bool Init(int size = kShadowMapSize);
    // Points `frame` at a map holding its casters (no shadows when nothing is in view),
    // drawing only what changed. Leaves a framebuffer and viewport of its own bound: the
    // caller binds its target again.
    void Render(GlWorldRenderer& world, WorldFrame& frame);
    int Size() const { return mSize; }
    // Passes drawn so far: of the still casters into the kept map, and of moving ones.
    int StillPasses() const { return mStillPasses; }
    int MovingPasses() const { return mMovingPasses; }
    // Casters of the last frame, and how many of them moved.
    int LastCasters() const { return static_cast<int>(mStillCasters.size() + mMovingCasters.size()); }
    int LastMovingCasters() const { return static_cast<int>(mMovingCasters.size()); }

private:
    struct Target {
        unsigned fbo = 0, depth = 0;
        bool Make(int size);
        void Free();
    };
    void DrawCasters(GlWorldRenderer& world, const std::vector<MeshDraw>& casters, bool clear);

    Target mStill, mFull;
    int mSize = 0;
    ShadowFit mFit;
    bool mHaveFit = false;
    bool mStillValid = false;
    uint64_t mStillKey = 0;
    // Each caster's placement last frame, by the component that drew it.
    std::unordered_map<const void*, glm::mat4> mLast, mNext;
    std::vector<MeshDraw> mStillCasters, mMovingCasters;
    WorldFrame mPass;
    int mStillPasses = 0, mMovingPasses = 0;
};

}  // namespace sdl
