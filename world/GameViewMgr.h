#pragma once
// Owns the factory view on screen. Its node's children are factory slots: child i holds the
// view of the factory whose number is i+1. It builds the current factory's view when the
// game becomes Ready, switches views on FactoryChange and factory level-ups, and routes
// the model's floor events (by factory id; other factories' events are ignored).
//
// Call order: added to the launcher's node, Init() once after the main and coin windows are
// open and before the status becomes Ready; the launcher then calls the current view's
// LogicUpdate every frame (see world/WorldStartup.h).

#include <vector>

#include "framework/KxSingletonComponent.h"
#include "framework/Send.h"
#include "launch/GameStatus.h"

class Factory;
class FactoryInfo;
class LGEventFactoryUpLevel;
class LGEventEarnCoin;
class LGEventFloorStateChange;
class LGEventFloorUnlock;
class LGEventFloorUpgrade;
class LGEventPrestigeUpgrade;
class LGEventAddFacProduct;
class LGEventAddProduct;
class LGCoinOptChange;
class LGEventCollectForViewTrigger;

class GameViewMgr : public KxSingletonComponent<GameViewMgr> {
public:
    static constexpr const char* kTypeName = "GameViewMgr";

    ~GameViewMgr() override;

    Factory* mCurFacView = nullptr;

    void Init();
    void InitFactory();
    Factory* CreateView(FactoryInfo* info);
    Factory* GetAndCreateFactory(FactoryInfo* info);
    void OnFactoryChange(const SendArgs& objs);
    void LogicUpdate();

    // Slot node of a factory number (created by Init, one per factory table row).
    platform::Node* SlotOf(int factoryIndex) const;

private:
    void Unsubscribe();
    bool IsCurrent(int factoryID) const;
    void OnStatusChange(const GameStatusData& data);
    void OnFactoryUpLevel(const LGEventFactoryUpLevel& evt);
    void OnEarnCoin(const LGEventEarnCoin& evt);
    void OnFloorStateChange(const LGEventFloorStateChange& evt);
    void OnFloorUnlock(const LGEventFloorUnlock& evt);
    void OnFloorUpgrade(const LGEventFloorUpgrade& evt);
    void OnPrestigeUpgrade(const LGEventPrestigeUpgrade& evt);
    void OnAddFacProduct(const LGEventAddFacProduct& evt);
    void OnAddProduct(const LGEventAddProduct& evt);
    void OnCoinOptChange(const LGCoinOptChange& evt);
    void OnCollectForView(const LGEventCollectForViewTrigger& evt);

    bool mInited = false;
    uint64_t mStatusToken = 0;
    std::vector<platform::Node*> mSlots;
};
