// Tuning values out of range are refused by name and the shipped default is used; sane ones,
// a designer's changes included, are kept.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "framework/GameTuning.h"
#include "platform/Log.h"

namespace {

// Checks GameTuning::Sanitize from both sides. The first test spoils one setting per row, and
// Sanitize must put the default back, return 1 and log a single error line with the key, the
// refused value and the word "default". The second test sets unusual but valid values, which must
// survive with a return of 0 and no error line.
TEST(GameTuningTest, OutOfRangeValuesAreRefusedByNameAndTheDefaultIsUsed) {
    // NaN makes every ordered comparison false, so a check written only as "too low or too high"
    // would let it pass. It also never equals the default, so isDefault fails if it is left in
    // place.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* key;
        std::function<void(GameTuning&)> set;
        std::function<bool(const GameTuning&)> isDefault;
        // Searched for as a part of the line, so leading digits are enough: 1e30f is really about
        // 1.000000015e30, hence "1000000015".
        const char* shown;  // the value as the line names it
    };
    const GameTuning d;
    const Case cases[] = {
        {"MaxShowFlyTime", [](GameTuning& t) { t.MaxShowFlyTime = -5; },
         [&](const GameTuning& t) { return t.MaxShowFlyTime == d.MaxShowFlyTime; }, "-5"},
        {"TriggerAdAfterSecs", [](GameTuning& t) { t.TriggerAdAfterSecs = 0; },
         [&](const GameTuning& t) { return t.TriggerAdAfterSecs == d.TriggerAdAfterSecs; }, "0"},
        {"OfflineRewardDefaultMulti", [&](GameTuning& t) { t.OfflineRewardDefaultMulti = nan; },
         [&](const GameTuning& t) { return t.OfflineRewardDefaultMulti == d.OfflineRewardDefaultMulti; }, "nan"},
        {"OfflineRewardMaxSeconds", [](GameTuning& t) { t.OfflineRewardMaxSeconds = 10'000'000'000; },
         [&](const GameTuning& t) { return t.OfflineRewardMaxSeconds == d.OfflineRewardMaxSeconds; }, "10000000000"},
        {"FlyCashRewardMaxSeconds", [](GameTuning& t) { t.FlyCashRewardMaxSeconds = 1e30f; },
         [&](const GameTuning& t) { return t.FlyCashRewardMaxSeconds == d.FlyCashRewardMaxSeconds; }, "1000000015"},
        // Swapped ends: both go back.
        {"GoldCashRewardMinSeconds", [](GameTuning& t) { t.GoldCashRewardMinSeconds = 500.0f; },
         [&](const GameTuning& t) {
             // A minimum of 500 lies above the default maximum, and the pair is repaired together.
             // It still counts as one repair and one line, named after the minimum.
             return t.GoldCashRewardMinSeconds == d.GoldCashRewardMinSeconds &&
                    t.GoldCashRewardMaxSeconds == d.GoldCashRewardMaxSeconds;
         },
         "500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new object per row leaves only that row's field out of range, which is what makes the
        // count of 1 exact.
        GameTuning t;
        c.set(t);
        platform::LogCapture log;
        EXPECT_EQ(t.Sanitize(), 1);
        EXPECT_TRUE(c.isDefault(t));
        ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
        const std::string line = log.Texts(platform::LogLevel::Error)[0];
        EXPECT_NE(line.find(c.key), std::string::npos) << line;
        EXPECT_NE(line.find(c.shown), std::string::npos) << line;
        EXPECT_NE(line.find("default"), std::string::npos) << line;
    }
}

TEST(GameTuningTest, SaneValuesAreKeptWithoutALine) {
    GameTuning t;
    t.MaxShowFlyTime = 180;
    t.TriggerAdAfterSecs = 300;
    t.OfflineRewardMaxSeconds = 3600;
    t.OfflineRewardDefaultMulti = 0.0f;  // no offline earnings at all is a choice, not a fault
    platform::LogCapture log;
    EXPECT_EQ(t.Sanitize(), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    // The count alone would not show a value silently replaced, so each field is compared with
    // what was set.
    EXPECT_EQ(t.MaxShowFlyTime, 180);
    EXPECT_EQ(t.TriggerAdAfterSecs, 300);
    EXPECT_EQ(t.OfflineRewardMaxSeconds, 3600);
    EXPECT_EQ(t.OfflineRewardDefaultMulti, 0.0f);
}

}  // namespace
