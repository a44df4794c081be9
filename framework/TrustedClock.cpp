#include "framework/TrustedClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/CfgKeys.h"
#include "framework/LocalSave.h"
#include "framework/Util.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Time.h"

namespace {

struct State {
    std::unique_ptr<LongCfgKey> lastSeen;
    double last = 0.0;           // the latest trusted moment handed out
    double anchorTrusted = 0.0;  // trusted seconds when device and trusted clock last agreed
    double anchorRun = 0.0;      // platform::Time::UnscaledTime() then
    bool behindReported = false;
    bool reanchored = false;
};
State* gState = nullptr;
bool gReanchorNotice = false;  // until the player has been told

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

constexpr int64_t kYearOneToUnixSeconds = 62135596800LL;
constexpr int64_t kDayMillis = 86400000LL;

bool StartsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Every moment the game stores (LongCfgKey text, seconds since year 1, local); 0 = none.
bool IsStoredMoment(std::string_view key) {
    return key == "Global_LastSeen" || key == "Global_LastTime" || key == "Global_PlayStartTime" ||
           key == "Global_NoAd_EndTime" || (StartsWith(key, "Buff_") && EndsWith(key, "_EndTime")) ||
           (StartsWith(key, "Fac_") && key.find("_Floor_") != std::string_view::npos && EndsWith(key, "_UnlockTime"));
}

int64_t LocalDayOf(int64_t localMillis) {
    return localMillis >= 0 ? localMillis / kDayMillis : (localMillis - kDayMillis + 1) / kDayMillis;
}

// "yyyy_MM_dd" moved by whole days; false when the text is not such a day.
bool ShiftDayText(std::string_view text, int64_t days, std::string& out) {
    platform::CivilTime t;
    char extra = 0;
    if (text.size() != 10 || std::sscanf(std::string(text).c_str(), "%4d_%2d_%2d%c", &t.year, &t.month, &t.day, &extra) != 3 ||
        t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31) {
        return false;
    }
    const platform::CivilTime moved = platform::CivilFromLocalMillis(platform::LocalMillisFromCivil(t) + days * kDayMillis);
    if (moved.year < 1 || moved.year > 9999) return false;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d_%02d_%02d", moved.year, moved.month, moved.day);
    out = buf;
    return true;
}

// The device clock is far behind every moment the game stored: it was set far ahead and is
// right again. Every stored moment moves back by the same amount, so each buff, wait and
// period keeps what it had left and the time in between counts as neither played nor away;
// the days of daily counters move by the same number of days.
void Reanchor(int64_t back, int64_t days) {
    platform::PrefsStore& prefs = platform::Prefs();
    std::vector<std::pair<std::string, platform::PrefValue>> entries(prefs.Entries().begin(), prefs.Entries().end());
    int moved = 0;
    for (const auto& [key, value] : entries) {
        const std::string* text = std::get_if<std::string>(&value);
        int64_t moment = 0;
        std::string day;
        if (key.size() > 20 && StartsWith(key, "NoAdLimit_") &&
            ShiftDayText(std::string_view(key).substr(key.size() - 10), days, day)) {
            prefs.DeleteKey(key);  // a counter named after its day
            const std::string renamed = key.substr(0, key.size() - 10) + day;
            if (const int32_t* i = std::get_if<int32_t>(&value)) prefs.SetInt(renamed, *i);
            else if (const float* f = std::get_if<float>(&value)) prefs.SetFloat(renamed, *f);
            else prefs.SetString(renamed, *text);
            ++moved;
        } else if (!text) {
            continue;
        } else if (IsStoredMoment(key) && Util::ParseLong(*text, moment) && moment > 0) {
            prefs.SetString(key, LocalSave::LongText(std::max<int64_t>(1, moment - back)));
            ++moved;
        } else if (text->find("__") == 10 && ShiftDayText(std::string_view(*text).substr(0, 10), days, day)) {
            prefs.SetString(key, day + text->substr(10));  // a day counter, "yyyy_MM_dd__value"
            ++moved;
        }
    }
    platform::Log::Warning("The device clock is " + std::to_string(back) +
                           " s behind the latest moment the game has seen, more than a day: it was set ahead and "
                           "is right again. Moved " + std::to_string(moved) +
                           " stored moments back by that much; timers keep their remaining time, the time between "
                           "is not paid");
}

}  // namespace

void TrustedClock::Bind() {
    Unbind();
    gState = new State;
    State& s = *gState;
    s.lastSeen = std::make_unique<LongCfgKey>("Global_LastSeen", 0);
    const double device = Util::CurrentSecondsOfDouble();
    // The moment the game last went away was seen too (saves from before the key existed).
    auto seen = static_cast<double>(std::max(s.lastSeen->Val(), LocalSave::GetLong("Global_LastTime", 0)));
    s.reanchored = false;
    if (device + kReanchorAfterSeconds < seen) {
        // Whole seconds, rounded up: no moment lands after the device clock.
        const auto back = static_cast<int64_t>(std::ceil(seen - device));
        const int64_t deviceMillis = platform::Clock().LocalMillis();
        const int64_t seenMillis = static_cast<int64_t>(std::floor(seen)) * 1000 - kYearOneToUnixSeconds * 1000;
        Reanchor(back, LocalDayOf(deviceMillis) - LocalDayOf(seenMillis));
        s.lastSeen->SetVal(static_cast<int64_t>(std::floor(device)));
        seen = device;
        s.reanchored = true;
        gReanchorNotice = true;
    }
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

bool TrustedClock::Reanchored() { return gState && gState->reanchored; }

bool TrustedClock::TakeReanchorNotice() { return std::exchange(gReanchorNotice, false); }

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
