#pragma once
// A simple shadow for the High quality level: one depth map from the directional light,
// fitted each frame around what the camera sees, sampled with filtered comparisons by the
// world shader. Whole opaque meshes cast; every mesh receives.

#include <vector>

#include <glm/glm.hpp>

#include "backends/sdl/GlWorldRenderer.h"

namespace sdl {

// The light's box: across the light, what the camera sees of the meshes up to
// kShadowDistance ahead; along it, every mesh (anything may cast into the view).
struct ShadowFit {
    glm::mat4 viewProj{1.0f};  // world to the shadow map's clip space
    float extent = 0.0f;       // the box's larger side across the light, world units
};
constexpr float kShadowDistance = 60.0f;
// False when the camera sees no mesh at all.
bool FitShadowLight(const glm::vec3& lightDir, const std::vector<MeshDraw>& meshes, const glm::mat4& view,
                    const glm::mat4& proj, ShadowFit& fit);

class GlShadowMap {
public:
    ~GlShadowMap();
    bool Init(int size = 2048);
    // Renders the casters of `frame` into the map and points the frame at it (no shadows
    // when nothing is in view). Leaves a framebuffer and viewport of its own bound: the
    // caller binds its target again.
    void Render(GlWorldRenderer& world, WorldFrame& frame);
    int Size() const { return mSize; }

private:
    unsigned mFbo = 0, mDepth = 0;
    int mSize = 0;
};

}  // namespace sdl
