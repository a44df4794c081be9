/*
 * Computes a visibility flag by moving the renderer's bounding sphere into each camera's space and
 * comparing it with the clip planes and the view's half height and width. The flag is cleared
 * first, so an early return means not visible, and the first camera that sees the sphere ends the
 * search.
 */
#include "framework/RenderVis.h"

#include <cmath>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FieldReader.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace {
// Sphere (camera space) against the camera's view volume.
bool SeenBy(const platform::Camera& cam, const glm::vec3& worldCentre, float radius) {
    const platform::Node* n = cam.node();
    const glm::vec3 p = glm::conjugate(n->Rotation()) * (worldCentre - n->Position());
    if (p.z + radius < cam.NearClipPlane() || p.z - radius > cam.FarClipPlane()) return false;
    const float aspect = cam.Aspect(platform::Camera::ScreenSize());
    float halfH = cam.OrthographicSize();
    float slack = radius;
    if (!cam.Orthographic()) {
        const float t = std::tan(glm::radians(cam.FieldOfView()) * 0.5f);
        halfH = std::max(p.z, 0.0f) * t;
        // The side planes are slanted, so the sphere's reach along x or y exceeds its radius. With
        // a 90 degree field of view and aspect 1, t is 1 and the slack is 1.41 * radius. The
        // larger of the two axis factors serves both.
        slack = radius * std::sqrt(1.0f + t * t * std::max(1.0f, aspect * aspect));
    }
    return std::abs(p.y) <= halfH + slack && std::abs(p.x) <= halfH * aspect + slack;
}
}  // namespace

void RenderVis::Refresh() {
    mIsVisible = false;
    const auto* mr = GetComponent<platform::MeshRenderer>();
    if (!mr || !mr->Visible() || !mr->IsActiveAndEnabled()) return;
    const glm::vec3 centre = node()->TransformPoint(mr->Center());
    const float radius = 0.5f * glm::length(mr->Size() * node()->LossyScale());
    for (const platform::Camera* cam : platform::Camera::AllCameras()) {
        if (!(cam->CullingMask() & (1 << node()->Layer()))) continue;
        if (SeenBy(*cam, centre, radius)) {
            mIsVisible = true;
            return;
        }
    }
}

void RegisterRenderVisComponent() {
    platform::ComponentRegistry::Instance().Register<RenderVis>("RenderVis", [](RenderVis& v, platform::FieldReader& r) {
        v.SetSubmeshIndex(r.ReadInt("mSubmeshIndex", 0));
    });
}
