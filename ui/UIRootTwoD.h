#pragma once
// The interface root: six layer canvases drawn in this order (later on top), a fly layer for
// currency icons between the currency bar and the pop-ups over it, and the interface camera
// slot (screen-space canvases need none; kept for code that asks).
//
// One per game. EnsureInstance() builds the default root (and an event system when the scene
// has none) the first time a window needs a layer; a template may carry its own root instead.
// A second root that wakes logs " UIRoot2D Already Awaked !!! " and switches itself off.

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "ui/WindowTypes.h"

namespace platform {
class Camera;
class Node;
class Scene;
}  // namespace platform

class UIRootTwoD : public platform::Component {
public:
    static UIRootTwoD* Instance() { return sInstance; }
    // The root of the current scene, built when there is none; null without a scene.
    static UIRootTwoD* EnsureInstance();
    ~UIRootTwoD() override;

    platform::Node* normalCanvas = nullptr;
    platform::Node* modalCanvas = nullptr;
    platform::Node* coinCanvas = nullptr;
    platform::Node* modelUpCoinCanvas = nullptr;
    platform::Node* tipCanvas = nullptr;
    platform::Node* systemCanvas = nullptr;
    platform::Node* flyLayer = nullptr;
    platform::Camera* UICamera = nullptr;

    // The canvas of a layer; null for a value outside the enumeration.
    platform::Node* CanvasOf(WindowType winType) const;
    // Whether the topmost widget under a screen point (pixels) belongs to a window opened over
    // the game's own screen (Modal and the layers above it, the coin bar's layer aside).
    // Tools drawn over the game leave such points to the game.
    bool IsOverOpenedWindow(glm::vec2 screenPoint) const;
    // Re-parents a window node under its layer canvas, keeping its local layout.
    void SortWindow(platform::Node* winTransform, WindowType winType);

    // Canvas units per world unit of the effects that are sized in world units (coin bursts,
    // the flying reward's path): 1 unit is 100 reference pixels.
    static constexpr float kUnitsToCanvas = 100.0f;
    // The centre of a laid-out widget in fly-layer units (reference pixels, y down), and back.
    glm::vec3 WidgetPoint(const platform::Node* widget) const;
    glm::vec2 ScreenPointOf(const glm::vec3& flyPoint) const;

    // Sort orders of the layer canvases (the fly layer sits between Coins and ModalUpCoins).
    static constexpr std::array<int, 6> kLayerOrders{0, 10, 20, 30, 40, 50};
    static constexpr int kFlyLayerOrder = 25;

protected:
    void Awake() override;

private:
    static platform::Node* BuildDefault(platform::Scene& scene);
    static inline UIRootTwoD* sInstance = nullptr;
};
