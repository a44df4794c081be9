// Buffs: the boost and automatic collection on game time, the profit buffs on the wall clock,
// their persistence, and their effect on prices.
#include <limits>

#include "EconomyFixture.h"
#include "framework/LocalSave.h"

// Every manager runs here, because the buffs are judged by what they do to floor prices, the pot
// and the balance. A new game starts with factory 1 open and 100 coins.
class BufferMgrTest : public EconomyTest {
protected:
    void SetUp() override {
        // The base must run first: it installs the store, the clock and the tables that the
        // managers read when they are created.
        EconomyTest::SetUp();
        CreateManagers();
    }
};

TEST_F(BufferMgrTest, BoostRunsOnGameTimeAndReopeningRestartsIt) {
    EventCounter<LGEventSpeedBoostOpen> events;
    Buffs().OpenBoost();
    EXPECT_TRUE(Buffs().BoostOpen());
    EXPECT_EQ(Buffs().GetBoostSpeedMul(), 2.0f);
    Frames(30, 1.0f);
    // 30 frames of 1 s use up half of the 60 s, hence the progress of 0.5.
    EXPECT_EQ(Buffs().GetBoostTime(), 30.0f);
    EXPECT_EQ(Buffs().mBoostLeftTimeProgress(), 0.5f);
    Buffs().OpenBoost();  // restarts, does not add
    EXPECT_EQ(Buffs().GetBoostTime(), 60.0f);
    clock->Advance(3600);  // the wall clock does not matter
    Frames(59, 1.0f);
    EXPECT_TRUE(Buffs().BoostOpen());
    Frames(1, 1.0f);
    EXPECT_FALSE(Buffs().BoostOpen());
    EXPECT_EQ(Buffs().GetBoostSpeedMul(), 1.0f);
    // Two openings and one expiry. Opening a boost that already runs sends a record too.
    EXPECT_EQ(events.count, 3);
    EXPECT_FALSE(events.last.mIsOpen);
}

TEST_F(BufferMgrTest, BoostIsLostOnRestart) {
    Buffs().OpenBoost();
    Buffs().OpenAutoCollect();
    Restart();
    EXPECT_FALSE(Buffs().BoostOpen());
    EXPECT_FALSE(Buffs().AutoCollectOpen());
}

TEST_F(BufferMgrTest, AutoCollectEmptiesThePotEveryHalfSecondForItsDuration) {
    // The added 60 s join a base of 60 s, which gives the 120 s that the frame counts below rely
    // on.
    Buffs().ResetMaxAutoCollectTimeByAdd(1 * 60.0f);  // one upgrade level worth 1 minute
    EventCounter<LGEventAutoCollectTrigger> triggers;
    EventCounter<LGEventAutoCollectOpen> open;
    Buffs().OpenAutoCollect();
    Fac(1).AddCoin(10);
    const float dt = 0.125f;  // exact in binary, so 960 frames are exactly 120 s
    // 4 x 0.125 s is the first half second, so one trigger has moved the pot's 10 coins onto the
    // starting 100.
    Frames(4, dt);
    EXPECT_EQ(triggers.count, 1);
    EXPECT_EQ(Fac(1).mCoin(), 0.0);
    EXPECT_EQ(Coins().mCoin(), 110.0);
    // 4 + 955 = 959 frames are 119.875 s, one frame short of the end.
    Frames(955, dt);
    EXPECT_TRUE(Buffs().AutoCollectOpen());
    EXPECT_EQ(Buffs().GetAutoCollectTime(), dt);  // the last frame's worth is left
    Frames(1, dt);
    EXPECT_FALSE(Buffs().AutoCollectOpen());
    // 120 s at one trigger per half second.
    EXPECT_EQ(triggers.count, 240);  // also on the frame it stopped
    EXPECT_EQ(open.count, 2);
    EXPECT_FALSE(open.last.mIsOpen);
    Frames(20, dt);
    EXPECT_EQ(triggers.count, 240);
}

