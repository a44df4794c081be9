#pragma once
// Triangle meshes of the primitive shapes, each fitting the unit cube centred on the origin
// (the plane is 1 x 1 in XZ, facing +Y). Templates scale them to size.

#include <vector>

namespace sdl {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
};

enum class PrimitiveKind { Box, Sphere, Cylinder, Capsule, Cone, Plane, Count };

std::vector<MeshVertex> BuildPrimitive(PrimitiveKind kind);

}  // namespace sdl
