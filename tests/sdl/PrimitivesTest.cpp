// The primitive meshes: every triangle turns its front (counter-clockwise side) the way its
// vertex normals point, so lighting, shadows and facing agree on every shape.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "backends/sdl/Primitives.h"

namespace {

TEST(Primitives, EveryTriangleFacesItsNormals) {
    for (int k = 0; k < static_cast<int>(sdl::PrimitiveKind::Count); ++k) {
        const sdl::MeshData m = sdl::BuildPrimitive(static_cast<sdl::PrimitiveKind>(k));
        ASSERT_FALSE(m.indices.empty()) << "kind " << k;
        ASSERT_EQ(m.indices.size() % 3, 0u);
        int wrong = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const sdl::MeshVertex& a = m.vertices[m.indices[i]];
            const sdl::MeshVertex& b = m.vertices[m.indices[i + 1]];
            const sdl::MeshVertex& c = m.vertices[m.indices[i + 2]];
            const glm::vec3 pa(a.px, a.py, a.pz), pb(b.px, b.py, b.pz), pc(c.px, c.py, c.pz);
            const glm::vec3 face = glm::cross(pb - pa, pc - pa);
            if (glm::length(face) < 1e-7f) continue;  // a pole's sliver
            const glm::vec3 normal = glm::vec3(a.nx, a.ny, a.nz) + glm::vec3(b.nx, b.ny, b.nz) + glm::vec3(c.nx, c.ny, c.nz);
            if (glm::dot(face, normal) <= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "kind " << k << ": triangles wound against their normals";
    }
}

}  // namespace
