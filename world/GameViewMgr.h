#pragma once
// Owns the factory view on screen. Its node's children are factory slots: child i holds the
// view of the factory whose number is i+1. It builds the current factory's view when the
// game becomes Ready, switches views on FactoryChange and factory level-ups, routes the
// model's floor events to the view (by factory id; other factories' events are ignored),
// and keeps the selected floor.
//
// What the interface shows of the world is its own business: it listens to the two
// announcements below and to the model's events, and reads the current view and selection.
//
// Call order: added to the launcher's node, Init() once after the main and coin windows are
// open and before the status becomes Ready; the launcher then calls the current view's
// LogicUpdate every frame (see world/WorldStartup.h).

#include <vector>

#include "framework/GameStatus.h"
#include "framework/KxEvent.h"
#include "framework/KxSingletonComponent.h"
#include "framework/Send.h"
#include "platform/Subscription.h"

class Factory;
class FactoryInfo;
class Floor;
class LGEventFactoryUpLevel;
class LGEventEarnCoin;
class LGEventFloorStateChange;
class LGEventFloorUnlock;
class LGEventPrestigeUpgrade;

class GameViewMgr : public KxSingletonComponent<GameViewMgr> {
public:
    static constexpr const char* kTypeName = "GameViewMgr";

    Factory* mCurFacView = nullptr;

    void Init();
    void InitFactory();
    Factory* CreateView(FactoryInfo* info);
    Factory* GetAndCreateFactory(FactoryInfo* info);
    void OnFactoryChange(const SendArgs& objs);
    void LogicUpdate();
    // The pot was collected: the current view shows it.
    void OnCollectForView();

    // Slot node of a factory number (created by Init, one per factory table row).
    platform::Node* SlotOf(int factoryIndex) const;

    // ---- the selected floor (one at a time, by floor id within the current view) ----
    // SelectFloor: the previously selected floor gets OnCancelSelected, the new one (null:
    // none) OnSelected, then ActFloorSelected carries the new floor id (0: none).
    void SelectFloor(Floor* floor);
    Floor* SelectedFloor() const;
    int mSelectedFloorID() const { return mSelectedID; }
    // A floor view goes back to the pool: it stops being selected (no OnCancelSelected).
    void ForgetSelection(const Floor& floor);
    KxEvent<int> ActFloorSelected;
    // The current factory view was built, rebound in place, or cleared (null).
    KxEvent<Factory*> ActFactoryViewChange;

private:
    bool IsCurrent(int factoryID) const;
    void SetCurrent(Factory* view);
    void OnStatusChange(const GameStatusData& data);
    void OnFactoryUpLevel(const LGEventFactoryUpLevel& evt);
    void OnEarnCoin(const LGEventEarnCoin& evt);
    void OnFloorStateChange(const LGEventFloorStateChange& evt);
    void OnFloorUnlock(const LGEventFloorUnlock& evt);
    void OnPrestigeUpgrade(const LGEventPrestigeUpgrade& evt);

    bool mInited = false;
    int mSelectedID = 0;
    platform::Subscriptions mSubs;
    std::vector<platform::Node*> mSlots;
};
