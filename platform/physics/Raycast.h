#pragma once
// Ray casts against the scene's BoxColliders (oriented boxes in their nodes' world
// transforms). Colliders on inactive nodes, and disabled colliders, are ignored. A layer
// mask selects colliders by their node's layer (bit 1 << layer); -1 means every layer.
// Distances are world units along the ray from its origin.

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Camera.h"

namespace platform {

class BoxCollider;
class Scene;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Node* node = nullptr;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
};

namespace Physics {

constexpr float kInfinity = std::numeric_limits<float>::max();
constexpr int kAllLayers = -1;

// Every hit within maxDistance, nearest first (ties keep scene order).
std::vector<RaycastHit> RaycastAll(const Scene& scene, const Ray& ray, float maxDistance = kInfinity,
                                   int layerMask = kAllLayers);
// The nearest hit; false (hit untouched) when nothing is hit.
bool Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = kAllLayers);
// The ray from `camera` through a screen point (pixels, top-left origin), against the
// camera's scene (nothing when the camera is not in one).
bool RaycastFromScreen(const Camera& camera, glm::vec2 screenPoint, RaycastHit& hit, float maxDistance = kInfinity,
                       int layerMask = kAllLayers);

}  // namespace Physics
}  // namespace platform
