#pragma once
// The local wall clock, injectable so tests can move time. Stored moments of the game are
// whole seconds of local wall time; analytics uses UTC seconds.

#include <cstdint>
#include <memory>

namespace platform {

struct CivilTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday
};

class WallClock {
public:
    virtual ~WallClock() = default;
    // Local wall time in milliseconds since 1970-01-01 00:00:00 local time (UTC + zone offset).
    virtual int64_t LocalMillis() const = 0;
    // UTC seconds since the Unix epoch.
    virtual int64_t UnixSeconds() const = 0;
};

class SystemClock : public WallClock {
public:
    int64_t LocalMillis() const override;
    int64_t UnixSeconds() const override;
};

// A clock that stands still until told: Set() a local time, Advance() it. Advance keeps the
// part of a step below a millisecond, so many short steps add up exactly; it stops at the
// ends of the representable range instead of overflowing.
class FixedClock : public WallClock {
public:
    explicit FixedClock(const CivilTime& local = {2026, 1, 1, 12, 0, 0, 0, 4}, int utcOffsetSeconds = 0);
    int64_t LocalMillis() const override { return mLocalMillis; }
    int64_t UnixSeconds() const override;
    void Set(const CivilTime& local);
    void SetLocalMillis(int64_t ms);
    void Advance(double seconds);

private:
    int64_t mLocalMillis = 0;
    double mFraction = 0.0;  // milliseconds below the whole one, in [0, 1)
    int mUtcOffset = 0;
};

// Civil calendar conversions (proleptic Gregorian), valid for years 1..9999.
CivilTime CivilFromLocalMillis(int64_t localMillis);
int64_t LocalMillisFromCivil(const CivilTime& t);

// The clock the game uses; a SystemClock until the app or a test installs another.
WallClock& Clock();
void SetClock(std::shared_ptr<WallClock> clock);

}  // namespace platform
