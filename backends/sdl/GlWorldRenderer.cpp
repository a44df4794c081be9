/*
 * Draws a frame's meshes with OpenGL as instanced batches, one batch per primitive kind in each
 * pass. Init compiles one shader source in four variants plus a depth-only program and uploads the
 * static geometry, and it must succeed before anything is drawn. Draw sorts mesh indices into
 * mOrder and runs four passes; each has Gather filter that order into mBatch, which is appended to
 * the stream buffer mInstances and drawn. DrawDepth takes the same road with the light's matrix.
 * mOrder and mBatch are scratch space that both entry points refill, and BeginFrame has to come
 * before either of them in a frame.
 */
#include "backends/sdl/GlWorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace sdl {
namespace {

// There is no #version line here because Program::Build puts it in front, followed by the defines
// that pick the variant. The mat4 at location 2 takes up four locations, so the colour starts at
// 6. The shadow lookup is shifted along the normal by uNormalOffset times 1 for a surface facing
// the light and times 5 for one edge-on or turned away.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;   // 2..5
layout(location = 6) in vec4 iColor;
layout(location = 7) in float iDissolve;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vColor;
out float vDissolve;
#ifdef SHADOWS
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
uniform vec3 uLightDir;
out vec4 vLightPos;
#endif
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vNormal = mat3(iModel) * aNormal;
#ifdef SHADOWS
    // Surfaces turned away from the light are pushed further: coarse round meshes would
    // otherwise shade themselves along their facets.
    vec3 n = normalize(vNormal);
    float facing = max(dot(n, -normalize(uLightDir)), 0.0);
    vLightPos = uLightViewProj * (world + vec4(n * uNormalOffset * (1.0 + 4.0 * (1.0 - facing)), 0.0));
#endif
    vLocal = aPos;
    vColor = iColor;
    vDissolve = iDissolve;
}
)";

// The dissolve compares vDissolve with a height value: local y of -0.5 gives an edge near 2 and
// +0.5 one near -2, each moved by up to 0.175 by the noise. As vDissolve falls from 2 to -2 the
// bottom therefore appears first; at 0 the cut runs near y = 0. Fragments within 0.25 above the
// cut blend towards the glow colour. Points outside the shadow map count as lit.
const char* kFragmentBody = R"(
in vec3 vNormal;
in vec3 vLocal;
in vec4 vColor;
in float vDissolve;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
out vec4 fragColor;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
#ifdef SHADOWS
in vec4 vLightPos;
uniform sampler2DShadow uShadowMap;
// Share of the light that reaches this point: one filtered comparison with the light's
// depth map (the sampler blends the four nearest texels).
float Lit() {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
    return texture(uShadowMap, p);
}
#endif
void main() {
    // The dissolve builds the object from the bottom up with a ragged glowing edge.
#ifdef DISSOLVE
    // -2 and below is whole, 2 and above is not there at all.
    if (vDissolve >= 1.999) discard;
    float edge = -vLocal.y * 4.0 + (hash(floor(vLocal * 24.0)) - 0.5) * 0.35;
    if (edge < vDissolve) discard;
#endif
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float diffuse = max(dot(n, -normalize(uLightDir)), 0.0);
#ifdef SHADOWS
    if (diffuse > 0.0) diffuse *= Lit();
#endif
    // Light and shade for the low-poly models: a sky-to-ground ambient (undersides warm and
    // dark) and a soft fill from the front of the scene, where the camera is, under the sun:
    // every face of a box reads differently and no face the player sees goes black.
    vec3 ambient = mix(vec3(0.50, 0.46, 0.46), vec3(0.60, 0.64, 0.72), n.y * 0.5 + 0.5) * (uAmbient / 0.45);
    float fill = 0.28 * max(n.z, 0.0);
    vec3 rgb = vColor.rgb * (ambient + fill + (1.0 - uAmbient) * 0.8 * diffuse * uLightColor);
#ifdef DISSOLVE
    rgb = mix(rgb, vec3(1.0, 0.85, 0.4), 1.0 - smoothstep(0.0, 0.25, edge - vDissolve));
#endif
    fragColor = vec4(rgb, vColor.a);
}
)";

// Keeps locations 0 and 2 of the main vertex shader, so the same vertex arrays and instance data
// serve the depth pass.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * iModel * vec4(aPos, 1.0); }
)";

// Depth is written without any help from the fragment shader, so an empty main is enough.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

constexpr int kShadowUnit = 2;  // texture unit of the shadow map; the interface uses 0 and 1

}  // namespace

// Names that are still 0 were never created and are skipped. Deleting the others needs the GL
// context to be current, so the renderer has to go before its context does.
GlWorldRenderer::~GlWorldRenderer() {
    for (Mesh& m : mMeshes) {
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ebo) glDeleteBuffers(1, &m.ebo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
    }
}

