#pragma once
// How long the heroes of a world walk, from the world's own templates: the hero start, each
// floor's pick-up point, the battle positions and the boss's attack line are read from the
// factory and floor templates, the paths come from the same navigation mesh code the game
// uses (the template's walkable surface), and a walk is stepped frame by frame as the
// game's NavHelper steps it (same speed, same 0.1 stop distance). So the battle of the
// simulator follows the scene, whatever the world templates become.

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {
class NavMesh;
}

namespace sim {

struct Walk {
    int toPickup = 0;   // frames of walking from the start to the floor's pick-up point
    int toBattle = 0;   // then to the battle position
    int crossLine = 0;  // frames into the second walk after which the hero stands past the attack line
    bool ok = false;
};

class WorldWalks {
public:
    // Reads the factory template `factoryPath` ("Stackworks/Factory/Factory_1") and the floor
    // templates by floor number. False with `error` when a node or the surface is missing.
    bool Load(const std::string& factoryPath, const std::map<int, std::string>& floorPaths, std::string& error);

    int PositionCount() const { return static_cast<int>(mBattlePoints.size()); }
    // Cached by floor number, position and speed factor.
    const Walk& Get(int floorNum, int position, float speedMulti);

private:
    Walk Compute(int floorNum, int position, float speedMulti) const;
    int Steps(const glm::vec3& from, const glm::vec3& to, float speedMulti, float lineZ, int* crossLine) const;

    glm::vec3 mStart{0.0f};
    std::vector<glm::vec3> mBattlePoints;
    std::map<int, glm::vec3> mPickups;
    float mLineZ = 0.0f;
    std::shared_ptr<platform::NavMesh> mMesh;
    std::map<std::tuple<int, int, float>, Walk> mCache;
};

}  // namespace sim
