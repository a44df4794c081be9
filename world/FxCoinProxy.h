#pragma once
// One currency icon of a coin burst, on a pooled icon object under the interface root's fly
// layer: it scatters from the start point to a random point `radius` away, then flies into
// its target (the currency bar) and goes back to the pool. While scattering it cannot be
// collected; once at its scatter point it heads for the bar at once. Icons are no touch
// targets: nothing waits for a finger, and hundreds of them fly at a time.
//
// Positions are fly-layer points (reference pixels, y down, see UIRootTwoD); radius and
// speed are world units (UIRootTwoD::kUnitsToCanvas pixels each).

#include <string>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace platform {
class Image;
}

class FxCoinProxy : public platform::Component {
public:
    bool GetsFrames() const override { return false; }  // data only; see Component
    platform::Image* imgCoin = nullptr;
    glm::vec3 spawnPos{0.0f}, flyPos{0.0f}, targetPos{0.0f};
    platform::TweenPtr tweener;
    bool canCollect = false;
    float speed = 5.0f;

    static FxCoinProxy* GetOrAdd(platform::Node& node);

    // The child "imgIcon" shows `iconStr` (a sprite path; empty keeps the drawn shape).
    void SetData(const std::string& iconStr);
    void Spawn(const glm::vec3& spawn, const glm::vec3& target, float radius, float size);
    void Collect();
    void PointerEnter() { Collect(); }
    void ClearData();
    bool IsFlying() const { return tweener && tweener->IsActive(); }
};
