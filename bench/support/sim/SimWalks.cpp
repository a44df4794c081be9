/*
 * Turns a factory template and its floor templates into walk lengths counted in frames. Load
 * gathers the hero start, battle points, attack line and pick-up points and builds the navigation
 * mesh; it fills the pick-ups last, once the mesh stands. Get answers from the cache or lets
 * Compute run Steps twice over that mesh, start to pick-up and pick-up to battle point. Load has
 * to succeed first: a walk asked for earlier comes back with ok false and stays cached that way.
 */
#include "bench/support/sim/SimWalks.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "bench/support/sim/SimFrames.h"
#include "platform/assets/Resources.h"
#include "platform/nav/NavMesh.h"

namespace sim {

namespace {

using nlohmann::json;

// Anything but an array of exactly three elements gives the whole fallback, so an absent position,
// passed in as null, counts as a zero offset.
glm::vec3 Vec(const json& v, glm::vec3 fallback) {
    if (!v.is_array() || v.size() != 3) return fallback;
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The position of the node named `name` below `node` (positions added up; the templates
// place these nodes without turning or scaling their parents).
bool Find(const json& node, const std::string& name, glm::vec3 at, glm::vec3& out, const json** found = nullptr) {
    // The node's own offset is added before the name test, and `at` is a copy, so siblings start
    // from the same parent position: a root at (0,0,1) with a child at (2,0,0) puts the child at
    // (2,0,1).
    at += Vec(node.value("position", json()), glm::vec3(0.0f));
    if (node.value("name", "") == name) {
        out = at;
        if (found) *found = &node;
        return true;
    }
    if (!node.contains("children")) return false;
    for (const json& child : node["children"])
        if (Find(child, name, at, out, found)) return true;
    return false;
}

// Pointers into the template itself (value() would hand out copies).
const json* SurfaceOf(const json& node) {
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
        for (const json& c : *comps)
            if (c.value("type", "") == "NavSurface") return &c;
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (const json& child : *kids)
            if (const json* s = SurfaceOf(child)) return s;
    return nullptr;
}

platform::NavBox Box(const json& b) {
    platform::NavBox box;
    // The box's present values serve as fallbacks, so a missing center or size keeps the NavBox
    // default.
    box.center = Vec(b.value("center", json()), box.center);
    box.size = Vec(b.value("size", json()), box.size);
    box.yaw = b.value("yaw", 0.0f);
    return box;
}

// As NavHelper steps it.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    // Landing on a target within one step prevents overshoot: from 0 to 1 with a step of 0.4 gives
    // 0.4, 0.8, 1. The tiny-length test avoids a division by zero.
    if (len <= maxStep || len <= 1e-6f) return to;
    return from + d / len * maxStep;
}

constexpr float kStopDis = 0.1f;
constexpr float kHeroSpeed = 4.0f;  // FactoryInfo::mHeroMoveSpeed over the speed factor
// Both the limit of a walk and the mark for no path or a line not crossed.
constexpr int kMaxSteps = 100000;

}  // namespace

bool WorldWalks::Load(const std::string& factoryPath, const std::map<int, std::string>& floorPaths,
                      std::string& error) {
    std::shared_ptr<const json> fac = platform::Resources::LoadJson(factoryPath);
    if (!fac) {
        error = factoryPath + ": cannot read the factory template";
        return false;
    }
    const json* points = nullptr;
    glm::vec3 base(0.0f);
    if (!Find(*fac, "Heroes", glm::vec3(0.0f), mStart) || !Find(*fac, "BattlePoints", glm::vec3(0.0f), base, &points)) {
        error = factoryPath + ": no Heroes or BattlePoints node";
        return false;
    }
    for (const json& p : points->value("children", json::array()))
        mBattlePoints.push_back(base + Vec(p.value("position", json()), glm::vec3(0.0f)));
    glm::vec3 line(0.0f);
    if (!Find(*fac, "BossUltLine", glm::vec3(0.0f), line)) {
        error = factoryPath + ": no BossUltLine node";
        return false;
    }
    mLineZ = line.z;
    const json* surface = SurfaceOf(*fac);
    if (!surface) {
        error = factoryPath + ": no NavSurface";
        return false;
    }
    platform::NavSurfaceDesc desc;
    for (const json& b : surface->value("walkables", json::array())) desc.walkables.push_back(Box(b));
    for (const json& b : surface->value("obstacles", json::array())) desc.obstacles.push_back(Box(b));
    for (const json& q : surface->value("quads", json::array())) {
        std::vector<glm::vec3> quad;
        for (const json& v : q) quad.push_back(Vec(v, glm::vec3(0.0f)));
        desc.quads.push_back(quad);
    }
    desc.agentRadius = surface->value("agentRadius", desc.agentRadius);
    desc.agentHeight = surface->value("agentHeight", desc.agentHeight);
    desc.agentMaxClimb = surface->value("agentMaxClimb", desc.agentMaxClimb);
    desc.agentMaxSlope = surface->value("agentMaxSlope", desc.agentMaxSlope);
    desc.cellSize = surface->value("cellSize", desc.cellSize);
    desc.cellHeight = surface->value("cellHeight", desc.cellHeight);
    mMesh = std::make_shared<platform::NavMesh>();
    if (!mMesh->Build(desc, factoryPath)) {
        error = factoryPath + ": its walkable surface does not build";
        return false;
    }
    for (const auto& [num, path] : floorPaths) {
        glm::vec3 slot(0.0f), equip(0.0f);
        if (!Find(*fac, "Floor (" + std::to_string(num) + ")", glm::vec3(0.0f), slot)) {
            error = factoryPath + ": no slot for floor " + std::to_string(num);
            return false;
        }
        std::shared_ptr<const json> floor = platform::Resources::LoadJson(path);
        if (!floor || !Find(*floor, "HeroEquip", glm::vec3(0.0f), equip)) {
            error = path + ": no HeroEquip node";
            return false;
        }
        // The floor template has its own origin, so its slot in the factory is added: slot
        // (0,0,10) and HeroEquip (2,0,1) give (2,0,11).
        mPickups[num] = slot + equip;
    }
    return true;
}

const Walk& WorldWalks::Get(int floorNum, int position, float speedMulti) {
    // Speed is matched as an exact float. Map entries do not move on later inserts, so references
    // already returned stay valid.
    const auto key = std::make_tuple(floorNum, position, speedMulti);
    auto it = mCache.find(key);
    if (it == mCache.end()) it = mCache.emplace(key, Compute(floorNum, position, speedMulti)).first;
    return it->second;
}

Walk WorldWalks::Compute(int floorNum, int position, float speedMulti) const {
    Walk w;
    auto pick = mPickups.find(floorNum);
    if (pick == mPickups.end() || position < 0 || position >= PositionCount()) return w;
    w.toPickup = Steps(mStart, pick->second, speedMulti, 1e30f, nullptr);
    w.toBattle = Steps(pick->second, mBattlePoints[static_cast<size_t>(position)], speedMulti, mLineZ, &w.crossLine);
    // crossLine is not tested: a walk can be ok and still carry kMaxSteps there when the hero
    // never reaches the line.
    w.ok = w.toPickup < kMaxSteps && w.toBattle < kMaxSteps;
    return w;
}

// Frames until arrival, each frame one NavHelper::MoveByNav; `crossLine` gets the first
// frame at whose end the hero stands at or past z = lineZ.
int WorldWalks::Steps(const glm::vec3& from, const glm::vec3& to, float speedMulti, float lineZ, int* crossLine) const {
    glm::vec3 pos = from;
    std::vector<glm::vec3> paths;
    int index = -1;
    if (crossLine) *crossLine = kMaxSteps;
    // With a step of 0.25 and corners at z 0 and 1, frames 0 to 3 end at 0.25, 0.5, 0.75 and 1,
    // and frame 4 returns 4; a line at 0.5 gives crossLine 1.
    const float step = kFrame * kHeroSpeed * speedMulti;
    // The first step comes in the frame the walk starts (the state machine updates the new
    // state at once).
    for (int frame = 0; frame < kMaxSteps; ++frame) {
        if (glm::distance(pos, to) < kStopDis) return frame;
        if (index == -1) {
            paths = mMesh->FindPath(pos, to);
            if (paths.empty()) return kMaxSteps;
            index = 0;
        }
        if (index >= static_cast<int>(paths.size())) return frame;
        glm::vec3 corner = paths[static_cast<size_t>(index)];
        if (glm::distance(pos, corner) < kStopDis) {
            ++index;
            if (index >= static_cast<int>(paths.size())) {
                // The last corner ends the walk even if it lies away from `to`. Its own z is
                // tested because the hero stops just before it: at 4.95, with corner and line at
                // 5, the line counts as crossed.
                if (crossLine && corner.z >= lineZ && *crossLine == kMaxSteps) *crossLine = frame;
                return frame;
            }
            corner = paths[static_cast<size_t>(index)];
        }
        pos = MoveTowards(pos, corner, step);
        if (crossLine && pos.z >= lineZ && *crossLine == kMaxSteps) *crossLine = frame;
    }
    return kMaxSteps;
}

}  // namespace sim
