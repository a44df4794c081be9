/*
 * Builds a single-tile navigation mesh from boxes and polygons and answers path queries on it.
 * Build collects the walkable surfaces as triangles, lets Recast turn them into cells, regions and
 * polygons, and hands the polygons to Detour, which fills mMesh and mQuery. IsOnMesh and FindPath
 * use that query and report nothing found while there is none. Build frees the old mesh first and
 * frees again on failure, so a failed build leaves the object empty.
 */
#include "platform/nav/NavMesh.h"

#include <cmath>
#include <cstring>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <fmt/format.h>
#include <glm/trigonometric.hpp>

#include "platform/Log.h"

namespace platform {

namespace {

// Detour's default filter accepts polygons that have at least one flag set. A polygon with flags 0
// would be invisible to the queries below.
constexpr unsigned short kWalkFlag = 1;
// A route through more polygons than this comes back cut short, does not end at the target's
// polygon, and is treated by FindPath as no path.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;

// Owns the intermediate Recast structures of one build.
struct BuildScratch {
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // Runs on each return from Build. The free functions accept null, so stages that were not
    // reached need no test. After success the structures can go too, because Detour has copied
    // what it needs into its own data.
    ~BuildScratch() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// The four footprint corners (x, z) of a box turned about y, counter-clockwise.
void BoxFootprint(const NavBox& box, glm::vec3 out[4]) {
    // Example: size x 4, z 2 and yaw 90 give c = 0, s = 1, hx = 2, hz = 1. The first corner (-2,
    // -1) lands at center.x - 1, center.z + 2, so the long side now runs along z. The y written is
    // the box centre, and callers put in the height they need.
    const float r = glm::radians(box.yaw);
    const float c = std::cos(r), s = std::sin(r);
    const float hx = box.size.x * 0.5f, hz = box.size.z * 0.5f;
    const float lx[4] = {-hx, hx, hx, -hx};
    const float lz[4] = {-hz, -hz, hz, hz};
    for (int i = 0; i < 4; ++i) {
        // Rotation about y by +yaw (right-handed, y up).
        out[i] = {box.center.x + c * lx[i] + s * lz[i], box.center.y, box.center.z - s * lx[i] + c * lz[i]};
    }
}

// Flat arrays in the layout Recast reads: three floats per vertex and three vertex indices per
// triangle.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    void AddVert(const glm::vec3& v) {
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
    }
    int VertCount() const { return static_cast<int>(verts.size() / 3); }
    // A convex polygon, fanned into triangles.
    void AddPolygon(const std::vector<glm::vec3>& pts) {
        const int base = VertCount();
        for (const auto& p : pts) AddVert(p);
        // With base 4, a four-corner polygon gives (4, 5, 6) and (4, 6, 7). A fan from the first
        // corner covers the right area only if the shape is convex.
        for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
            tris.push_back(base);
            tris.push_back(base + i);
            tris.push_back(base + i + 1);
        }
    }
};

}  // namespace

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() { Free(); }

void NavMesh::Free() {
    // The query works on the mesh, so it goes first. Both free functions accept null, and clearing
    // the pointers makes a second call harmless.
    dtFreeNavMeshQuery(mQuery);
    dtFreeNavMesh(mMesh);
    mQuery = nullptr;
    mMesh = nullptr;
}

