// The boss and the treasure chest: health, healing, the area attack, death, the boss level,
// the chest reward, the next boss, the rotation of templates and re-binding the view.
#include <gtest/gtest.h>

#include <optional>

#include "BattleScene.h"
#include "framework/GameSettings.h"
#include "framework/GameSounds.h"
#include "framework/SoundMgr.h"
#include "platform/services/Audio.h"
#include "platform/render/ParticleEffect.h"
#include "world/BarFill.h"

using battle_test::BattleScene;
using battle_test::Layout;

namespace {
// Plays boss fights frame by frame in a battle scene and follows the cycle from a spawn through
// blows and death to the chest, its payment and the next spawn. Blows go in through BossAttacked;
// results are read from the field, the coin count and the heals and earnings that the host
// records. The stored level and the boost are set before Bind, which spawns the boss from them.
// Timers move in whole frames, so times are compared with a tolerance of one or more frames.
constexpr double kFrame = BattleScene::kFrame;
}

class BossTest : public ::testing::Test {
protected:
    double Now() const { return platform::Time::TimeSinceStart(); }
    // Kills the boss and waits for its death animation to end (the chest appears).
    void KillAndWaitForChest(BattleScene& t) {
        t.Field().BossAttacked(1e30);
        // A failed ASSERT returns from this helper alone; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(t.Until([&] { return t.Chest().node()->ActiveSelf(); }, 3.0));
    }
    // A new scene in place of the current one (one app at a time); `s` then refers to it.
    BattleScene& Fresh(Layout layout = {}) {
        mStore.reset();
        return mStore.emplace(layout);
    }
    // Must be declared before s, whose initializer calls emplace on it. The optional keeps the
    // scene in its own storage, so a scene built later by Fresh sits at the same place and the
    // reference s still reaches it.
    std::optional<BattleScene> mStore;
    BattleScene& s = mStore.emplace();
};

TEST_F(BossTest, SpawnsTemplateOneAtFullHealthOfTheStoredLevel) {
    s.Info().KeyBossLevel().SetVal(3);
    s.Bind();
    ASSERT_NE(s.CurBoss(), nullptr);
    EXPECT_EQ(s.Field().mBossModel->Name(), "Boss_1(Clone)");
    EXPECT_EQ(s.Field().mBossModel->Parent(), s.Root().Find("BossBorn"));
    // Health is 100 at level 1 and grows by a quarter per level, so level 3 has 156.25.
    EXPECT_DOUBLE_EQ(s.Field().mCurBossHealth, 100.0 * 1.25 * 1.25);
    EXPECT_FALSE(s.Field().mIsBossDeath());
    EXPECT_FALSE(s.Chest().node()->ActiveSelf());
    EXPECT_EQ(s.CurBoss()->mBornVfx->PlayCount(), 1);
}

// A boss heals a tenth a second once it has gone `wait` seconds without a hit: 5 s, but a
// world's first boss waits 20 s, longer than a level-1 floor takes to send its next hero.
TEST_F(BossTest, HealsATenthEverySecondAfterItsWaitWithoutHitsUpToFull) {
    struct Case {
        int level;
        double wait, health;
    };
    for (const Case c : {Case{2, 5.0, 125.0}, Case{1, 20.0, 100.0}}) {
        SCOPED_TRACE(c.level);
        BattleScene& t = Fresh();
        t.Info().KeyBossLevel().SetVal(c.level);
        t.Bind();
        // Three heals refill this blow in both cases. At level 2 health goes from 95 by 12.5 a
        // time to 107.5, 120 and then the cap of 125; at level 1 it goes from 70 by 10 a time to
        // exactly 100.
        t.Field().BossAttacked(30.0);
        ASSERT_DOUBLE_EQ(t.Field().mCurBossHealth, c.health - 30.0);
        const double hit = Now();
        t.Seconds(c.wait - 0.1);
        EXPECT_TRUE(t.Host().mHeals.empty());
        // Ends 2.9 s after the wait, which leaves room for the heals at 0, 1 and 2 s past it.
        t.Seconds(3.0);
        ASSERT_EQ(t.Host().mHeals.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            // Each tick waits for its timer to pass 1 s, so every heal may slip by a frame.
            EXPECT_NEAR(t.Host().mHeals[i].time - hit, c.wait + static_cast<double>(i), static_cast<double>(i + 2) * kFrame);
            // The recorded amount is the full tenth even when less fits: the third heal at level 2
            // reports 12.5, though health rises just 5, from 120 to 125.
            EXPECT_DOUBLE_EQ(t.Host().mHeals[i].amount, c.health / 10.0);
        }
        EXPECT_DOUBLE_EQ(t.Field().mCurBossHealth, c.health);
        t.Seconds(3.0);
        EXPECT_EQ(t.Host().mHeals.size(), 3u) << "no heal beyond full health";
        EXPECT_EQ(t.CurBoss()->mHealVfx->PlayCount(), 3);
    }
}

