#include "backends/sdl/GlWorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace sdl {
namespace {

const char* kVertex = R"(#version 330 core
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
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vNormal = mat3(iModel) * aNormal;
    vLocal = aPos;
    vColor = iColor;
    vDissolve = iDissolve;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vLocal;
in vec4 vColor;
in float vDissolve;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
out vec4 fragColor;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
    // The dissolve builds the object from the bottom up with a ragged glowing edge.
    // -2 and below is whole, 2 and above is not there at all.
    if (vDissolve >= 1.999) discard;
    float edge = -vLocal.y * 4.0 + (hash(floor(vLocal * 24.0)) - 0.5) * 0.35;
    if (vDissolve > -1.999 && edge < vDissolve) discard;
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float diffuse = max(dot(n, -normalize(uLightDir)), 0.0);
    vec3 rgb = vColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse * uLightColor);
    float glow = 1.0 - smoothstep(0.0, 0.25, edge - vDissolve);
    if (vDissolve > -1.99) rgb = mix(rgb, vec3(1.0, 0.85, 0.4), glow);
    fragColor = vec4(rgb, vColor.a);
}
)";

struct Instance {
    float model[16];
    float color[4];
    float dissolve;
};

}  // namespace

GlWorldRenderer::~GlWorldRenderer() {
    for (Mesh& m : mMeshes) {
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
    }
    if (mInstanceVbo) glDeleteBuffers(1, &mInstanceVbo);
}

bool GlWorldRenderer::Init() {
    if (!mShader.Build("world", kVertex, kFragment)) return false;
    uViewProj = mShader.Uniform("uViewProj");
    uLightDir = mShader.Uniform("uLightDir");
    uLightColor = mShader.Uniform("uLightColor");
    uAmbient = mShader.Uniform("uAmbient");
    glGenBuffers(1, &mInstanceVbo);
    for (size_t k = 0; k < mMeshes.size(); ++k) {
        std::vector<MeshVertex> verts = BuildPrimitive(static_cast<PrimitiveKind>(k));
        Mesh& m = mMeshes[k];
        m.count = static_cast<int>(verts.size());
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(3 * sizeof(float)));
        glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(2 + c);
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(c * 4 * sizeof(float)));
            glVertexAttribDivisor(2 + c, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, color)));
        glVertexAttribDivisor(6, 1);
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, dissolve)));
        glVertexAttribDivisor(7, 1);
    }
    glBindVertexArray(0);
    return true;
}

void GlWorldRenderer::Draw(const WorldFrame& frame) {
    mDrawCalls = 0;
    if (!mShader.Id() || frame.meshes.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    mShader.Use();
    const glm::mat4 vp = frame.proj * frame.view;
    glUniformMatrix4fv(uViewProj, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(uLightDir, 1, glm::value_ptr(frame.lightDir));
    glUniform3fv(uLightColor, 1, glm::value_ptr(frame.lightColor));
    glUniform1f(uAmbient, frame.ambient);

    // Opaque first, then transparent, each grouped by primitive kind.
    std::vector<Instance> batch;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < mMeshes.size(); ++k) {
            batch.clear();
            for (const MeshDraw& d : frame.meshes) {
                if (static_cast<size_t>(d.kind) != k || (d.color.a < 0.999f) != (pass == 1)) continue;
                Instance in{};
                std::copy_n(glm::value_ptr(d.model), 16, in.model);
                std::copy_n(glm::value_ptr(d.color), 4, in.color);
                in.dissolve = d.dissolve;
                batch.push_back(in);
            }
            if (batch.empty()) continue;
            glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Instance)), batch.data(), GL_STREAM_DRAW);
            glBindVertexArray(mMeshes[k].vao);
            glDrawArraysInstanced(GL_TRIANGLES, 0, mMeshes[k].count, static_cast<GLsizei>(batch.size()));
            ++mDrawCalls;
        }
        glDepthMask(pass == 0 ? GL_FALSE : GL_TRUE);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace sdl
