// CountDown: a repeating interval timer its owner ticks once per frame.

#include <gtest/gtest.h>

#include <vector>

#include "framework/CountDown.h"
#include "platform/Time.h"

namespace {

// Ticks `deltas` in turn and returns the 1-based ticks at which the action fired.
std::vector<int> FiringTicks(float target, const std::vector<float>& deltas) {
    std::vector<int> fired;
    int tick = 0;
    CountDown cd(target, [&] { fired.push_back(tick); }, "test");
    for (float d : deltas) {
        ++tick;
        cd.Tick(d);
    }
    return fired;
}

}  // namespace

TEST(CountDown, FiresOncePerIntervalAndDropsTheOvershoot) {
    struct Case {
        const char* name;
        float target;
        std::vector<float> deltas;
        std::vector<int> fired;
    };
    const Case cases[] = {
        // 0.6 + 0.6 = 1.2 fires; the 0.2 over is dropped, so the next firing needs two more ticks.
        {"overshoot dropped", 1.0f, {0.6f, 0.6f, 0.6f, 0.6f, 0.6f}, {2, 4}},
        // One huge frame fires once, not three times.
        {"at most once per tick", 1.0f, {3.5f, 0.1f}, {1}},
        {"exactly on the interval", 0.5f, {0.25f, 0.25f, 0.5f}, {2, 3}},
        {"target 0 fires every tick", 0.0f, {0.0f, 0.1f, 0.0f}, {1, 2, 3}},
        {"never reached", 2.0f, {0.5f, 0.5f, 0.5f}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FiringTicks(c.target, c.deltas), c.fired) << c.name;
    }
}

TEST(CountDown, ControlOperations) {
    int fired = 0;
    CountDown cd(1.0f, [&] { ++fired; });

    cd.Tick(0.5f);
    cd.Pause();
    cd.Tick(5.0f);  // paused: no progress
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(cd._mCurTime, 0.5f);

    cd.TryStart();  // paused, so it starts again from 0
    EXPECT_TRUE(cd.mEnable);
    EXPECT_FLOAT_EQ(cd._mCurTime, 0.0f);

    cd.Tick(0.75f);
    cd.TryStart();  // running: keeps its progress
    EXPECT_FLOAT_EQ(cd._mCurTime, 0.75f);
    cd.Start();     // restarts from 0
    EXPECT_FLOAT_EQ(cd._mCurTime, 0.0f);

    cd.Tick(0.75f);
    cd.Pause();
    cd.Resume();    // resume keeps the progress
    cd.Tick(0.25f);
    EXPECT_EQ(fired, 1);

    cd.Tick(0.5f);
    cd.Stop();
    EXPECT_FALSE(cd.mEnable);
    EXPECT_FLOAT_EQ(cd._mCurTime, 0.0f);
    cd.Reset();
    cd.Tick(10.0f);
    EXPECT_EQ(fired, 1);
}

// The action may stop its own timer or change its interval.
TEST(CountDown, ActionMayControlItsTimer) {
    int fired = 0;
    CountDown cd;
    cd.mTargetTime = 1.0f;
    cd.mAction = [&] {
        ++fired;
        cd.mTargetTime = 3.0f;
        if (fired == 2) cd.Stop();
    };
    for (int i = 0; i < 10; ++i) cd.Tick(1.0f);
    EXPECT_EQ(fired, 2);  // at tick 1 (interval 1) and tick 4 (interval 3), then stopped
}

// Tick() without an argument uses the scaled frame delta.
TEST(CountDown, TickUsesScaledFrameTime) {
    platform::Time::Reset();
    int fired = 0;
    CountDown cd(1.0f, [&] { ++fired; });
    platform::Time::SetTimeScale(0.5f);
    platform::Time::Advance(1.0f);
    cd.Tick();
    EXPECT_EQ(fired, 0);
    platform::Time::Advance(1.0f);
    cd.Tick();
    EXPECT_EQ(fired, 1);
    cd.mAction = nullptr;  // an empty action is fine
    platform::Time::Advance(2.0f);
    cd.Tick();
    platform::Time::Reset();
}