TEST_F(BossTest, AHitDuringHealingRestartsTheWait) {
    s.Info().KeyBossLevel().SetVal(2);  // health 125, a heal 12.5
    s.Bind();
    s.Field().BossAttacked(62.5);
    // Long enough for the first heal at 5 s but too short for the next one at about 6 s, so health
    // stands at 75 before the second blow.
    s.Seconds(5.2);
    ASSERT_EQ(s.Host().mHeals.size(), 1u);
    s.Field().BossAttacked(5.0);
    EXPECT_DOUBLE_EQ(s.Field().mCurBossHealth, 70.0);
    const double hit = Now();
    ASSERT_TRUE(s.Until([&] { return s.Host().mHeals.size() == 2; }, 6.0));
    // Had the blow not restarted the wait, the second heal would have come about 0.8 s after it
    // instead of 5 s. One frame is taken off the clock, which is read after Until has returned.
    EXPECT_NEAR(Now() - kFrame - hit, 5.0, 2 * kFrame);
    EXPECT_DOUBLE_EQ(s.Field().mCurBossHealth, 82.5);
}

TEST_F(BossTest, AttackAndHealIntervalsFollowTheBoost) {
    struct Case {
        bool boost;
        double attack, heal;
    };
    for (const Case c : {Case{false, 2.5, 1.0}, Case{true, 1.25, 0.5}}) {
        SCOPED_TRACE(c.boost);
        BattleScene& t = Fresh();
        if (c.boost) BufferMgr::Instance()->OpenBoost();
        t.Info().KeyBossLevel().SetVal(2);
        t.Bind();
        std::vector<double> attacks;
        float last = 0.0f;
        t.Field().BossAttacked(60.0);
        for (int i = 0; i < static_cast<int>(12.0 / kFrame); ++i) {
            t.Frames(1);
            // The timer starts again from a low value with an attack, so a drop between two frames
            // marks one.
            if (t.Field().mBossAtkTimer < last) attacks.push_back(Now());
            last = t.Field().mBossAtkTimer;
        }
        ASSERT_GE(attacks.size(), 4u);
        for (size_t i = 1; i < attacks.size(); ++i) EXPECT_NEAR(attacks[i] - attacks[i - 1], c.attack, kFrame + 1e-6);
        const auto& heals = t.Host().mHeals;
        ASSERT_GE(heals.size(), 3u);
        for (size_t i = 1; i < 3; ++i) EXPECT_NEAR(heals[i].time - heals[i - 1].time, c.heal, kFrame + 1e-6);
    }
}

TEST_F(BossTest, TheAreaAttackKillsHeroesAtTheBattlePositions) {
    s.AddProducts(0, 4);
    s.Bind();
    ASSERT_TRUE(s.Until([&] { return s.CountInState(HeroState::Battle) >= 1; }, 15.0));
    // 2.6 s is a little more than the attack interval of 2.5 s, so an attack falls into this
    // window whatever the timer showed when the hero arrived.
    ASSERT_TRUE(s.Until([&] { return s.CountInState(HeroState::Death) >= 1; }, 2.6));
    s.Frames(90);
    EXPECT_GE(s.CurBoss()->mUltVfx->PlayCount(), 1) << "the attack clip plays the effect";
}

