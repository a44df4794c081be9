// Heroes: dispatch, product counters, walking, strikes, death by the attack line, removal
// after the death animation, and the AddHero reward.
#include <gtest/gtest.h>

#include <optional>

#include <cmath>

#include "BattleScene.h"
#include "framework/EventManager.h"
#include "platform/Log.h"
#include "world/HeroSummon.h"
#include "world/WorldEvents.h"

using battle_test::BattleScene;
using battle_test::Layout;

namespace {
// Sends heroes through a battle scene and checks their way from dispatch over the pick-up to a
// battle position, where they strike until they die. A hero reserves its position and is promised
// a product when it is sent; it takes the product at the pick-up and gives the position back on
// death. Boss settings are changed before Bind, and a test then waits with Until for a state or
// runs a fixed time. Strikes are read from the damages recorded by the host, and positions from
// its count of used ones.
constexpr double kFrame = BattleScene::kFrame;
}

class HeroTest : public ::testing::Test {
protected:
    // A boss that never attacks and cannot die, so heroes stay where they are.
    void Peaceful() {
        // So long an interval never runs out within a test. Both values must be in place before
        // Bind spawns the boss.
        s.Info().mBossAtkInterval = 1e9f;
        s.Info().KeyBossLevel().SetVal(80);
    }
    // A new scene in place of the current one (one app at a time); `s` then refers to it.
    BattleScene& Fresh(Layout layout = {}) {
        mStore.reset();
        return mStore.emplace(layout);
    }
    // Must stay above s, since members are initialized in order of declaration and s is bound to
    // the scene that emplace builds here.
    std::optional<BattleScene> mStore;
    BattleScene& s = mStore.emplace();
};

TEST_F(HeroTest, DispatchSendsAtMostOneHeroASecondAndNoneWhileEveryPositionIsTaken) {
    Peaceful();
    s.AddProducts(0, 10);
    s.AddProducts(1, 10);
    s.Bind();
    // Shifts the checks to half a second between dispatches: the first looks at 1.5 s and sees one
    // hero, the fourth at 4.5 s sees four. From then on the four positions are the limit, with
    // products left over.
    s.Seconds(0.5);
    for (int second = 1; second <= 8; ++second) {
        s.Seconds(1.0);
        SCOPED_TRACE(second);
        const int want = std::min(second, 4);
        EXPECT_EQ(s.HeroCount(), want);
        EXPECT_EQ(s.Host().mPositions.UsedCount(), want);
    }
}

TEST_F(HeroTest, FloorWhoseProductsAreAllPromisedSendsNoneAndEquipDropsBothCounters) {
    Peaceful();
    s.FloorView(0).mEquip->SetLocalPosition({-10.0f, 0.0f, -1.0f});  // a long walk to the pick-up
    s.AddProducts(0, 2);
    s.Bind();
    ASSERT_TRUE(s.Until([&] { return s.HeroCount() == 2; }, 2.1));
    // A promised product still lies on the floor, so both counters show 2 and none is free. The
    // pick-up lowers both by one, to 1 and 1, so it frees no product for a further hero.
    EXPECT_EQ(s.FloorView(0).mProductNum, 2);
    EXPECT_EQ(s.FloorView(0).mBookNum, 2);
    s.Seconds(1.0);
    EXPECT_EQ(s.HeroCount(), 2) << "every product is promised; positions are free";

    Hero* first = s.Heroes()[0];
    ASSERT_EQ(first->mHeroState, HeroState::Move);
    ASSERT_FALSE(first->mWeapon->ActiveSelf());
    ASSERT_TRUE(s.Until([&] { return first->mHeroState == HeroState::Equip; }, 10.0));
    EXPECT_EQ(s.FloorView(0).mProductNum, 1);
    EXPECT_EQ(s.FloorView(0).mBookNum, 1);
    EXPECT_TRUE(first->mWeapon->ActiveSelf());
    EXPECT_LT(glm::distance(first->node()->Position(), s.FloorView(0).mHeroEquipPos()), 0.2f);
}

