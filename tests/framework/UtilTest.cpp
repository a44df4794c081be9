/*
 * Pins down the helpers that turn numbers, sizes and durations into text and back, and then those
 * for time stamps, random picks and curve points. Most tests walk a table of inputs and expected
 * results, and the number formats are also run through thousands of generated values to show that
 * writing and reading agree. The generators have fixed seeds, so a failure repeats. Clock tests
 * install their own device clock and remove it afterwards, since it is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "framework/Util.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Serves two tables with different expectations: 0.1 + 0.2 is "0.3" as display text but needs 17
// digits as stored text.
struct NumberTextCase {
    double value;
    const char* text;
};

// The exponent form starts at 1e15 and below 0.0001, with at least two exponent digits (1E-05).
// Rounding to 15 digits comes first: 0.1 + 0.2 is 0.30000000000000004 and becomes "0.3". Negative
// zero loses its sign.
TEST(NumberText, FifteenSignificantDigitsPlainOrExponent) {
    const NumberTextCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {12.5, "12.5"},
        {1.23, "1.23"},
        {1000.0, "1000"},
        {1234.5, "1234.5"},
        {-42.0, "-42"},
        {0.1 + 0.2, "0.3"},
        {123456789.123456789, "123456789.123457"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.9, "1E+15"},  // rounds up into the exponent form
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {2.5e30, "2.5E+30"},
        {-2.5e30, "-2.5E+30"},
        {1.7976931348623157e308, "1.79769313486232E+308"},
        {0.0001, "0.0001"},
        {0.000123456, "0.000123456"},
        {1e-5, "1E-05"},
        {-1.25e-7, "-1.25E-07"},
        {5e-324, "4.94065645841247E-324"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::NumberText(c.value), c.text) << "value " << c.value;
}

TEST(NumberText, AppendsWithoutTouchingWhatIsThere) {
    std::string out = "x=";
    // The result counts the characters added, 7 for "1.5E+20", not the whole string's 9.
    EXPECT_EQ(Util::AppendNumberText(out, 1.5e20), 7u);
    EXPECT_EQ(out, "x=1.5E+20");
}

// Whatever the value, its text read back and written again gives the same text: a save and a
// load never drift.
TEST(NumberText, TextReadBackIsStable) {
    std::mt19937_64 rng(7);
    // Exponents down to -320 reach the subnormal doubles, which hold fewer significant digits than
    // normal ones.
    std::uniform_real_distribution<double> exponent(-320.0, 308.0);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    for (int i = 0; i < 20000; ++i) {
        double v = mantissa(rng) * std::pow(10.0, std::floor(exponent(rng))) * (i % 2 ? -1 : 1);
        if (i % 3 == 0) v = std::round(v * 1e3) / 1e3;  // short texts as well as 17-digit ones
        // The rounding step above multiplies by 1e3, which overflows to infinity for values beyond
        // about 1.8e305; those are passed over.
        if (!std::isfinite(v)) continue;
        const std::string text = Util::NumberText(v);
        double back = 0.0;
        ASSERT_TRUE(Util::ParseDouble(text, back)) << text;
        EXPECT_EQ(Util::NumberText(back), text);
        // Same value as the C library's own 15-digit rounding (the test runs in the "C" locale).
        char reference[40];
        // One digit before the point and 14 after it make the same 15 significant digits that
        // NumberText keeps.
        std::snprintf(reference, sizeof reference, "%.14e", v);
        // Tiny negative values can be rounded to -0 above, where the reference reads as -0 and the
        // text as 0; the comparison treats the two as equal.
        EXPECT_EQ(back, std::strtod(reference, nullptr)) << text << " vs " << reference;
    }
}

// The value is checked for refused texts too, so a table row states what the output holds after a
// failure.
struct ParseCase {
    const char* text;
    bool ok;
    double value;
};

// Commas are accepted between digits of the whole part but not at the start or after the decimal
// point. A number too large for a double still parses, as infinity, and one too small parses as 0.
TEST(ParseDouble, AcceptsPlainNumbersOnly) {
    const ParseCase cases[] = {
        {"12", true, 12},
        {"  -3.5 ", true, -3.5},
        {"+7", true, 7},
        {"1,000", true, 1000},
        {"1,234,567.5", true, 1234567.5},
        {"2.5E+30", true, 2.5e30},
        {"1e-05", true, 1e-5},
        {".5", true, 0.5},
        {"1e999", true, kInf},
        {"-1e999", true, -kInf},
        {"1e-999", true, 0.0},
        {"Infinity", true, kInf},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"5x", false, 0},
        {"1.5K", false, 0},
        {"--5", false, 0},
        {"+-5", false, 0},
        {"1.000,5", false, 0},
        {",5", false, 0},
        {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        // Starting from -1 shows that a refused text really writes 0 and does not merely leave the
        // output alone.
        double v = -1.0;
        EXPECT_EQ(Util::ParseDouble(c.text, v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
}

// Stored doubles read back as exactly the same value, at the edges of the range too; values
// that fit in 15 digits keep the familiar text.
TEST(NumberText, StoredTextReadsBackAsTheSameDouble) {
    // Stored text uses as many digits as the value needs to come back exactly. The smallest double
    // is "5E-324" here, though display text spells it with 15 digits, and 0.1 + 0.2 keeps all 17.
    const NumberTextCase cases[] = {
        {0.0, "0"},
        {1234.5, "1234.5"},
        {2.5e30, "2.5E+30"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123456789.123456789, "123456789.12345679"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {-std::numeric_limits<double>::max(), "-1.7976931348623157E+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014E-308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {kInf, "Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Util::StoredNumberText(c.value), c.text);
        double back = -1.0;
        ASSERT_TRUE(Util::ParseStoredDouble(c.text, back));
        EXPECT_EQ(back, c.value);
    }
    std::mt19937_64 rng(11);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns spread over the whole exponent range, unlike random numbers from an
        // interval. Patterns that happen to mean infinity or NaN are skipped below.
        uint64_t bits = rng();
        double v = 0.0;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        const std::string text = Util::StoredNumberText(v);
        double back = 0.0;
        ASSERT_TRUE(Util::ParseStoredDouble(text, back)) << text;
        ASSERT_EQ(back, v) << text;
        // A shorter display text means that 15 digits were not enough and the stored text rightly
        // carries more. Otherwise both must be identical.
        if (Util::NumberText(v).size() < text.size()) continue;
        EXPECT_EQ(Util::NumberText(v), text);  // no longer than needed
    }
}

// Older saves wrote the largest balance rounded to 15 digits, past the range of a double.
TEST(NumberText, StoredTextPastTheRangeReadsAsTheLargestDouble) {
    // The largest double is 1.7976931348623157E+308, so its 15-digit form ending in 232 lies just
    // above the range and is pulled back to the maximum. One more in the last digit, 233, already
    // reads as infinity.
    const ParseCase cases[] = {
        {"1.79769313486232E+308", true, std::numeric_limits<double>::max()},
        {"-1.79769313486232E+308", true, -std::numeric_limits<double>::max()},
        {"1.7976931348623158E+308", true, std::numeric_limits<double>::max()},
        {"1.79769313486233E+308", true, kInf},
        {"1e999", true, kInf},
        {"Infinity", true, kInf},
        {"-Infinity", true, -kInf},
        {"4.94065645841247E-324", true, std::numeric_limits<double>::denorm_min()},
        {"lots", false, 0.0},
    };
    for (const auto& c : cases) {
        double v = -1.0;
        EXPECT_EQ(Util::ParseStoredDouble(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}


// Unlike ParseDouble, the integer parsers refuse group commas. The limits are exact: INT64_MIN is
// accepted with blanks around it, and one past INT64_MAX is refused.
TEST(ParseDouble, IntegersRefuseFractionsAndOverflow) {
    int64_t l = 0;
    EXPECT_TRUE(Util::ParseLong(" -9223372036854775808 ", l));
    EXPECT_EQ(l, INT64_MIN);
    EXPECT_FALSE(Util::ParseLong("9223372036854775808", l));
    EXPECT_FALSE(Util::ParseLong("1.5", l));
    EXPECT_FALSE(Util::ParseLong("1,000", l));
    int32_t i = 0;
    EXPECT_TRUE(Util::ParseInt("+2147483647", i));
    EXPECT_EQ(i, INT32_MAX);
    EXPECT_FALSE(Util::ParseInt("2147483648", i));
    // The output held INT32_MAX from the call before, so 0 shows that a failed parse overwrites
    // it.
    EXPECT_EQ(i, 0);
}

TEST(ParseDouble, TryDoubleParseLogsTheTextAndZeroes) {
    platform::LogCapture log;
    double v = 5.0;
    EXPECT_TRUE(Util::TryDoubleParse("2.5", v));
    EXPECT_EQ(v, 2.5);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(Util::TryDoubleParse("12ab", v));
    EXPECT_EQ(v, 0.0);
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the rejected text.
    EXPECT_EQ(log.Texts()[0].rfind("12ab Error:", 0), 0u) << log.Texts()[0];
}

struct ShortCase {
    double num;
    bool showDecimal;
    bool isFloor;
    const char* text;
};

// A shortened number shows three significant digits: 12345 becomes "12.3K" and 123456 becomes
// "123K". Rounding does not move the suffix up, so 999999 reads "1000K" and not "1M"; with isFloor
// it is cut to "999K". Without a suffix, decimals appear only when showDecimal is set.
TEST(ShortStr, MatchesTheFormatTable) {
    const ShortCase cases[] = {
        {999.4, false, false, "999"},
        {12.345, true, false, "12.34"},
        {1234, false, false, "1.23K"},
        {1234, true, false, "1.23K"},
        {12345, false, false, "12.3K"},
        {12345, true, false, "12.3K"},
        {123456, false, false, "123K"},
        {123456, true, false, "123K"},
        {1500000, false, false, "1.5M"},
        {1500000, true, false, "1.5M"},
        {2.5e15, false, false, "2.5aa"},
        {2.5e15, true, false, "2.5aa"},
        {999999, false, false, "1000K"},
        {999999, true, false, "1000K"},
        {999999, false, true, "999K"},
        {999999, true, true, "999K"},
        {1e93, false, false, "1ba"},
        {1e93, true, false, "1ba"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::ShortStr(c.num, c.showDecimal, c.isFloor), c.text)
            << c.num << " showDecimal=" << c.showDecimal << " isFloor=" << c.isFloor;
    }
}

TEST(ShortStr, EdgesOfRoundingAndSuffixes) {
    // Exact ties go to the even digit: 12.5 gives 12, 13.5 gives 14, and 0.125 gives 0.12. The
    // largest double is about 179.77 times 1e306, hence "180dt". Both infinities give the same
    // text, without a sign.
    const ShortCase cases[] = {
        {0, false, false, "0"},
        {-5000, false, false, "-5000"},      // negatives never get a suffix
        {-1e20, false, false, "-1E+20"},
        {999.5, false, false, "1000"},       // half to even, still no suffix
        {12.5, false, false, "12"},
        {13.5, false, false, "14"},
        {12.999, false, true, "12"},
        {12.345, false, false, "12"},
        {0.125, true, false, "0.12"},
        {1000, false, false, "1K"},
        {1200, false, false, "1.2K"},
        {1e6, false, false, "1M"},
        {1e9, false, false, "1B"},
        {1e12, false, false, "1T"},
        {1e15, false, false, "1aa"},
        {1.999e15, false, true, "1.99aa"},
        {1e306, false, false, "1dt"},
        {1.7976931348623157e308, false, false, "180dt"},
        {kInf, false, false, "inf"},
        {-kInf, false, false, "inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::ShortStr(c.num, c.showDecimal, c.isFloor), c.text) << c.num;
    }
}

TEST(ShortStr, FloatAndIntOverloadsWidenFirst) {
    EXPECT_EQ(Util::ShortStr(1234.0f), "1.23K");
    // 12.25 is exact in binary, so widening the float adds no stray digits.
    EXPECT_EQ(Util::ShortStr(12.25f, true), "12.25");
    EXPECT_EQ(Util::ShortStr(999999), "1000K");
    // The second argument of the int overload is the floor switch, whereas for the float above it
    // turns decimals on. Swapping the argument type therefore changes what true means.
    EXPECT_EQ(Util::ShortStr(999999, true), "999K");
    EXPECT_EQ(Util::ShortStr(-7), "-7");
}

TEST(ShortStr, SymbolTablesFollowTheLetterOrder) {
    const auto& s = Util::symbols();
    // Index i stands for 1000 to the power i. Two-letter codes start at 5 with 26 per first
    // letter, so "a" covers 5 to 30, "d" covers 83 to 108, and 109 goes straight on to "fa".
    const std::pair<int, const char*> expected[] = {{0, ""},    {1, "K"},   {2, "M"},   {3, "B"},
                                                    {4, "T"},   {5, "aa"},  {30, "az"}, {31, "ba"},
                                                    {102, "dt"}, {108, "dz"}, {109, "fa"}, {135, "ga"},
                                                    {160, "gz"}};
    for (const auto& [i, text] : expected) EXPECT_EQ(s[static_cast<size_t>(i)], text) << i;
    std::set<std::string> distinct(s.begin(), s.end());
    // Two equal symbols would make a shortened number ambiguous to read back. The empty symbol at
    // index 0 counts as one of the set.
    EXPECT_EQ(distinct.size(), s.size());
    for (const auto& sym : s) EXPECT_TRUE(sym.empty() || sym[0] != 'e') << sym;  // "ea".."ez" skipped
    EXPECT_EQ(Util::lowSymbols()[1], "k");
    EXPECT_EQ(Util::lowSymbols()[31], "ba");
    EXPECT_EQ(Util::suffixes()[0], " B");
    EXPECT_EQ(Util::suffixes()[5], " PB");
}

// 0.125 and 0.135 are both halfway, at 12.5 and 13.5 percent, and go to the even neighbours 12 and
// 14. Values above 1 are not capped.
TEST(ShortStr, PercentRoundsHalfToEven) {
    EXPECT_EQ(Util::PercentStr(0.125), "12%");
    EXPECT_EQ(Util::PercentStr(0.135), "14%");
    EXPECT_EQ(Util::PercentStr(1.5), "150%");
    EXPECT_EQ(Util::PercentStr(0.5f), "50%");
    EXPECT_EQ(Util::PercentStr(0.0), "0%");
}

// There is no success flag because Str2Double returns 0 for text it cannot read, so a caller
// cannot tell junk from a real zero.
struct Str2DoubleCase {
    const char* text;
    double value;
};

// Suffixes are read in either case, and a blank may stand before them. The multiplier is 1000 to
// the power of the symbol's index: "aa" is 5, so "2aa" is 2e15, and "bb" is 32, so "3bb" is 3e96.
// An exponent such as "1e3" is still read as a plain number.
TEST(Str2Double, UnderstandsTheSuffixes) {
    const Str2DoubleCase cases[] = {
        {"12", 12},
        {"1,000", 1000},
        {"1.5K", 1500},
        {"1.5k", 1500},
        {"-2k", -2000},
        {"1.5 M", 1.5e6},
        {"4B", 4e9},
        {"7t", 7e12},
        {"2aa", 2e15},
        {"2AA", 2e15},
        {"3bb", 3e96},  // the lone "b" occurs before the end, so "bb" decides
        {"3ab", 3e18},  // "b" ends the text but "3a" is no number, so "ab" decides
        {"1dt", 1e306},
        {"1e3", 1000},
        {"abc", 0},
        {"5x", 0},
        {"k", 0},
        {"kk", 0},
        {"", 0},
        {"1.5KK", 0},
        {"2ea", 0},  // no codes with "e"
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Util::Str2Double(c.text), c.value) << '"' << c.text << '"';
}

TEST(Str2Double, ReadsBackWhatShortStrShows) {
    for (double v : {1234.0, 56789.0, 1.5e6, 2.5e15, 7.77e50, 1e93, 3.21e200}) {
        const double back = Util::Str2Double(Util::ShortStr(v));
        // Three significant digits lose at most half a percent: 1234 shows as "1.23K" and reads
        // back as 1230, about 0.3 percent low.
        EXPECT_NEAR(back / v, 1.0, 0.005) << Util::ShortStr(v);
    }
}

TEST(Str2Double, IntAndFloatConvertTheSameParse) {
    EXPECT_EQ(Util::Str2Int("1.9K"), 1900);
    // The fraction is cut toward zero; rounding down or to the nearest would give -3.
    EXPECT_EQ(Util::Str2Int("-2.7"), -2);
    EXPECT_EQ(Util::Str2Int("5aa"), INT32_MAX);  // saturates instead of overflowing
    EXPECT_EQ(Util::Str2Int("junk"), 0);
    EXPECT_FLOAT_EQ(Util::Str2Float("2.5k"), 2500.0f);
}

// Units step by 1024, so 1536 bytes are 1.50 KB, and a value just below a step stays in the
// smaller unit with a grouped thousand. PB is the last unit here: 2 to the power 60 falls back to
// the bare byte count.
TEST(BytesToReadableValue, TwoDecimalsGroupedWithUnit) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0.00 B"},
        {100, "100.00 B"},
        {1023, "1,023.00 B"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {1023 * 1024, "1,023.00 KB"},
        {int64_t(5) << 30, "5.00 GB"},
        {int64_t(1) << 50, "1.00 PB"},
        {int64_t(1) << 60, "1152921504606846976"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(Util::BytesToReadableValue(n), text) << n;
}

struct TimeCase {
    float seconds;
    bool containZero;
    const char* text;
};

TEST(GetTimeDesc, ClockTexts) {
    // Seconds are cut, not rounded, so 59.9 shows 59. Exactly 0 shows dashes unless containZero is
    // set, while 0.5 already counts as time. Hours are not padded, but minutes and seconds are:
    // 90061 is one day, one hour, one minute and one second.
    const TimeCase cases[] = {
        {0, false, "--:--"},
        {0, true, "00:00"},
        {0.5f, false, "00:00"},
        {59.9f, false, "00:59"},
        {309, false, "05:09"},
        {3599, false, "59:59"},
        {3600, false, "1:00:00"},
        {7509, false, "2:05:09"},
        {86399, false, "23:59:59"},
        {86400, false, "1D 0:00:00"},
        {90061, false, "1D 1:01:01"},
        {97200, false, "1D 3:00:00"},
        {30 * 86400 + 5, false, "30D 0:00:05"},
        {-5, false, "00:00"},  // an overdue wait shows as zero, not as "-1:-5"
    };
    for (const auto& c : cases) EXPECT_EQ(Util::GetTimeDesc(c.seconds, c.containZero), c.text) << c.seconds;
}

// The clock is shared between the fixture and the platform, so a test can move time through mClock
// after installing it. TearDown removes it so that later tests do not run on a frozen clock.
class CurrentSecondsTest : public testing::Test {
protected:
    void SetUp() override {
        mClock = std::make_shared<platform::FixedClock>();
        platform::SetClock(mClock);
    }
    void TearDown() override { platform::SetClock(nullptr); }
    std::shared_ptr<platform::FixedClock> mClock;
};

TEST_F(CurrentSecondsTest, CountsLocalSecondsFromYearOne) {
    mClock->Set({1, 1, 1, 0, 0, 0, 0, 1});
    EXPECT_EQ(Util::CurrentSeconds(), 0);
    mClock->Set({1970, 1, 1, 0, 0, 0, 0, 4});
    // The distance from year 1 to 1970 is 719162 days of 86400 seconds. The next case adds the
    // seconds from 1970 to the given date on top.
    EXPECT_EQ(Util::CurrentSeconds(), 62135596800LL);
    mClock->Set({2024, 3, 9, 13, 45, 30, 750, 6});
    const int64_t t = Util::CurrentSeconds();
    EXPECT_EQ(t, 62135596800LL + 1709991930LL);
    EXPECT_DOUBLE_EQ(Util::CurrentSecondsOfDouble(), static_cast<double>(t) + 0.75);
    mClock->Advance(0.3);  // 30.75 s -> 31.05 s
    EXPECT_EQ(Util::CurrentSeconds(), t + 1);
    mClock->Advance(86400);
    EXPECT_EQ(Util::CurrentSeconds(), t + 1 + 86400);
}

// Both clocks show noon but lie nine hours apart in universal time; if the offset entered the
// stamp, the two results would differ by 32400.
TEST_F(CurrentSecondsTest, UsesLocalNotUniversalTime) {
    platform::CivilTime noon{2026, 6, 1, 12, 0, 0, 0, 1};
    auto tokyo = std::make_shared<platform::FixedClock>(noon, 9 * 3600);
    platform::SetClock(tokyo);
    const int64_t local = Util::CurrentSeconds();
    platform::SetClock(std::make_shared<platform::FixedClock>(noon, 0));
    EXPECT_EQ(Util::CurrentSeconds(), local);  // same wall time, same stamp, whatever the zone
}

TEST(RandomHelpers, RangesIncludeBothEnds) {
    platform::Random::InitState(11);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Util::RangeWithMax(3, 3), 3);
    std::set<int> seen;
    // With 2000 draws over five values, missing one is practically impossible, so a count of five
    // shows that both ends can come up.
    for (int i = 0; i < 2000; ++i) {
        const int v = Util::RangeWithMax(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    // A maximum below the minimum yields the minimum.
    EXPECT_EQ(Util::RangeWithMax(5, 1), 5);
    // An exclusive upper bound of max + 1 would not fit in an int here. No upper check is needed,
    // since no int exceeds INT32_MAX.
    const int top = Util::RangeWithMax(INT32_MAX - 1, INT32_MAX);
    EXPECT_GE(top, INT32_MAX - 1);
}

TEST(RandomHelpers, PickAndSpeed) {
    platform::Random::InitState(3);
    // An empty list gives an empty optional, so callers must check before dereferencing; the loop
    // below may skip that because its list has entries.
    EXPECT_FALSE(Util::RandomPick(std::vector<int>{}).has_value());
    const std::vector<int> one{42};
    EXPECT_EQ(Util::RandomPick(one), 42);
    std::set<int> picked;
    const std::vector<int> three{1, 2, 3};
    for (int i = 0; i < 300; ++i) picked.insert(*Util::RandomPick(three));
    EXPECT_EQ(picked.size(), 3u);
    for (int i = 0; i < 500; ++i) {
        const glm::vec3 v = Util::RandomLevelSpeed(2.0f, 4.0f);
        EXPECT_EQ(v.y, 0.0f);
        // The small allowance covers float rounding in the direction and in the length computed
        // from it.
        EXPECT_LE(std::hypot(v.x, v.z), 4.0f + 1e-5f);
    }
}

// Compares each axis with a tolerance, since rotations go through sine and cosine and rarely land
// on exact values.
void ExpectVec(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(Curves, BezierAndArc) {
    const glm::vec3 a(0, 0, 0), b(4, 0, 0), c(2, 2, 0);
    ExpectVec(Util::GetBezierPoint(a, b, c, 0.0f), a);
    ExpectVec(Util::GetBezierPoint(a, b, c, 1.0f), b);
    // The third point is the control point and not the end. At 0.5 the weights are a quarter, a
    // half and a quarter, giving x = 0.5 * 2 + 0.25 * 4 = 2 and y = 0.5 * 2 = 1.
    ExpectVec(Util::GetBezierPoint(a, b, c, 0.5f), {2, 1, 0});
    // At t = 2 the weights are 1 for a, -4 for c and 4 for b, so x = -8 + 16 = 8 and y = -8.
    ExpectVec(Util::GetBezierPoint(a, b, c, 2.0f), {8, -8, 0});  // not clamped
    // The arc's centre sits half the length above the middle, so its top is a quarter above.
    ExpectVec(Util::PointsCenter(a, b, {0, 1, 0}, 0.5f), {2, 2, 0});
    ExpectVec(Util::GetBezierByG(a, b, 0.5f), {2, 1, 0});
    ExpectVec(Util::GetBezierByG(a, b, 3.0f), b);  // clamped
    // A vertical segment has no sideways part of up: the centre is the middle.
    ExpectVec(Util::PointsCenter(a, {0, 4, 0}, {0, 1, 0}, 0.5f), {0, 2, 0});
    // Turned 90 degrees about dir x to = +z (right-handed), half the length.
    ExpectVec(Util::PointsMiddle(a, b, {0, 1, 0}, 90.0f, 0.5f), {0, 2, 0});
    ExpectVec(Util::PointsMiddle(a, b, {1, 0, 0}, 90.0f, 0.5f), {2, 0, 0});  // parallel: no turn
}

TEST(Curves, RotationAroundACentre) {
    const glm::vec3 centre(1, 5, 1);
    // With true the point turns in the horizontal plane and takes the centre's height: the offset
    // of 1 along x becomes 1 along z, and y becomes 5.
    ExpectVec(Util::GetRotPos({2, 0, 1}, centre, 90.0f, true), {1, 5, 2});
    ExpectVec(Util::GetRotPos({2, 0, 1}, centre, 180.0f, true), {0, 5, 1});
    // With false it turns in the upright xy plane and takes the centre's z: the offset of 1 along
    // x becomes 1 upward, so y is 6, and the point's own z of 9 is dropped.
    ExpectVec(Util::GetRotPos({2, 5, 9}, centre, 90.0f, false), {1, 6, 1});
    EXPECT_EQ(Util::SelectMax(3, 8), 8);
    EXPECT_EQ(Util::SelectMin(3, 8), 3);
}

}  // namespace
