#pragma once
// A box for ray casts, in its node's space (so it follows the node's world transform).
// The layer is the node's layer. Template fields: "center", "size".

#include "platform/scene/Component.h"

#include <glm/glm.hpp>

namespace platform {

class FieldReader;

class BoxCollider : public Component {
public:
    bool GetsFrames() const override { return false; }  // data only; see Component
    const glm::vec3& Center() const { return mCenter; }
    void SetCenter(const glm::vec3& c) { mCenter = c; }
    const glm::vec3& Size() const { return mSize; }
    void SetSize(const glm::vec3& s) { mSize = s; }
    int Layer() const { return node()->Layer(); }

    // Ray against the box in world space. `direction` need not be normalised; distances
    // are in world units along the normalised direction. A ray starting inside hits at 0.
    // Returns false when there is no hit within maxDistance.
    bool IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float* distance) const;

    void Read(FieldReader& r);

private:
    glm::vec3 mCenter{0.0f};
    glm::vec3 mSize{1.0f};
};

}  // namespace platform
