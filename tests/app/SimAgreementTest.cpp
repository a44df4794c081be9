// The progression simulator and the real game agree: the same five minutes of play (the same
// purchases on the same frames) leave the same coins, pot, floors and boss in both, to the coin.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/support/sim/SimGame.h"
#include "economy/CoinMgr.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "launch/GameHarness.h"
#include "platform/Random.h"

namespace {

struct Outcome {
    double coins = 0.0;
    double pot = 0.0;
    int bossLevel = 0;
    int floors = 0;
    int levels = 0;  // of every open floor together
};

// Every `every` frames the player collects, then buys the cheapest affordable floor or level.
// The decisions read only the models, so they are the same whatever runs the game.
struct Script {
    int every = 0;
    int frames = 0;
    double gift = 0.0;  // coins given at the start (more floors at once, bosses beaten)
};

struct Hands {
    std::function<void()> collect;
    std::function<bool(FloorInfo&)> unlock;
    std::function<bool(FloorInfo&)> upgrade;
};

void Decide(const Hands& hands) {
    hands.collect();
    FactoryInfo& fac = *FactoryDataMgr::Instance()->CurFactoryInfo();
    for (int guard = 0; guard < 1000; ++guard) {
        FloorInfo* best = nullptr;
        bool open = false;
        double cost = 0.0;
        for (const auto& [id, f] : fac.mFloorDic()) {
            if (f->mState() == FloorState::Lock && f->CanUnlock().mSuccess && (!best || f->mUnlockCost() < cost)) {
                best = f.get();
                open = true;
                cost = f->mUnlockCost();
            } else if (f->mIsUnlock() && f->mCanUpgrade().mSuccess &&
                       (!best || f->mUpgradeCost() < cost)) {
                best = f.get();
                open = false;
                cost = f->mUpgradeCost();
            }
        }
        if (!best || !(open ? hands.unlock(*best) : hands.upgrade(*best))) return;
    }
}

Outcome Read() {
    Outcome o;
    FactoryInfo& fac = *FactoryDataMgr::Instance()->CurFactoryInfo();
    o.coins = CoinMgr::Instance()->mCoin();
    o.pot = fac.mCoin();
    o.bossLevel = fac.mBossLevel();
    for (const auto& [id, f] : fac.mFloorDic()) {
        if (!f->mIsUnlock()) continue;
        ++o.floors;
        o.levels += f->mLevel();
    }
    return o;
}

// The real game, booted headless (its harness resets every global before and after). Every
// random draw lands on its range's low end in both runs, so the heroes choose alike.
Outcome PlayGame(const Script& s) {
    GameHarness harness;
    EXPECT_TRUE(harness.Boot(600));
    platform::Random::Fix(0.0f);
    CoinMgr::Instance()->AddCoin(s.gift);
    const Hands hands{[] { FactoryDataMgr::Instance()->CurFactoryInfo()->CollectCoin(); },
                      [](FloorInfo& floor) {
                          (void)floor.TryUnlock();  // false only starts the floor's wait
                          return true;
                      },
                      [](FloorInfo& floor) { return floor.TryUpgrade(); }};
    for (int f = 0; f < s.frames; f += s.every) {
        Decide(hands);
        harness.AdvanceFrames(s.every);
    }
    const Outcome o = Read();
    platform::Random::Unfix();
    return o;
}

// The simulator, on the same assets (STACKWORKS_ASSETS).
Outcome PlaySim(const Script& s) {
    // The purchases are the models' own calls, not the ad-capable button's taps, so no
    // click gift either.
    sim::SimOptions opt;
    opt.adGift = false;
    sim::SimGame game(opt);
    std::string error;
    EXPECT_TRUE(game.Setup(error)) << error;
    platform::Random::Fix(0.0f);
    CoinMgr::Instance()->AddCoin(s.gift);
    const Hands hands{[&] { game.Collect(); }, [&](FloorInfo& floor) { return game.UnlockFloor(floor); },
                      [&](FloorInfo& floor) { return game.UpgradeFloor(floor); }};
    for (int f = 0; f < s.frames; f += s.every) {
        Decide(hands);
        game.Advance(s.every);
    }
    const Outcome o = Read();
    platform::Random::Unfix();
    game.Teardown();
    return o;
}

TEST(SimAgreementTest, FiveMinutesOfPlayLeaveTheSameBalances) {
    struct Case {
        const char* name;
        Script script;
    };
    // With coins given at the start the greedy player opens floors and beats about twenty
    // bosses (both floors' heroes in battle at once); looking every second, and every ten
    // seconds (the simulator then ticks the managers once with the whole step).
    const std::vector<Case> cases = {
        {"greedy, every second", {60, 5 * 3600, 20000.0}},
        {"greedy, every ten seconds", {600, 5 * 3600, 20000.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome game = PlayGame(c.script);
        const Outcome simulated = PlaySim(c.script);
        EXPECT_EQ(simulated.floors, game.floors);
        EXPECT_EQ(simulated.levels, game.levels);
        EXPECT_EQ(simulated.bossLevel, game.bossLevel);
        EXPECT_NEAR(simulated.coins, game.coins, 0.5);
        EXPECT_NEAR(simulated.pot, game.pot, 0.5);
    }
}

}  // namespace