TEST_F(BossTest, HealthBarShowsTheFractionAtOnceAndTheTrailingBarFollows) {
    s.Bind();
    Boss* boss = s.CurBoss();
    s.Field().BossAttacked(30.0);
    EXPECT_FLOAT_EQ(boss->mHpProgress->FillAmount(), 0.7f);
    s.Seconds(0.25);
    const float mid = boss->mHpProgressDelay->FillAmount();
    EXPECT_GT(mid, 0.7f);
    EXPECT_LT(mid, 1.0f);
    s.Seconds(0.35);
    EXPECT_FLOAT_EQ(boss->mHpProgressDelay->FillAmount(), 0.7f);
    EXPECT_NEAR(boss->mHpProgress->node()->LocalScale().x, 0.7f * boss->mHpProgress->Width(), 1e-5f);
}

TEST_F(BossTest, AKilledBossLeavesAChestThatPaysTheNewLevelsHealth) {
    s.Bind();
    Boss* boss = s.CurBoss();
    // Kept here because the field drops its own pointer when the dead boss goes back to the pool.
    platform::Node* model = s.Field().mBossModel;
    const double pot = s.Info().mCoin();
    s.Field().BossAttacked(30.0);
    // 100 - 30 - 80 leaves -10: health is not clamped at zero, while the bar is. The blow of 10
    // further down must not turn this into -20.
    s.Field().BossAttacked(80.0);
    EXPECT_TRUE(s.Field().mIsBossDeath());
    EXPECT_EQ(s.CurBoss(), nullptr);
    EXPECT_FLOAT_EQ(boss->mHpProgress->FillAmount(), 0.0f);
    s.Field().BossAttacked(10.0);
    EXPECT_DOUBLE_EQ(s.Field().mCurBossHealth, -10.0) << "hits on a dead boss are ignored";

    ASSERT_TRUE(s.Until([&] { return s.Chest().node()->ActiveSelf(); }, 3.0));
    // The level has already risen when the chest appears, so the reward is the health of level 2,
    // 125, and not the 100 of the boss that was killed.
    EXPECT_EQ(s.Info().mBossLevel(), 2);
    EXPECT_FALSE(model->ActiveSelf()) << "the dead boss went back to the pool";
    EXPECT_EQ(s.Field().mBossModel, nullptr);
    EXPECT_EQ(s.Info().mCoin(), pot);

    const double shown = Now();
    ASSERT_TRUE(s.Until([&] { return s.Info().mCoin() > pot; }, 6.0));
    EXPECT_NEAR(Now() - kFrame - shown, 5.5, 2 * kFrame) << "opens itself after 5 s, pays 0.5 s later";
    EXPECT_DOUBLE_EQ(s.Info().mCoin() - pot, 125.0);
    EXPECT_FALSE(s.Chest().node()->ActiveSelf());
    ASSERT_EQ(s.Host().mEarns.size(), 1u);
    EXPECT_DOUBLE_EQ(s.Host().mEarns[0].amount, 125.0);
}

TEST_F(BossTest, BlowsTheDeathAndTheChestAreHeard) {
    auto audio = std::make_unique<platform::RecordingAudio>();
    for (const char* name : {GameSounds::kHit, GameSounds::kBossDie, GameSounds::kChest})
        audio->AddClip(std::string("Stackworks/") + name, 0.2f);
    // Ownership moves to the platform on the next line; this pointer must not be used once the
    // audio is replaced at the end of the test.
    platform::RecordingAudio* heard = audio.get();
    platform::SetAudio(std::move(audio));
    GameSettings::Instance().Init();
    SoundMgr::Instance()->Init(GameSounds::kCoolDown);
    s.Bind();
    s.Field().BossAttacked(30.0);
    s.Field().BossAttacked(1.0);  // the same frame: within the cool-down
    s.Field().BossAttacked(1e30);
    const double pot = s.Info().mCoin();
    ASSERT_TRUE(s.Until([&] { return s.Info().mCoin() > pot; }, 7.0));
    std::vector<std::string> paths;
    for (const auto& play : heard->Sounds()) paths.push_back(play.path);
    // Three blows give one hit sound: the second falls within the cool-down, and the killing blow
    // on the same frame adds just the death sound.
    EXPECT_EQ(paths, (std::vector<std::string>{"Stackworks/Sound/hit", "Stackworks/Sound/boss_die",
                                               "Stackworks/Sound/chest"}));
    platform::SetAudio(std::make_unique<platform::NullAudio>());
}

