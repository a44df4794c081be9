#pragma once
// Indexed triangle meshes of the primitive shapes, each fitting the unit cube centred on the
// origin (the plane is 1 x 1 in XZ, facing +Y). Templates scale them to size. Smooth shapes
// share their vertices, which keeps the software rasteriser's vertex work small.

#include <cstdint>
#include <vector>

namespace sdl {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // triangles
};

enum class PrimitiveKind { Box, Sphere, Cylinder, Capsule, Cone, Plane, Count };

MeshData BuildPrimitive(PrimitiveKind kind);

}  // namespace sdl
