#pragma once
// Tweens on scene nodes: move, path move, rotate, scale and shake. Each one targets its
// node (TweenManager::KillTarget(&node) stops them, which the object pool relies on when it
// reuses an instance) and is added to the game's manager, platform::Tweens().
//
// The node must outlive its tweens: kill them before a node is destroyed (nodes are pooled
// during play, so this only matters at shutdown and in tests).

#include <vector>

#include <glm/vec3.hpp>

#include "platform/tween/TweenManager.h"

namespace platform {

class Node;

enum class PathType {
    Linear,      // straight segments
    CatmullRom,  // a smooth curve through every point
};

enum class RotateMode {
    Fast,           // the shortest way to the end orientation
    FastBeyond360,  // Euler angles interpolated as given: 1080 turns three full rounds
};

namespace tween {

// Position in world space (Move) or in the parent's space (LocalMove).
TweenPtr Move(Node& node, const glm::vec3& to, float duration);
TweenPtr LocalMove(Node& node, const glm::vec3& to, float duration);
// From where the node is, through every point in order, at an even speed along the way.
TweenPtr PathMove(Node& node, std::vector<glm::vec3> worldPoints, float duration, PathType type = PathType::Linear);
// Euler degrees (Node.h's convention).
TweenPtr Rotate(Node& node, const glm::vec3& eulerTo, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr LocalRotate(Node& node, const glm::vec3& eulerTo, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr Scale(Node& node, const glm::vec3& to, float duration);
TweenPtr Scale(Node& node, float uniform, float duration);

// Shakes: `vibrato` direction changes per second, each new direction within `randomness`
// degrees of the opposite of the last one, per-axis `strength` (world units for position,
// degrees for rotation), fading to nothing when fadeOut. The node ends where it would be
// without the shake: offsets are applied as changes, so other movement during the shake
// (a camera following its target) is kept.
TweenPtr ShakePosition(Node& node, float duration, const glm::vec3& strength, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true);
TweenPtr ShakeRotation(Node& node, float duration, const glm::vec3& strength, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true);

}  // namespace tween
}  // namespace platform
