#pragma once
// How the camera frames a factory tower on a portrait screen: an orthographic view turned
// slightly to the side and looking a little down, the battle ground in front of the tower
// at the bottom of the screen, dragged up and down the tower (CtrlMode Y). The drag range
// grows with the open floors so the player never scrolls far into empty sky.
//
// Configure() before CameraMgr.Init (these are the scene's settings of the camera manager,
// so the one Init places the camera at the tower's foot); HideInterfaceLayer() once the
// camera exists; FitTower(view) whenever the shown factory or its open floors change.

class Factory;

struct TowerCamera {
    static constexpr float kFloorHeight = 3.0f;  // slot spacing of the factory templates
    static constexpr float kOrthoSize = 8.0f;    // half height: 16 units, 9 wide on 750 x 1334
    static constexpr float kPitch = 20.0f;
    static constexpr float kYaw = 195.0f;
    static constexpr float kDistance = 40.0f;
    static constexpr float kLowestFollowY = 3.0f;
    static constexpr int kInterfaceLayer = 5;

    static void Configure();
    static void HideInterfaceLayer();
    static void FitTower(const Factory* view);
    // Highest follow height for a tower with `openFloors` floors built.
    static float HighestFollowY(int openFloors);
};
