#pragma once
// Draws the world: primitive meshes with flat colours, one directional light plus ambient,
// and the "_DisappearOffset" dissolve; one instanced draw per primitive kind. With a shadow
// map in the frame (GlShadowMap) the light is blocked where the map says so.

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backends/sdl/GlFrameRing.h"
#include "backends/sdl/GlShader.h"
#include "backends/sdl/Primitives.h"

namespace sdl {

struct MeshDraw {
    PrimitiveKind kind = PrimitiveKind::Box;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    float dissolve = -2.0f;  // 2 = not formed yet, -2 = whole
    const void* source = nullptr;  // what drew it, the same from frame to frame (null: unknown)
};
// A whole, opaque mesh: what casts a shadow.
inline bool CastsShadow(const MeshDraw& d) { return d.color.a >= 0.999f && d.dissolve <= -1.999f; }

struct WorldFrame {
    glm::mat4 view{1.0f};
    glm::mat4 proj{1.0f};
    glm::vec3 lightDir{-0.4f, -1.0f, 0.6f};  // direction the light travels: from above, right, front
    glm::vec3 lightColor{1.0f, 0.97f, 0.9f};
    float ambient = 0.45f;
    std::vector<MeshDraw> meshes;
    unsigned shadowMap = 0;          // depth texture from GlShadowMap; 0 = no shadows
    glm::mat4 lightViewProj{1.0f};   // world to the shadow map's clip space
    float shadowNormalOffset = 0.0f; // world units the map is read off the surface
};

class GlWorldRenderer {
public:
    ~GlWorldRenderer();
    bool Init();
    // Once a frame, before its draws: the GlFrameRing slot of the frame.
    void BeginFrame(int slot) { mInstances.BeginFrame(slot); }
    void Draw(const WorldFrame& frame);
    // Depth only, from the light: the whole opaque meshes of `frame` (the shadow casters).
    void DrawDepth(const WorldFrame& frame, const glm::mat4& lightViewProj);
    int LastDrawCalls() const { return mDrawCalls; }
    int IndexCount(PrimitiveKind kind) const { return mMeshes[static_cast<size_t>(kind)].count; }
    int VertexCount(PrimitiveKind kind) const { return mMeshes[static_cast<size_t>(kind)].vertices; }

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int count = 0;  // indices
        int vertices = 0;
    };
    // Whole meshes use a shader without discard, so the rasteriser keeps its early depth test;
    // forming ones (the dissolve) use the other.
    struct Program {
        GlShader shader;
        int uViewProj = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1, uLightViewProj = -1, uNormalOffset = -1;
        bool Build(const char* name, const std::string& defines);
    };
    struct Instance {
        float model[16];
        float color[4];
        float dissolve;
    };
    void DrawPass(const WorldFrame& frame, Program& program, bool dissolving, bool transparent);
    // Fills mBatch with the meshes of one kind and pass, in mOrder.
    void Gather(const WorldFrame& frame, size_t kind, bool dissolving, bool transparent);

    Program mSolid, mDissolve, mSolidShadowed, mDissolveShadowed;
    GlShader mDepth;
    int mDepthViewProj = -1;
    std::array<Mesh, static_cast<size_t>(PrimitiveKind::Count)> mMeshes{};
    GlStreamBuffer mInstances;
    int mDrawCalls = 0;
    std::vector<Instance> mBatch;
    std::vector<std::pair<float, size_t>> mOrder;  // view depth, mesh index
};

}  // namespace sdl
