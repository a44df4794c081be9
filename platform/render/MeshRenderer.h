#pragma once
// Draws a primitive shape with a flat colour at its node. Material float properties are
// named values the renderer feeds to the shader ("_DisappearOffset": the dissolve amount).
// Template fields: "shape" (box, sphere, cylinder, capsule, cone, plane), "color",
// "center" and "size" (the shape inside the node's space; unit size by default),
// "visible", "properties" ({ "_DisappearOffset": 2 }).

#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class FieldReader;

enum class PrimitiveShape { Box, Sphere, Cylinder, Capsule, Cone, Plane };

class MeshRenderer : public Component {
public:
    bool GetsFrames() const override { return false; }  // data only; see Component
    PrimitiveShape Shape() const { return mShape; }
    void SetShape(PrimitiveShape shape) { mShape = shape; }
    const glm::vec4& Color() const { return mColor; }
    void SetColor(const glm::vec4& rgba) { mColor = rgba; }
    const glm::vec3& Center() const { return mCenter; }
    void SetCenter(const glm::vec3& c) { mCenter = c; }
    const glm::vec3& Size() const { return mSize; }
    void SetSize(const glm::vec3& s) { mSize = s; }
    // Drawn when visible, enabled and the node is active in the hierarchy.
    bool Visible() const { return mVisible; }
    void SetVisible(bool visible) { mVisible = visible; }

    // Named material floats. GetFloat gives `def` for a name never set.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float def = 0.0f) const;
    bool HasFloat(std::string_view name) const;
    const std::vector<std::pair<std::string, float>>& Floats() const { return mFloats; }

    void Read(FieldReader& r);

private:
    PrimitiveShape mShape = PrimitiveShape::Box;
    glm::vec4 mColor{1.0f};
    glm::vec3 mCenter{0.0f};
    glm::vec3 mSize{1.0f};
    bool mVisible = true;
    std::vector<std::pair<std::string, float>> mFloats;
};

const char* ShapeName(PrimitiveShape shape);

}  // namespace platform
