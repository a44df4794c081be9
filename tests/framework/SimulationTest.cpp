// Simulation: scheduled calls ordered by due time in a binary heap, run by Tick().

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/HeapQueue.h"
#include "framework/Simulation.h"
#include "platform/Time.h"

using platform::Time;

namespace {

class SimulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Simulation::Clear();
    }
    void TearDown() override {
        Simulation::Clear();
        Time::Reset();
    }
    std::shared_ptr<Simulation::Call> At(float secs, std::string name) {
        auto call = Simulation::ScheduleCall(secs);
        call->Action = [this, name] { ran.push_back(name + "@" + std::to_string(int(Time::TimeSinceStart()))); };
        return call;
    }
    std::vector<std::string> ran;
};

}  // namespace

// Calls run in due order, each in the first frame whose game time has reached it.
TEST_F(SimulationTest, CallsRunInDueOrderInTheirFrame) {
    At(5, "five");
    At(1, "one");
    At(3, "three");
    std::vector<int> left;
    for (int frame = 0; frame < 6; ++frame) {
        Time::Advance(1.0f);
        left.push_back(Simulation::Tick());
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"one@1", "three@3", "five@5"}));
    EXPECT_EQ(left, (std::vector<int>{2, 2, 1, 1, 0, 0}));
}

// Equal due times come out in heap order: A, C, B, D for four calls scheduled A..D.
TEST_F(SimulationTest, TiesRunInHeapOrderNotSchedulingOrder) {
    for (const char* name : {"A", "B", "C", "D"}) At(1, name);
    Time::Advance(1.0f);
    Simulation::Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"A@1", "C@1", "B@1", "D@1"}));
}

TEST_F(SimulationTest, CancelledCallNeverRunsAndIsDropped) {
    auto cancelled = At(1, "cancelled");
    auto kept = At(1, "kept");
    cancelled->Cancel();
    Time::Advance(2.0f);
    EXPECT_EQ(Simulation::Tick(), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"kept@2"}));
    EXPECT_TRUE(kept->IsTriggered);
    EXPECT_FALSE(cancelled->IsTriggered);
    EXPECT_FALSE(kept->Action);  // cleaned up after running
    cancelled->Cancel();         // cancelling after the fact is harmless
}

// A call may schedule more; those already due run in the same Tick.
TEST_F(SimulationTest, CallsScheduledWhileRunningRunWhenDue) {
    auto first = Simulation::ScheduleCall(1);
    first->Action = [this] {
        ran.push_back("first");
        At(0, "now");
        At(5, "later");
    };
    Time::Advance(1.0f);
    EXPECT_EQ(Simulation::Tick(), 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "now@1"}));
}

namespace {
// A pooled event that repeats itself twice by moving its tick later.
struct Repeater : Simulation::Event {
    std::vector<std::string>* out = nullptr;
    int runs = 0;
    int cleanups = 0;
    std::shared_ptr<Repeater> self;
    void Execute() override {
        out->push_back("run" + std::to_string(++runs));
        if (runs < 3) Simulation::Reschedule(self, tick + 1.0);
    }
    void Cleanup() override { ++cleanups; }
};
}  // namespace

TEST_F(SimulationTest, RescheduledEventIsNotCleanedUpUntilItsLastRun) {
    auto ev = Simulation::Schedule<Repeater>(1);
    ev->out = &ran;
    ev->self = ev;
    ev->ShouldCache = true;
    for (int i = 0; i < 4; ++i) {
        Time::Advance(1.0f);
        Simulation::Tick();
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"run1", "run2", "run3"}));
    EXPECT_EQ(ev->cleanups, 1);
    // Finished with ShouldCache: New hands the same object out again.
    auto reused = Simulation::New<Repeater>();
    EXPECT_EQ(reused.get(), ev.get());
    ev->self.reset();
    EXPECT_NE(Simulation::New<Repeater>().get(), ev.get());
}

// The heap itself, on plain numbers: always yields the smallest; Remove keeps it a heap.
TEST(HeapQueue, PopsInAscendingOrderAndRemoveKeepsOrder) {
    HeapQueue<int> heap;
    for (int v : {7, 3, 9, 1, 8, 2, 6, 5, 4}) heap.Push(v);
    EXPECT_EQ(heap.Count(), 9);
    EXPECT_EQ(heap.Peek(), 1);
    EXPECT_TRUE(heap.Contains(8));
    EXPECT_TRUE(heap.Remove(8));
    EXPECT_FALSE(heap.Remove(42));
    EXPECT_FALSE(heap.Contains(8));
    std::vector<int> out;
    while (!heap.IsEmpty()) out.push_back(heap.Pop());
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9}));
}
