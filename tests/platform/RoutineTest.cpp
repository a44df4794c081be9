// Routines: C++20 coroutines advanced once a frame by a RoutineRunner.
// Each test shows one way of using them; read top to bottom as a manual.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Time.h"

using platform::Routine;
using platform::RoutineHandle;
using platform::RoutineRunner;
using platform::Time;

namespace {

// A frame as the app runs it: the clock advances, then the runner steps.
class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override {
        runner.StopAll();
        Time::Reset();
    }
    void Frame(float dt = 0.25f) {
        Time::Advance(dt);
        runner.Step();
    }
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    RoutineRunner runner;
    std::vector<std::string> log;
};

// Destructor side effect, to see when a routine's frame goes away.
struct Guard {
    std::vector<std::string>* log;
    std::string name;
    ~Guard() { log->push_back("~" + name); }
};

}  // namespace

// Start runs the routine at once up to its first wait; each NextFrame is one frame later.
TEST_F(RoutineTest, StartRunsToFirstWaitThenOneStepPerFrame) {
    auto steps = [](std::vector<std::string>& out) -> Routine {
        out.push_back("a");
        co_await platform::NextFrame();
        out.push_back("b");
        co_await platform::NextFrame();
        out.push_back("c");
    };
    const RoutineHandle h = runner.Start(steps(log), "steps");
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(runner.IsRunning(h));

    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(runner.IsRunning(h));
    EXPECT_EQ(runner.Count(), 0);
}

// A routine that never waits finishes inside Start and gets no handle.
TEST_F(RoutineTest, RoutineWithoutWaitFinishesInsideStart) {
    auto once = [](std::vector<std::string>& out) -> Routine {
        out.push_back("done");
        co_return;
    };
    EXPECT_EQ(runner.Start(once(log)), 0u);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(runner.Count(), 0);
    EXPECT_EQ(runner.Start(Routine()), 0u);  // an empty routine is refused quietly
}

// A wait never ends in the frame it began in, even when stepped again in that frame
// (a routine started from a component's update waits a whole frame).
TEST_F(RoutineTest, WaitsNeverEndInTheFrameTheyBegan) {
    auto waiter = [](std::vector<std::string>& out) -> Routine {
        co_await platform::NextFrame();
        out.push_back("next");
        co_await platform::Seconds(0.0f);
        out.push_back("zero seconds");
    };
    runner.Start(waiter(log));
    runner.Step();  // same frame
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"next"}));
    runner.Step();  // same frame again
    EXPECT_EQ(log.size(), 1u);
    Frame();
    EXPECT_EQ(log.size(), 2u);
}

// Seconds follows scaled game time and RealSeconds unscaled time: with the game paused
// (time scale 0) only the real-time wait ends.
TEST_F(RoutineTest, ScaledAndRealWaitsFollowTheirClocks) {
    auto scaled = [](std::vector<std::string>& out) -> Routine {
        co_await platform::Seconds(1.0f);
        out.push_back("scaled");
    };
    auto real = [](std::vector<std::string>& out) -> Routine {
        co_await platform::RealSeconds(1.0f);
        out.push_back("real");
    };
    runner.Start(scaled(log));
    runner.Start(real(log));

    Frames(3);  // 0.75 s
    EXPECT_TRUE(log.empty());
    Time::SetTimeScale(0.0f);
    Frame();  // 1.0 s real, 0.75 s scaled
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    Frames(8);
    EXPECT_EQ(log.size(), 1u);
    Time::SetTimeScale(1.0f);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

// Until checks its predicate once a frame; when it already holds the routine goes on at once.
TEST_F(RoutineTest, UntilResumesOnFirstFrameThePredicateHolds) {
    bool ready = false;
    int checks = 0;
    auto waiter = [&]() -> Routine {
        co_await platform::Until([&] { ++checks; return ready; });
        log.push_back("ready");
        co_await platform::Until([] { return true; });
        log.push_back("no wait");
    };
    runner.Start(waiter());
    EXPECT_EQ(checks, 1);
    Frames(2);
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(log.empty());
    ready = true;
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"ready", "no wait"}));
}

// co_await another routine runs it nested; the caller continues when it ends, in the same
// step, and its waits count as the caller's.
TEST_F(RoutineTest, AwaitingARoutineRunsItNested) {
    auto inner = [](std::vector<std::string>& out, std::string name) -> Routine {
        out.push_back(name + " start");
        co_await platform::NextFrame();
        out.push_back(name + " end");
    };
    auto outer = [&]() -> Routine {
        log.push_back("outer start");
        co_await inner(log, "one");
        co_await inner(log, "two");
        log.push_back("outer end");
    };
    runner.Start(outer());
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "one start"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "one start", "one end", "two start"}));
    Frame();
    EXPECT_EQ(log.back(), "outer end");
    EXPECT_EQ(runner.Count(), 0);
}