int NavMesh::PolyCount() const {
    if (!mMesh) return 0;
    // The const pointer selects the public getTile; the overload for a non-const mesh is private
    // in Detour. Build makes one tile, so tile 0 holds all the polygons.
    const dtNavMesh* mesh = mMesh;
    const dtMeshTile* tile = mesh->getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

bool NavMesh::Build(const NavSurfaceDesc& desc, const std::string& label) {
    Free();
    auto fail = [&](const char* what) {
        Log::Error(fmt::format("NavMesh {0}: {1}", label, what));
        Free();
        return false;
    };
    // The cell sizes are divisors below, so zero must not get through.
    if (desc.cellSize <= 0.0f || desc.cellHeight <= 0.0f) return fail("cell size must be positive");

    Geometry geo;
    for (const NavBox& box : desc.walkables) {
        glm::vec3 corners[4];
        BoxFootprint(box, corners);
        // Only the top face of a box is walkable: centre y 1 and height 2 put it at y 2.
        const float top = box.center.y + box.size.y * 0.5f;
        std::vector<glm::vec3> face;
        for (auto& c : corners) face.push_back({c.x, top, c.z});
        geo.AddPolygon(face);
    }
    for (const auto& quad : desc.quads) {
        if (quad.size() < 3) return fail("a walkable quad needs at least three corners");
        geo.AddPolygon(quad);
    }
    // The bounds below are taken from the vertices, so there has to be at least one triangle.
    if (geo.tris.empty()) return fail("nothing walkable");

    rcConfig cfg{};
    cfg.cs = desc.cellSize;
    cfg.ch = desc.cellHeight;
    cfg.walkableSlopeAngle = desc.agentMaxSlope;
    // Sizes in cells are rounded to the strict side: height and radius up, climb down. With cells
    // 0.5 high, a height of 1.8 becomes 4 cells and a climb of 0.7 becomes 1, so the agent is not
    // led through a gap too low or up a step too high.
    cfg.walkableHeight = static_cast<int>(std::ceil(desc.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(desc.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(desc.agentRadius / cfg.cs));
    // The limit is 12 world units converted to cells, for example 48 cells at a cell size of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 16;  // cells: keep small islands, they are real areas
    // Also in cells: regions smaller than this are joined to a neighbour where possible, which
    // gives fewer polygons.
    cfg.mergeRegionArea = 400;
    // Detour refuses polygons with more vertices than its own constant, so the two libraries must
    // agree here.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    // The bounds cover walkable surfaces only. Obstacles outside them have no cells to cut.
    rcCalcBounds(geo.verts.data(), geo.VertCount(), cfg.bmin, cfg.bmax);
    // Room above the highest floor so the height filter sees free space there.
    cfg.bmax[1] += desc.agentHeight + 1.0f;
    cfg.bmin[1] -= 1.0f;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is taken in 64 bits, since 50000 x 50000 cells would overflow an int. A grid of
    // 4000 x 4000 is exactly at the limit and still passes. The test comes before the grid is
    // allocated.
    if (static_cast<long long>(cfg.width) * cfg.height > 16'000'000LL) return fail("area too large for its cell size");

    // False turns off Recast's own log and timers; failures are reported through `fail` instead.
    rcContext ctx(false);
    BuildScratch s;
    const int ntris = static_cast<int>(geo.tris.size() / 3);
    // Each triangle starts as walkable whichever way it winds, because the input consists of
    // surfaces meant for walking.
    std::vector<unsigned char> areas(ntris, RC_WALKABLE_AREA);

    s.hf = rcAllocHeightfield();
    if (!s.hf || !rcCreateHeightfield(&ctx, *s.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("could not create the height field");
    if (!rcRasterizeTriangles(&ctx, geo.verts.data(), geo.VertCount(), geo.tris.data(), areas.data(), ntris, *s.hf,
                              cfg.walkableClimb))
        return fail("could not rasterise the surface");
    // The ledge filter clears cells beside a drop larger than the climb, and the low height filter
    // clears cells with less than the agent's height free above, such as a floor close under
    // another surface. They must run before the compact field, which keeps only walkable cells.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.hf);

    s.chf = rcAllocCompactHeightfield();
    if (!s.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.hf, *s.chf))
        return fail("could not build the compact height field");
    // Obstacles cut their footprint before erosion, so paths keep the agent radius from them.
    for (const NavBox& box : desc.obstacles) {
        glm::vec3 corners[4];
        BoxFootprint(box, corners);
        float poly[12];
        for (int i = 0; i < 4; ++i) {
            poly[i * 3 + 0] = corners[i].x;
            poly[i * 3 + 1] = corners[i].y;
            poly[i * 3 + 2] = corners[i].z;
        }
        // The range starts one climb below the base, so a floor slightly under the obstacle is cut
        // as well. With the base at 1.0 and a climb of 0.4 it starts at 0.6 and takes in a floor
        // at 0.7; a floor at 0 stays walkable beneath it.
        const float hmin = box.center.y - box.size.y * 0.5f - desc.agentMaxClimb;
        const float hmax = box.center.y + box.size.y * 0.5f;
        rcMarkConvexPolyArea(&ctx, poly, 4, hmin, hmax, RC_NULL_AREA, *s.chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.chf)) return fail("could not erode the walkable area");
    // Regions are grown from this distance field, so it has to be computed after erosion has fixed
    // the final area. The border size of 0 in the next call fits a mesh with no neighbouring
    // tiles.
    if (!rcBuildDistanceField(&ctx, *s.chf)) return fail("could not build the distance field");
    if (!rcBuildRegions(&ctx, *s.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("could not build regions");

    s.cset = rcAllocContourSet();
    if (!s.cset || !rcBuildContours(&ctx, *s.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.cset))
        return fail("could not build contours");
    s.pmesh = rcAllocPolyMesh();
    if (!s.pmesh || !rcBuildPolyMesh(&ctx, *s.cset, cfg.maxVertsPerPoly, *s.pmesh))
        return fail("could not build polygons");
    s.dmesh = rcAllocPolyMeshDetail();
    if (!s.dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *s.pmesh, *s.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *s.dmesh))
        return fail("could not build the detail mesh");
    if (s.pmesh->npolys == 0) return fail("no walkable polygons left (agent too large for the surface?)");
    // Vertex indices are 16 bits wide, and 0xffff is reserved as the mark for "no vertex".
    if (s.pmesh->nverts >= 0xffff) return fail("too many vertices for one tile");
    // Recast leaves the flags at zero for the caller to fill. Without this loop the queries would
    // find no polygon.
    for (int i = 0; i < s.pmesh->npolys; ++i)
        s.pmesh->flags[i] = s.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params;
    // Fields not set below must be zero: that means no off-mesh links and a tile at position 0, 0.
    std::memset(&params, 0, sizeof(params));
    params.verts = s.pmesh->verts;
    params.vertCount = s.pmesh->nverts;
    params.polys = s.pmesh->polys;
    params.polyAreas = s.pmesh->areas;
    params.polyFlags = s.pmesh->flags;
    params.polyCount = s.pmesh->npolys;
    params.nvp = s.pmesh->nvp;
    params.detailMeshes = s.dmesh->meshes;
    params.detailVerts = s.dmesh->verts;
    params.detailVertsCount = s.dmesh->nverts;
    params.detailTris = s.dmesh->tris;
    params.detailTriCount = s.dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg, so they come straight from
    // the description.
    params.walkableHeight = desc.agentHeight;
    params.walkableRadius = desc.agentRadius;
    params.walkableClimb = desc.agentMaxClimb;
    rcVcopy(params.bmin, s.pmesh->bmin);
    rcVcopy(params.bmax, s.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets Detour find the polygons near a point without testing all of them.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("could not create the Detour data");
    mMesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the buffer to the mesh, so dtFreeNavMesh in Free releases it as
    // well.
    if (!mMesh || dtStatusFailed(mMesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        if (!mMesh) dtFree(data);
        return fail("could not initialise the Detour mesh");
    }
    mQuery = dtAllocNavMeshQuery();
    // 2048 is the number of search nodes. A search that runs out of them ends with a partial path,
    // which FindPath rejects.
    if (!mQuery || dtStatusFailed(mQuery->init(mMesh, 2048))) return fail("could not initialise the path query");
    return true;
}

// "On" means that a polygon lies within searchExtent of the point, not that the point touches the
// surface.
bool NavMesh::IsOnMesh(const glm::vec3& p) const {
    if (!mQuery) return false;
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    // Passes the vector as three consecutive floats. Detour can report success without having
    // found a polygon, so the reference, which stays 0 then, is tested instead of the status.
    mQuery->findNearestPoly(&p.x, &searchExtent.x, &filter, &ref, nearest);
    return ref != 0;
}

// Both ends are first moved to the nearest point on the mesh, so the path starts and ends at those
// points and not at the exact arguments. An empty result stands for all failures: no mesh, an end
// too far from it, or no complete route.
std::vector<glm::vec3> NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to) const {
    std::vector<glm::vec3> corners;
    if (!mQuery) return corners;
    dtQueryFilter filter;  // every area, every flag
    dtPolyRef startRef = 0, endRef = 0;
    float startPos[3], endPos[3];
    mQuery->findNearestPoly(&from.x, &searchExtent.x, &filter, &startRef, startPos);
    mQuery->findNearestPoly(&to.x, &searchExtent.x, &filter, &endRef, endPos);
    if (!startRef || !endRef) return corners;

    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const dtStatus status = mQuery->findPath(startRef, endRef, startPos, endPos, &filter, polys, &npolys, kMaxPathPolys);
    // A partial result ends somewhere else: the target is not reachable from here.
    if (dtStatusFailed(status) || npolys == 0 || polys[npolys - 1] != endRef) return corners;

    float pts[kMaxCorners * 3];
    int npts = 0;
    // Pulls the path tight through the polygon corridor and keeps only the points where it turns,
    // plus the ends. Within one polygon that is just the start and the end. The null arguments
    // skip the per-corner flags and polygon references.
    if (dtStatusFailed(
            mQuery->findStraightPath(startPos, endPos, polys, npolys, pts, nullptr, nullptr, &npts, kMaxCorners)))
        return corners;
    corners.reserve(npts);
    for (int i = 0; i < npts; ++i) corners.push_back({pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]});
    return corners;
}

}  // namespace platform
