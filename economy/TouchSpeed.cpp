/*
 * Integrates a decaying push from taps into a clamped speed, and lets an installed object stand in
 * for the built-in default one. The installed pointer is not owned, so its owner must install null
 * before it goes away.
 */
#include "economy/TouchSpeed.h"

#include "platform/GlobalReset.h"

namespace {
TouchSpeed* gInstalled = nullptr;
}

float TouchSpeed::UpdateTouchSpeed(float dt) {
    mTouchAcc -= 3.0f * Touch_MaxAcc * dt;
    if (mTouchAcc < 0.0f) mTouchAcc = Touch_MinAcc;
    if (mTouchAcc < Touch_MinAcc) mTouchAcc = Touch_MinAcc;
    if (mTouchAcc > Touch_MaxAcc) mTouchAcc = Touch_MaxAcc;
    float speed = mTouchSpeed + mTouchAcc * dt;
    if (speed < 1.0f) speed = 1.0f;
    if (speed > Touch_MaxSpeed) speed = Touch_MaxSpeed;
    mTouchSpeed = speed;
    // With the default limits, speed 1.5 gives 1.025 and the top speed 2 gives 1.05.
    return (mTouchSpeed - 1.0f) * 0.1f / Touch_MaxSpeed + 1.0f;
}

TouchSpeed& TouchSpeed::Defaults() {
    static TouchSpeed defaults;
    platform::GlobalReset::Register(platform::ResetPhase::Data, &defaults, [] { defaults = TouchSpeed{}; });
    return defaults;
}

TouchSpeed& TouchSpeed::Current() { return gInstalled ? *gInstalled : Defaults(); }

void TouchSpeed::Install(TouchSpeed* owner) { gInstalled = owner; }
