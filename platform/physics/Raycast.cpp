/*
 * Casts a ray against a scene's box colliders and reports what it meets, nearest first. RaycastAll
 * does the work; Raycast takes the front of its sorted list, and RaycastFromScreen first turns a
 * screen point into a ray through the camera.
 */
#include "platform/physics/Raycast.h"

#include <algorithm>

#include "platform/render/BoxCollider.h"
#include "platform/scene/Scene.h"

namespace platform::Physics {

namespace {
// The range check comes first because shifting by a negative count or by 32 is undefined. Mask 5
// (binary 101) accepts layers 0 and 2.
bool InMask(int layer, int mask) { return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer) & 1u; }
}  // namespace

std::vector<RaycastHit> RaycastAll(const Scene& scene, const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    // Written as a negated comparison so that a NaN distance is rejected along with negative ones.
    if (glm::dot(ray.direction, ray.direction) < 1e-12f || !(maxDistance >= 0.0f)) return hits;
    const glm::vec3 dir = glm::normalize(ray.direction);
    for (BoxCollider* box : scene.FindComponents<BoxCollider>()) {
        if (!box->Enabled() || !InMask(box->Layer(), layerMask)) continue;
        float distance = 0.0f;
        if (box->IntersectRay(ray.origin, dir, maxDistance, &distance) && distance <= maxDistance)
            hits.push_back({box, box->node(), distance, ray.origin + dir * distance});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = RaycastAll(scene, ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool RaycastFromScreen(const Camera& camera, glm::vec2 screenPoint, RaycastHit& hit, float maxDistance,
                       int layerMask) {
    const Scene* scene = camera.node()->GetScene();
    if (!scene) return false;
    // Distances count from the ray's origin on the near plane, not from the camera's node.
    return Raycast(*scene, camera.ScreenPointToRay(screenPoint), hit, maxDistance, layerMask);
}

}  // namespace platform::Physics
