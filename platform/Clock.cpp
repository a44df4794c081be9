/*
 * Converts between calendar fields and milliseconds of local time since 1970, and hands out the
 * one clock that callers read. Both conversions go through a day number; floor division splits off
 * the days, so moments before 1970 work too. Clock() reads a shared holder whose content SetClock
 * replaces, with a null pointer bringing back a SystemClock.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {
namespace {

// Howard Hinnant's days-from-civil algorithm.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day last, so January and February belong to the year
    // before. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 -
    // 719468 gives day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Rounds down where plain division rounds toward zero: -1 ms falls on day -1 and leaves 86399999
// ms, which is 23:59:59.999.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

CivilTime CivilFromLocalMillis(int64_t ms) {
    int64_t days = FloorDiv(ms, 86400000);
    int64_t rest = ms - days * 86400000;
    CivilTime t;
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    // The remainder can be as low as -6, so adding 11 (4 + 7) keeps the sum positive: day -1 gives
    // 10 % 7 = 3, a Wednesday.
    t.dayOfWeek = static_cast<int>((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (t.month <= 2));
    return t;
}

int64_t LocalMillisFromCivil(const CivilTime& t) {
    int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    return days * 86400000 + int64_t(t.hour) * 3600000 + int64_t(t.minute) * 60000 + int64_t(t.second) * 1000 +
           t.millisecond;
}

int64_t SystemClock::LocalMillis() const {
    using namespace std::chrono;
    // One reading supplies both seconds and milliseconds; two could straddle a second boundary.
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    const int64_t ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return (static_cast<int64_t>(secs) + local.tm_gmtoff) * 1000 + ms;
}

int64_t SystemClock::UnixSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

FixedClock::FixedClock(const CivilTime& local, int utcOffsetSeconds) : mUtcOffset(utcOffsetSeconds) { Set(local); }

int64_t FixedClock::UnixSeconds() const { return FloorDiv(mLocalMillis, 1000) - mUtcOffset; }

void FixedClock::Set(const CivilTime& local) {
    mLocalMillis = LocalMillisFromCivil(local);
    mFraction = 0.0;
}

void FixedClock::SetLocalMillis(int64_t ms) {
    mLocalMillis = ms;
    mFraction = 0.0;
}

void FixedClock::Advance(double seconds) {
    if (std::isnan(seconds)) return;
    // Frames rarely last whole milliseconds (1/60 s): the part below a millisecond is kept
    // for the next step, so the clock runs exactly with the sum of the steps.
    const double ms = seconds * 1000.0 + mFraction;
    // Floor keeps the fraction in [0, 1) for backward steps too: -0.5 ms becomes whole -1 and
    // fraction 0.5.
    const double whole = std::floor(ms);
    constexpr double kLimit = 9.0e18;  // well inside int64 milliseconds
    const double target = static_cast<double>(mLocalMillis) + whole;
    // Tested in double before the cast, because converting an out-of-range or infinite double to
    // int64_t is undefined.
    if (target >= kLimit || target <= -kLimit) {
        mLocalMillis = target > 0 ? static_cast<int64_t>(kLimit) : -static_cast<int64_t>(kLimit);
        mFraction = 0.0;
        return;
    }
    mLocalMillis += static_cast<int64_t>(whole);
    mFraction = ms - whole;
}

namespace {
std::shared_ptr<WallClock>& Current() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

WallClock& Clock() { return *Current(); }

void SetClock(std::shared_ptr<WallClock> clock) {
    Current() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace platform