TEST_F(BossTest, TheNextBossAppearsThreeSecondsAfterTheChestOpens) {
    s.Bind();
    KillAndWaitForChest(s);
    s.Chest().Open();
    const double opened = Now();
    ASSERT_TRUE(s.Until([&] { return s.CurBoss() != nullptr; }, 5.0));
    // Counted from the call to Open: 0.5 s for the opening and 3 s for the wait that follows.
    EXPECT_NEAR(Now() - kFrame - opened, 3.5, 2 * kFrame);
    EXPECT_EQ(s.Field().mBossModel->Name(), "Boss_2(Clone)");
    EXPECT_DOUBLE_EQ(s.Field().mCurBossHealth, 125.0);
    EXPECT_FALSE(s.Field().IsBossSpawnPending());
}

TEST_F(BossTest, TappingTheChestTwiceWithinHalfASecondPaysOnce) {
    s.Bind();
    KillAndWaitForChest(s);
    const double pot = s.Info().mCoin();
    s.Chest().Open();
    s.Seconds(0.3);
    s.Chest().Open();
    const double second = Now();
    s.Seconds(0.45);
    // By now 0.75 s have passed since the first tap but 0.45 s since the second, so an opening
    // still timed from the first tap would have paid.
    EXPECT_EQ(s.Info().mCoin(), pot) << "the second tap restarted the opening";
    ASSERT_TRUE(s.Until([&] { return s.Info().mCoin() > pot; }, 1.0));
    EXPECT_NEAR(Now() - kFrame - second, 0.5, 2 * kFrame);
    // Longer than the 5 s after which a chest opens by itself, so a leftover timer would show up
    // as a second payment.
    s.Seconds(6.0);
    EXPECT_EQ(s.Host().mEarns.size(), 1u);
    EXPECT_DOUBLE_EQ(s.Info().mCoin() - pot, 125.0);
    s.Chest().Open();  // hidden chest: ignored
    s.Seconds(1.0);
    EXPECT_EQ(s.Host().mEarns.size(), 1u);
}

TEST_F(BossTest, TemplatesRotateOneToFiveAndBackToOne) {
    s.Bind();
    std::vector<std::string> seen{s.Field().mBossModel->Name()};
    // Five kills pass through templates two to five and wrap round to one, while the level keeps
    // rising from 1 to 6.
    for (int i = 0; i < 5; ++i) {
        KillAndWaitForChest(s);
        s.Chest().Open();
        ASSERT_TRUE(s.Until([&] { return s.CurBoss() != nullptr; }, 5.0));
        seen.push_back(s.Field().mBossModel->Name());
    }
    const std::vector<std::string> want{"Boss_1(Clone)", "Boss_2(Clone)", "Boss_3(Clone)",
                                        "Boss_4(Clone)", "Boss_5(Clone)", "Boss_1(Clone)"};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(s.Info().mBossLevel(), 6);
    s.Bind();
    // Boss_1 was already standing here, so a rotation that simply went on would have given Boss_2.
    EXPECT_EQ(s.Field().mBossModel->Name(), "Boss_1(Clone)") << "a new bind restarts the rotation";
}

