/*
 * Passes panel state on to the world panel window if there is one, and otherwise drops the call.
 * The reset dialog differs: it is opened on demand, provided a window manager exists.
 */
#include "screens/FloorPanels.h"

#include "screens/FactoryUnlockUI.h"
#include "screens/FloorUI.h"
#include "screens/ResetFloorWindow.h"
#include "screens/WorldPanelWindow.h"
#include "ui/WindowMgr.h"

namespace {
// The drawn panels, only once the window exists (never created from here: the world works
// without an interface).
WorldPanelWindow* Panels() { return WorldPanelWindow::Live(); }
}  // namespace

// Nothing to prepare, as ShowFloorPanel hands over the object on each call.
void FloorPanels::BindFloorPanel(FloorUI&) {}

void FloorPanels::ShowFloorPanel(FloorUI& ui) {
    if (WorldPanelWindow* w = Panels()) w->ApplyFloor(ui);
}

void FloorPanels::PlayUpgradeEffect(FloorUI&) {
    if (WorldPanelWindow* w = Panels()) w->PlayUpgradeEffect();
}

void FloorPanels::OpenResetFloor(int factoryID, int floorID, int prestigeLv, double prestigeProfit) {
    if (!WindowMgr::HasInstance()) return;
    ResetFloorWindow::OpenWindow();
    // The dialog is opened first and filled afterwards; a missing instance leaves it without data.
    if (ResetFloorWindow* w = ResetFloorWindow::Instance()) w->SetData(factoryID, floorID, prestigeLv, prestigeProfit);
}

void FloorPanels::BindUnlockPanel(FactoryUnlockUI&) {}

void FloorPanels::ShowUnlockPanel(FactoryUnlockUI& ui) {
    if (WorldPanelWindow* w = Panels()) w->ApplyUnlock(ui);
}

// Call this while the object still exists, before its address goes stale in the window.
void FloorPanels::ForgetFloorPanel(const FloorUI& ui) {
    if (WorldPanelWindow* w = Panels()) w->Forget(&ui);
}

void FloorPanels::ForgetUnlockPanel(const FactoryUnlockUI& ui) {
    if (WorldPanelWindow* w = Panels()) w->Forget(&ui);
}