TEST_F(HeroTest, WalksToItsReservedPositionAndFacesTheBoss) {
    Peaceful();
    s.AddProducts(1, 1);
    s.Bind();
    ASSERT_TRUE(s.Until([&] { return s.HeroCount() == 1 && s.Heroes()[0]->mIsInCombat(); }, 15.0));
    Hero* hero = s.Heroes()[0];
    EXPECT_EQ(hero->mBattlePoint, s.BattlePoint(0));
    // On the last path corner: the mesh's copy of the position.
    EXPECT_LT(glm::distance(hero->node()->Position(), s.BattlePoint(0)->Position()), 0.15f);
    s.Seconds(1.0);
    // Height is left out, as a hero turns on the ground plane. A dot product above 0.99 allows
    // about 8 degrees of error.
    const glm::vec3 toBoss = s.Field().mBossBornPos() - hero->node()->Position();
    const glm::vec3 fwd = hero->node()->Forward();
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(toBoss.x, 0, toBoss.z)), fwd), 0.99f);
}

TEST_F(HeroTest, StrikesAtOnceThenEveryIntervalScaledByTheBoost) {
    struct Case {
        bool boost;
        double interval;
    };
    for (const Case c : {Case{false, 2.5}, Case{true, 1.25}}) {
        SCOPED_TRACE(c.boost);
        BattleScene& t = Fresh();
        t.Info().mBossAtkInterval = 1e9f;
        t.Info().KeyBossLevel().SetVal(80);
        if (c.boost) BufferMgr::Instance()->OpenBoost();
        t.AddProducts(0, 1);
        t.Bind();
        ASSERT_TRUE(t.Until([&] { return t.HeroCount() == 1 && t.Heroes()[0]->mIsInCombat(); }, 15.0));
        const double entered = platform::Time::TimeSinceStart();
        // Four intervals and a margin hold five strikes, at 0, 1, 2, 3 and 4 intervals; at 2.5 s
        // each that is 10.1 s.
        t.Seconds(4.0 * c.interval + 0.1);
        const auto& hits = t.Host().mDamages;
        ASSERT_EQ(hits.size(), 5u);
        EXPECT_LE(hits[0].time - entered, kFrame + 1e-6) << "the first strike is on the first battle frame";
        for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i].time - hits[i - 1].time, c.interval, kFrame + 1e-6);
        // Floor models are numbered from 1 and floor views from 0, so this is the floor that was
        // given the product above.
        const double price = t.FloorModel(1).mUnitPrice();
        const double max = t.Info().mBossHealth();
        for (const auto& h : hits) EXPECT_EQ(h.amount, price);
        EXPECT_DOUBLE_EQ(t.Field().mCurBossHealth, max - 5 * price);
        for (const auto& h : hits) {
            EXPECT_LE(std::abs(h.position.x - t.Field().mBossBornPos().x), 2.0f);
            EXPECT_LE(std::abs(h.position.z - t.Field().mBossBornPos().z), 2.0f);
        }
    }
}

TEST_F(HeroTest, EachStrikeDealsTheUnitPriceOfThatMoment) {
    Peaceful();
    s.AddProducts(0, 1);
    s.Bind();
    ASSERT_TRUE(s.Until([&] { return !s.Host().mDamages.empty(); }, 15.0));
    const double before = s.FloorModel(1).mUnitPrice();
    // The upgrade falls between the first and the second strike, so a price stored when the hero
    // was sent or began to fight would show in the second amount.
    s.FloorModel(1).OnSuccessUpgrade();
    const double after = s.FloorModel(1).mUnitPrice();
    ASSERT_GT(after, before);
    s.Seconds(2.6);
    ASSERT_EQ(s.Host().mDamages.size(), 2u);
    EXPECT_EQ(s.Host().mDamages[0].amount, before);
    EXPECT_EQ(s.Host().mDamages[1].amount, after);
}

