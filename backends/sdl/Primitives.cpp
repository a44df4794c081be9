#include "backends/sdl/Primitives.h"

#include <cmath>

namespace sdl {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;

void Tri(std::vector<MeshVertex>& out, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

MeshVertex V(float x, float y, float z, float nx, float ny, float nz) { return {x, y, z, nx, ny, nz}; }

void Box(std::vector<MeshVertex>& out) {
    // Each face: normal, and two axes spanning it.
    const float f[6][9] = {
        {1, 0, 0, 0, 0, -1, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0, 1, 0}, {0, 1, 0, 1, 0, 0, 0, 0, -1},
        {0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 1, 0},  {0, 0, -1, -1, 0, 0, 0, 1, 0},
    };
    for (const auto& s : f) {
        auto corner = [&](float u, float v) {
            return V(0.5f * s[0] + u * s[3] + v * s[6], 0.5f * s[1] + u * s[4] + v * s[7],
                     0.5f * s[2] + u * s[5] + v * s[8], s[0], s[1], s[2]);
        };
        MeshVertex a = corner(-0.5f, -0.5f), b = corner(0.5f, -0.5f), c = corner(0.5f, 0.5f), d = corner(-0.5f, 0.5f);
        Tri(out, a, b, c);
        Tri(out, a, c, d);
    }
}

// A surface of revolution around Y from a profile of (radius, y) points, bottom to top.
void Lathe(std::vector<MeshVertex>& out, const std::vector<std::pair<float, float>>& profile) {
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        auto [r0, y0] = profile[i];
        auto [r1, y1] = profile[i + 1];
        // Profile normal in the (r, y) plane.
        float dr = r1 - r0, dy = y1 - y0;
        float len = std::sqrt(dr * dr + dy * dy);
        if (len <= 0.0f) continue;
        float nr = dy / len, ny = -dr / len;
        for (int s = 0; s < kSegments; ++s) {
            float a0 = 2 * kPi * s / kSegments, a1 = 2 * kPi * (s + 1) / kSegments;
            float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
            MeshVertex p00 = V(r0 * c0, y0, r0 * s0, nr * c0, ny, nr * s0);
            MeshVertex p01 = V(r0 * c1, y0, r0 * s1, nr * c1, ny, nr * s1);
            MeshVertex p10 = V(r1 * c0, y1, r1 * s0, nr * c0, ny, nr * s0);
            MeshVertex p11 = V(r1 * c1, y1, r1 * s1, nr * c1, ny, nr * s1);
            if (r0 > 0.0f) Tri(out, p00, p10, p01);
            if (r1 > 0.0f) Tri(out, p01, p10, p11);
        }
    }
}

// Smooth-shaded sphere band from polar angle t0 to t1 (0 = top), radius r, centre offset cy.
void SphereBand(std::vector<MeshVertex>& out, float r, float cy, float t0, float t1, int rings) {
    for (int i = 0; i < rings; ++i) {
        float a0 = t0 + (t1 - t0) * i / rings, a1 = t0 + (t1 - t0) * (i + 1) / rings;
        for (int s = 0; s < kSegments; ++s) {
            float b0 = 2 * kPi * s / kSegments, b1 = 2 * kPi * (s + 1) / kSegments;
            auto p = [&](float a, float b) {
                float nx = std::sin(a) * std::cos(b), ny = std::cos(a), nz = std::sin(a) * std::sin(b);
                return V(r * nx, cy + r * ny, r * nz, nx, ny, nz);
            };
            MeshVertex q00 = p(a0, b0), q01 = p(a0, b1), q10 = p(a1, b0), q11 = p(a1, b1);
            Tri(out, q00, q01, q10);
            Tri(out, q01, q11, q10);
        }
    }
}

void Disc(std::vector<MeshVertex>& out, float r, float y, float ny) {
    for (int s = 0; s < kSegments; ++s) {
        float a0 = 2 * kPi * s / kSegments, a1 = 2 * kPi * (s + 1) / kSegments;
        MeshVertex c = V(0, y, 0, 0, ny, 0);
        MeshVertex p0 = V(r * std::cos(a0), y, r * std::sin(a0), 0, ny, 0);
        MeshVertex p1 = V(r * std::cos(a1), y, r * std::sin(a1), 0, ny, 0);
        if (ny > 0) Tri(out, c, p1, p0);
        else Tri(out, c, p0, p1);
    }
}

}  // namespace

std::vector<MeshVertex> BuildPrimitive(PrimitiveKind kind) {
    std::vector<MeshVertex> out;
    switch (kind) {
        case PrimitiveKind::Box: Box(out); break;
        case PrimitiveKind::Sphere: SphereBand(out, 0.5f, 0.0f, 0.0f, kPi, 12); break;
        case PrimitiveKind::Cylinder:
            Lathe(out, {{0.5f, -0.5f}, {0.5f, 0.5f}});
            Disc(out, 0.5f, 0.5f, 1.0f);
            Disc(out, 0.5f, -0.5f, -1.0f);
            break;
        case PrimitiveKind::Capsule:
            SphereBand(out, 0.25f, 0.25f, 0.0f, kPi / 2, 6);
            Lathe(out, {{0.25f, -0.25f}, {0.25f, 0.25f}});
            SphereBand(out, 0.25f, -0.25f, kPi / 2, kPi, 6);
            break;
        case PrimitiveKind::Cone:
            Lathe(out, {{0.5f, -0.5f}, {0.0f, 0.5f}});
            Disc(out, 0.5f, -0.5f, -1.0f);
            break;
        case PrimitiveKind::Plane: {
            MeshVertex a = V(-0.5f, 0, -0.5f, 0, 1, 0), b = V(0.5f, 0, -0.5f, 0, 1, 0);
            MeshVertex c = V(0.5f, 0, 0.5f, 0, 1, 0), d = V(-0.5f, 0, 0.5f, 0, 1, 0);
            Tri(out, a, c, b);
            Tri(out, a, d, c);
            break;
        }
        case PrimitiveKind::Count: break;
    }
    return out;
}

}  // namespace sdl
