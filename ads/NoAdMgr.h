#pragma once
// The no-ads state: while it holds, rewarded actions are granted without an advertisement,
// interstitials are skipped and the banner is hidden. Also keeps the daily per-reason
// counters of rewarded actions, which count and apply only while no-ads holds.
//
// Created by the start-up (LogicSingleton); outside callers test IsEnabled first.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/EnabledFlag.h"
#include "framework/CommonAdType.h"
#include "framework/KxSingleton.h"

class BoolCfgKey;
class LongCfgKey;
class IntCfgKey;
class StrListCfgKey;

class NoAdMgr : public LogicSingleton<NoAdMgr> {
public:
    static constexpr const char* kTypeName = "NoAdMgr";
    static inline EnabledFlag<NoAdMgr> IsEnabled;

    NoAdMgr();
    ~NoAdMgr() override;

    // Init creates the keys, refreshes the banner and sets IsEnabled. Clear does nothing.
    void Init() override;
    void Clear() {}

    // The state. IsNoAd: forever, or a temporary period with time left (seconds of the trusted
    // clock, framework/TrustedClock.h, so a clock set back does not lengthen it).
    bool IsNoAdForever() const;
    double LeftTimeOfNoAd() const;
    bool IsNoAd() const;
    bool mIsShowBanner() const;

    // Granting: both save the store (through LGEventGameSave) and broadcast LGEventNoAdChange.
    void NoAd();
    void IncNoAdForSecs(double secs);
    // Shows the banner through the facade when it should show, else hides it.
    void ProcessBanner();

    // Daily per-reason counters: "NoAdLimit_<reason>_<yyyy_MM_dd>", the day of the trusted clock.
    // IncLimitCount and IsLimiteForMax do nothing / answer false without the no-ads state.
    void IncLimitCount(CommonAdType reason, int count);
    int QueryUsedCount(CommonAdType reason);
    bool IsLimiteForMax(CommonAdType reason, int maxCount);
    // Run on focus loss: deletes the counters of other days from the store.
    void ClearNoUsedData();

    // Tests: the key string of today's counter of `reason`.
    static std::string LimitKeyOf(CommonAdType reason);
    size_t CachedLimitCount() const { return mLimits.size(); }

    std::unique_ptr<BoolCfgKey> mNoAd;          // "Global_NoAd"
    std::unique_ptr<LongCfgKey> mNoAdEndTime;   // "Global_NoAd_EndTime"
    std::unique_ptr<StrListCfgKey> mKeys;       // "NoAdLimit_Keys"

private:
    IntCfgKey& LimitOf(CommonAdType reason);
    static std::string TodayString();

    std::map<std::string, std::unique_ptr<IntCfgKey>> mLimits;
};
