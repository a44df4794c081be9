/*
 * Fits an orthographic light box to the frame's meshes and draws their depth from the light's
 * side. Init makes the depth texture and its framebuffer once; Render then asks FitShadowLight for
 * the box, draws into the map and writes matrix, offset and texture into the WorldFrame for the
 * world pass. A shadowMap of 0 in the frame means no shadows, which is how a failed Init or an
 * empty view ends.
 */
#include "backends/sdl/GlShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Log.h"

namespace sdl {
namespace {

constexpr float kMargin = 0.5f;  // world units around the fitted box

// True when all eight corners lie beyond the same plane. Corners beyond different planes keep the
// box, so a large ground around the camera stays in. Comparing with w instead of dividing by it
// keeps corners behind the camera, where w is negative, from being mirrored into view.
bool OutsideOneClipPlane(const glm::vec4 (&clip)[8]) {
    for (int axis = 0; axis < 3; ++axis) {
        bool allBelow = true, allAbove = true;
        for (const glm::vec4& c : clip) {
            allBelow = allBelow && c[axis] < -c.w;
            allAbove = allAbove && c[axis] > c.w;
        }
        if (allBelow || allAbove) return true;
    }
    return false;
}

}  // namespace

bool FitShadowLight(const glm::vec3& lightDir, const std::vector<MeshDraw>& meshes, const glm::mat4& view,
                    const glm::mat4& proj, ShadowFit& fit) {
    const glm::vec3 dir = glm::normalize(lightDir);
    // lookAt needs an up vector that is not parallel to the direction, so a light pointing almost
    // straight down or up takes z instead.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), dir, up);
    const glm::mat4 viewProj = proj * view;
    constexpr float kInf = std::numeric_limits<float>::max();
    glm::vec3 lo(kInf), hi(-kInf);
    float zLo = kInf, zHi = -kInf, farthest = 0.0f;
    bool any = false;
    for (const MeshDraw& m : meshes) {
        glm::vec3 light[8];
        glm::vec4 clip[8];
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the corner of a unit cube around the mesh's origin: i = 5 gives
            // (0.5, -0.5, 0.5).
            const glm::vec4 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f);
            const glm::vec4 world = m.model * local;
            light[i] = glm::vec3(lightView * world);
            clip[i] = viewProj * world;
        }
        // Depth is gathered before the view test, since a mesh out of view can still cast a shadow
        // into it.
        for (const glm::vec3& p : light) {
            zLo = std::min(zLo, p.z);
            zHi = std::max(zHi, p.z);
        }
        if (OutsideOneClipPlane(clip)) continue;
        any = true;
        for (int i = 0; i < 8; ++i) {
            lo = glm::min(lo, light[i]);
            hi = glm::max(hi, light[i]);
            farthest = std::max(farthest, (view * (m.model * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f))).z);
        }
    }
    if (!any) return false;
    // What the camera sees up to the farthest mesh (at most kShadowDistance): a ground that
    // runs to the horizon must not spread the map over all of it.
    const float depth = std::clamp(farthest + 1.0f, 1.0f, kShadowDistance);
    // The depth becomes an NDC z so that the slice below can be cut from the NDC cube; a farthest
    // of 12 gives a depth of 13, one of 200 gives 60.
    const glm::vec4 at = proj * glm::vec4(0.0f, 0.0f, depth, 1.0f);
    const float ndcFar = std::clamp(at.w != 0.0f ? at.z / at.w : 1.0f, -1.0f, 1.0f);
    const glm::mat4 toWorld = glm::inverse(viewProj);
    glm::vec2 sliceLo(kInf), sliceHi(-kInf);
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? ndcFar : -1.0f, 1.0f);
        const glm::vec4 world = toWorld * ndc;
        const glm::vec3 p = glm::vec3(lightView * (world / world.w));
        sliceLo = glm::min(sliceLo, glm::vec2(p));
        sliceHi = glm::max(sliceHi, glm::vec2(p));
    }
    // The overlap of meshes and slice: meshes from -50 to 50 and a slice from -12 to 14 leave -12
    // to 14.
    const glm::vec2 boxLo = glm::max(glm::vec2(lo), sliceLo), boxHi = glm::min(glm::vec2(hi), sliceHi);
    if (boxLo.x >= boxHi.x || boxLo.y >= boxHi.y) return false;
    // The light looks down -z: near and far are distances along it.
    const glm::mat4 lightProj = glm::ortho(boxLo.x - kMargin, boxHi.x + kMargin, boxLo.y - kMargin,
                                           boxHi.y + kMargin, -zHi - kMargin, -zLo + kMargin);
    fit.viewProj = lightProj * lightView;
    // A box of 26 by 10 gives 27, which over 2048 texels makes a texel about 0.013 units wide.
    fit.extent = std::max(boxHi.x - boxLo.x, boxHi.y - boxLo.y) + 2.0f * kMargin;
    return true;
}

GlShadowMap::~GlShadowMap() {
    if (mFbo) glDeleteFramebuffers(1, &mFbo);
    if (mDepth) glDeleteTextures(1, &mDepth);
}

bool GlShadowMap::Init(int size) {
    // A second call keeps the map and its first size.
    if (mFbo) return true;
    glGenTextures(1, &mDepth);
    glBindTexture(GL_TEXTURE_2D, mDepth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear comparison filtering softens every tap of the shader's filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &mFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, mDepth, 0);
    // There is no colour attachment, so colour output and reads are turned off before completeness
    // is checked.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!complete) {
        platform::Log::Error("Shadow map framebuffer is not complete; drawing without shadows");
        glDeleteFramebuffers(1, &mFbo);
        glDeleteTextures(1, &mDepth);
        mFbo = mDepth = 0;
        return false;
    }
    mSize = size;
    return true;
}

void GlShadowMap::Render(GlWorldRenderer& world, WorldFrame& frame) {
    // Cleared first so that both early returns leave the frame unshadowed, whatever it held
    // before.
    frame.shadowMap = 0;
    if (!mFbo) return;
    ShadowFit fit;
    if (!FitShadowLight(frame.lightDir, frame.meshes, frame.view, frame.proj, fit)) return;
    frame.lightViewProj = fit.viewProj;
    // Looking the map up a texel and a half off the surface keeps curved, coarse meshes from
    // shadowing themselves in speckles.
    frame.shadowNormalOffset = 1.5f * fit.extent / static_cast<float>(mSize);
    glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
    glViewport(0, 0, mSize, mSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);  // slope-scaled: no acne on surfaces facing away from the light
    world.DrawDepth(frame, frame.lightViewProj);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Set last, once the map holds this frame's depth.
    frame.shadowMap = mDepth;
}

}  // namespace sdl
