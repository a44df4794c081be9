/*
 * Connects the factory and floor views to the battle code through two adapter components,
 * FactoryLink and FloorLink. A call arrives with a Factory or a Floor, LinkOf finds or makes its
 * adapter, and the work goes on to the BattleField inside FactoryLink or to the shared hero code
 * of HeroFloor. The field talks back to the view through the same adapter, which is its
 * BattleHost. BindTreasure comes first, because it gives the field its host, model and scene
 * nodes.
 */
#include "world/BattleSystem.h"

#include "economy/FactoryInfo.h"
#include "platform/scene/Node.h"
#include "world/BattleField.h"
#include "world/BattleHost.h"
#include "world/Factory.h"
#include "world/Floor.h"
#include "world/HeroSummon.h"
#include "world/Treasure.h"

// A floor view as the heroes see it.
class BattleSystem::FloorLink : public platform::Component, public HeroFloor {
public:
    explicit FloorLink(Floor& floor) : mFloor(floor) {}
    FloorInfo* HeroFloorInfo() const override { return mFloor.mFloorInfo; }
    glm::vec3 mHeroEquipPos() const override { return mFloor.mHeroEquipPos(); }
    // Booked products still count in mProductNum, so 5 products with 3 booked leave 2 for new
    // heroes.
    int mFreeProductNum() const override { return mFloor.mProductNum - mFloor.mBookNum; }
    void OnHeroBooked() override { ++mFloor.mBookNum; }
    void RemoveProduct() override { mFloor.RemoveProduct(); }
    std::vector<platform::Component*>& HeroList() override { return mFloor.mHeroes; }

private:
    Floor& mFloor;
};

// A factory view as the battle sees it.
class BattleSystem::FactoryLink : public platform::Component, public BattleHost {
public:
    explicit FactoryLink(Factory& fac) : mFac(fac) {}

    int HeroFloorCount() const override { return static_cast<int>(mFac.mFloorViews.size()); }
    HeroFloor* HeroFloorAt(int index) const override {
        // The index is not checked and must lie between 0 and HeroFloorCount() - 1. An empty slot
        // in the list comes back as null, so callers have to test the result.
        Floor* floor = mFac.mFloorViews[static_cast<size_t>(index)];
        return floor ? &BattleSystem::LinkOf(*floor) : nullptr;
    }
    platform::Node* GetBattlePos() override { return mFac.GetBattlePos(); }
    void SetBattlePosUsage(platform::Node* pos, bool isUsed) override { mFac.SetBattlePosUsage(pos, isUsed); }
    bool HasFreeBattlePos() const override {
        // With no positions at all the loop finds nothing and the answer is false.
        for (const auto& [pos, used] : mFac.mHeroBattlePosDic)
            if (!used) return true;
        return false;
    }
    void ShowEarn(const glm::vec3& position, double gain) override { mFac.ShowEarn(position, gain); }
    void ShowHeal(const glm::vec3& position, double amount) override { mFac.ShowHeal(position, amount); }
    void ShowDamage(const glm::vec3& position, double amount) override { mFac.ShowDamage(position, amount); }
    // Keeps the factory's own copy of the boss health in step with the field.
    void OnBossHealthChanged(double health) override { mFac.mCurBossHealth = health; }

    BattleNodes Nodes() const {
        BattleNodes n;
        n.mAllHeroes = mFac.mAllHeroes;
        n.mHeroBattlePoints = mFac.mHeroBattlePoints;
        n.mBossBorn = mFac.mBossBorn;
        n.mBossUltLine = mFac.mBossUltLine;
        n.mTreasure = mFac.mTreasure ? mFac.mTreasure->GetComponent<Treasure>() : nullptr;
        return n;
    }
    Factory& Fac() { return mFac; }
    BattleField mField;

private:
    Factory& mFac;
};

BattleSystem& BattleSystem::Instance() {
    static BattleSystem system;
    return system;
}

// Found once and kept on the view: the links are asked for several times a frame.
BattleSystem::FactoryLink& BattleSystem::LinkOf(Factory& fac) {
    // The node is searched before a link is added, so a view gets no second adapter while one is
    // already there. The cast below relies on mBattleLink holding nothing but a FactoryLink.
    if (!fac.mBattleLink) {
        FactoryLink* link = fac.node()->GetComponent<FactoryLink>();
        fac.mBattleLink = link ? link : fac.node()->AddComponent<FactoryLink>(fac);
    }
    return *static_cast<FactoryLink*>(fac.mBattleLink);
}

BattleSystem::FloorLink& BattleSystem::LinkOf(Floor& floor) {
    if (!floor.mBattleLink) {
        FloorLink* link = floor.node()->GetComponent<FloorLink>();
        floor.mBattleLink = link ? link : floor.node()->AddComponent<FloorLink>(floor);
    }
    return *static_cast<FloorLink*>(floor.mBattleLink);
}

BattleField& BattleSystem::FieldOf(Factory& fac) { return LinkOf(fac).mField; }

void BattleSystem::BindTreasure(Factory& fac) {
    FactoryLink& link = LinkOf(fac);
    // The nodes are collected anew on each bind, so the field gets the view's present references
    // and not those of an earlier bind.
    link.mField.Bind(&link, fac.mFacInfo, link.Nodes());
}

void BattleSystem::CreateBoss(Factory& fac) { LinkOf(fac).mField.RestartBoss(); }

void BattleSystem::ClearBattle(Factory& fac) { LinkOf(fac).mField.ClearData(); }

void BattleSystem::DispatchHero(Factory& fac) { LinkOf(fac).mField.DispatchHero(); }

void BattleSystem::UpdateBoss(Factory& fac) { LinkOf(fac).mField.UpdateBattle(); }

void BattleSystem::UpdateHeroes(Floor& floor) { LinkOf(floor).UpdateHeroes(); }

void BattleSystem::ClearHeroes(Floor& floor) { LinkOf(floor).ClearHeroes(); }

void BattleSystem::OpenTreasure(Factory&, platform::Node& hit) {
    // The hit may land on a part of the chest, so the component is looked for up the parents. A
    // hit that belongs to no chest does nothing.
    if (Treasure* chest = hit.GetComponentInParent<Treasure>()) chest->Open();
}

void InstallBattle() {
    Seam<FactoryBattle>::Install(&BattleSystem::Instance());
    HeroSummon::Init();
}
