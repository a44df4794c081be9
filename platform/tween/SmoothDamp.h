#pragma once
// Critically damped smoothing towards a moving target: the value eases in without
// overshooting. `velocity` is the caller's state, kept between frames; smoothTime is
// roughly the time to reach the target. The result never passes the target.

#include <glm/vec3.hpp>

namespace platform {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);
// Degrees, the short way round (350 -> 10 goes through 0).
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);
// Signed shortest difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

}  // namespace platform
