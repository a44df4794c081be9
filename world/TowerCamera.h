#pragma once
// How the camera frames a factory tower on a portrait screen: an orthographic view turned
// slightly to the side and looking a little down, dragged up and down the tower (CtrlMode
// Y). At rest (the lowest follow point) the battle in front of the tower stands just above
// the main screen's dock, with the boss's health bar and the heroes below the currency bar;
// the resting point follows the window's shape. The drag range grows with the open floors
// so the player never scrolls far into empty sky.
//
// Configure() before CameraMgr.Init (these are the scene's settings of the camera manager,
// so the one Init places the camera at rest); HideInterfaceLayer() once the
// cameras exist (the world camera skips the interface layer, the interface camera sees only it);
// FitTower(view) whenever the shown factory or its open floors change; Refit(view) every
// frame (cheap: it acts only when the screen's size changed). FocusFloor moves the camera
// just enough to show a floor and the card standing on it between the bar and the dock.

#include <glm/vec3.hpp>

class Factory;

struct TowerCamera {
    static constexpr float kFloorHeight = 3.0f;  // slot spacing of the factory templates
    static constexpr float kOrthoSize = 10.5f;   // half height: 21 units, 11.8 wide on 750 x 1334
    static constexpr float kPitch = 20.0f;
    static constexpr float kYaw = 195.0f;
    static constexpr float kDistance = 40.0f;
    static constexpr int kInterfaceLayer = 5;
    // Where the boss stands when no factory view is there to ask (the templates' layout).
    static constexpr glm::vec3 kDefaultBossPos{3.35f, 0.0f, 12.5f};

    static void Configure();
    static void HideInterfaceLayer();
    static void FitTower(const Factory* view);
    static void Refit(const Factory* view);
    // Lowest follow height on the current screen: the boss's feet just above the dock.
    static float LowestFollowY(const Factory* view = nullptr);
    // Highest follow height for a tower with `openFloors` floors built.
    static float HighestFollowY(int openFloors);
    // Moves the follow point (within the bounds) so that floor `floorNum` and a card of
    // `cardHeight` canvas units standing on it are inside the safe area.
    static void FocusFloor(const Factory* view, int floorNum, float cardHeight);
    // Back to the resting point (the lowest follow height), where the battle shows whole.
    static void Rest();

    // World units per canvas unit on the current screen, and the picture's half height.
    static float WorldPerCanvasUnit();
    static float HalfHeight();
};
