/*
 * Keeps the no-ads state, permanent or until an end time, and counts rewarded actions by reason
 * and day while it holds. Init must run before anything is granted or counted, because those paths
 * use the keys it creates. Counters are bound on demand into the mLimits cache, while mKeys
 * records the names of raised counters so that ClearNoUsedData can find those of other days.
 * Grants update the stored value first and then broadcast.
 */
#include "ads/NoAdMgr.h"
#include "ads/AdFacade.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/AdEvents.h"
#include "framework/CfgKey.h"
#include "framework/CfgKeys.h"
#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "framework/GameTuning.h"
#include "framework/TrustedClock.h"
#include "framework/Util.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace {
// A cache past this size is emptied before a new counter is added.
constexpr size_t kMaxCachedLimits = 20;
}  // namespace

NoAdMgr::NoAdMgr() = default;

NoAdMgr::~NoAdMgr() {
    // The counters are cache entries; their store values stay.
    for (auto& [key, cfg] : mLimits) CfgPublicData::Unregister(key);
}

void NoAdMgr::Init() {
    mNoAd = std::make_unique<BoolCfgKey>("Global_NoAd", false);
    mNoAdEndTime = std::make_unique<LongCfgKey>("Global_NoAd_EndTime", 0);
    mKeys = std::make_unique<StrListCfgKey>("NoAdLimit_Keys", std::vector<std::string>{});
    // The keys must exist by now: IsNoAd treats missing keys as no grant, which could show the
    // banner to a player who has one.
    ProcessBanner();
    IsEnabled = true;
}

bool NoAdMgr::IsNoAdForever() const {
    return mNoAd && mNoAd->Val();
}

double NoAdMgr::LeftTimeOfNoAd() const {
    // An end time of zero means no period was granted; one in the past gives 0.0 below, never a
    // negative value.
    if (!mNoAdEndTime || mNoAdEndTime->Val() == 0) return 0.0;
    const double left = static_cast<double>(mNoAdEndTime->Val()) - TrustedClock::SecondsOfDouble();
    return left > 0.0 ? left : 0.0;
}

bool NoAdMgr::IsNoAd() const {
    return IsNoAdForever() || LeftTimeOfNoAd() > 0.0;
}

bool NoAdMgr::mIsShowBanner() const {
    return GameTuning::Current().mIsShowBanner && !IsNoAd();
}

void NoAdMgr::NoAd() {
    mNoAd->SetVal(true);
    ProcessBanner();
    EventManager::Broadcast(LGEventGameSave());
    EventManager::Broadcast(LGEventNoAdChange(true));
}

void NoAdMgr::IncNoAdForSecs(double secs) {
    // Written as a negation so that NaN is refused too, since every ordered comparison with NaN is
    // false.
    if (!(secs > 0.0)) {
        platform::Log::Warning(fmt::format("NoAdMgr IncNoAdForSecs ignores {0} (not a positive duration); no-ads time unchanged", secs));
        return;
    }
    const auto add = static_cast<int64_t>(secs);
    // A running period is extended from its end: with 100 s left, adding 60 gives 160. An expired
    // one starts again from the current time.
    if (LeftTimeOfNoAd() > 0.0) {
        mNoAdEndTime->SetVal(mNoAdEndTime->Val() + add);
    } else {
        mNoAdEndTime->SetVal(TrustedClock::Seconds() + add);
    }
    EventManager::Broadcast(LGEventGameSave());
    EventManager::Broadcast(LGEventNoAdChange(true));
}

void NoAdMgr::ProcessBanner() {
    if (mIsShowBanner()) {
        AdFacade::Instance().ShowBannerAD();
    } else {
        AdFacade::Instance().HideBannerAD();
    }
}

// The day of the trusted clock: a clock set back does not bring back a day whose counters
// were used up, and does not make today's counters look old.
std::string NoAdMgr::TodayString() { return TrustedClock::DayText(); }

// The day is part of the key, so a new day leads to a different counter that starts at 0, with no
// reset step.
std::string NoAdMgr::LimitKeyOf(CommonAdType reason) {
    return "NoAdLimit_" + ToString(reason) + "_" + TodayString();
}

// The reference is good until a later call empties the cache, so use it at once and do not keep
// it.
IntCfgKey& NoAdMgr::LimitOf(CommonAdType reason) {
    const std::string key = LimitKeyOf(reason);
    auto it = mLimits.find(key);
    if (it != mLimits.end()) return *it->second;
    if (mLimits.size() > kMaxCachedLimits) {
        // Dropping a cached key frees its registry entry (the stored value stays), so the
        // same counter can be bound again later without a duplicate-key report.
        for (auto& [cached, cfg] : mLimits) CfgPublicData::Unregister(cached);
        mLimits.clear();
    }
    auto [inserted, ok] = mLimits.emplace(key, std::make_unique<IntCfgKey>(key, 0));
    return *inserted->second;
}

void NoAdMgr::IncLimitCount(CommonAdType reason, int count) {
    if (!IsNoAd()) return;
    IntCfgKey& counter = LimitOf(reason);
    counter.SetVal(counter.Val() + count);
    // A counter's name is listed when it is first raised; merely querying a counter does not add
    // it.
    std::vector<std::string>& keys = mKeys->ValRef();
    if (std::find(keys.begin(), keys.end(), counter.Key()) == keys.end()) {
        keys.push_back(counter.Key());
        mKeys->Save();
    }
}

int NoAdMgr::QueryUsedCount(CommonAdType reason) {
    return LimitOf(reason).Val();
}

bool NoAdMgr::IsLimiteForMax(CommonAdType reason, int maxCount) {
    if (!IsNoAd()) return false;
    // Reaching the maximum already counts as limited: with maxCount 3, a used count of 2 passes
    // and 3 does not.
    return QueryUsedCount(reason) >= maxCount;
}

void NoAdMgr::ClearNoUsedData() {
    const std::string today = TodayString();
    std::vector<std::string> kept;
    for (const std::string& key : mKeys->Val()) {
        platform::Log::Info("ClearNoUsedData key:" + key);
        if (key.find(today) != std::string::npos) {
            kept.push_back(key);
            continue;
        }
        // A counter still in the cache is cleared through its object and dropped; otherwise its
        // stored key is deleted directly.
        auto cached = mLimits.find(key);
        if (cached != mLimits.end()) {
            cached->second->ClearData();
            mLimits.erase(cached);
        } else {
            platform::Prefs().DeleteKey(key);
        }
    }
    // Replaced after the loop, because the loop is still walking the old list.
    mKeys->SetVal(kept);
}
