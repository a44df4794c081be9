// A designer's interval table is used as given where it is sane; an entry that is not a number
// of seconds (NaN, negative, absurd) is refused by name and the clock's own value is used.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "economy/ProductionClock.h"
#include "platform/Log.h"

namespace {

TEST(ProductionClockTest, BadIntervalEntriesAreRefusedByNameAndTheClocksValueIsUsed) {
    std::array<float, 25> table = ProductionClock::kDefaultProduceIntervals;
    table[0] = 10.0f;  // a designer's faster first level: kept
    table[4] = std::numeric_limits<float>::quiet_NaN();
    table[9] = -1.0f;
    table[24] = 1e9f;
    platform::LogCapture log;
    ProductionClock::InstallIntervals(&table);
    EXPECT_EQ(ProductionClock::ProduceInterval(1), 10.0f);
    EXPECT_EQ(ProductionClock::ProduceInterval(5), ProductionClock::kDefaultProduceIntervals[4]);
    EXPECT_EQ(ProductionClock::ProduceInterval(10), ProductionClock::kDefaultProduceIntervals[9]);
    EXPECT_EQ(ProductionClock::ProduceInterval(25), ProductionClock::kDefaultProduceIntervals[24]);
    const auto lines = log.Texts(platform::LogLevel::Error);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("EggFloorProduceIntervals[4] = nan"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("EggFloorProduceIntervals[9] = -1"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("EggFloorProduceIntervals[24] = 1000000000"), std::string::npos) << lines[2];
    ProductionClock::InstallIntervals(nullptr);
    EXPECT_FLOAT_EQ(ProductionClock::ProduceInterval(1), 17.28f);
}

}  // namespace