TEST_F(HeroTest, AttackLineKillsHeroesAtOrPastItAndSparesTheOnesBefore) {
    BattleScene& t = Fresh(Layout{0, 11.0f, 10.0f});  // no positions: heroes stay where we put them
    t.AddProducts(0, 3);
    t.Bind();
    // Made by hand, because the dispatch sends no hero while there is no free position.
    Hero* at = t.FloorView(0).GenHeroView(t.Field());
    Hero* before = t.FloorView(0).GenHeroView(t.Field());
    Hero* past = t.FloorView(0).GenHeroView(t.Field());
    // Depth along z decides: exactly 10 is on the line and dies, 12 is past it and dies, 9.99
    // lives.
    at->node()->SetPosition({0, 0, 10.0f});
    before->node()->SetPosition({1, 0, 9.99f});
    past->node()->SetPosition({2, 0, 12.0f});
    ASSERT_TRUE(t.Until([&] { return at->mHeroState == HeroState::Death; }, 2.6));
    EXPECT_NEAR(platform::Time::TimeSinceStart(), 2.5, 2 * kFrame);
    EXPECT_EQ(past->mHeroState, HeroState::Death);
    EXPECT_EQ(before->mHeroState, HeroState::Idle);
}

TEST_F(HeroTest, DeathFreesThePositionAtOnceAndRemovesTheHeroAfterTheDeathTime) {
    struct Case {
        bool boost;
        double removal;
    };
    for (const Case c : {Case{false, 2.0}, Case{true, 1.0}}) {
        SCOPED_TRACE(c.boost);
        BattleScene& t = Fresh(Layout{1});
        t.Info().mBossAtkInterval = 1e9f;
        t.Info().KeyBossLevel().SetVal(80);
        if (c.boost) BufferMgr::Instance()->OpenBoost();
        t.AddProducts(0, 2);
        t.Bind();
        ASSERT_TRUE(t.Until([&] { return t.HeroCount() == 1 && t.Heroes()[0]->mIsInCombat(); }, 15.0));
        Hero* dead = t.Heroes()[0];
        // The node is watched on its own, because the hero count will also include the replacement
        // while this hero is dying.
        platform::Node* deadNode = dead->node();
        const double died = platform::Time::TimeSinceStart();
        dead->Death();
        EXPECT_EQ(t.Host().mPositions.UsedCount(), 0);
        EXPECT_FALSE(dead->mWeapon->ActiveSelf());

        // A new hero takes the freed position while the first one is still dying.
        ASSERT_TRUE(t.Until([&] { return t.HeroCount() == 2; }, 1.1));
        EXPECT_EQ(t.Host().mPositions.UsedCount(), 1);
        ASSERT_TRUE(t.Until([&] { return !deadNode->ActiveSelf(); }, 3.0));
        EXPECT_NEAR(platform::Time::TimeSinceStart() - died, c.removal, 2 * kFrame);
        EXPECT_EQ(t.HeroCount(), 1);
        // The position was given back in Death(). Giving it back again at the removal would take
        // it from the hero who now holds it and let the dispatch send one too many.
        EXPECT_EQ(t.Host().mPositions.UsedCount(), 1) << "the removal must not free the new hero's position";
    }
}

TEST_F(HeroTest, DeathOfADyingHeroChangesNothing) {
    Peaceful();
    s.AddProducts(0, 1);
    s.Bind();
    ASSERT_TRUE(s.Until([&] { return s.HeroCount() == 1; }, 1.1));
    Hero* hero = s.Heroes()[0];
    platform::Node* node = hero->node();
    const double died = platform::Time::TimeSinceStart();
    hero->Death();
    s.Seconds(1.0);
    // This is the time since death began. If the second call set it back to zero, the hero would
    // vanish about 3 s after the first call instead of 2 s.
    const float passed = hero->mPassTime;
    hero->Death();
    EXPECT_EQ(hero->mPassTime, passed);
    ASSERT_TRUE(s.Until([&] { return !node->ActiveSelf(); }, 3.0));
    EXPECT_NEAR(platform::Time::TimeSinceStart() - died, 2.0, 2 * kFrame);
}

