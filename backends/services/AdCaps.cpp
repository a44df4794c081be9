/*
 * Parses the cap settings and keeps a ledger of ad shows that says why an ad must wait. Shows are
 * stamped with a play clock that only grows as seconds are added, so the hourly caps and the gap
 * measure time played, while the daily counts follow the date strings the caller passes in. The
 * refusal methods change nothing; the counting methods are meant to run once per show, after a
 * refusal check came back empty. Text and Read carry the clock, stamps and daily counts between
 * runs, but not the caps, which Read keeps from the current object.
 */
#include "backends/services/AdCaps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include <fmt/format.h>

namespace platform {

namespace {

constexpr double kHour = 3600.0;
constexpr std::string_view kFlyPrefix = "CommonAD_Fly_";

// Ties a key to the setting it writes through a member pointer, so a new whole-number cap needs a
// field and a table row, not another branch. The maximum is inclusive and an int, which keeps the
// later cast to int in range.
struct CountKey {
    const char* key;
    int AdCapSettings::*field;
    int max;
};
struct SecondsKey {
    const char* key;
    double AdCapSettings::*field;
    double max;
};

constexpr CountKey kCountKeys[] = {
    {"inter-per-hour", &AdCapSettings::interstitialsPerHour, 3600},
    {"rewarded-per-hour", &AdCapSettings::rewardedPerHour, 3600},
    {"spins-per-day", &AdCapSettings::spinsPerDay, 100000},
    {"flying-per-day", &AdCapSettings::flyingPerDay, 100000},
    {"skips-per-day", &AdCapSettings::skipsPerDay, 100000},
};
constexpr SecondsKey kSecondsKeys[] = {
    {"inter-gap", &AdCapSettings::interstitialGapSeconds, 86400.0},
    {"inter-after", &AdCapSettings::interstitialAfterSeconds, 86400.0},
};

// The whole text must be a number: "12x", " 12" and an empty text all fail. After a failure `out`
// may already hold the 12 of "12x", so use it only when this returns true.
bool ParseNumber(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// True means the key belongs to the caps, even when its value was refused, so callers must look at
// `refused` as well. Numbers are read as doubles and then checked: "1e2" gives 100 for a count,
// while "2.5" is refused. The finite test is needed because from_chars also accepts "nan", which
// would slip through the range comparisons.
bool AdCapSettings::ParseKey(std::string_view key, std::string_view value, std::string& refused) {
    refused.clear();
    const AdCapSettings defaults;
    for (const CountKey& k : kCountKeys) {
        if (key != k.key) continue;
        double v = 0.0;
        if (!ParseNumber(value, v) || !std::isfinite(v) || v < 0.0 || v > k.max || v != std::floor(v))
            refused = fmt::format("--ads: {0}={1} refused (a whole number from 0 to {2}); using the default {3}", key,
                                  value, k.max, defaults.*k.field);
        else
            this->*k.field = static_cast<int>(v);
        return true;
    }
    for (const SecondsKey& k : kSecondsKeys) {
        if (key != k.key) continue;
        double v = 0.0;
        if (!ParseNumber(value, v) || !std::isfinite(v) || v < 0.0 || v > k.max)
            refused = fmt::format("--ads: {0}={1} refused (0 to {2} seconds); using the default {3}", key, value, k.max,
                                  defaults.*k.field);
        else
            this->*k.field = v;
        return true;
    }
    return false;
}

// The defaults are typed into this text, so a change to the initial values in AdCapSettings has to
// be repeated here.
const char* AdCapSettings::Help() {
    return "                      caps (a capped ad is not ready; out-of-range values are refused\n"
           "                      and the default used): inter-per-hour=12, inter-gap=180 (seconds\n"
           "                      between two interstitials), inter-after=300 (seconds of a new\n"
           "                      player's play without any), rewarded-per-hour=25, and a day:\n"
           "                      spins-per-day=5, flying-per-day=20 (flying rewards together),\n"
           "                      skips-per-day=5 (each skip kind)\n";
}

// A NaN added once would stay in the clock and make each later comparison false, so only finite,
// positive steps count.
void AdCapLedger::AddPlaySeconds(double seconds) {
    if (std::isfinite(seconds) && seconds > 0.0) mPlaySeconds += seconds;
    Forget();
}

// Drops stamps that have left the one-hour window, which keeps the lists short. At clock 4000 the
// limit is 400: a show at 400 goes, one at 400.5 stays. ShowsInLastHour uses the same boundary, so
// pruning never changes its result.
void AdCapLedger::Forget() {
    const double since = mPlaySeconds - kHour;
    for (std::vector<double>* shows : {&mInterstitials, &mRewarded})
        shows->erase(std::remove_if(shows->begin(), shows->end(), [since](double t) { return t <= since; }),
                     shows->end());
}

int AdCapLedger::ShowsInLastHour(const std::vector<double>& shows) const {
    const double since = mPlaySeconds - kHour;
    return static_cast<int>(std::count_if(shows.begin(), shows.end(), [since](double t) { return t > since; }));
}

std::string AdCapLedger::InterstitialRefusal() const {
    if (mPlaySeconds < mCaps.interstitialAfterSeconds)
        return fmt::format("none in a new player's first {0} s of play", mCaps.interstitialAfterSeconds);
    // The last element is the newest show because stamps are appended from a growing clock. With a
    // gap of 180 and a show at 1000, the refusal ends exactly at 1180.
    if (!mInterstitials.empty() && mPlaySeconds - mInterstitials.back() < mCaps.interstitialGapSeconds)
        return fmt::format("the last interstitial was less than {0} s ago", mCaps.interstitialGapSeconds);
    // A cap of 0 is met by an empty list, so it turns interstitials off.
    if (ShowsInLastHour(mInterstitials) >= mCaps.interstitialsPerHour)
        return fmt::format("{0} interstitials in the last hour of play", mCaps.interstitialsPerHour);
    return {};
}

std::string AdCapLedger::RewardedRefusal(std::string_view placement, const std::string& today) const {
    if (ShowsInLastHour(mRewarded) >= mCaps.rewardedPerHour)
        return fmt::format("{0} rewarded ads in the last hour of play", mCaps.rewardedPerHour);
    const int cap = DailyCap(placement);
    // A negative cap means the placement has no daily limit, whereas 0 refuses it from the first
    // request.
    if (cap >= 0 && CountToday(placement, today) >= cap)
        return fmt::format("{0} at its cap of {1} today", DailyCounter(placement), cap);
    return {};
}

std::string AdCapLedger::CountInterstitial() {
    mInterstitials.push_back(mPlaySeconds);
    if (ShowsInLastHour(mInterstitials) >= mCaps.interstitialsPerHour)
        return fmt::format("interstitials capped: {0} in the last hour of play", mCaps.interstitialsPerHour);
    return {};
}

std::string AdCapLedger::CountRewarded(std::string_view placement, const std::string& today) {
    // Roll must come before the increment, or the first show of a new day would be added to the
    // old day's counts and then be wiped with them.
    Roll(today);
    mRewarded.push_back(mPlaySeconds);
    std::string line;
    const int cap = DailyCap(placement);
    if (cap >= 0) {
        const int count = ++mToday[DailyCounter(placement)];
        if (count >= cap) line = fmt::format("{0} capped for today: {1} a day", DailyCounter(placement), cap);
    }
    // When one show reaches both caps, this line replaces the daily one; the caller gets a single
    // message.
    if (ShowsInLastHour(mRewarded) >= mCaps.rewardedPerHour)
        line = fmt::format("rewarded ads capped: {0} in the last hour of play", mCaps.rewardedPerHour);
    return line;
}

// Comparing the strings orders the dates because each part is zero-padded: "2026_01_09" sorts
// before "2026_01_10". An empty mDay sorts before any date, so the first show sets it.
void AdCapLedger::Roll(const std::string& today) {
    if (today <= mDay) return;  // the same day, or a clock set back: keep the counts
    mDay = today;
    mToday.clear();
}

int AdCapLedger::DailyCap(std::string_view placement) const {
    if (placement == "CommonAD_Spin") return mCaps.spinsPerDay;
    // Asking substr for more characters than a short name has just returns the whole name, so no
    // length check is needed.
    if (placement.substr(0, kFlyPrefix.size()) == kFlyPrefix) return mCaps.flyingPerDay;
    if (placement == "CommonAD_SkipWait" || placement == "CommonAD_MissionSkip") return mCaps.skipsPerDay;
    return -1;
}

// Flying placements share one counter, so two different ones shown 10 times each use up a cap of
// 20. The two skip placements have the same cap value but count separately under their own names.
std::string AdCapLedger::DailyCounter(std::string_view placement) {
    if (placement.substr(0, kFlyPrefix.size()) == kFlyPrefix) return "CommonAD_Fly";
    return std::string(placement);
}

// This is const and cannot roll the day over, so it treats the stored counts as zero once a later
// day is asked about.
int AdCapLedger::CountToday(std::string_view placement, const std::string& today) const {
    if (today > mDay) return 0;
    auto it = mToday.find(DailyCounter(placement));
    return it == mToday.end() ? 0 : it->second;
}

std::string AdCapLedger::Text() const {
    std::string out = "# the simulated ad network's counts (play seconds, shows of the last hour, today's placements)\n";
    // The clock and the stamps are rounded to the same three decimals, so a show made at the
    // current clock never reads back as later than it.
    out += fmt::format("played {0:.3f}\n", mPlaySeconds);
    if (!mDay.empty()) out += "day " + mDay + "\n";
    for (const auto& [counter, count] : mToday) out += fmt::format("today {0} {1}\n", counter, count);
    for (double t : mInterstitials) out += fmt::format("interstitial {0:.3f}\n", t);
    for (double t : mRewarded) out += fmt::format("rewarded {0:.3f}\n", t);
    return out;
}

// Starts from an empty ledger with the same caps, so reading twice does not add the counts up.
// Lines may come in any order, because checks that need the clock wait until the end.
void AdCapLedger::Read(std::string_view text, const std::string& fileName, std::vector<std::string>& problems) {
    *this = AdCapLedger(mCaps);
    std::istringstream in{std::string(text)};
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string what;
        words >> what;
        bool ok = false;
        if (what == "played" || what == "interstitial" || what == "rewarded") {
            double t = 0.0;
            ok = static_cast<bool>(words >> t) && std::isfinite(t) && t >= 0.0;
            if (ok && what == "played") mPlaySeconds = t;
            else if (ok) (what == "interstitial" ? mInterstitials : mRewarded).push_back(t);
        } else if (what == "day") {
            ok = static_cast<bool>(words >> mDay);
        } else if (what == "today") {
            std::string counter;
            int count = 0;
            ok = static_cast<bool>(words >> counter >> count) && count >= 0;
            if (ok) mToday[counter] = count;
        }
        if (!ok) problems.push_back(fmt::format("{0} line {1}: cannot read \"{2}\"; skipped", fileName, lineNo, line));
    }
    // A show later than the clock would block interstitials for too long: with "played 100" and a
    // show at 5000, the gap test would refuse until 5180. Such stamps are dropped once the final
    // clock is known.
    for (std::vector<double>* shows : {&mInterstitials, &mRewarded})
        shows->erase(std::remove_if(shows->begin(), shows->end(), [this](double t) { return t > mPlaySeconds; }),
                     shows->end());
    Forget();
}

}  // namespace platform