namespace {
// The per-instance attributes of the bound mesh VAO, read from the bound array buffer at `offset`.
void PointInstances(size_t offset, size_t stride, size_t colorAt, size_t dissolveAt) {
    // A mat4 attribute is set up as four vec4 columns at locations 2 to 5, 16 bytes apart: offsets
    // 0, 16, 32 and 48 within an Instance.
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(2 + c);
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(offset + c * 4 * sizeof(float)));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + c, 1);
    }
    glEnableVertexAttribArray(6);
    // With Instance as 21 floats, the colour lies at byte 64, the dissolve at byte 80 and the
    // stride is 84.
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), reinterpret_cast<void*>(offset + colorAt));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<void*>(offset + dissolveAt));
    glVertexAttribDivisor(7, 1);
}
}  // namespace

// Returns false at the first program that fails to build, before any mesh buffer exists.
bool GlWorldRenderer::Init() {
    if (!mSolid.Build("world", "") || !mDissolve.Build("world-dissolve", "#define DISSOLVE\n") ||
        !mSolidShadowed.Build("world-shadowed", "#define SHADOWS\n") ||
        !mDissolveShadowed.Build("world-dissolve-shadowed", "#define DISSOLVE\n#define SHADOWS\n") ||
        !mDepth.Build("world-depth", kDepthVertex, kDepthFragment))
        return false;
    mDepthViewProj = mDepth.Uniform("uViewProj");
    // The array index is the PrimitiveKind value. Gather and the count getters rely on that, so
    // the enum has to run from 0 up to Count without gaps.
    for (size_t k = 0; k < mMeshes.size(); ++k) {
        const MeshData data = BuildPrimitive(static_cast<PrimitiveKind>(k));
        Mesh& m = mMeshes[k];
        m.count = static_cast<int>(data.indices.size());
        m.vertices = static_cast<int>(data.vertices.size());
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.ebo);
        // The element buffer binding is stored in the vertex array, so the array must be bound
        // here; the draws then need to bind only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        // The 16-bit indices must match the GL_UNSIGNED_SHORT of the draw calls, which limits a
        // primitive to 65536 vertices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Records the array buffer bound at this moment, so the mesh's vbo has to be bound before
        // it. Draws can later bind the instance buffer without disturbing attributes 0 and 1.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(3 * sizeof(float)));
        // The instance attributes point into the frame's stream buffer at each draw.
    }
    glBindVertexArray(0);
    return true;
}

// GLSL wants #version ahead of the code, so the defines go after it and before the shared source.
// Shadow uniforms do not exist in the variants without SHADOWS; their locations are tested for
// being negative before use.
bool GlWorldRenderer::Program::Build(const char* name, const std::string& defines) {
    const std::string head = "#version 330 core\n" + defines;
    if (!shader.Build(name, (head + kVertex).c_str(), (head + kFragmentBody).c_str())) return false;
    uViewProj = shader.Uniform("uViewProj");
    uLightDir = shader.Uniform("uLightDir");
    uLightColor = shader.Uniform("uLightColor");
    uAmbient = shader.Uniform("uAmbient");
    uLightViewProj = shader.Uniform("uLightViewProj");
    uNormalOffset = shader.Uniform("uNormalOffset");
    // The sampler's unit never changes, so it is set once here. glUniform1i acts on the program in
    // use, hence the Use first.
    if (const int map = shader.Uniform("uShadowMap"); map >= 0) {
        shader.Use();
        glUniform1i(map, kShadowUnit);
    }
    return true;
}

