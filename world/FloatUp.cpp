/*
 * Lifts its node along local y by mSpeed times the frame time, while mAge sums that time.
 */
#include "world/FloatUp.h"

#include "platform/Time.h"
#include "platform/assets/FieldReader.h"

void FloatUp::Update() {
    const float dt = platform::Time::DeltaTime();
    mAge += dt;
    glm::vec3 p = node()->LocalPosition();
    p.y += mSpeed * dt;
    node()->SetLocalPosition(p);
}

void FloatUp::Read(platform::FieldReader& r) { mSpeed = r.ReadFloat("mSpeed", mSpeed); }
