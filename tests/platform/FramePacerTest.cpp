// Frame pacing against a fake clock: which swap interval a display gives each target, sleeping
// to deadlines without drift, no catching up after a slow frame, and the fallback when the
// swap does not wait for the display.

#include <gtest/gtest.h>

#include <vector>

#include "platform/FramePacer.h"
#include "platform/Log.h"

namespace {

// Time moves only by the work a test simulates and by the sleeps the pacer asks for.
class FakeClock : public platform::FramePacer::Clock {
public:
    double now = 100.0;
    std::vector<double> sleeps;  // how long each sleep lasted
    double Now() override { return now; }
    void SleepUntil(double t) override {
        sleeps.push_back(t - now);
        if (t > now) now = t;
    }
};

TEST(FramePacer, SwapIntervalFollowsTheRefreshRate) {
    struct Case {
        double refresh;
        int fps;
        int interval;
    };
    const Case cases[] = {
        {60, 60, 1},  {60, 30, 2},  {60, 120, 1},  {120, 30, 4}, {144, 60, 0},  {144, 72, 2},
        {59.94, 30, 2}, {240, 30, 0}, {0, 60, 0},   {60, 0, 0},   {75, 30, 0},
    };
    FakeClock clock;
    for (const Case& c : cases) {
        platform::FramePacer pacer(clock);
        pacer.SetVsyncRefresh(c.refresh);
        EXPECT_EQ(pacer.SwapInterval(c.fps), c.interval) << c.refresh << " Hz, " << c.fps << " fps";
    }
}

TEST(FramePacer, SleepsToDeadlinesWithoutDriftOrCatchingUp) {
    FakeClock clock;
    platform::FramePacer pacer(clock);
    const double start = clock.now;
    // Ten frames of 5 ms work at 30 fps end on the 33.3 ms grid.
    for (int i = 0; i < 10; ++i) {
        pacer.BeginFrame();
        clock.now += 0.005;
        pacer.EndFrame(30);
    }
    EXPECT_NEAR(clock.now - start, 10.0 / 30.0, 1e-9);
    EXPECT_NEAR(clock.sleeps.back(), 1.0 / 30.0 - 0.005, 1e-9);

    // A 100 ms frame is late: no sleep, and the next frame gets a whole period, not a burst.
    clock.sleeps.clear();
    pacer.BeginFrame();
    clock.now += 0.1;
    pacer.EndFrame(30);
    EXPECT_TRUE(clock.sleeps.empty());
    const double afterSlow = clock.now;
    pacer.BeginFrame();
    clock.now += 0.005;
    pacer.EndFrame(30);
    EXPECT_NEAR(clock.now - afterSlow, 1.0 / 30.0, 1e-9);

    const platform::FramePacer::Stats& stats = pacer.GetStats();
    EXPECT_EQ(stats.frames, 12);
    EXPECT_NEAR(stats.workSeconds, 11 * 0.005 + 0.1, 1e-9);
}

TEST(FramePacer, TheSwapPacesUntilItTurnsOutNotToWait) {
    FakeClock clock;
    platform::FramePacer pacer(clock);
    pacer.SetVsyncRefresh(60);
    // A swap that waits: frames come every 16.7 ms by themselves; the pacer never sleeps.
    for (int i = 0; i < 200; ++i) {
        pacer.BeginFrame();
        clock.now += 1.0 / 60.0;
        pacer.EndFrame(60);
    }
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(pacer.SwapInterval(60), 1);

    // A swap that returns at once (2 ms frames): after a second's check the pacer sleeps.
    platform::LogCapture log;
    for (int i = 0; i < 200; ++i) {
        pacer.BeginFrame();
        clock.now += 0.002;
        pacer.EndFrame(60);
    }
    EXPECT_EQ(pacer.SwapInterval(60), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Info), 1);
    ASSERT_FALSE(clock.sleeps.empty());
    EXPECT_NEAR(clock.sleeps.back(), 1.0 / 60.0 - 0.002, 1e-9);
}

}  // namespace
