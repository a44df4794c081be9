#pragma once
// The seam between the factory view and the battle (heroes, boss, chest). The factory view
// calls these at the documented moments through Seam<FactoryBattle>::Get(); the battle code
// installs one implementation at start-up. With none installed every call does nothing, so
// the factory works without a battle (tests of production, tools).

#include "framework/Seam.h"

namespace platform {
class Node;
}
class Factory;
class Floor;

class FactoryBattle {
public:
    virtual ~FactoryBattle() = default;
    // Factory.SetData, after the unlock panel is made: deactivate and bind the chest.
    virtual void BindTreasure(Factory&) {}
    // Factory.SetData, after the floor views: InitBoss then CreateBoss.
    virtual void CreateBoss(Factory&) {}
    // Factory.ClearData, before the floating texts are cleared: recycle boss and chest.
    virtual void ClearBattle(Factory&) {}
    // Every second from the factory's dispatch countdown.
    virtual void DispatchHero(Factory&) {}
    // End of Factory.LogicUpdate, after the floors (the boss update).
    virtual void UpdateBoss(Factory&) {}
    // Inside Floor.LogicUpdate, where the floor's heroes are updated.
    virtual void UpdateHeroes(Floor&) {}
    // Floor.ClearData: every hero of the floor is cleared (recycled).
    virtual void ClearHeroes(Floor&) {}
    // A tap hit a collider on the chest layer; `hit` is the collider's node.
    virtual void OpenTreasure(Factory&, platform::Node& /*hit*/) {}
};

inline const bool kFactoryBattleSeam = SeamRegistry::Declare<FactoryBattle>("FactoryBattle");