TEST_F(BossTest, BindingAgainRecyclesTheEarlierBoss) {
    s.Bind();
    platform::Node* first = s.Field().mBossModel;
    s.Field().BossAttacked(40.0);
    s.Bind();
    platform::Node* born = s.Root().Find("BossBorn");
    int active = 0;
    for (const auto& c : born->Children()) active += c->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
    EXPECT_DOUBLE_EQ(s.Field().mCurBossHealth, 100.0);
    // The recycled instance is the one handed out again.
    EXPECT_EQ(s.Field().mBossModel, first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(born->ChildCount(), 1u);
}

TEST_F(BossTest, APendingSpawnDoesNotOutliveClearingOrRebinding) {
    struct Case {
        const char* name;
        bool rebind;
    };
    for (const Case c : {Case{"clear", false}, Case{"rebind", true}}) {
        SCOPED_TRACE(c.name);
        BattleScene& t = Fresh();
        t.Bind();
        KillAndWaitForChest(t);
        t.Chest().Open();
        t.Seconds(1.0);
        ASSERT_TRUE(t.Field().IsBossSpawnPending());
        if (c.rebind) {
            t.Bind();
        } else {
            t.Field().ClearData();
        }
        platform::Node* born = t.Root().Find("BossBorn");
        // The spawn was due about 2.5 s from here. If it survived, it would leave one active boss
        // after the clear and a second one beside the boss of the new bind.
        t.Seconds(4.0);
        int active = 0;
        for (const auto& ch : born->Children()) active += ch->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(active, c.rebind ? 1 : 0);
        EXPECT_EQ(t.CurBoss() != nullptr, c.rebind);
    }
}

TEST_F(BossTest, HeroesDoNotStrikeWhileNoBossLives) {
    s.Info().mBossAtkInterval = 1e9f;
    s.AddProducts(0, 1);
    s.Bind();
    ASSERT_TRUE(s.Until([&] { return !s.Host().mDamages.empty(); }, 15.0));
    KillAndWaitForChest(s);
    const size_t hits = s.Host().mDamages.size();
    s.Chest().Open();
    // Stops 0.1 s short of the next spawn at 3.5 s, so the whole stretch has no living boss.
    s.Seconds(3.4);
    EXPECT_EQ(s.Host().mDamages.size(), hits) << "no strikes are queued while there is no boss";
    ASSERT_TRUE(s.Until([&] { return s.CurBoss() != nullptr; }, 1.0));
    s.Seconds(2.6);
    EXPECT_GT(s.Host().mDamages.size(), hits);
}

TEST_F(BossTest, ABossWithoutAnimationControllerStillDies) {
    s.Bind();
    // With no animator there is no death clip to wait for, so two frames are enough for the death
    // to end and the chest to show.
    s.CurBoss()->mAnimator = nullptr;
    s.Field().BossAttacked(1000.0);
    s.Frames(2);
    EXPECT_EQ(s.Info().mBossLevel(), 2);
    EXPECT_TRUE(s.Chest().node()->ActiveSelf());
}

TEST_F(BossTest, WithoutAChestTheRewardIsPaidAtOnceAndTheFightGoesOn) {
    battle_test::TestHost& host = s.Host();
    host.mPositions.Rebuild(nullptr);
    BattleNodes nodes = s.Field().mNodes;  // empty before the first bind
    nodes.mBossBorn = s.Root().Find("BossBorn");
    nodes.mAllHeroes = s.Root().Find("Heroes");
    // SetData is called directly instead of Bind so that the nodes carry just a birth place and a
    // parent for the heroes, and no chest.
    s.Field().SetData(&host, &s.Info(), nodes);
    const double pot = s.Info().mCoin();
    platform::LogCapture log;
    s.Field().BossAttacked(1e30);
    ASSERT_TRUE(s.Until([&] { return s.Info().mCoin() > pot; }, 3.0));
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "BossDeath: the factory has no Treasure; the reward is paid at once"));
    EXPECT_DOUBLE_EQ(s.Info().mCoin() - pot, 125.0);
    EXPECT_TRUE(s.Until([&] { return s.CurBoss() != nullptr; }, 3.5));
}