// Stopping destroys the frames at the wait: locals of the routine and of the routine it
// awaits are destroyed, innermost first, and nothing after the wait runs.
TEST_F(RoutineTest, StopDestroysNestedFramesCleanly) {
    auto inner = [](std::vector<std::string>& out) -> Routine {
        Guard g{&out, "inner"};
        co_await platform::Seconds(10.0f);
        out.push_back("inner after wait");
    };
    auto outer = [&]() -> Routine {
        Guard g{&log, "outer"};
        co_await inner(log);
        log.push_back("outer after wait");
    };
    const RoutineHandle h = runner.Start(outer(), "outer");
    Frame();
    EXPECT_TRUE(runner.Stop(h));
    EXPECT_EQ(log, (std::vector<std::string>{"~inner", "~outer"}));
    EXPECT_FALSE(runner.IsRunning(h));
    EXPECT_FALSE(runner.Stop(h));  // a second stop does nothing
    Frames(50);
    EXPECT_EQ(log.size(), 2u);
}

// Routines may start and stop routines while the runner steps: a routine started during a
// step first runs at once and is stepped from the next frame; a routine stopped by an
// earlier one in the same step does not run.
TEST_F(RoutineTest, StartAndStopFromInsideAStep) {
    RoutineHandle victim = 0;
    auto ticker = [](std::vector<std::string>& out, std::string name) -> Routine {
        for (;;) {
            out.push_back(name);
            co_await platform::NextFrame();
        }
    };
    auto boss = [&]() -> Routine {
        co_await platform::NextFrame();
        runner.Stop(victim);
        runner.Start(ticker(log, "child"), "child");
        log.push_back("boss done");
    };
    runner.Start(boss(), "boss");
    victim = runner.Start(ticker(log, "victim"), "victim");
    log.clear();

    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"child", "boss done"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"child", "boss done", "child"}));
    EXPECT_EQ(runner.Count(), 1);
    EXPECT_EQ(runner.StopByName("child"), 1);
    EXPECT_EQ(runner.Count(), 0);
}

// A routine that stops itself ends at its next wait; the code up to there still runs.
TEST_F(RoutineTest, SelfStopEndsAtNextWait) {
    RoutineHandle self = 0;
    auto quitter = [&]() -> Routine {
        Guard g{&log, "frame"};
        co_await platform::NextFrame();
        runner.Stop(self);
        log.push_back("after stop");
        co_await platform::NextFrame();
        log.push_back("never");
    };
    self = runner.Start(quitter());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"after stop", "~frame"}));
    EXPECT_EQ(runner.Count(), 0);
}

// An exception escaping a routine ends that routine only, with an error line naming it;
// one escaping a nested routine reaches the co_await of its caller, which may catch it.
TEST_F(RoutineTest, ExceptionsEndOnlyTheirRoutine) {
    platform::LogCapture capture;
    auto failing = []() -> Routine {
        co_await platform::NextFrame();
        throw std::runtime_error("boom");
    };
    auto catching = [&]() -> Routine {
        try {
            co_await failing();
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("caught ") + e.what());
        }
    };
    auto other = [&]() -> Routine {
        co_await platform::NextFrame();
        co_await platform::NextFrame();
        log.push_back("other fine");
    };
    runner.Start(failing(), "Failing");
    runner.Start(catching(), "Catching");
    runner.Start(other(), "Other");
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"caught boom", "other fine"}));
    EXPECT_TRUE(capture.Has(platform::LogLevel::Error, "Routine 'Failing' ended by an error: boom"));
    EXPECT_EQ(capture.Count(platform::LogLevel::Error), 1);
    EXPECT_EQ(runner.Count(), 0);
}

// EndOfFrame waits for the runner's end-of-frame pass of the same frame.
TEST_F(RoutineTest, EndOfFrameResumesInTheEndPass) {
    auto late = [&]() -> Routine {
        co_await platform::EndOfFrame();
        log.push_back("end of frame");
    };
    runner.Start(late());
    Frame();
    EXPECT_TRUE(log.empty());
    runner.StepEndOfFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"end of frame"}));
}

// Destroying the runner destroys the frames of routines still waiting.
TEST_F(RoutineTest, RunnerDestructionDestroysWaitingRoutines) {
    auto waiting = [&]() -> Routine {
        Guard g{&log, "waiting"};
        co_await platform::Seconds(100.0f);
    };
    {
        RoutineRunner local;
        local.Start(waiting());
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"~waiting"}));
}
