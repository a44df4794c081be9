#pragma once
// Pays for the time the game was away (closed or in the background): a tenth of the base
// income for at most OfflineRewardMaxSeconds, credited one second of game time after the
// return, plus the offline window (through a hook) when the time away exceeds
// OfflineRewardMinSeconds.
//
// The launcher calls OnPause(false) at the end of start-up, OnPause(!focus) on focus
// changes and OnPause(true) on quit. Times come from the trusted clock (framework/TrustedClock.h)
// and the stored moment never moves backwards, so a clock set back pays nothing, and setting
// it right again pays only for the time really away.

#include <cstdint>
#include <memory>

#include "framework/EnabledFlag.h"
#include "framework/CfgKeys.h"
#include "framework/KxEvent.h"
#include "framework/KxSingleton.h"

class OfflineMgr : public LogicSingleton<OfflineMgr> {
public:
    static constexpr const char* kTypeName = "OfflineMgr";
    static inline EnabledFlag<OfflineMgr> IsEnabled;

    ~OfflineMgr() override;
    void Init() override;
    void Clear() {}

    // true: going away (stores now); false: coming back (measures and pays).
    void OnPause(bool pauseStatus);
    // Caps secs and schedules the payment; secs below 0 are treated as 0.
    void OnOfflineSecondsLogic(int64_t secs);
    // Coins for `secs` away at `share` of the base income: the automatic payment takes the
    // offline share, the offline window offers the whole income (before its x2 or x3).
    static double Payout(double secs, double share = 1.0);

    bool mIsShowCloseAD = true;
    KxEvent<int64_t> OnOfflineSeconds;
    std::unique_ptr<LongCfgKey> mKeyLastTimes;  // "Global_LastTime"

private:
    friend class LogicSingleton<OfflineMgr>;
    OfflineMgr() = default;
};
