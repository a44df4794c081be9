// The controlled wall clock: many short steps add up to exactly their sum (frames rarely last
// whole milliseconds), and huge steps stop at the ends of the range instead of overflowing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Clock.h"

namespace {

struct StepCase {
    const char* name;
    float step;   // seconds, as the frame clock hands it over
    int64_t steps;
};

TEST(FixedClock, ShortStepsAddUpToTheirSumOverADay) {
    const StepCase cases[] = {
        {"60 fps", 1.0f / 60.0f, 86400 * 60},
        {"144 fps", 1.0f / 144.0f, 86400 * 144},
        {"a third of a second", 1.0f / 3.0f, 86400 * 3},
        {"a tenth of a millisecond", 0.0001f, 1000000},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::FixedClock clock;
        const int64_t start = clock.LocalMillis();
        double sum = 0.0;
        for (int64_t i = 0; i < c.steps; ++i) {
            clock.Advance(c.step);
            sum += c.step;
        }
        EXPECT_NEAR(static_cast<double>(clock.LocalMillis() - start), sum * 1000.0, 1.0);
    }
}

TEST(FixedClock, BackwardStepsAndSettingTheTime) {
    platform::FixedClock clock;
    const int64_t start = clock.LocalMillis();
    clock.Advance(0.0004);
    clock.Advance(0.0004);
    EXPECT_EQ(clock.LocalMillis(), start);
    clock.Advance(0.0004);  // 1.2 ms in all
    EXPECT_EQ(clock.LocalMillis(), start + 1);
    clock.Advance(-3600.0);
    EXPECT_EQ(clock.LocalMillis(), start + 1 - 3600000);
    clock.SetLocalMillis(5000);
    clock.Advance(0.0009);  // the old fraction is gone with the new time
    EXPECT_EQ(clock.LocalMillis(), 5000);
}

TEST(FixedClock, HugeStepsStopAtTheEndsOfTheRange) {
    platform::FixedClock clock;
    clock.Advance(1e16);  // 1e19 ms: past int64
    const int64_t top = clock.LocalMillis();
    EXPECT_GT(top, 8'000'000'000'000'000'000LL);
    clock.Advance(1e300);
    EXPECT_EQ(clock.LocalMillis(), top);
    clock.Advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(clock.LocalMillis(), top);
    clock.Advance(-std::numeric_limits<double>::infinity());
    EXPECT_LT(clock.LocalMillis(), -8'000'000'000'000'000'000LL);
}

}  // namespace
