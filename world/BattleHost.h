#pragma once
// What the battle needs from the scene classes it lives in, kept abstract so the battle
// code does not depend on the factory view (and tests can give a small scene):
//  - HeroFloor: a floor view's side of the heroes: its product counters, pick-up point and
//    the list that holds its heroes. The hero handling itself is provided here.
//  - BattleHost: the factory view's side: its floor views in order, the battle positions
//    (the host keeps their in-use flags) and its floating numbers.

#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {
class Component;
class Node;
}  // namespace platform
class BattleField;
class FloorInfo;
class Hero;

class HeroFloor {
public:
    virtual ~HeroFloor();

    // ---- Answered by the floor ------------------------------------------------------------
    // The floor's model (unit price, hero template); null while the floor is unbound.
    virtual FloorInfo* HeroFloorInfo() const = 0;
    // World position of the pick-up point.
    virtual glm::vec3 mHeroEquipPos() const = 0;
    // Finished products nobody has claimed yet (products minus promised ones).
    virtual int mFreeProductNum() const = 0;
    // A hero was sent for one product: the promised count rises by one.
    virtual void OnHeroBooked() = 0;
    // A hero took its product: both counters drop by one.
    virtual void RemoveProduct() = 0;
    // The floor's list of its heroes (Hero components only ever enter it through GenHeroView).
    virtual std::vector<platform::Component*>& HeroList() = 0;

    // ---- Provided ---------------------------------------------------------------------------
    bool mIsEnough() const { return mFreeProductNum() > 0; }
    // Takes a hero from the pool under the field's hero parent, binds it to this floor and
    // books one product. Null (logged) when the template is missing or nothing is bound.
    Hero* GenHeroView(BattleField& field);
    // If listed: the hero is cleared (back to the pool) and dropped from the list.
    void RemoveHero(Hero* hero);
    // Every hero at or past the z line dies.
    void AtkHeroes(float posZ);
    // Once per frame from the floor's update: every hero's frame, in list order. Heroes may
    // leave the list while this runs.
    void UpdateHeroes();
    // Floor cleared: every hero back to the pool, list empty.
    void ClearHeroes();

private:
    std::vector<platform::Component*> mUpdateScratch;  // the walk's own copy, reused
};

class BattleHost {
public:
    virtual ~BattleHost();
    // The floor views in the factory's order.
    virtual int HeroFloorCount() const = 0;
    virtual HeroFloor* HeroFloorAt(int index) const = 0;
    // Battle positions in child order: reserve the first free one (null when none), set a
    // flag (unknown nodes ignored), ask whether one is free.
    virtual platform::Node* GetBattlePos() = 0;
    virtual void SetBattlePosUsage(platform::Node* pos, bool isUsed) = 0;
    virtual bool HasFreeBattlePos() const = 0;
    // Floating numbers: coins (the chest), heals and hits on the boss.
    virtual void ShowEarn(const glm::vec3& position, double gain) = 0;
    virtual void ShowHeal(const glm::vec3& position, double amount) = 0;
    virtual void ShowDamage(const glm::vec3& position, double amount) = 0;
    // The boss's current health changed (a host may mirror it).
    virtual void OnBossHealthChanged(double /*health*/) {}
};

// The in-use flags of a set of battle positions, for hosts that keep none of their own.
struct BattlePositions {
    std::vector<std::pair<platform::Node*, bool>> mHeroBattlePosDic;

    void Rebuild(platform::Node* battlePoints);  // one free entry per child, child order
    platform::Node* Reserve();
    void SetUsage(platform::Node* pos, bool isUsed);
    bool HasFree() const;
    int UsedCount() const;
};
