// The simulator's network refuses a capped placement as the desktop's network does, and the
// game's own rules react to it: the flying reward's timer stands still while the flying
// placements are capped for the day, and runs again the next day.

#include <gtest/gtest.h>

#include <string>

#include "backends/services/AdCaps.h"
#include "bench/support/sim/SimFrames.h"
#include "bench/support/sim/SimGame.h"
#include "framework/GameTuning.h"
#include "world/FlyMgr.h"

namespace {

// Plays until a flying reward is on screen, at most `limitSecs`. True when one came.
bool PlayUntilFly(sim::SimGame& game, double limitSecs) {
    for (double t = 0.0; t < limitSecs; t += 1.0) {
        game.Advance(sim::FramesOf(1.0));
        if (game.FlyShown()) return true;
    }
    return false;
}

}  // namespace

TEST(SimAdCapsTest, FlyingRewardWaitsWhileItsDailyCapIsReachedAndComesBackTheNextDay) {
    sim::SimOptions opt;
    opt.adCaps = true;
    opt.adGift = false;
    opt.boss = false;  // no hero offers: every flying reward is one the player can take
    sim::SimGame game(opt);
    std::string error;
    ASSERT_TRUE(game.Setup(error)) << error;
    const double every = GameTuning::Current().MaxShowFlyTime;

    // Spaced out so the hourly cap of rewarded ads never answers first: the daily one does.
    // Past the cap no offer comes at all (an offer whose ad is refused would be a lie).
    const int cap = platform::AdCapSettings{}.flyingPerDay;
    int taken = 0;
    while (taken <= cap && PlayUntilFly(game, every + 40.0)) {
        ASSERT_TRUE(game.TakeFly()) << "offered while capped, after " << taken << " taken";
        ++taken;
        game.Advance(sim::FramesOf(120.0));
    }
    EXPECT_EQ(taken, cap);

    // The timer stands still while capped: an hour later it has not moved.
    const float before = FlyMgr::Instance()->curShowFlyTime;
    EXPECT_FALSE(PlayUntilFly(game, 3600.0));
    EXPECT_FLOAT_EQ(FlyMgr::Instance()->curShowFlyTime, before) << "the timer ran while no ad was ready";

    // A new day: the placements are ready again and the timer runs.
    game.Away(24.0 * 3600.0);
    ASSERT_TRUE(PlayUntilFly(game, every + 5.0));
    EXPECT_TRUE(game.TakeFly());
}