TEST_F(HeroTest, WithoutAPathTheHeroLogsAndWaitsThenGoesOnceThereIsOne) {
    Peaceful();
    s.AddProducts(0, 1);
    platform::Node* equip = s.FloorView(0).mEquip;
    equip->SetLocalPosition({-4.0f, 40.0f, 2.0f});  // far above the walkable ground
    s.Bind();
    platform::LogCapture log;
    ASSERT_TRUE(s.Until([&] { return s.HeroCount() == 1; }, 1.1));
    s.Seconds(0.5);
    Hero* hero = s.Heroes()[0];
    EXPECT_EQ(hero->mHeroState, HeroState::Move);
    EXPECT_EQ(hero->node()->LocalPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(log.Has("Hero CalculatePath Hero_1_01(Clone) (0.00, 0.00, 0.00) (-4.00, 40.00, 2.00) no path"));
    // -1 means that no path is being followed, so the hero keeps its place in the Move state.
    EXPECT_EQ(hero->_pathIndex(), -1);

    equip->SetLocalPosition({-4.0f, 0.0f, 2.0f});
    // Moving the pick-up is not enough for a hero already on its way: it gets the new target here,
    // and ResetTarget makes the navigation start over with it.
    hero->mMoveTarget = s.FloorView(0).mHeroEquipPos();
    hero->Nav().ResetTarget(hero->mMoveTarget);
    EXPECT_TRUE(s.Until([&] { return hero->mHeroState == HeroState::Equip; }, 5.0));
}

TEST_F(HeroTest, ATargetCloserThanATenthIsReachedWithoutAPathQuery) {
    Peaceful();
    s.AddProducts(0, 1);
    s.FloorView(0).mEquip->SetLocalPosition({0.05f, 0.0f, 0.0f});  // beside the heroes' origin
    s.Bind();
    ASSERT_TRUE(s.Until([&] { return s.HeroCount() == 1; }, 1.1));
    Hero* hero = s.Heroes()[0];
    s.Frames(1);
    EXPECT_EQ(hero->mHeroState, HeroState::Equip) << "arrived on its first move";
    EXPECT_TRUE(hero->_paths().empty()) << "no path was asked for";
    // Arriving at once must still do the work of the pick-up, so the single product is gone.
    EXPECT_EQ(s.FloorView(0).mProductNum, 0);
}

TEST_F(HeroTest, AHeroWithoutAnimationControllerStillFights) {
    Peaceful();
    s.AddProducts(0, 1);
    s.Bind();
    ASSERT_TRUE(s.Until([&] { return s.HeroCount() == 1; }, 1.1));
    Hero* hero = s.Heroes()[0];
    hero->mAnimator = nullptr;
    ASSERT_TRUE(s.Until([&] { return !s.Host().mDamages.empty(); }, 15.0));
    hero->Death();
    // Covers the 2 s of dying, which are counted by time and need no animation clip to end them.
    EXPECT_TRUE(s.Until([&] { return s.HeroCount() == 0; }, 2.5));
}

TEST_F(HeroTest, AnimationParametersFollowTheStates) {
    Peaceful();
    s.AddProducts(0, 1);
    s.Bind();
    ASSERT_TRUE(s.Until([&] { return s.HeroCount() == 1; }, 1.1));
    Hero* hero = s.Heroes()[0];
    ASSERT_NE(hero->mAnimator, nullptr);
    EXPECT_TRUE(hero->mAnimator->GetBool("walk"));
    // The parameter is set together with the state, but the animator needs a few frames to pass
    // into the matching clip.
    s.Frames(2);
    EXPECT_EQ(hero->mAnimator->CurrentState(), "Walk");
    ASSERT_TRUE(s.Until([&] { return !s.Host().mDamages.empty(); }, 15.0));
    EXPECT_FALSE(hero->mAnimator->GetBool("walk"));
    s.Frames(2);
    EXPECT_EQ(hero->mAnimator->CurrentState(), "Atk");
    hero->Death();
    EXPECT_TRUE(hero->mAnimator->GetBool("die"));
    s.Frames(2);
    EXPECT_EQ(hero->mAnimator->CurrentState(), "Die");
}

TEST_F(HeroTest, HeroSpeedFollowsTheFactorySpeed) {
    Peaceful();
    BufferMgr::Instance()->OpenBoost();
    s.AddProducts(0, 1);
    s.Bind();
    ASSERT_TRUE(s.Until([&] { return s.HeroCount() == 1; }, 1.1));
    Hero* hero = s.Heroes()[0];
    s.Frames(1);
    EXPECT_EQ(hero->mAniSpeedMul, s.Info().mSpeedMulti());
    // The factory's multiplier scales the hero's own animation speed, so the legs and the walk
    // below speed up together.
    EXPECT_EQ(hero->mAnimator->Speed(), s.Info().mSpeedMulti() * hero->mAniSpeed);
    const glm::vec3 a = hero->node()->Position();
    s.Frames(6);
    // Six frames are measured as a straight line; the 0.02 leaves room for rounding and a slight
    // bend in the path.
    EXPECT_NEAR(glm::distance(hero->node()->Position(), a), s.Info().mHeroMoveSpeed() * 6 * kFrame, 0.02f);
}

// ---- the AddHero reward ----

class AddHeroTest : public HeroTest {};

TEST_F(AddHeroTest, OfferedOnlyWithAFreePositionAndAFreeProduct) {
    EXPECT_FALSE(HeroSummon::CanAddHero()) << "no factory view bound";
    Peaceful();
    s.Bind();
    EXPECT_FALSE(HeroSummon::CanAddHero()) << "no product";
    s.AddProducts(1, 5);
    EXPECT_TRUE(HeroSummon::CanAddHero());
    // Four of the five products are used up, so one is still free and the refusal that follows is
    // due to the positions alone.
    for (int i = 0; i < 4; ++i) ASSERT_NE(HeroSummon::AddHeroNow(), nullptr);
    EXPECT_FALSE(HeroSummon::CanAddHero()) << "every position taken";
    platform::LogCapture log;
    EXPECT_EQ(HeroSummon::AddHeroNow(), nullptr);
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "AddHero: no free battle position or no free product; no hero sent"));
    // Clearing takes the factory view away, which brings back the refusal from before the first
    // bind.
    s.Field().ClearData();
    EXPECT_FALSE(HeroSummon::CanAddHero());
}

TEST_F(AddHeroTest, TheExtraHeroReservesItsPositionBeforeTheNextDispatch) {
    BattleScene& t = Fresh(Layout{1});
    t.Info().mBossAtkInterval = 1e9f;
    t.AddProducts(0, 5);
    t.Bind();
    HeroSummon::Init();
    EventManager::Broadcast(UIEventSummonHeroByAD());
    HeroSummon::Shutdown();
    // No frame has run since the broadcast, so the hero was made and its position reserved inside
    // the event call.
    ASSERT_EQ(t.HeroCount(), 1);
    Hero* hero = t.Heroes()[0];
    EXPECT_EQ(hero->mBattlePoint, t.BattlePoint(0));
    EXPECT_EQ(hero->mHeroState, HeroState::Move);
    // Several dispatches come due in 3 s and four products are still free, so just the reserved
    // position holds them back.
    t.Seconds(3.0);
    EXPECT_EQ(t.HeroCount(), 1) << "the only position is taken";
    EventManager::Broadcast(UIEventSummonHeroByAD());
    EXPECT_EQ(t.HeroCount(), 1) << "unsubscribed";
}
