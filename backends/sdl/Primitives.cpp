/*
 * Builds a small indexed triangle mesh for the requested shape. BuildPrimitive wraps an empty
 * MeshData in a Builder, and the shape helpers append to it: flat faces as quads, round sides as
 * bands of rings, end caps as discs. Triangles wind counter-clockwise seen from outside, so the
 * order of corners and rings matters as much as their positions. Indices are 16-bit, which limits
 * a mesh to 65536 vertices; the capsule, the largest here, has 104.
 */
#include "backends/sdl/Primitives.h"

#include <cmath>

namespace sdl {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 12;

struct Builder {
    MeshData& m;
    uint16_t Add(float x, float y, float z, float nx, float ny, float nz) {
        m.vertices.push_back({x, y, z, nx, ny, nz});
        return static_cast<uint16_t>(m.vertices.size() - 1);
    }
    void Tri(uint16_t a, uint16_t b, uint16_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
    // Splits along the a-c diagonal. Both triangles keep the given order, so the corners must go
    // round counter-clockwise seen from the front.
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

void Box(Builder& b) {
    // Each face: normal, and two axes spanning it.
    const float f[6][9] = {
        {1, 0, 0, 0, 0, -1, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0, 1, 0}, {0, 1, 0, 1, 0, 0, 0, 0, -1},
        {0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 1, 0},  {0, 0, -1, -1, 0, 0, 0, 1, 0},
    };
    for (const auto& s : f) {
        // Half the normal reaches the face centre, then u and v move along the two axes: in the
        // first row, u = v = -0.5 gives (0.5, -0.5, 0.5). The cross product of the axes is the
        // normal, which makes p0 to p3 counter-clockwise.
        auto corner = [&](float u, float v) {
            return b.Add(0.5f * s[0] + u * s[3] + v * s[6], 0.5f * s[1] + u * s[4] + v * s[7],
                         0.5f * s[2] + u * s[5] + v * s[8], s[0], s[1], s[2]);
        };
        const uint16_t p0 = corner(-0.5f, -0.5f), p1 = corner(0.5f, -0.5f), p2 = corner(0.5f, 0.5f),
                       p3 = corner(-0.5f, 0.5f);
        b.Quad(p0, p1, p2, p3);
    }
}

// Rings of (radius, y, normal radius, normal y), bottom to top, joined into a smooth band.
struct Ring {
    float r, y, nr, ny;
};

// Rings must run bottom to top, or the faces turn inward. A ring has 13 vertices for 12 segments:
// the last repeats the first position, so the closing segment needs no index wrap.
void Band(Builder& b, const std::vector<Ring>& rings) {
    const uint16_t first = static_cast<uint16_t>(b.m.vertices.size());
    for (const Ring& ring : rings)
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2 * kPi * s / kSegments, c = std::cos(a), sn = std::sin(a);
            b.Add(ring.r * c, ring.y, ring.r * sn, ring.nr * c, ring.ny, ring.nr * sn);
        }
    const int stride = kSegments + 1;
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int s = 0; s < kSegments; ++s) {
            const auto v = [&](size_t ring, int seg) { return static_cast<uint16_t>(first + ring * stride + seg); };
            b.Quad(v(i, s), v(i + 1, s), v(i + 1, s + 1), v(i, s + 1));
        }
}

// The rim has its own vertices even where a band ends at the same place, because its normals point
// along y and not outward.
void Disc(Builder& b, float r, float y, float ny) {
    const uint16_t centre = b.Add(0, y, 0, 0, ny, 0);
    const uint16_t first = static_cast<uint16_t>(b.m.vertices.size());
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2 * kPi * s / kSegments;
        b.Add(r * std::cos(a), y, r * std::sin(a), 0, ny, 0);
    }
    // Counter-clockwise seen from the side the normal points to, like every other face.
    for (int s = 0; s < kSegments; ++s) {
        const auto a = static_cast<uint16_t>(first + s), c = static_cast<uint16_t>(first + s + 1);
        if (ny > 0.0f) b.Tri(centre, c, a);
        else b.Tri(centre, a, c);
    }
}

// Sphere rings from polar angle t0 to t1 (0 = top), radius r, centre height cy.
std::vector<Ring> SphereRings(float r, float cy, float t0, float t1, int count) {
    std::vector<Ring> rings;
    for (int i = count; i >= 0; --i) {  // bottom to top
        // The count is the divisor, so it must be at least 1; it yields count + 1 rings.
        const float t = t0 + (t1 - t0) * i / count;
        rings.push_back({r * std::sin(t), cy + r * std::cos(t), std::sin(t), std::cos(t)});
    }
    return rings;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveKind kind) {
    MeshData m;
    Builder b{m};
    switch (kind) {
        case PrimitiveKind::Box: Box(b); break;
        case PrimitiveKind::Sphere: Band(b, SphereRings(0.5f, 0.0f, 0.0f, kPi, 6)); break;
        case PrimitiveKind::Cylinder:
            Band(b, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}});
            Disc(b, 0.5f, 0.5f, 1.0f);
            Disc(b, 0.5f, -0.5f, -1.0f);
            break;
        case PrimitiveKind::Capsule: {
            // The lower half ends at y = -0.25 and the upper one starts at y = 0.25, both with
            // radius 0.25, so Band joins these two rings into the straight wall.
            std::vector<Ring> rings = SphereRings(0.25f, -0.25f, kPi / 2, kPi, 3);
            const std::vector<Ring> top = SphereRings(0.25f, 0.25f, 0.0f, kPi / 2, 3);
            rings.insert(rings.end(), top.begin(), top.end());
            Band(b, rings);
            break;
        }
        case PrimitiveKind::Cone: {
            // Side normals lean up by the slope (radius 0.5 over height 1).
            const float nl = std::sqrt(1.0f + 0.25f), nr = 1.0f / nl, ny = 0.5f / nl;
            // The tip ring has zero radius but still 13 vertices, so each segment keeps its own
            // normal there, with nr about 0.894 and ny about 0.447.
            Band(b, {{0.5f, -0.5f, nr, ny}, {0.0f, 0.5f, nr, ny}});
            Disc(b, 0.5f, -0.5f, -1.0f);
            break;
        }
        case PrimitiveKind::Plane: {
            const uint16_t a = b.Add(-0.5f, 0, -0.5f, 0, 1, 0), c = b.Add(0.5f, 0, -0.5f, 0, 1, 0);
            const uint16_t d = b.Add(0.5f, 0, 0.5f, 0, 1, 0), e = b.Add(-0.5f, 0, 0.5f, 0, 1, 0);
            b.Quad(a, e, d, c);
            break;
        }
        case PrimitiveKind::Count: break;
    }
    return m;
}

}  // namespace sdl
