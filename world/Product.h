#pragma once
// One finished product: flies from its floor's birth point through the mid point to the
// stack (one step per frame, at most 0.1 x the factory's base speed factor per frame), then
// either tilts to mark it as stacked or, when flagged, vanishes on arrival.
//
// Call order: Floor.GenProduct takes the template from the pool and calls SetData; the floor
// ends the flight with Stop() before recycling it (ClearProductView).

#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class Floor;

class Product : public platform::Component {
public:
    Floor* mFloor = nullptr;
    std::string mNameTerm;  // the localization term of the product's name (template field)

    void SetData(Floor* floor, const glm::vec3& targetPos, const glm::vec3& midPos, bool isClear);
    void Stop() { mFlying = false; }

    bool IsFlying() const { return mFlying; }
    bool IsStacked() const { return mStacked; }
    bool IsClear() const { return mIsClear; }
    const glm::vec3& Target() const { return mTarget; }

protected:
    void Update() override;

private:
    bool StepTowards(const glm::vec3& point, float maxStep);  // true when within 0.1
    void Arrive();

    glm::vec3 mMid{0.0f};
    glm::vec3 mTarget{0.0f};
    bool mIsClear = false;
    bool mFlying = false;
    bool mPassedMid = false;
    bool mStacked = false;
};
