#pragma once
// Timed advantages. Two run on game time and are lost on restart: the speed boost (x2
// production speed) and automatic collection (the current factory's pot collected every
// IntervalOfAutoCollectSecs). Two profit buffs run on the (trusted) wall clock, survive restarts, can
// be extended or made permanent: Profit_2 and Profit_5 (x2, x5, x10 together).
//
// Lifecycle: BufferMgr::Create() at start-up (before CoinMgr and the factory model), then
// LogicUpdate() every frame. Unit prices observe mProfitSubject, which is notified whenever
// a profit buff starts, is extended, becomes permanent or expires.

#include <cstdint>
#include <map>
#include <memory>

#include "framework/EnabledFlag.h"
#include "economy/BuffTypes.h"
#include "framework/CfgKeys.h"
#include "framework/CountDown.h"
#include "framework/KxSingleton.h"
#include "framework/Subject.h"

class BufferMgr;

// One profit buff. Its end is a second of the trusted clock, framework/TrustedClock.h, so a
// clock set back does not lengthen it ("Buff_<type>_EndTime", 0 = not running);
// expiry is noticed by a 1-second count-down, so prices fall back within a second.
class BuffInfo {
public:
    BuffInfo(BufferMgr* owner, BuffType buffType);

    BuffType mBuffType() const { return mType; }
    bool IsForever() const { return mIsForever->Val(); }
    bool IsEffect() const;
    int64_t LeftTime() const;         // largest int64 when permanent
    double LeftTimeOfDouble() const;  // largest double when permanent
    int64_t mEndTimeVal() const { return mEndTime->Val(); }

    // Extends a running buff by secs, else runs it for secs from now. Non-positive or
    // non-finite durations are refused with a warning.
    void OpenBuffer(double secs);
    void OpenBufferForever();
    void LogicUpdate();

    LongCfgKey& KeyEndTime() { return *mEndTime; }
    BoolCfgKey& KeyIsForever() { return *mIsForever; }

private:
    void OnProcessBuff();

    BufferMgr* mOwner;
    BuffType mType;
    CountDown mCountDown;
    std::unique_ptr<LongCfgKey> mEndTime;
    std::unique_ptr<BoolCfgKey> mIsForever;
};

class BufferMgr : public LogicSingleton<BufferMgr> {
public:
    static constexpr const char* kTypeName = "BufferMgr";
    static inline EnabledFlag<BufferMgr> IsEnabled;
    static constexpr float Boost_Mul = 2.0f;
    // What each profit buff multiplies by while it runs; both together give the strongest.
    static constexpr double kProfit2Mul = 2.0;
    static constexpr double kProfit5Mul = 5.0;
    static constexpr double kStrongestProfitMulti = kProfit2Mul * kProfit5Mul;

    ~BufferMgr() override;
    void Init() override;
    void LogicUpdate();
    void Clear() {}

    // ---- speed boost (game time) ----
    // Opening a running boost restarts its full duration.
    void OpenBoost();
    bool BoostOpen() const { return mBoostOpen; }
    float GetBoostSpeedMul() const { return mBoostOpen ? Boost_Mul : 1.0f; }
    float GetBoostTime() const { return mRealMaxBoostTime - boostTime; }
    float mBoostLeftTimeProgress() const;
    void ResetMaxBoostTimeByAdd(float addSecs);
    float mRealMaxBoostTime = 0.0f;
    float boostTime = 0.0f;

    // ---- automatic collection (game time) ----
    void OpenAutoCollect();
    bool AutoCollectOpen() const { return mAutoCollectOpen; }
    float GetAutoCollectTime() const { return mRealMaxAutoCollectTime - mAutoCollectTime; }
    void ResetMaxAutoCollectTimeByAdd(float addSecs);
    float mAutoCollectTime = 0.0f;
    float mRealMaxAutoCollectTime = 0.0f;

    // ---- profit buffs (wall clock) ----
    BuffInfo& BuffOfType(BuffType buffType);
    // 1, 2, 5 or 10, from the buffs' effect right now.
    double QueryProfitMulti() const;
    bool ProfitOpenOfType(BuffType buffType);
    double QueryProfitMultiTimeOfType(BuffType buffType);
    // secs = -1: the default duration (DataMgr.MaxProfitSecs).
    void OpenProfitBuffOfType(BuffType buffType, double secs);
    void OpenProfitBuffForeverOfType(BuffType buffType);
    bool ProfitOpen() { return ProfitOpenOfType(BuffType::Profit_2); }
    double QueryProfitMultiTime() { return QueryProfitMultiTimeOfType(BuffType::Profit_2); }
    double QueryProfitProgress();
    void OpenProfitBuff(double secs) { OpenProfitBuffOfType(BuffType::Profit_2, secs); }
    void OpenProfitBuffForever() { OpenProfitBuffForeverOfType(BuffType::Profit_2); }
    int32_t mRealMaxProfitSecs() const;

    Subject mProfitSubject;

private:
    friend class LogicSingleton<BufferMgr>;
    BufferMgr() = default;

    std::unique_ptr<CountDown> mAutoCountDown;
    std::map<BuffType, std::unique_ptr<BuffInfo>> mBuffs;
    bool mAutoCollectOpen = false;
    bool mBoostOpen = false;
};
