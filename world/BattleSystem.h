#pragma once
// The battle installed into the factory view (world/FactoryBattle.h): one BattleField per
// factory view and one hero adapter per floor view, each kept in a small component added to
// the view's node on first use, so it lives and dies with the view.
//
// Start-up: InstallBattle() once, after the components are registered; it installs the
// battle into the factory view and starts the AddHero reward (HeroSummon::Init).

#include "world/FactoryBattle.h"

class BattleField;
class Factory;
class Floor;

class BattleSystem : public FactoryBattle {
public:
    static BattleSystem& Instance();

    void BindTreasure(Factory& fac) override;
    void CreateBoss(Factory& fac) override;
    void ClearBattle(Factory& fac) override;
    void DispatchHero(Factory& fac) override;
    void UpdateBoss(Factory& fac) override;
    void UpdateHeroes(Floor& floor) override;
    void ClearHeroes(Floor& floor) override;
    void OpenTreasure(Factory& fac, platform::Node& hit) override;

    // The field of a factory view (made on first use).
    BattleField& FieldOf(Factory& fac);

    class FactoryLink;
    class FloorLink;
    static FactoryLink& LinkOf(Factory& fac);
    static FloorLink& LinkOf(Floor& floor);
};

// Installs BattleSystem::Instance() into the factory view and starts the AddHero reward.
void InstallBattle();
