/*
 * Each getter looks for a live DataMgr on every call and otherwise reads the fallback values, so
 * results change as soon as DataMgr comes or goes. The production intervals follow the same
 * pattern with GameLaunch and its default table.
 */
#include "economy/EconomyTuning.h"

#include <algorithm>

#include "launch/DataMgr.h"
#include "launch/GameLaunch.h"

// One mutable set for the whole process: a value changed by a test stays changed until it is set
// back.
EconomyTuning::Values& EconomyTuning::Fallback() {
    static Values values;
    return values;
}

namespace {
// Null tells the getters to use the fallback; the pointer is fetched anew each time so that it is
// not kept past DataMgr's life.
const DataMgr* Data() { return DataMgr::IsEnabled() ? DataMgr::Instance() : nullptr; }
}  // namespace

float EconomyTuning::TouchSpeed() {
    const DataMgr* d = Data();
    return d ? d->mTouchSpeed : Fallback().mTouchSpeed;
}
int64_t EconomyTuning::OfflineRewardMinSeconds() {
    const DataMgr* d = Data();
    return d ? d->OfflineRewardMinSeconds : Fallback().OfflineRewardMinSeconds;
}
int64_t EconomyTuning::OfflineRewardMaxSeconds() {
    const DataMgr* d = Data();
    return d ? d->OfflineRewardMaxSeconds : Fallback().OfflineRewardMaxSeconds;
}
float EconomyTuning::OfflineRewardDefaultMulti() {
    const DataMgr* d = Data();
    return d ? d->OfflineRewardDefaultMulti : Fallback().OfflineRewardDefaultMulti;
}
int32_t EconomyTuning::MaxAutoCollectSecs() {
    const DataMgr* d = Data();
    return d ? d->MaxAutoCollectSecs : Fallback().MaxAutoCollectSecs;
}
float EconomyTuning::IntervalOfAutoCollectSecs() {
    const DataMgr* d = Data();
    return d ? d->IntervalOfAutoCollectSecs : Fallback().IntervalOfAutoCollectSecs;
}
int32_t EconomyTuning::MaxProfitSecs() {
    const DataMgr* d = Data();
    return d ? d->MaxProfitSecs : Fallback().MaxProfitSecs;
}
float EconomyTuning::MAX_BOOST_TIME() {
    const DataMgr* d = Data();
    return d ? d->MAX_BOOST_TIME : Fallback().MAX_BOOST_TIME;
}

float EconomyTuning::ProduceInterval(int level) {
    // Level 1 gives index 0 and level 25 gives 24; level 0 also gives 0 and level 40 gives 24.
    // Both tables therefore need at least 25 entries.
    const int index = std::clamp(level, 1, 25) - 1;
    if (GameLaunch::IsEnabled()) return GameLaunch::Instance()->EggFloorProduceIntervals[index];
    return GameLaunch::kDefaultEggFloorProduceIntervals[index];
}

std::string EconomyTuning::ProjectResPath(const std::string& path) {
    const DataMgr* d = Data();
    return d ? d->ProjectResPath(path) : "Stackworks/" + path;
}