// Restarts the draw call count, so calls made by an earlier DrawDepth are not part of
// LastDrawCalls. Depth test and blending stay enabled on return, while depth writes, winding and
// the active texture unit are put back.
void GlWorldRenderer::Draw(const WorldFrame& frame) {
    mDrawCalls = 0;
    if (!mSolid.shader.Id() || frame.meshes.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a face are drawn; the fragment shader turns the normal round for back faces.
    glDisable(GL_CULL_FACE);
    // The cameras' left-handed projection mirrors the picture, so outward faces reach the
    // rasteriser clockwise; without this the shader would light the side facing away.
    glFrontFace(GL_CW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // Opaque front to back (the depth test then skips hidden pixels), transparent back to front.
    const glm::mat4& view = frame.view;
    mOrder.clear();
    for (size_t i = 0; i < frame.meshes.size(); ++i) {
        // Column 3 of the model matrix is its translation, so a mesh is sorted by its origin and
        // not by its nearest point.
        const glm::vec4 p = view * frame.meshes[i].model[3];
        mOrder.emplace_back(p.z, i);
    }
    std::sort(mOrder.begin(), mOrder.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    const bool shadowed = frame.shadowMap != 0;
    if (shadowed) {
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, frame.shadowMap);
        // Unit 0 is made active again so that later texture binds do not land on the shadow map's
        // unit.
        glActiveTexture(GL_TEXTURE0);
    }
    Program& solid = shadowed ? mSolidShadowed : mSolid;
    Program& dissolve = shadowed ? mDissolveShadowed : mDissolve;
    DrawPass(frame, solid, false, false);
    DrawPass(frame, dissolve, true, false);
    // Transparent meshes are still tested against the opaque depth but write none, so they do not
    // cut holes into what is blended behind or through them.
    glDepthMask(GL_FALSE);
    std::reverse(mOrder.begin(), mOrder.end());
    DrawPass(frame, solid, false, true);
    DrawPass(frame, dissolve, true, true);
    // Must be restored: glClear obeys the depth mask, and the next depth clear would otherwise do
    // nothing.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    if (shadowed) {
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
}

// The caller has already bound the target and set the viewport. The matrix has to equal
// frame.lightViewProj when Draw samples the result, or the shadows land in the wrong place.
void GlWorldRenderer::DrawDepth(const WorldFrame& frame, const glm::mat4& lightViewProj) {
    if (!mDepth.Id() || frame.meshes.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    mOrder.clear();
    // Sorting does not matter for depth alone, but Gather walks mOrder, so every index is listed
    // with a dummy depth.
    for (size_t i = 0; i < frame.meshes.size(); ++i) mOrder.emplace_back(0.0f, i);
    mDepth.Use();
    glUniformMatrix4fv(mDepthViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    for (size_t k = 0; k < mMeshes.size(); ++k) {
        // Transparent and still forming meshes are left out and cast no shadow.
        Gather(frame, k, false, false);
        if (mBatch.empty()) continue;
        const size_t offset = mInstances.Append(mBatch.data(), mBatch.size() * sizeof(Instance), sizeof(float) * 4);
        glBindVertexArray(mMeshes[k].vao);
        PointInstances(offset, sizeof(Instance), offsetof(Instance, color), offsetof(Instance, dissolve));
        glDrawElementsInstanced(GL_TRIANGLES, mMeshes[k].count, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(mBatch.size()));
        ++mDrawCalls;
    }
    glBindVertexArray(0);
}

// The two tests put each mesh into exactly one of four passes. Alpha 1 with dissolve -2 is opaque
// and whole; alpha 0.5 with dissolve -1.5 is transparent and dissolving. The small margins absorb
// rounding near 1 and -2. The order of mOrder is kept within a batch, while the kinds themselves
// are drawn in enum order.
void GlWorldRenderer::Gather(const WorldFrame& frame, size_t kind, bool dissolving, bool transparent) {
    mBatch.clear();
    for (const auto& [depth, index] : mOrder) {
        const MeshDraw& d = frame.meshes[index];
        if (static_cast<size_t>(d.kind) != kind || (d.color.a < 0.999f) != transparent ||
            (d.dissolve > -1.999f) != dissolving)
            continue;
        Instance in{};
        // glm stores matrices column by column, which is the layout PointInstances describes to
        // GL.
        std::copy_n(glm::value_ptr(d.model), 16, in.model);
        std::copy_n(glm::value_ptr(d.color), 4, in.color);
        in.dissolve = d.dissolve;
        mBatch.push_back(in);
    }
}

void GlWorldRenderer::DrawPass(const WorldFrame& frame, Program& program, bool dissolving, bool transparent) {
    bool bound = false;
    for (size_t k = 0; k < mMeshes.size(); ++k) {
        Gather(frame, k, dissolving, transparent);
        if (mBatch.empty()) continue;
        // The program and its uniforms are set at the first batch that has content, so an empty
        // pass costs no program switch.
        if (!bound) {
            program.shader.Use();
            const glm::mat4 vp = frame.proj * frame.view;
            glUniformMatrix4fv(program.uViewProj, 1, GL_FALSE, glm::value_ptr(vp));
            glUniform3fv(program.uLightDir, 1, glm::value_ptr(frame.lightDir));
            glUniform3fv(program.uLightColor, 1, glm::value_ptr(frame.lightColor));
            glUniform1f(program.uAmbient, frame.ambient);
            if (program.uLightViewProj >= 0)
                glUniformMatrix4fv(program.uLightViewProj, 1, GL_FALSE, glm::value_ptr(frame.lightViewProj));
            if (program.uNormalOffset >= 0) glUniform1f(program.uNormalOffset, frame.shadowNormalOffset);
            bound = true;
        }
        // Has to come before PointInstances, which needs the returned offset and records the array
        // buffer bound at that time.
        const size_t offset = mInstances.Append(mBatch.data(), mBatch.size() * sizeof(Instance), sizeof(float) * 4);
        glBindVertexArray(mMeshes[k].vao);
        PointInstances(offset, sizeof(Instance), offsetof(Instance, color), offsetof(Instance, dissolve));
        glDrawElementsInstanced(GL_TRIANGLES, mMeshes[k].count, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(mBatch.size()));
        ++mDrawCalls;
    }
}

}  // namespace sdl
