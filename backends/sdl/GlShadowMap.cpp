/*
 * Renders the depth map that gives a frame its shadows, redrawing as little as it can.
 * FitShadowLight encloses what the camera sees in a box seen from the light; Render keeps the last
 * box, slightly enlarged, until ShadowFitCovers says it no longer suits. Casters that have not
 * moved are drawn into mStill, which is kept between frames, and moving ones go over a copy of it
 * in mFull. Init must have succeeded before Render does anything, and Render can leave its own
 * framebuffer and viewport set, so the caller restores them.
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

// True only when all eight corners lie beyond the same plane, so a box merely near the view may be
// kept but one that crosses it is not dropped. Comparing with w instead of dividing by it also
// copes with corners where w is zero.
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

// Width and height come from the visible meshes cut down to the camera's slice of the world, depth
// from all the meshes. On false, when nothing is visible or the two do not overlap, `fit` is left
// untouched. The light direction must not be zero, as it is normalised.
bool FitShadowLight(const glm::vec3& lightDir, const std::vector<MeshDraw>& meshes, const glm::mat4& view,
                    const glm::mat4& proj, ShadowFit& fit) {
    const glm::vec3 dir = glm::normalize(lightDir);
    // lookAt breaks down when the direction is parallel to up, so a nearly vertical light such as
    // (0, -1, 0) uses z instead.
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
            // The bits of i choose the corner of the unit cube: i = 5 is (0.5, -0.5, 0.5).
            const glm::vec4 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f);
            const glm::vec4 world = m.model * local;
            light[i] = glm::vec3(lightView * world);
            clip[i] = viewProj * world;
        }
        // Taken before the visibility test on purpose: a mesh outside the view can stand between
        // the light and something visible and still shade it.
        for (const glm::vec3& p : light) {
            zLo = std::min(zLo, p.z);
            zHi = std::max(zHi, p.z);
        }
        if (OutsideOneClipPlane(clip)) continue;
        any = true;
        for (int i = 0; i < 8; ++i) {
            lo = glm::min(lo, light[i]);
            hi = glm::max(hi, light[i]);
            // Depth ahead of the camera is positive z in this view. The mesh's origin is measured,
            // not its corners, so a huge ground does not push the distance out to its far edge.
            farthest = std::max(farthest, (view * (m.model * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f))).z);
        }
    }
    if (!any) return false;
    // What the camera sees up to the farthest mesh (at most kShadowDistance): a ground that
    // runs to the horizon must not spread the map over all of it.
    const float depth = std::clamp(farthest + 1.0f, 1.0f, kShadowDistance);
    // Projects a point straight ahead to turn that distance into clip depth. A farthest mesh at 29
    // gives depth 30, unless kShadowDistance is less; beyond the camera's far plane the result is
    // held at 1.
    const glm::vec4 at = proj * glm::vec4(0.0f, 0.0f, depth, 1.0f);
    const float ndcFar = std::clamp(at.w != 0.0f ? at.z / at.w : 1.0f, -1.0f, 1.0f);
    const glm::mat4 toWorld = glm::inverse(viewProj);
    glm::vec2 sliceLo(kInf), sliceHi(-kInf);
    // Takes the corners of the view volume from the near plane to ndcFar back to world space. The
    // division by w is needed because a perspective inverse does not leave w at 1.
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? ndcFar : -1.0f, 1.0f);
        const glm::vec4 world = toWorld * ndc;
        const glm::vec3 p = glm::vec3(lightView * (world / world.w));
        sliceLo = glm::min(sliceLo, glm::vec2(p));
        sliceHi = glm::max(sliceHi, glm::vec2(p));
    }
    // Keeps the overlap: meshes spanning x from -50 to 50 with a slice from -8 to 12 give -8 to
    // 12, so texels go where the camera looks.
    const glm::vec2 boxLo = glm::max(glm::vec2(lo), sliceLo), boxHi = glm::min(glm::vec2(hi), sliceHi);
    if (boxLo.x >= boxHi.x || boxLo.y >= boxHi.y) return false;
    fit.lightView = lightView;
    fit.lo = boxLo - glm::vec2(kMargin);
    fit.hi = boxHi + glm::vec2(kMargin);
    fit.zLo = zLo - kMargin;
    fit.zHi = zHi + kMargin;
    // A share of 0 adds no room; the call is there to fill in viewProj and extent.
    fit = GrowShadowFit(fit, 0.0f);
    return true;
}

// The kept box must contain the fresh one and also not be much larger, or texels are wasted. Grown
// from a width of 20 it is 22; once the fresh width falls to 17 the limit is about 21.25 and a new
// fit is made.
bool ShadowFitCovers(const ShadowFit& kept, const ShadowFit& fresh) {
    if (fresh.lo.x < kept.lo.x || fresh.lo.y < kept.lo.y || fresh.hi.x > kept.hi.x || fresh.hi.y > kept.hi.y)
        return false;
    if (fresh.zLo < kept.zLo || fresh.zHi > kept.zHi) return false;
    const glm::vec2 keptSize = kept.hi - kept.lo, freshSize = fresh.hi - fresh.lo;
    return keptSize.x <= 1.25f * freshSize.x + 1e-3f && keptSize.y <= 1.25f * freshSize.y + 1e-3f;
}

// The share is added on each side, so 0.05 of a width of 20 makes 22. For depths, z from -30 to -5
// becomes near 5 and far 30.
ShadowFit GrowShadowFit(const ShadowFit& fit, float share) {
    ShadowFit out = fit;
    const glm::vec2 size = fit.hi - fit.lo;
    const glm::vec2 pad = share * size;
    out.lo = fit.lo - pad;
    out.hi = fit.hi + pad;
    const float zPad = share * (fit.zHi - fit.zLo);
    out.zLo = fit.zLo - zPad;
    out.zHi = fit.zHi + zPad;
    // The light looks down -z: near and far are distances along it.
    const glm::mat4 lightProj = glm::ortho(out.lo.x, out.hi.x, out.lo.y, out.hi.y, -out.zHi, -out.zLo);
    out.viewProj = lightProj * fit.lightView;
    out.extent = std::max(out.hi.x - out.lo.x, out.hi.y - out.lo.y);
    return out;
}

bool GlShadowMap::Target::Make(int size) {
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear comparison filtering softens every tap of the shader's filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    // There is no colour attachment, so drawing and reading colour are turned off; some drivers
    // otherwise report the framebuffer as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!complete) Free();
    return complete;
}

// Zeroing the names makes a second call harmless, as happens when Init cleans up after Make has
// already freed its own half.
void GlShadowMap::Target::Free() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (depth) glDeleteTextures(1, &depth);
    fbo = depth = 0;
}

GlShadowMap::~GlShadowMap() {
    mStill.Free();
    mFull.Free();
}

// A later call returns at once and ignores its size. mFull is made last, so its framebuffer being
// there means both targets are.
bool GlShadowMap::Init(int size) {
    if (mFull.fbo) return true;
    if (!mStill.Make(size) || !mFull.Make(size)) {
        platform::Log::Error("Shadow map framebuffer is not complete; drawing without shadows");
        mStill.Free();
        mFull.Free();
        return false;
    }
    mSize = size;
    return true;
}

// The caller binds the framebuffer first. An empty list with `clear` set still wipes the map,
// which then shades nothing.
void GlShadowMap::DrawCasters(GlWorldRenderer& world, const std::vector<MeshDraw>& casters, bool clear) {
    glViewport(0, 0, mSize, mSize);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    if (casters.empty()) return;
    mPass.meshes = casters;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);  // slope-scaled: no acne on surfaces facing away from the light
    world.DrawDepth(mPass, mFit.viewProj);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlShadowMap::Render(GlWorldRenderer& world, WorldFrame& frame) {
    frame.shadowMap = 0;
    if (!mFull.fbo) return;
    ShadowFit fresh;
    if (!FitShadowLight(frame.lightDir, frame.meshes, frame.view, frame.proj, fresh)) return;
    bool refit = false;
    if (!mHaveFit || !ShadowFitCovers(mFit, fresh)) {
        // A little room around the fit, so a hero walking at the edge does not refit each frame.
        mFit = GrowShadowFit(fresh, 0.05f);
        mHaveFit = true;
        refit = true;
    }

    // Still casters: drawn by the same component at the same place as last frame. The key
    // names that set; it changes when one starts or stops moving, or appears or goes.
    mStillCasters.clear();
    mMovingCasters.clear();
    mNext.clear();
    // Matrices need not go into the key: a caster that moves for one frame drops out of it then
    // and returns on the next, so the still map is redrawn both times.
    uint64_t key = 1469598103934665603ull;
    for (const MeshDraw& m : frame.meshes) {
        if (!CastsShadow(m)) continue;
        // A mesh without a source cannot be followed between frames and counts as moving, as does
        // one seen for the first time.
        const auto last = m.source ? mLast.find(m.source) : mLast.end();
        const bool still = last != mLast.end() && last->second == m.model;
        if (still) {
            mStillCasters.push_back(m);
            key = (key ^ reinterpret_cast<uintptr_t>(m.source)) * 1099511628211ull;
            key = (key ^ static_cast<uint64_t>(m.kind)) * 1099511628211ull;
        } else {
            mMovingCasters.push_back(m);
        }
        if (m.source) mNext[m.source] = m.model;
    }
    // mNext holds only this frame's meshes, so components that have gone are forgotten.
    mLast.swap(mNext);

    // A refit forces a redraw even with the same casters, because the stored depths belong to the
    // old matrix.
    if (refit || !mStillValid || key != mStillKey) {
        glBindFramebuffer(GL_FRAMEBUFFER, mStill.fbo);
        DrawCasters(world, mStillCasters, true);
        mStillKey = key;
        mStillValid = true;
        ++mStillPasses;
    }
    unsigned map = mStill.depth;
    if (!mMovingCasters.empty()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mStill.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFull.fbo);
        // Copying depth requires nearest filtering and matching formats, which holds because Init
        // makes both targets alike.
        glBlitFramebuffer(0, 0, mSize, mSize, 0, 0, mSize, mSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, mFull.fbo);
        // No clear here, as it would erase the still casters just copied in.
        DrawCasters(world, mMovingCasters, false);
        map = mFull.depth;
        ++mMovingPasses;
    }
    // The kept fit is passed on, not the fresh one, since the map was drawn with it.
    frame.lightViewProj = mFit.viewProj;
    // Looking the map up a texel and a half off the surface keeps curved, coarse meshes from
    // shadowing themselves in speckles.
    frame.shadowNormalOffset = 1.5f * mFit.extent / static_cast<float>(mSize);
    // With an extent of 40 and a map of 2048 the offset above is about 0.029 world units.
    frame.shadowMap = map;
}

}  // namespace sdl
