/*
 * Moves a node one step per call along a list of corners and turns it toward the corner it is
 * heading for. ResetTarget sets _pathIndex to -1, which makes the next MoveByNav that is not yet
 * at the target fetch corners; later calls advance the index through them.
 */
#include "framework/NavHelper.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/nav/NavSurface.h"
#include "platform/scene/Node.h"
#include "platform/tween/SmoothDamp.h"

namespace {
std::string VecText(const glm::vec3& v) { return fmt::format("({0:.2f}, {1:.2f}, {2:.2f})", v.x, v.y, v.z); }

// Stops on the target instead of overshooting: from x = 0 to x = 10, a step of 3 gives 3 and a
// step of 12 gives 10. The tiny-length check also avoids dividing by zero.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    if (len <= maxStep || len <= 1e-6f) return to;
    return from + d / len * maxStep;
}
}  // namespace

NavHelper::NavHelper(platform::Node* unit) : transform(unit) {}

void NavHelper::ResetTarget(const glm::vec3& target) {
    mTarget = target;
    _pathIndex = -1;
}

bool NavHelper::MoveByNav(float speed, float rotationTime, float speedMulti) {
    if (!transform) return false;
    const glm::vec3 pos = transform->Position();
    if (glm::distance(pos, mTarget) < mStopDis) {
        transform->SetPosition(mTarget);
        return true;
    }
    if (_pathIndex == -1) {
        _paths = mFinder ? mFinder(pos, mTarget) : platform::NavSurface::CalculatePath(pos, mTarget);
        if (_paths.empty()) {
            platform::Log::Info(fmt::format("{0}CalculatePath {1} {2} {3} no path", mLogPrefix, transform->Name(),
                                            VecText(pos), VecText(mTarget)));
            return false;
        }
        _pathIndex = 0;
    }
    // The index is past the end only after an earlier call reached the last corner, so calling
    // again puts the unit on the target itself.
    if (_pathIndex >= static_cast<int>(_paths.size())) {
        transform->SetPosition(mTarget);
        return true;
    }
    glm::vec3 corner = _paths[_pathIndex];
    if (glm::distance(pos, corner) < mStopDis) {
        ++_pathIndex;
        if (_pathIndex >= static_cast<int>(_paths.size())) {
            transform->SetPosition(corner);
            return true;
        }
        corner = _paths[_pathIndex];
    }
    const glm::vec3 next = MoveTowards(pos, corner, platform::Time::DeltaTime() * speed * speedMulti);
    transform->SetPosition(next);
    // Turn reads the node's position, so it runs after the step has been applied.
    Turn(corner, rotationTime, speedMulti);
    return false;
}

void NavHelper::Turn(const glm::vec3& corner, float rotationTime, float speedMulti) {
    glm::vec3 dir = corner - transform->Position();
    dir.y = 0.0f;
    // With almost no horizontal distance there is no direction to face, and atan2(0, 0) would
    // swing the unit toward +z.
    if (glm::dot(dir, dir) < 1e-10f) return;
    // Signed angle about the vertical from world forward (+z); +90 faces +x.
    const float wanted = glm::degrees(std::atan2(dir.x, dir.z));
    const float current = transform->EulerAngles().y;
    // A faster unit turns faster: a rotationTime of 0.2 at speedMulti 2 smooths over 0.1.
    const float smoothTime = speedMulti != 0.0f ? rotationTime / speedMulti : rotationTime;
    const float yaw =
        platform::SmoothDampAngle(current, wanted, _refRotationVelocity, smoothTime, platform::Time::DeltaTime());
    transform->SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
}
