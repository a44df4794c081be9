/*
 * Turns a JSON description of walkable boxes, quads and obstacles into a navigation mesh and
 * answers path queries in world space. Read parses the fields and passes them to SetDesc, which
 * only stores them; the first query goes through Mesh, which finds or builds the mesh in a shared
 * cache keyed by string. Queries move their points into the node's space, ask the mesh there and
 * move the corners back. Enabled surfaces also sit in a shared list, which CalculatePath searches
 * in order.
 */
#include "platform/nav/NavSurface.h"

#include <algorithm>
#include <map>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FieldReader.h"

namespace platform {

namespace {
// Created on the first call, so it exists whichever code asks first. It holds raw pointers, so a
// surface has to leave before it dies; OnDisable and the destructor both erase it.
std::vector<NavSurface*>& Live() {
    static std::vector<NavSurface*> surfaces;
    return surfaces;
}

struct Cache {
    std::map<std::string, std::shared_ptr<NavMesh>> meshes;  // null: the build failed
    int builds = 0;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Only ever clears ok, so one flag can gather the result of several calls. The caller has to set
// it to true first.
glm::vec3 JsonVec3(const nlohmann::json& j, bool& ok) {
    if (!j.is_array() || j.size() != 3) {
        ok = false;
        return glm::vec3(0.0f);
    }
    for (const auto& v : j)
        if (!v.is_number()) {
            ok = false;
            return glm::vec3(0.0f);
        }
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Reads a list of boxes; bad entries are reported at their JSON path and skipped.
std::vector<NavBox> ReadBoxes(FieldReader& r, const char* field) {
    std::vector<NavBox> boxes;
    const nlohmann::json* list = r.ReadRaw(field);
    if (!list) return boxes;
    if (!list->is_array()) {
        r.Error(field, "expected a list of boxes");
        return boxes;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& item = (*list)[i];
        // Names the entry by its index, so the third walkable box is reported as walkables/2.
        const std::string where = std::string(field) + "/" + std::to_string(i);
        bool ok = item.is_object() && item.contains("center") && item.contains("size");
        NavBox box;
        if (ok) {
            box.center = JsonVec3(item["center"], ok);
            box.size = JsonVec3(item["size"], ok);
            if (item.contains("yaw")) {
                if (item["yaw"].is_number()) box.yaw = item["yaw"].get<float>();
                else ok = false;
            }
        }
        if (!ok) {
            r.Error(where, "expected {\"center\": [x, y, z], \"size\": [x, y, z], \"yaw\": degrees}");
            continue;
        }
        boxes.push_back(box);
    }
    return boxes;
}
}  // namespace

namespace NavMeshCache {
std::shared_ptr<NavMesh> Get(const std::string& key, const NavSurfaceDesc& desc) {
    Cache& c = TheCache();
    auto it = c.meshes.find(key);
    // The key alone decides: desc is not compared with the description the stored mesh was built
    // from.
    if (it != c.meshes.end()) return it->second;
    auto mesh = std::make_shared<NavMesh>();
    // Counted before the outcome is known, so failed builds are included in BuildCount.
    ++c.builds;
    if (!mesh->Build(desc, key)) mesh.reset();
    c.meshes[key] = mesh;
    return mesh;
}
int BuildCount() { return TheCache().builds; }
// A surface that already fetched its mesh keeps it alive through its own shared pointer, and does
// not come back to the cache until SetDesc resets it.
void Clear() {
    TheCache().meshes.clear();
    TheCache().builds = 0;
}
}  // namespace NavMeshCache

NavSurface::~NavSurface() { std::erase(Live(), this); }

void NavSurface::OnEnable() {
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void NavSurface::OnDisable() { std::erase(Live(), this); }

const std::vector<NavSurface*>& NavSurface::LiveSurfaces() { return Live(); }

void NavSurface::SetDesc(NavSurfaceDesc desc, std::string cacheKey) {
    mDesc = std::move(desc);
    mKey = std::move(cacheKey);
    mMesh.reset();
    mTried = false;
}

const NavMesh* NavSurface::Mesh() {
    if (!mTried) {
        // Set before the lookup, so a null result is remembered here too and later queries return
        // at once.
        mTried = true;
        // A surface without a key falls back to its node's path at the time of the first query.
        mMesh = NavMeshCache::Get(mKey.empty() ? node()->Path() : mKey, mDesc);
    }
    return mMesh.get();
}

std::vector<glm::vec3> NavSurface::FindPath(const glm::vec3& fromWorld, const glm::vec3& toWorld) {
    const NavMesh* mesh = Mesh();
    if (!mesh) return {};
    auto corners = mesh->FindPath(node()->InverseTransformPoint(fromWorld), node()->InverseTransformPoint(toWorld));
    for (auto& c : corners) c = node()->TransformPoint(c);
    return corners;
}

bool NavSurface::Contains(const glm::vec3& world) {
    const NavMesh* mesh = Mesh();
    return mesh && mesh->IsOnMesh(node()->InverseTransformPoint(world));
}

std::vector<glm::vec3> NavSurface::CalculatePath(const glm::vec3& fromWorld, const glm::vec3& toWorld) {
    auto surfaces = Live();  // copy: building a mesh never changes the list, but be safe
    // The first surface that holds the start decides. If it finds no way to the target, the result
    // is empty and later surfaces are not tried.
    for (NavSurface* s : surfaces)
        if (s->Contains(fromWorld)) return s->FindPath(fromWorld, toWorld);
    return {};
}

void NavSurface::Read(FieldReader& r) {
    // Starts from a fresh description, so fields that are read again fall back to the struct's
    // defaults and not to values from an earlier Read.
    NavSurfaceDesc d;
    d.walkables = ReadBoxes(r, "walkables");
    d.obstacles = ReadBoxes(r, "obstacles");
    if (const nlohmann::json* quads = r.ReadRaw("quads")) {
        if (!quads->is_array()) {
            r.Error("quads", "expected a list of quads");
        } else {
            for (size_t i = 0; i < quads->size(); ++i) {
                const auto& q = (*quads)[i];
                std::vector<glm::vec3> pts;
                bool ok = q.is_array() && q.size() >= 3;
                if (ok)
                    for (const auto& p : q) pts.push_back(JsonVec3(p, ok));
                if (!ok) {
                    r.Error("quads/" + std::to_string(i), "expected a list of at least three [x, y, z] corners");
                    continue;
                }
                d.quads.push_back(std::move(pts));
            }
        }
    }
    d.agentRadius = r.ReadFloat("agentRadius", d.agentRadius);
    d.agentHeight = r.ReadFloat("agentHeight", d.agentHeight);
    d.agentMaxClimb = r.ReadFloat("agentMaxClimb", d.agentMaxClimb);
    d.agentMaxSlope = r.ReadFloat("agentMaxSlope", d.agentMaxSlope);
    d.cellSize = r.ReadFloat("cellSize", d.cellSize);
    d.cellHeight = r.ReadFloat("cellHeight", d.cellHeight);
    SetDesc(std::move(d), r.File() + ":" + r.JsonPath());
}

void RegisterNavComponents() {
    ComponentRegistry::Instance().Register<NavSurface>("NavSurface", [](NavSurface& s, FieldReader& r) { s.Read(r); });
}

}  // namespace platform
