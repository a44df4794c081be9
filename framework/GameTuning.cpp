/*
 * Holds the process-wide choice of tuning record and the range checks that repair one. Readers go
 * through Current(), which follows the installed pointer or falls back to a function-local default
 * record. Sanitize() works on whichever record it is called on, first value by value, then on the
 * min/max pairs, and it doesn't install anything.
 */
#include "framework/GameTuning.h"

#include <cmath>
#include <string>

#include "platform/GlobalReset.h"
#include "platform/Log.h"

namespace {
// Not owned: the installed record must outlive its installation, or be removed with
// Install(nullptr) first.
const GameTuning* gInstalled = nullptr;
}

// The reset assigns a fresh record into the same object, so references handed out earlier stay
// valid and read the shipped values again.
GameTuning& GameTuning::Defaults() {
    static GameTuning defaults;
    // A test that changed the defaults must not leak them into the next one.
    platform::GlobalReset::Register(platform::ResetPhase::Data, &defaults, [] { defaults = GameTuning{}; });
    return defaults;
}

// Chosen anew on each call, so a reference kept across an Install() still points at the earlier
// record.
const GameTuning& GameTuning::Current() { return gInstalled ? *gInstalled : Defaults(); }

void GameTuning::Install(const GameTuning* tuning) { gInstalled = tuning; }

namespace {

// Both bounds are inclusive. Comparing as double lets one template serve the int32_t, int64_t and
// float fields.
template <class T>
bool Check(const char* key, T& value, T shipped, double lo, double hi) {
    const double v = static_cast<double>(value);
    if (std::isfinite(v) && v >= lo && v <= hi) return true;
    platform::Log::Error(std::string("tuning: ") + key + " = " + std::to_string(value) + " refused (allowed " +
                         std::to_string(lo) + " to " + std::to_string(hi) + "); the default " + std::to_string(shipped) +
                         " is used");
    value = shipped;
    return false;
}

}  // namespace

int GameTuning::Sanitize() {
    // A fresh record, not Defaults(), because that one can be changed and may even be the record
    // being repaired.
    const GameTuning d;
    constexpr double kDay = 86400.0;
    int refused = 0;
    auto check = [&](const char* key, auto& value, auto shipped, double lo, double hi) {
        if (!Check(key, value, shipped, lo, hi)) ++refused;
    };
    check("MaxShowFlyTime", MaxShowFlyTime, d.MaxShowFlyTime, 1, kDay);
    check("MaxAdBtnSecs", MaxAdBtnSecs, d.MaxAdBtnSecs, 1, 3600);
    check("FlyCashRewardMinSeconds", FlyCashRewardMinSeconds, d.FlyCashRewardMinSeconds, 0, kDay);
    check("FlyCashRewardMaxSeconds", FlyCashRewardMaxSeconds, d.FlyCashRewardMaxSeconds, 0, kDay);
    check("GoldCashRewardMinSeconds", GoldCashRewardMinSeconds, d.GoldCashRewardMinSeconds, 0, kDay);
    check("GoldCashRewardMaxSeconds", GoldCashRewardMaxSeconds, d.GoldCashRewardMaxSeconds, 0, kDay);
    check("TriggerAdAfterSecs", TriggerAdAfterSecs, d.TriggerAdAfterSecs, 1, kDay);
    check("TriggerAdAfterClickCount", TriggerAdAfterClickCount, d.TriggerAdAfterClickCount, 1, 100000);
    check("OfflineRewardMinSeconds", OfflineRewardMinSeconds, d.OfflineRewardMinSeconds, 0, 30 * kDay);
    check("OfflineRewardMaxSeconds", OfflineRewardMaxSeconds, d.OfflineRewardMaxSeconds, 0, 30 * kDay);
    check("OfflineRewardDefaultMulti", OfflineRewardDefaultMulti, d.OfflineRewardDefaultMulti, 0, 10);
    check("MaxAutoCollectSecs", MaxAutoCollectSecs, d.MaxAutoCollectSecs, 1, kDay);
    // The lower bound is above zero, so an interval of 0 is refused and becomes 0.5.
    check("IntervalOfAutoCollectSecs", IntervalOfAutoCollectSecs, d.IntervalOfAutoCollectSecs, 0.01, 3600);
    check("MaxProfitSecs", MaxProfitSecs, d.MaxProfitSecs, 1, kDay);
    check("MAX_BOOST_TIME", MAX_BOOST_TIME, d.MAX_BOOST_TIME, 1, kDay);
    check("mDefaultAdLimitCount", mDefaultAdLimitCount, d.mDefaultAdLimitCount, 0, 1000);
    // A range whose ends are swapped would draw outside both: both go back.
    auto range = [&](const char* loKey, float& lo, float shippedLo, const char* hiKey, float& hi, float shippedHi) {
        if (lo <= hi) return;
        platform::Log::Error(std::string("tuning: ") + loKey + " " + std::to_string(lo) + " is above " + hiKey + " " +
                             std::to_string(hi) + "; the defaults are used");
        lo = shippedLo;
        hi = shippedHi;
        ++refused;
    };
    // Runs after the single checks, so neither end is NaN here. With min 100 and max -5, max first
    // returns to 90, then 100 > 90 resets the pair to 60 and 90, and the two steps count as 2.
    range("FlyCashRewardMinSeconds", FlyCashRewardMinSeconds, d.FlyCashRewardMinSeconds, "FlyCashRewardMaxSeconds",
          FlyCashRewardMaxSeconds, d.FlyCashRewardMaxSeconds);
    range("GoldCashRewardMinSeconds", GoldCashRewardMinSeconds, d.GoldCashRewardMinSeconds, "GoldCashRewardMaxSeconds",
          GoldCashRewardMaxSeconds, d.GoldCashRewardMaxSeconds);
    return refused;
}
