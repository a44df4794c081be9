#pragma once
// A navigation mesh built with Recast from a few boxes and quads, queried with Detour.
// Coordinates are those of the description (the NavSurface component keeps them in its
// node's local space). y is up.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

class dtNavMesh;
class dtNavMeshQuery;

namespace platform {

// An oriented box: centre, full size, turn about y in degrees.
struct NavBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float yaw = 0.0f;
};

// What can be walked on and what blocks. Walkable boxes are walked on their top face; quads
// are flat or sloped walkable polygons given by four corners in order. Obstacles are solid
// boxes that cut holes (the agent radius keeps paths clear of them).
struct NavSurfaceDesc {
    std::vector<NavBox> walkables;
    std::vector<std::vector<glm::vec3>> quads;
    std::vector<NavBox> obstacles;
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    float agentRadius = 0.3f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds from scratch. On failure logs an error naming `label` and leaves the mesh empty.
    bool Build(const NavSurfaceDesc& desc, const std::string& label);
    bool IsBuilt() const { return mQuery != nullptr; }
    int PolyCount() const;

    // The corner points from `from` to `to`, both ends included. Empty when either end is
    // off the mesh (further than `searchExtent` sideways) or the target lies on an area that
    // the start's area does not reach.
    std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to) const;
    // True when a point of the mesh lies within the search extent of `p`.
    bool IsOnMesh(const glm::vec3& p) const;

    glm::vec3 searchExtent{1.0f, 2.0f, 1.0f};

private:
    void Free();
    dtNavMesh* mMesh = nullptr;
    dtNavMeshQuery* mQuery = nullptr;
};

}  // namespace platform
