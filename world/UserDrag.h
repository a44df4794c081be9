#pragma once
// Turns taps on the world into floor selection and chest opening, and speeds production up
// while the player taps the play area (the touch speed's AddTouchAcc).
//
// Each frame, only when the pointer went down, control is not blocked by a window and the
// pointer is not over an interface element: a ray from the main camera is cast against the
// floor layer (7) and then the chest layer (8). A new floor becomes the only selected one;
// tapping the selected floor again, or empty space, deselects it (GameViewMgr keeps the
// selection).

#include <limits>

#include "platform/physics/Raycast.h"
#include "platform/scene/Component.h"

class Floor;

class UserDrag : public platform::Component {
public:
    static constexpr int kFloorLayer = 7;
    static constexpr int kChestLayer = 8;

    platform::RaycastHit mHit;
    float mCheckDis = std::numeric_limits<float>::max();
    bool mCatchTarget = false;
    // The selected floor, if any.
    Floor* mTarget() const;

    // The tap handling of one frame at a screen point (Update calls it on pointer down).
    void OnTap(glm::vec2 screenPoint);

protected:
    void Update() override;
};
