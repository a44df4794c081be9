// A long headless battle and the shipped battle templates.
#include <gtest/gtest.h>

#include <set>

#include "BattleScene.h"
#include "economy/RefFloor.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Template.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/ParticleEffect.h"
#include "world/BarFill.h"

using battle_test::BattleScene;
using battle_test::Layout;

// Plays one long battle on a fixed-step scene, then loads the shipped hero, boss and chest
// templates one after another. The long run first warms up until the boss pool is full, records
// the counters, samples the scene once a game second, and compares the final counters with the
// recorded ones. The template tests get a new BattleScene per test from the fixture, whose
// constructor loads the tables and registers the components that the templates need.
TEST(BattleRun, ABoostedGameHourKeepsHeroesFightingRaisesTheBossAndReusesPooledObjects) {
    constexpr int kPositions = 6;
    BattleScene s(Layout{kPositions});
    BufferMgr::Instance()->OpenBoost();
    s.SetProduction(1.0f);
    s.Bind();
    // Warm-up: ten minutes and every boss template used once.
    s.Seconds(600.0);
    // The level rises by one per kill from 1, so level 7 means six kills: templates 1 to 5 have
    // been used and the first has come round again.
    ASSERT_TRUE(s.Until([&] { return s.Info().mBossLevel() > 6; }, 1200.0));
    const int warmLevel = s.Info().mBossLevel();
    const size_t warmHits = s.Host().mDamages.size();
    platform::Node* heroParent = s.Root().Find("Heroes");
    platform::Node* bossParent = s.Root().Find("BossBorn");
    const size_t bossInstances = bossParent->ChildCount();

    std::set<platform::Node*> heroNodes;
    int samples = 0, inBattle = 0, mostAlive = 0;
    // The scene's constructor reset this clock, so the warm-up counts towards the hour. It takes
    // at most 600 + 1200 s, which leaves about half an hour or more to sample.
    while (platform::Time::TimeSinceStart() < 3600.0) {
        s.Seconds(1.0);
        ++samples;
        const std::vector<Hero*> heroes = s.Heroes();
        // A reused instance keeps its address, so the set's size counts instances, not heroes
        // sent.
        for (Hero* h : heroes) heroNodes.insert(h->node());
        inBattle += s.CountInState(HeroState::Battle) > 0 ? 1 : 0;
        mostAlive = std::max(mostAlive, static_cast<int>(heroes.size()));
    }
    RecordProperty("BossLevel", s.Info().mBossLevel());
    RecordProperty("Strikes", static_cast<int>(s.Host().mDamages.size()));
    RecordProperty("HeroInstances", static_cast<int>(heroParent->ChildCount()));

    EXPECT_GT(s.Host().mDamages.size(), warmHits + 1000) << "heroes keep striking";
    EXPECT_GT(inBattle, samples / 2) << "seconds sampled with a hero in battle";
    EXPECT_GT(s.Info().mBossLevel(), warmLevel + 2) << "bosses keep falling";
    EXPECT_LE(s.Host().mPositions.UsedCount(), kPositions);
    // Heroes alive at once: one per position plus those dying; far fewer instances than
    // heroes sent, all of them pooled.
    EXPECT_LE(mostAlive, 2 * kPositions);
    // Twice the cap on heroes alive at once: 2 * 2 * 6 = 24 nodes for the whole sampled time.
    EXPECT_LE(heroNodes.size(), static_cast<size_t>(2 * 2 * kPositions));
    EXPECT_LE(heroParent->ChildCount(), static_cast<size_t>(2 * 2 * kPositions));
    EXPECT_EQ(bossInstances, 5u);
    EXPECT_EQ(bossParent->ChildCount(), 5u) << "one instance per boss template, reused";
}

// ---- the shipped templates ----

class BattleTemplates : public ::testing::Test {
protected:
    BattleScene s;  // the registry, the tables and a scene to instantiate into
};

TEST_F(BattleTemplates, EveryFloorsHeroLoadsCleanWithItsControllerAndWeapon) {
    std::set<std::string> names;
    // Floors may share a prefab, and the set keeps one entry per name.
    for (const auto& entry : RefFloor::cacheMap) names.insert(entry.row->HeroPrefab);
    ASSERT_EQ(names.size(), 50u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A new capture per template, opened before it is instantiated, ties a logged error or
        // warning to the name in the trace.
        platform::LogCapture log;
        platform::Node* n = platform::Resources::Instantiate(BattleResPath("Hero/" + name), &s.Root());
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(log.Count(platform::LogLevel::Error) + log.Count(platform::LogLevel::Warning), 0)
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
        Hero* hero = n->GetComponent<Hero>();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(hero->mWeapon, nullptr);
        auto* anim = n->GetComponentInChildren<platform::Animator>(true);
        ASSERT_NE(anim, nullptr);
        for (const char* p : {"walk", "die", "atk"}) EXPECT_TRUE(anim->HasParameter(p)) << p;
    }
}

TEST_F(BattleTemplates, EveryBossLoadsCleanAndItsDeathAnimationEndsTheFight) {
    s.Bind();
    // The loop relies on the rotation: opening the chest at the end of pass n brings in template n
    // + 1.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        platform::LogCapture log;
        ASSERT_NE(s.CurBoss(), nullptr);
        Boss* boss = s.CurBoss();
        EXPECT_EQ(s.Field().mBossModel->Name(), "Boss_" + std::to_string(n) + "(Clone)");
        EXPECT_NE(boss->mAnimator, nullptr);
        EXPECT_NE(boss->mBornVfx, nullptr);
        EXPECT_NE(boss->mUltVfx, nullptr);
        EXPECT_NE(boss->mHealVfx, nullptr);
        EXPECT_NE(boss->mUIContainer, nullptr);
        ASSERT_NE(boss->mHpProgress, nullptr);
        ASSERT_NE(boss->mHpProgressDelay, nullptr);
        boss->Attack();
        s.Seconds(1.2);
        EXPECT_GE(boss->mUltVfx->PlayCount(), 1) << "the attack clip calls PlayAttackVfx";
        const int level = s.Info().mBossLevel();
        // Far more than the boss's health, so one blow kills at whatever level the loop has
        // reached.
        s.Field().BossAttacked(1e30);
        s.Seconds(1.3);
        EXPECT_EQ(s.Info().mBossLevel(), level + 1) << "the death clip calls DeathAniEnd";
        EXPECT_EQ(log.Count(platform::LogLevel::Error) + log.Count(platform::LogLevel::Warning), 0)
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
        // Opened by hand, the chest brings the next boss after about 3.5 s, inside the 5 s limit.
        // Left alone it would wait 5 s before opening.
        s.Chest().Open();
        ASSERT_TRUE(s.Until([&] { return s.CurBoss() != nullptr; }, 5.0));
    }
}

TEST_F(BattleTemplates, TheChestIsATappableTargetOnItsOwnLayer) {
    platform::Node* chest = s.Chest().node();
    EXPECT_EQ(chest->Layer(), Treasure::kLayer);
    EXPECT_NE(chest->GetComponent<platform::BoxCollider>(), nullptr);
    EXPECT_NE(s.Chest().mAnimator, nullptr);
    EXPECT_TRUE(s.Chest().mAnimator->HasParameter("open"));
    ASSERT_NE(s.Chest().mGoFinger, nullptr);
    // Bind is not called in this test, so the chest has to start out hidden without the field's
    // help.
    EXPECT_FALSE(chest->ActiveSelf()) << "hidden until a boss falls";
}
