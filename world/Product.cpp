/*
 * Moves a product in two straight legs, first to the mid point and then to the target, and settles
 * it on arrival. SetData restarts the flight, so a pooled product can be used again.
 */
#include "world/Product.h"

#include <glm/geometric.hpp>

#include "economy/FactoryInfo.h"
#include "world/Factory.h"
#include "world/Floor.h"

namespace {
constexpr float kArriveDistance = 0.1f;
constexpr float kStepPerFrame = 0.1f;
constexpr float kStackTilt = 35.0f;
}  // namespace

void Product::SetData(Floor* floor, const glm::vec3& targetPos, const glm::vec3& midPos, bool isClear) {
    mFloor = floor;
    mTarget = targetPos;
    mMid = midPos;
    mIsClear = isClear;
    mFlying = true;
    mPassedMid = false;
    mStacked = false;
}

bool Product::StepTowards(const glm::vec3& point, float maxStep) {
    const glm::vec3 pos = node()->Position();
    const glm::vec3 delta = point - pos;
    const float dist = glm::length(delta);
    // Arrival is tested before moving, so a step that lands on the point is reported on the next
    // call. At step 0.1, a distance of 0.25 shrinks to 0.15, then 0.05, then counts as arrived.
    if (dist <= kArriveDistance) return true;
    node()->SetPosition(dist <= maxStep ? point : pos + delta * (maxStep / dist));
    return false;
}

void Product::Update() {
    if (!mFlying) return;
    // Steps are per frame, not per second, so a slow frame does not make products jump.
    float speed = 1.0f;
    if (mFloor && mFloor->mFactory && mFloor->mFactory->mFacInfo) speed = mFloor->mFactory->mFacInfo->mBaseSpeedMulti();
    const float step = kStepPerFrame * speed;
    if (!mPassedMid) {
        if (!StepTowards(mMid, step)) return;
        // The second leg begins in this same frame, so there is no pause at the mid point.
        mPassedMid = true;
    }
    if (!StepTowards(mTarget, step)) return;
    Arrive();
}

void Product::Arrive() {
    mFlying = false;
    if (mIsClear) {
        if (mFloor) mFloor->ClearProductView(this);
        // The floor takes the product back here, so it must not be tilted or marked as stacked.
        return;
    }
    mStacked = true;
    glm::vec3 e = node()->LocalEulerAngles();
    node()->SetLocalEulerAngles({e.x, e.y, e.z - kStackTilt});
}
