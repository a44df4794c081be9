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
// A clock set ahead and back by less than kReanchorAfterSeconds keeps the trusted clock there
// until the device clock passes that moment. Found further behind at start (a clock set far
// ahead and then right again), waiting would freeze the game for as long (with year 3000:
// for ever), so every stored moment (buff and no-ads ends, floor waits, the offline baseline,
// the play start, the last seen moment, and the days of daily counters) moves back by the
// same amount instead: each keeps its remaining time, and the gap is neither paid as offline
// time nor counted as play. A day is the threshold: every daily limit and the offline cap
// work within a day, so a smaller step back (a time zone, summer time, a player nudging the
// clock to stretch a buff) is handled as before, at no cost beyond a few frozen hours; and a
// step back of more than a day gains the player nothing, since everything moves alike.
//
// PlayTimeMgr binds it while it lives, from early in start-up (before the buffs and the
// no-ads state read their ends) and reads it every frame. Unbound (tests of single
// managers), it is the device clock, Util::CurrentSeconds.

#include <cstdint>
#include <string>

class TrustedClock {
public:
    static constexpr double kReanchorAfterSeconds = 86400.0;

    static void Bind();
    // Bind found the device clock more than kReanchorAfterSeconds behind and moved the stored
    // moments back (see above).
    static bool Reanchored();
    // True once after a re-anchor, for the one notice to the player.
    static bool TakeReanchorNotice();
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
