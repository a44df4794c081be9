#pragma once
// Draws the two world panels on the interface, each kept over its anchor in the world: the
// selected floor's panel (FloorUI) and the current factory's unlock panel (FactoryUnlockUI).
// Every frame the anchors are projected through the world camera and the panels placed
// there. The window owns both presenters and keeps them current itself: it follows the
// factory view's selection and current view (GameViewMgr's announcements) and the model's
// events (upgrades, coin changes, floor states, bonuses bought or claimed), and refreshes the
// unlock panel every 0.5 s.
//
// Opened once at start-up, after the factory view manager exists, below the main window; it
// blocks nothing: only its buttons and panels catch taps.

#include <memory>

#include "framework/CountDown.h"
#include "platform/Subscription.h"
#include "platform/ui/UiGeometry.h"
#include "screens/FactoryUnlockUI.h"
#include "screens/FloorUI.h"
#include "screens/WorldPanelViews.h"
#include "ui/BaseWindowWrapper.h"

class LGCoinOptChange;
class LGEventFloorStateChange;
class LGEventFloorUnlock;
class LGEventFloorUpgrade;

class WorldPanelWindow : public BaseWindowWrapper<WorldPanelWindow> {
public:
    static constexpr const char* kTypeName = "WorldPanelWindow";

    WorldPanelWindow();
    ~WorldPanelWindow() override;

    platform::Node* mFloorPanel = nullptr;
    platform::Node* mUnlockPanel = nullptr;
    FloorArtView* mFloorArtView = nullptr;
    FactoryUnlockArtView* mUnlockArtView = nullptr;
    std::unique_ptr<FloorUI> mFloorUI;
    std::unique_ptr<FactoryUnlockUI> mFactoryUnlockUI;

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void LogicUpdate() override;

    // Places both panels over their anchors now (LogicUpdate does it every frame), each kept
    // whole inside the safe area; the unlock panel fades out where the floor panel covers it.
    void PlacePanels();
    // The safe area of a canvas of that size: below the currency bar, above the dock.
    static platform::UiRect SafeArea(glm::vec2 canvas);
    // Canvas rect of the floor panel as last placed (empty while hidden).
    const platform::UiRect& FloorPanelRect() const { return mFloorPanelRect; }

private:
    void BindCurrent();
    void OnFloorSelected(int floorID);
    void OnFactoryView(Factory* view);
    void OnFloorUpgrade(const LGEventFloorUpgrade& evt);
    void OnCoinOptChange(const LGCoinOptChange& evt);
    void OnFloorStateChange(const LGEventFloorStateChange& evt);
    void OnFloorUnlock(const LGEventFloorUnlock& evt);
    bool IsCurrentFactory(int factoryID) const;
    platform::UiRect Place(platform::Node* panel, platform::Node* anchor);

    CountDown mUnlockRefresh;
    platform::UiRect mFloorPanelRect;
    platform::Subscriptions mSubs;
};
