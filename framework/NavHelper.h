#pragma once
// Walks a unit along a navigation path toward a target, turning smoothly about the
// vertical. Owned by the unit; call MoveByNav once per frame. The path is asked for on the
// first move after ResetTarget and kept until the target is reset. A unit already within
// mStopDis of its target arrives without asking for a path.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {
class Node;
}

class NavHelper {
public:
    // (from, to) -> corners, empty when there is no way. Default: the live NavSurfaces.
    using PathFinder = std::function<std::vector<glm::vec3>(const glm::vec3&, const glm::vec3&)>;

    explicit NavHelper(platform::Node* unit = nullptr);

    void ResetTarget(const glm::vec3& target);
    // True on arrival (the unit is then exactly on the target or the last corner). Without
    // a path it logs "CalculatePath {unit} {start} {target} no path", does not move, and
    // asks again next frame. The prefix starts that line ("Hero " for heroes).
    bool MoveByNav(float speed, float rotationTime, float speedMulti);
    void SetLogPrefix(std::string prefix) { mLogPrefix = std::move(prefix); }

    void SetPathFinder(PathFinder finder) { mFinder = std::move(finder); }
    void SetTransform(platform::Node* unit) { transform = unit; }
    platform::Node* Transform() const { return transform; }
    const glm::vec3& Target() const { return mTarget; }
    int PathIndex() const { return _pathIndex; }
    const std::vector<glm::vec3>& Paths() const { return _paths; }
    float StopDis() const { return mStopDis; }

private:
    void Turn(const glm::vec3& corner, float rotationTime, float speedMulti);

    float _refRotationVelocity = 0.0f;
    int _pathIndex = -1;
    std::vector<glm::vec3> _paths;
    float mStopDis = 0.1f;
    platform::Node* transform = nullptr;
    glm::vec3 mTarget{0.0f};
    PathFinder mFinder;
    std::string mLogPrefix;
};
