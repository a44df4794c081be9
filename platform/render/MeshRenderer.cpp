/*
 * Stores the look of one drawn primitive and fills it from template fields, passing the current
 * values as defaults.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/assets/FieldReader.h"

#include <fmt/format.h>

namespace platform {

const char* ShapeName(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box: return "box";
        case PrimitiveShape::Sphere: return "sphere";
        case PrimitiveShape::Cylinder: return "cylinder";
        case PrimitiveShape::Capsule: return "capsule";
        case PrimitiveShape::Cone: return "cone";
        case PrimitiveShape::Plane: return "plane";
    }
    // Reached only for a value outside the enum, such as one cast from an integer.
    return "box";
}

void MeshRenderer::SetFloat(std::string_view name, float value) {
    // The linear scan keeps one entry per name: setting a name again overwrites it in place, so
    // Floats() stays in first-set order.
    for (auto& [n, v] : mFloats)
        if (n == name) {
            v = value;
            return;
        }
    mFloats.emplace_back(std::string(name), value);
}

float MeshRenderer::GetFloat(std::string_view name, float def) const {
    for (const auto& [n, v] : mFloats)
        if (n == name) return v;
    return def;
}

bool MeshRenderer::HasFloat(std::string_view name) const {
    for (const auto& [n, v] : mFloats)
        if (n == name) return true;
    return false;
}

void MeshRenderer::Read(FieldReader& r) {
    // The result is cast straight to PrimitiveShape, so this list must keep the enum's order:
    // "cone" is index 4, as is PrimitiveShape::Cone.
    mShape = static_cast<PrimitiveShape>(
        r.ReadChoice("shape", {"box", "sphere", "cylinder", "capsule", "cone", "plane"}, static_cast<int>(mShape)));
    mColor = r.ReadColor("color", mColor);
    mCenter = r.ReadVec3("center", mCenter);
    mSize = r.ReadVec3("size", mSize);
    mVisible = r.ReadBool("visible", mVisible);
    if (const auto* props = r.ReadRaw("properties")) {
        if (!props->is_object()) {
            r.Error("properties", "expected an object of named numbers");
            return;
        }
        for (auto it = props->begin(); it != props->end(); ++it) {
            // A bad entry is reported and skipped while the others still apply; names set earlier
            // and absent here keep their values.
            if (!it->is_number()) {
                r.Error(fmt::format("properties/{}", JsonPointerToken(it.key())), "expected a number");
                continue;
            }
            SetFloat(it.key(), it->get<float>());
        }
    }
}

}  // namespace platform
