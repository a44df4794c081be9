/*
 * Tests a world-space ray against a box that may be moved, turned and scaled by its node, and
 * reads the box's centre and size from a template.
 */
#include "platform/render/BoxCollider.h"

#include "platform/assets/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

bool BoxCollider::IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                               float* distance) const {
    float dirLen = glm::length(direction);
    if (dirLen < 1e-12f) return false;
    glm::vec3 dir = direction / dirLen;
    // Slab test in the box's space; the world distance follows from the world hit point,
    // so scaled nodes measure correctly.
    const glm::mat4& world = node()->WorldMatrix();
    glm::mat4 inv = glm::inverse(world);
    glm::vec3 o = glm::vec3(inv * glm::vec4(origin, 1.0f)) - mCenter;
    // Left unnormalised, so t means the same length along the ray in both spaces.
    glm::vec3 d = glm::vec3(inv * glm::vec4(dir, 0.0f));
    glm::vec3 half = glm::abs(mSize) * 0.5f;
    // Starting tMin at 0 drops boxes behind the origin and makes a start inside hit at 0. For a
    // box of size 2 seen from 5 units before its centre, the slab gives 4 and 6, and the hit is at
    // 4.
    float tMin = 0.0f, tMax = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < -half[axis] || o[axis] > half[axis]) return false;
            continue;
        }
        float t1 = (-half[axis] - o[axis]) / d[axis];
        float t2 = (half[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    glm::vec3 hitLocal = o + d * tMin + mCenter;
    float worldDist = glm::length(glm::vec3(world * glm::vec4(hitLocal, 1.0f)) - origin);
    if (worldDist > maxDistance) return false;
    if (distance) *distance = worldDist;
    return true;
}

void BoxCollider::Read(FieldReader& r) {
    mCenter = r.ReadVec3("center", mCenter);
    mSize = r.ReadVec3("size", mSize);
}

}  // namespace platform
