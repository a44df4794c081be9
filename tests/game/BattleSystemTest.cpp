// The battle installed into the real factory view: real factory, floor, hero and boss
// templates, real production, the real navigation surface.
#include <gtest/gtest.h>

#include "tests/game/FactoryViewFixture.h"
#include "world/BattleComponents.h"
#include "world/BattleField.h"
#include "world/BattleSystem.h"
#include "world/Boss.h"
#include "world/Hero.h"
#include "world/HeroSummon.h"
#include "world/Treasure.h"

// Plays the battle inside the booted factory: floors produce, heroes are sent for the products,
// walk to the boss and strike, and a beaten boss leaves a chest. The tests do not script the fight
// but run frames until a condition holds or its time is up. Battle components are registered
// before the boot, and HeroSummon is shut down before the base fixture is torn down. The view, the
// battle field and the heroes' reservations must agree throughout.
class BattleSystemTest : public FactoryViewTest {
protected:
    void SetUp() override {
        FactoryViewTest::SetUp();
        RegisterBattleComponents();
    }
    void TearDown() override {
        HeroSummon::Shutdown();
        FactoryViewTest::TearDown();
    }
    // The real launcher, which installs the battle itself.
    bool BootBattle() {
        Harness().CreateLauncherAs<GameLaunch>();
        return Boot();
    }
    // A fresh list on every call, since heroes join and leave the floors as frames run. The cast
    // relies on mHeroes holding nothing but Hero components.
    std::vector<Hero*> AllHeroes() {
        std::vector<Hero*> out;
        for (Floor* f : View()->mFloorViews)
            for (platform::Component* c : f->mHeroes) out.push_back(static_cast<Hero*>(c));
        return out;
    }
    // Checks before each frame, so a condition that already holds costs none. The limit counts 60
    // frames to the second: 25 s is 1500 frames. The condition is asked once more at the end, so
    // it must not change anything itself.
    template <class Pred> bool Until(Pred done, double seconds) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames && !done(); ++i) AdvanceFrames(1);
        return done();
    }
    BattleField& Field() { return BattleSystem::Instance().FieldOf(*View()); }
};

TEST_F(BattleSystemTest, HeroesFromRealFloorsWalkToTheBossAndStrikeIt) {
    ASSERT_TRUE(BootBattle());
    ASSERT_NE(View(), nullptr);
    OpenFloors(2);
    AdvanceFrames(2);
    ASSERT_EQ(View()->mFloorViews.size(), 2u);
    ASSERT_NE(Field().mCurBoss, nullptr);
    const double full = CurInfo()->mBossHealth();
    EXPECT_DOUBLE_EQ(View()->mCurBossHealth, full) << "the view mirrors the boss health";

    ASSERT_TRUE(Until([&] { return !AllHeroes().empty(); }, 25.0)) << "a hero is sent for the first product";
    ASSERT_TRUE(Until([&] { return View()->mCurBossHealth < full; }, 20.0)) << "it reaches the boss and strikes";
    Hero* fighter = nullptr;
    for (Hero* h : AllHeroes())
        if (h->mIsInCombat()) fighter = h;
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(fighter->mBattlePoint, nullptr);
    // On the mesh's copy of the position: the same spot, at the walkable surface's height.
    glm::vec3 gap = fighter->node()->Position() - fighter->mBattlePoint->Position();
    EXPECT_LT(std::abs(gap.y), 0.3f);
    gap.y = 0.0f;
    EXPECT_LT(glm::length(gap), 0.15f);
    EXPECT_GE(fighter->node()->Position().z, View()->mBossUltLine->Position().z)
        << "battle positions stand at or past the attack line";
    // Each reserved position must belong to exactly one hero. A flag left set after a hero has
    // gone, or two heroes on one point, would make the two counts differ.
    int used = 0, holding = 0;
    for (const auto& [pos, inUse] : View()->mHeroBattlePosDic) used += inUse ? 1 : 0;
    for (Hero* h : AllHeroes()) holding += h->mBattlePoint ? 1 : 0;
    EXPECT_EQ(used, holding) << "the view's flags are the heroes' reservations";
}

TEST_F(BattleSystemTest, ClearingTheViewSendsBossAndHeroesBackToThePool) {
    ASSERT_TRUE(BootBattle());
    OpenFloors(1);
    AdvanceFrames(2);
    ASSERT_TRUE(Until([&] { return !AllHeroes().empty(); }, 25.0));
    // Both nodes are taken before ClearData, which empties what they are looked up from. They can
    // still be read afterwards because they go back to the pool inactive and are not destroyed.
    platform::Node* hero = AllHeroes()[0]->node();
    platform::Node* boss = Field().mBossModel;
    ASSERT_NE(boss, nullptr);
    View()->ClearData();
    EXPECT_FALSE(hero->ActiveSelf());
    EXPECT_FALSE(boss->ActiveSelf());
    EXPECT_FALSE(HeroSummon::CanAddHero());
}

TEST_F(BattleSystemTest, ATapOnTheChestOpensIt) {
    ASSERT_TRUE(BootBattle());
    Treasure* chest = View()->mTreasure ? View()->mTreasure->GetComponent<Treasure>() : nullptr;
    if (!chest) GTEST_SKIP() << "the factory template's chest does not carry the Treasure component yet";
    // Far more damage than the boss has health, so one blow brings the chest out.
    Field().BossAttacked(1e30);
    ASSERT_TRUE(Until([&] { return chest->node()->ActiveInHierarchy(); }, 3.0));
    const double pot = CurInfo()->mCoin();
    BattleSystem::Instance().OpenTreasure(*View(), *chest->node());
    ASSERT_TRUE(Until([&] { return CurInfo()->mCoin() > pot; }, 1.0));
    // The wait ends at the first rise of the pot, so the chest has to pay the boss's full health
    // in one step.
    EXPECT_DOUBLE_EQ(CurInfo()->mCoin() - pot, CurInfo()->mBossHealth());
}