TEST_F(BufferMgrTest, ProfitBuffsMultiplyPricesAndFallBackWithinASecond) {
    OpenFloors(1);
    FloorInfo& f = Floor(1, 1);
    EXPECT_EQ(f.mUnitPrice(), 20.0);
    EventCounter<LGEventProfitOpen> events;
    Buffs().OpenProfitBuffOfType(BuffType::Profit_2, 60);
    Buffs().OpenProfitBuffOfType(BuffType::Profit_5, 30);
    // Buffs of different types multiply each other: 2 x 5 = 10, so the price of 20 becomes 200.
    EXPECT_EQ(Buffs().QueryProfitMulti(), 10.0);
    EXPECT_EQ(Buffs().QueryProfitMulti(), BufferMgr::kStrongestProfitMulti) << "the floors' overflow check uses it";
    EXPECT_EQ(f.mUnitPrice(), 200.0);
    // This ends Profit_5 exactly and leaves Profit_2 30 s. The price falls back only when a tick
    // notices the end, so a second of frames follows.
    clock->Advance(30);
    Frames(10, 0.1f);
    EXPECT_EQ(Buffs().QueryProfitMulti(), 2.0);
    EXPECT_EQ(f.mUnitPrice(), 40.0);
    EXPECT_EQ(Buffs().BuffOfType(BuffType::Profit_5).mEndTimeVal(), 0);
    EXPECT_EQ(events.count, 3);
    EXPECT_FALSE(events.last.mIsOpen);
}

TEST_F(BufferMgrTest, OpeningARunningBuffExtendsIt) {
    Buffs().OpenProfitBuff(-1);  // the default 60 s
    Buffs().OpenProfitBuff(-1);
    EXPECT_EQ(Buffs().BuffOfType(BuffType::Profit_2).LeftTime(), 120);
    EXPECT_EQ(Buffs().QueryProfitMultiTime(), 120.0);
    // Progress is measured against a single 60 s opening and is not capped at 1: 120 / 60 = 2.
    EXPECT_EQ(Buffs().QueryProfitProgress(), 2.0);
    EXPECT_TRUE(Buffs().ProfitOpen());
}

TEST_F(BufferMgrTest, ProfitBuffRunsOutWhileTheGameIsClosed) {
    Buffs().OpenProfitBuff(600);
    // The end is stored as a wall clock time, so time spent away counts by itself: 600 - 300
    // leaves 300 s after the first restart.
    EXPECT_EQ(LocalSave::GetLong("Buff_Profit_2_EndTime"), Util::CurrentSeconds() + 600);
    clock->Advance(300);
    Restart();
    EXPECT_TRUE(Buffs().ProfitOpen());
    EXPECT_EQ(Buffs().BuffOfType(BuffType::Profit_2).LeftTime(), 300);
    clock->Advance(301);
    Restart();
    // The buff already reads as closed before any tick, one second past its end. The stored end is
    // cleared only by the frames below, which also write the log line.
    EXPECT_FALSE(Buffs().ProfitOpen());
    platform::LogCapture log;
    Frames(11, 0.1f);
    EXPECT_EQ(Buffs().BuffOfType(BuffType::Profit_2).mEndTimeVal(), 0);
    EXPECT_TRUE(log.Has("OnProcessBuff mBuffType Profit_2 EndTime" +
                        std::to_string(Util::CurrentSeconds() - 1) + " Timeout"));
}

TEST_F(BufferMgrTest, PermanentBuffNeverExpiresAndPersists) {
    Buffs().OpenProfitBuffForeverOfType(BuffType::Profit_5);
    BuffInfo& buff = Buffs().BuffOfType(BuffType::Profit_5);
    // Each getter gives the largest value of its own type, so no double is converted to an integer
    // it does not fit.
    EXPECT_EQ(buff.LeftTimeOfDouble(), std::numeric_limits<double>::max());
    EXPECT_EQ(buff.LeftTime(), std::numeric_limits<int64_t>::max());
    clock->Advance(1e7);
    Restart();
    EXPECT_TRUE(Buffs().ProfitOpenOfType(BuffType::Profit_5));
    EXPECT_GE(Buffs().QueryProfitMulti(), 5.0);
}

TEST_F(BufferMgrTest, ClockSetBackNeverGivesNegativeTimeLeft) {
    Buffs().OpenProfitBuff(60);
    clock->Advance(120);
    // No frame runs in this test, so the zero must come from the query itself and not from a tick
    // that cleared the buff.
    EXPECT_EQ(Buffs().QueryProfitMultiTime(), 0.0);
    clock->Advance(-7200);
    EXPECT_GE(Buffs().QueryProfitMultiTime(), 0.0);
}

TEST_F(BufferMgrTest, InvalidDurationsAreRefused) {
    platform::LogCapture log;
    Buffs().OpenProfitBuff(0);
    // NaN compares false with everything, so a plain test for zero or less would let it through.
    // Unlike -1, which asks for the default, both values here are refused with one warning each.
    Buffs().OpenProfitBuff(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(Buffs().ProfitOpen());
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2);
}
