/*
 * Turns the device clock into a moment that does not run backwards while bound; the public readers
 * all get it from Now(). State holds the last moment handed out and an anchor that pairs trusted
 * time with frame time, and Now() updates them and saves the latest whole second. Until Bind has
 * run, Now() is the plain device clock.
 */
#include "framework/TrustedClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "framework/CfgKeys.h"
#include "framework/LocalSave.h"
#include "framework/Util.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {

struct State {
    std::unique_ptr<LongCfgKey> lastSeen;
    double last = 0.0;           // the latest trusted moment handed out
    double anchorTrusted = 0.0;  // trusted seconds when device and trusted clock last agreed
    double anchorRun = 0.0;      // platform::Time::UnscaledTime() then
    bool behindReported = false;
};
State* gState = nullptr;

void ReportBehind(double device, double trusted) {
    if (gState->behindReported) return;
    gState->behindReported = true;
    platform::Log::Warning("The device clock is " + std::to_string(std::llround(trusted - device)) +
                           " s behind the latest moment the game has seen; buffs, waits and daily limits go on "
                           "from that moment");
}

double Now() {
    const double device = Util::CurrentSecondsOfDouble();
    if (!gState) return device;
    State& s = *gState;
    const double run = platform::Time::UnscaledTime();
    // Without this ranFor would turn negative and pull ranOn below the anchor.
    if (run < s.anchorRun) s.anchorRun = run;  // the frame clock started again
    const double ranFor = run - s.anchorRun;
    const double ranOn = s.anchorTrusted + ranFor;
    // A little slack: the device clock and frame time need not tick exactly alike.
    const double slack = 2.0 + 0.1 * ranFor;
    double trusted;
    // With anchorTrusted 1000 and 10 s run since, ranOn is 1010 and slack is 3: a device clock at
    // 1008 is accepted, while one at 900 gives 1010 and leaves the anchor in place.
    if (device >= ranOn - slack) {
        trusted = std::max(device, s.last);
        s.anchorTrusted = trusted;
        s.anchorRun = run;
        s.behindReported = false;
    } else {
        trusted = std::max(ranOn, s.last);
        ReportBehind(device, trusted);
    }
    s.last = trusted;
    const auto whole = static_cast<int64_t>(std::floor(trusted));
    // Only a new whole second is written, so calling this every frame does not set the key every
    // frame.
    if (whole > s.lastSeen->Val()) s.lastSeen->SetVal(whole);
    return trusted;
}

}  // namespace

void TrustedClock::Bind() {
    Unbind();
    // Assigned before the rest because ReportBehind reads gState.
    gState = new State;
    State& s = *gState;
    s.lastSeen = std::make_unique<LongCfgKey>("Global_LastSeen", 0);
    const double device = Util::CurrentSecondsOfDouble();
    // The moment the game last went away was seen too (saves from before the key existed).
    const auto seen = static_cast<double>(std::max(s.lastSeen->Val(), LocalSave::GetLong("Global_LastTime", 0)));
    // Starting from the later of the two lets the first Now() after a restart go on from the saved
    // moment, even if the device clock was set back.
    s.anchorTrusted = s.last = std::max(device, seen);
    s.anchorRun = platform::Time::UnscaledTime();
    if (device + 2.0 < seen) ReportBehind(device, seen);
    if (seen < std::floor(device)) s.lastSeen->SetVal(static_cast<int64_t>(std::floor(device)));
}

void TrustedClock::Unbind() {
    if (!gState) return;
    CfgPublicData::Unregister(gState->lastSeen->Key());
    delete gState;
    gState = nullptr;
}

bool TrustedClock::IsBound() { return gState != nullptr; }

int64_t TrustedClock::Seconds() { return static_cast<int64_t>(std::floor(Now())); }

double TrustedClock::SecondsOfDouble() { return Now(); }

std::string TrustedClock::DayText() {
    // Zero when the clocks agree; otherwise it shifts the local milliseconds, so the date is that
    // of the trusted moment.
    const double ahead = Now() - Util::CurrentSecondsOfDouble();
    const int64_t millis = platform::Clock().LocalMillis() + static_cast<int64_t>(std::llround(ahead * 1000.0));
    const platform::CivilTime t = platform::CivilFromLocalMillis(millis);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d_%02d_%02d", t.year, t.month, t.day);
    return buf;
}

int64_t TrustedClock::BehindSeconds() {
    const double behind = Now() - Util::CurrentSecondsOfDouble();
    return behind > 0.0 ? static_cast<int64_t>(behind) : 0;
}
