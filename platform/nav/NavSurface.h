#pragma once
// The walkable surface a template declares, as a component on the node whose space it is
// given in. Its navigation mesh is built on first use and cached by template (the file and
// the component's JSON path), so every instance of one factory template shares one mesh.
// Queries take and return world points; they follow the node wherever it is placed.
//
// Template fields: "walkables": [{"center": [x,y,z], "size": [x,y,z], "yaw": deg}, ...],
// "quads": [[[x,y,z] x4], ...], "obstacles": [boxes like walkables], and optional
// "agentRadius", "agentHeight", "agentMaxClimb", "agentMaxSlope", "cellSize", "cellHeight".

#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/scene/Component.h"

namespace platform {

class FieldReader;

class NavSurface : public Component {
public:
    ~NavSurface() override;

    const NavSurfaceDesc& Desc() const { return mDesc; }
    // Changing the description after the mesh was built has no effect on the cached mesh;
    // give a fresh key (code-built surfaces) to build another.
    void SetDesc(NavSurfaceDesc desc, std::string cacheKey);
    const std::string& CacheKey() const { return mKey; }

    // The mesh (built now if needed); null when the description does not build.
    const NavMesh* Mesh();
    // Corners in world space, both ends included; empty when there is no way.
    std::vector<glm::vec3> FindPath(const glm::vec3& fromWorld, const glm::vec3& toWorld);
    bool Contains(const glm::vec3& world);

    // Over every live surface: the path on the first one whose mesh holds the start point.
    static std::vector<glm::vec3> CalculatePath(const glm::vec3& fromWorld, const glm::vec3& toWorld);
    static const std::vector<NavSurface*>& LiveSurfaces();

    void Read(FieldReader& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    NavSurfaceDesc mDesc;
    std::string mKey;
    std::shared_ptr<NavMesh> mMesh;
    bool mTried = false;
};

// Built meshes by key. Build failures are remembered too (logged once), so a bad template
// does not rebuild every frame.
namespace NavMeshCache {
std::shared_ptr<NavMesh> Get(const std::string& key, const NavSurfaceDesc& desc);
int BuildCount();  // meshes built since start (or the last Clear)
void Clear();
}  // namespace NavMeshCache

// Registers "NavSurface" with the component registry.
void RegisterNavComponents();

}  // namespace platform
