/*
 * Moves a value towards a target as a critically damped spring, one step per call, with no state
 * beyond the caller's velocity. The scalar and vector forms use the same formula and both stop on
 * the target when a step would pass it. Angles reuse the scalar form after the target is moved to
 * the nearest equivalent angle.
 */
#include "platform/tween/SmoothDamp.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace platform {

namespace {
// The damper's decay over one step (a cheap, accurate fit of exp(-omega * dt)).
float Decay(float omega, float dt) {
    const float x = omega * dt;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step reached or crossed the target: from 0 towards 10, an out of 10.2 becomes
    // 10. Clearing the velocity stops it from carrying the value past on the next call.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 out = target + (change + temp) * decay;
    // A positive dot product means the step went beyond the target along the direction of travel.
    if (glm::dot(target - current, out - target) > 0.0f) {
        out = target;
        velocity = glm::vec3(0.0f);
    }
    return out;
}

float DeltaAngle(float current, float target) {
    // fmod keeps the sign: 350 to 10 gives -340, which becomes 20. Exactly -180 becomes 180.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The result is not wrapped: from 350 towards 10 it approaches 370.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime);
}

}  // namespace platform
