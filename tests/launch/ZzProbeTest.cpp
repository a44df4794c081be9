/*
 * Boots the game, unlocks floors 1 and 2 and prints a timeline of the products, heroes, boss
 * kills, boss levels and boss health that follow. Events arrive through listeners, while level and
 * health are polled after each advanced frame. Both routes print frames relative to f0, taken
 * right after the boot. Apart from the boot check nothing is asserted, so the printed text is the
 * result.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "economy/CoinMgr.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "platform/Time.h"
#include "tests/support/GameFixture.h"
#include "world/BattleField.h"
#include "world/BattleSystem.h"
#include "world/GameViewMgr.h"
#include "world/Hero.h"
#include "world/Floor.h"
#include "world/Factory.h"

class ZzProbe : public GameFixture {};
TEST_F(ZzProbe, Timing) {
    ASSERT_TRUE(Boot());
    const int64_t f0 = platform::Time::FrameCount();
    std::printf("ready at frame %lld time %.4f\n", (long long)f0, platform::Time::TimeSinceStart());
    // The address of tag is the key under which the three listeners are added and later removed;
    // its value does not matter.
    int tag = 0;
    EventManager::AddListener<LGEventAddProduct>(&tag, [&](const LGEventAddProduct& e) {
        std::printf("product floor %d frame %lld\n", e.mFloorID, (long long)(platform::Time::FrameCount() - f0));
    });
    EventManager::AddListener<LGEventAddHero>(&tag, [&](const LGEventAddHero& e) {
        std::printf("hero floor %d frame %lld\n", e.mHeroID, (long long)(platform::Time::FrameCount() - f0));
    });
    EventManager::AddListener<LGEventKillBoss>(&tag, [&](const LGEventKillBoss&) {
        std::printf("killboss(chest paid) frame %lld\n", (long long)(platform::Time::FrameCount() - f0));
    });
    FactoryInfo* fac = FactoryDataMgr::Instance()->CurFactoryInfo();
    fac->FloorInfoOfID(1)->TryUnlock();
    std::printf("unlocked floor1 at frame %lld\n", (long long)(platform::Time::FrameCount() - f0));
    BattleField& field = BattleSystem::Instance().FieldOf(*GameViewMgr::Instance()->mCurFacView);
    double lastHp = field.mCurBossHealth;
    int lastLv = fac->mBossLevel();
    // Advances one frame at a time so that a change is printed with the frame it showed up in.
    // lastHp and lastLv live outside the lambda, so the second call goes on comparing from where
    // the first one ended.
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            AdvanceFrames(1);
            if (fac->mBossLevel() != lastLv) { lastLv = fac->mBossLevel(); std::printf("  boss level %d frame %lld\n", lastLv, (long long)(platform::Time::FrameCount() - f0)); }
            if (field.mCurBossHealth != lastHp) {
                std::printf("  boss hp %.2f -> %.2f frame %lld\n", lastHp, field.mCurBossHealth,
                            (long long)(platform::Time::FrameCount() - f0));
                lastHp = field.mCurBossHealth;
            }
        }
    };
    watch(60 * 40);
    CoinMgr::Instance()->AddCoin(8000);
    fac->FloorInfoOfID(2)->TryUnlock();
    std::printf("unlocked floor2 at frame %lld\n", (long long)(platform::Time::FrameCount() - f0));
    watch(60 * 60);
    std::printf("pot %.2f coins %.2f\n", fac->mCoin(), CoinMgr::Instance()->mCoin());
    // The listeners capture f0 by reference, so they have to go before the test body returns.
    EventManager::RemoveListener<LGEventAddProduct>(&tag); EventManager::RemoveListener<LGEventAddHero>(&tag); EventManager::RemoveListener<LGEventKillBoss>(&tag);
}
