#pragma once
// The wall clock as the game's stored moments see it (buff and no-ads ends, floor waits, the
// offline baseline, the day of daily counters): never earlier than the latest moment the game
// has seen, which is kept across restarts ("Global_LastSeen").
//
// When the device clock is set back, the trusted clock does not follow: it runs on from where
// it was at the pace of the frames' unscaled time, until the device clock catches up. A clock
// set forward is followed at once (it cannot be told from time that passed while the game was
// closed). So setting the clock back never lengthens a buff, the no-ads period or a floor
// wait, never starts a new day for the daily counters, and never turns time spent playing
// into offline time; setting it forward again gives back only the time that really passed.
// A clock once set far ahead keeps the trusted clock there: offline time and new days come
// again only when the device clock passes that moment.
//
// PlayTimeMgr binds it while it lives, from early in start-up (before the buffs and the
// no-ads state read their ends) and reads it every frame. Unbound (tests of single
// managers), it is the device clock, Util::CurrentSeconds.

#include <cstdint>
#include <string>

class TrustedClock {
public:
    static void Bind();
    static void Unbind();
    static bool IsBound();

    // Whole and fractional seconds since 0001-01-01 00:00 local, as Util::CurrentSeconds.
    static int64_t Seconds();
    static double SecondsOfDouble();
    // "yyyy_MM_dd" of the trusted moment, local.
    static std::string DayText();
    // How far the device clock is behind the trusted one (0 when it is not).
    static int64_t BehindSeconds();
};
