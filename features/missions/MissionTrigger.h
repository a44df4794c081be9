/*
 * Keeps running totals in persisted keys, one class for doubles and one for ints. The constructor
 * repairs a stored value that cannot be a total, IncData adds without letting the number overflow,
 * and ProcessMission hands the current total to a slot. The key object is the sole copy of the
 * number, so each read and write goes through it.
 */
#pragma once
// The lifetime counters behind the "T_" missions: one persisted total each, raised by the
// game's events and copied into the slot that shows it (ProcessMission).
//
//   DoubleMT earned("MissionMgr_TotalEarn");
//   earned.IncData(change);
//   earned.ProcessMission(mgr.MissionInfoByType(MissionType::T_Earn));   // null: nothing

#include <cmath>
#include <limits>
#include <string>

#include "features/missions/MissionInfo.h"
#include "framework/CfgKeys.h"
#include "platform/Log.h"

template <class T>
class MissionTrigger {
public:
    virtual ~MissionTrigger() = default;
    virtual void IncData(T val) = 0;
    virtual void SetData(T val) = 0;
    // The slot's progress becomes the counter; no slot, nothing.
    virtual void ProcessMission(MissionInfo* info) = 0;
};

class DoubleMT : public MissionTrigger<double> {
public:
    explicit DoubleMT(const std::string& key) : mKeyData(key, 0.0) {
        const double v = mKeyData.Val();
        // Without the reset a stored NaN would become the largest double at the next IncData,
        // since its sum is not finite.
        if (!std::isfinite(v) || v < 0.0) {
            platform::Log::Warning(key + " holds " + std::to_string(v) + ", not a total; reset to 0");
            mKeyData.SetVal(0.0);
        }
    }
    void IncData(double val) override {
        const double sum = mKeyData.Val() + val;
        // A sum too large for a double stays at the largest finite one, which still passes the
        // constructor's check at the next load.
        mKeyData.SetVal(std::isfinite(sum) ? sum : std::numeric_limits<double>::max());
    }
    void SetData(double val) override { mKeyData.SetVal(val); }
    void ProcessMission(MissionInfo* info) override {
        if (info) info->ResetData(mKeyData.Val());
    }
    double Val() const { return mKeyData.Val(); }

    DoubleCfgKey mKeyData;
};

class IntMT : public MissionTrigger<int> {
public:
    explicit IntMT(const std::string& key) : mKeyData(key, 0) {
        if (mKeyData.Val() < 0) {
            platform::Log::Warning(key + " holds " + std::to_string(mKeyData.Val()) + ", not a count; reset to 0");
            mKeyData.SetVal(0);
        }
    }
    void IncData(int val) override {
        // Added in 64 bits because int overflow is undefined: 2147483647 + 1 gives 2147483648 here
        // and is stored as 2147483647.
        const long long sum = static_cast<long long>(mKeyData.Val()) + val;
        mKeyData.SetVal(sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum));
    }
    void SetData(int val) override { mKeyData.SetVal(val); }
    void ProcessMission(MissionInfo* info) override {
        if (info) info->ResetData(mKeyData.Val());
    }
    int Val() const { return mKeyData.Val(); }

    IntCfgKey mKeyData;
};
