#pragma once
// The drawn side of the two world panels and the reset dialog they open: the panels keep
// their state in FloorUI / FactoryUnlockUI, these functions put it on screen (widgets
// placed over the panel's world anchor). Kept apart so the panels' logic needs no window.

class FloorUI;
class FactoryUnlockUI;

struct FloorPanels {
    static void BindFloorPanel(FloorUI& ui);
    static void ShowFloorPanel(FloorUI& ui);
    static void PlayUpgradeEffect(FloorUI& ui);
    static void OpenResetFloor(int factoryID, int floorID, int prestigeLv, double prestigeProfit);
    static void BindUnlockPanel(FactoryUnlockUI& ui);
    static void ShowUnlockPanel(FactoryUnlockUI& ui);
    // A panel object goes away: the drawn panel must not point at it any more.
    static void ForgetFloorPanel(const FloorUI& ui);
    static void ForgetUnlockPanel(const FactoryUnlockUI& ui);
};
