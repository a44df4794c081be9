// CoDelegator: deferred routines and calls for the next frame or the end of this frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CoDelegator.h"
#include "platform/Routine.h"
#include "platform/Time.h"

namespace {

// Steps frames by hand and checks in which frame, and in which half of it, deferred calls and
// routines run. The delegator, the routine scheduler and the clock are reached through static
// calls and outlive a test, so they are emptied before and after each one. The queued lambdas
// append to `calls`, and the tests read order and timing from that list.
class CoDelegatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Time::Reset();
        CoDelegator::Clear();
        platform::Routines().StopAll();
    }
    void TearDown() override {
        CoDelegator::Clear();
        platform::Routines().StopAll();
        platform::Time::Reset();
    }
    // One frame as the app runs it: clock, routine step, drawing, end-of-frame step.
    void Frame() {
        platform::Time::Advance(1.0f / 60.0f);
        platform::Routines().Step();
        platform::Routines().StepEndOfFrame();
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(CoDelegatorTest, NextTickCallsOfOneFrameRunTogetherInOrderFromOneRoutine) {
    CoDelegator::NextTickCall([&] { calls.push_back("first"); });
    CoDelegator::NextTickCall([&] { calls.push_back("second"); });
    // Two queued calls but one routine: the second joined the batch that the first one started.
    EXPECT_EQ(platform::Routines().Count(), 1);
    EXPECT_TRUE(calls.empty());
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(platform::Routines().Count(), 0);
    // A second frame shows that the batch was used up: the list stays at 2 entries.
    Frame();
    EXPECT_EQ(calls.size(), 2u);
}

// A call queued while the batch runs is not lost: it runs in the frame after.
TEST_F(CoDelegatorTest, CallQueuedWhileRunningRunsNextFrame) {
    CoDelegator::NextTickCall([&] {
        calls.push_back("outer");
        CoDelegator::NextTickCall([&] { calls.push_back("inner"); });
    });
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(CoDelegatorTest, WaitForEndCallRunsAtTheEndOfThisFrame) {
    CoDelegator::WaitForEndCall([&] { calls.push_back("end"); });
    // Frame() is split here, so the list can be checked between the routine step and the
    // end-of-frame step.
    platform::Time::Advance(1.0f / 60.0f);
    platform::Routines().Step();
    EXPECT_TRUE(calls.empty());
    platform::Routines().StepEndOfFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
}

TEST_F(CoDelegatorTest, RoutinesStopByHandleOrName) {
    // The name is passed by value, so each coroutine keeps its own copy while suspended. The list
    // is a reference to the fixture member, which outlives the test body.
    auto ticking = [](std::vector<std::string>& out, std::string name) -> platform::Routine {
        for (;;) {
            co_await platform::NextFrame();
            out.push_back(name);
        }
    };
    const auto a = CoDelegator::StartRoutine(ticking(calls, "a"), "Blink");
    CoDelegator::StartRoutine(ticking(calls, "b"), "Blink");
    CoDelegator::StartRoutine(ticking(calls, "c"), "Other");
    Frame();
    EXPECT_TRUE(CoDelegator::StopRoutine(a));
    EXPECT_FALSE(CoDelegator::StopRoutine(a));
    // `a` is already stopped, so `b` is the one routine left under this name.
    EXPECT_EQ(CoDelegator::StopRoutine(std::string("Blink")), 1);
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}
