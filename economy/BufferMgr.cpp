/*
 * Times the temporary advantages and answers how much they multiply profit by. The boost and
 * automatic collection add up frame time and close themselves in BufferMgr::LogicUpdate, while
 * each BuffInfo compares a stored end second with TrustedClock. Opening and expiry write the state
 * first, then broadcast and notify mProfitSubject, so an observer that asks QueryProfitMulti gets
 * the new factor. Init must come before the updates, as it builds the count-down and sets the
 * durations.
 */
#include "economy/BufferMgr.h"

#include <cmath>
#include <limits>

#include "economy/EconomyEvents.h"
#include "framework/EventManager.h"
#include "framework/GameTuning.h"
#include "framework/TrustedClock.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/Time.h"

// ---- BuffInfo ----

BuffInfo::BuffInfo(BufferMgr* owner, BuffType buffType)
    : mOwner(owner),
      mType(buffType),
      mCountDown(1.0f, [this] { OnProcessBuff(); }, "Buff_" + BuffTypeName(buffType)),
      mEndTime(std::make_unique<LongCfgKey>("Buff_" + BuffTypeName(buffType) + "_EndTime", 0)),
      mIsForever(std::make_unique<BoolCfgKey>("Buff_" + BuffTypeName(buffType) + "_IsForever", false)) {
    // A negative end would pass the test for 0 in LogicUpdate and lead to a closing event for a
    // buff that was not running.
    if (mEndTime->Val() < 0) {
        platform::Log::Warning("Buff_" + BuffTypeName(buffType) + "_EndTime is negative, cleared");
        mEndTime->SetVal(0);
    }
}

// The end second itself is outside: with an end of 1000 the buff holds at 999 but not at 1000.
bool BuffInfo::IsEffect() const { return IsForever() || TrustedClock::Seconds() < mEndTime->Val(); }

int64_t BuffInfo::LeftTime() const {
    if (IsForever()) return std::numeric_limits<int64_t>::max();
    // Negative once the end has passed, and minus the current time when no end is set.
    return mEndTime->Val() - TrustedClock::Seconds();
}

double BuffInfo::LeftTimeOfDouble() const {
    if (IsForever()) return std::numeric_limits<double>::max();
    return static_cast<double>(mEndTime->Val()) - TrustedClock::SecondsOfDouble();
}

void BuffInfo::OpenBuffer(double secs) {
    if (!std::isfinite(secs) || secs <= 0.0) {
        platform::Log::Warning("OpenBuffer " + BuffTypeName(mType) + " refused a duration of " + Util::NumberText(secs));
        return;
    }
    // The cap keeps the cast within int64 range; the cast drops fractions, so 90.7 adds 90
    // seconds.
    const int64_t add = static_cast<int64_t>(std::min(secs, 1e15));
    const int64_t now = TrustedClock::Seconds();
    const int64_t end = mEndTime->Val();
    // At 1000 with an end of 1300, 600 more seconds give 1900; with a past end of 800 they give
    // 1600.
    const int64_t base = now < end ? end : now;
    // Saturating: a damaged end time must not overflow.
    const int64_t limit = std::numeric_limits<int64_t>::max() - add;
    mEndTime->SetVal(base > limit ? std::numeric_limits<int64_t>::max() : base + add);
    EventManager::Broadcast(LGEventProfitOpen(true));
    mOwner->mProfitSubject.Notify();
}

void BuffInfo::OpenBufferForever() {
    // The end second is left alone, since the queries ask IsForever first and LogicUpdate no
    // longer watches it.
    mIsForever->SetVal(true);
    EventManager::Broadcast(LGEventProfitOpen(true));
    mOwner->mProfitSubject.Notify();
}

void BuffInfo::LogicUpdate() {
    if (IsForever() || mEndTime->Val() == 0) return;
    mCountDown.Tick();
}

void BuffInfo::OnProcessBuff() {
    if (IsEffect()) return;
    platform::Log::Info("OnProcessBuff mBuffType " + BuffTypeName(mType) + " EndTime" +
                        std::to_string(mEndTime->Val()) + " Timeout");
    // Writing 0 makes LogicUpdate skip this buff, so one expiry is announced once.
    mEndTime->SetVal(0);
    EventManager::Broadcast(LGEventProfitOpen(false));
    mOwner->mProfitSubject.Notify();
}

// ---- BufferMgr ----

BufferMgr::~BufferMgr() { IsEnabled = false; }

void BufferMgr::Init() {
    mAutoCountDown = std::make_unique<CountDown>(
        GameTuning::Current().IntervalOfAutoCollectSecs, [] { EventManager::Broadcast(LGEventAutoCollectTrigger()); },
        "AutoCollect");
    // Adding 0 sets the plain tuned durations; with the maxima left at 0, an opened boost would
    // close on its next update.
    ResetMaxAutoCollectTimeByAdd(0.0f);
    ResetMaxBoostTimeByAdd(0.0f);
    mBuffs[BuffType::Profit_2] = std::make_unique<BuffInfo>(this, BuffType::Profit_2);
    mBuffs[BuffType::Profit_5] = std::make_unique<BuffInfo>(this, BuffType::Profit_5);
    IsEnabled = true;
}

void BufferMgr::LogicUpdate() {
    const float dt = platform::Time::DeltaTime();
    if (mAutoCollectOpen) {
        mAutoCollectTime += dt;
        if (mAutoCollectTime >= mRealMaxAutoCollectTime) {
            mAutoCollectTime = 0.0f;
            mAutoCollectOpen = false;
            EventManager::Broadcast(LGEventAutoCollectOpen(false));
        }
        // Also on the frame it stopped.
        mAutoCountDown->Tick();
    }
    if (mBoostOpen) {
        boostTime += dt;
        if (boostTime >= mRealMaxBoostTime) {
            // Both fields are settled before the broadcast, so a listener that reopens the boost
            // is not undone afterwards.
            boostTime = 0.0f;
            mBoostOpen = false;
            EventManager::Broadcast(LGEventSpeedBoostOpen(false));
        }
    }
    // Inserting into a std::map keeps iterators valid, so a listener may cause BuffOfType to add a
    // buff during this loop.
    for (auto& [type, buff] : mBuffs) buff->LogicUpdate();
}

void BufferMgr::OpenBoost() {
    boostTime = 0.0f;
    mBoostOpen = true;
    EventManager::Broadcast(LGEventSpeedBoostOpen(true));
}

float BufferMgr::mBoostLeftTimeProgress() const {
    if (mRealMaxBoostTime <= 0.0f) return 0.0f;
    // 15 s into a 60 s boost gives 0.75. Once a boost has closed this reads 1, so BoostOpen must
    // tell the two cases apart.
    return 1.0f - boostTime / mRealMaxBoostTime;
}

void BufferMgr::ResetMaxBoostTimeByAdd(float addSecs) {
    // addSecs counts from the tuned base, not the current maximum: 30 and then 60 give the base
    // plus 60. A running boost is measured against the new maximum at once.
    mRealMaxBoostTime = GameTuning::Current().MAX_BOOST_TIME + addSecs;
}

void BufferMgr::OpenAutoCollect() {
    mAutoCollectTime = 0.0f;
    mAutoCollectOpen = true;
    EventManager::Broadcast(LGEventAutoCollectOpen(true));
}

void BufferMgr::ResetMaxAutoCollectTimeByAdd(float addSecs) {
    mRealMaxAutoCollectTime = static_cast<float>(GameTuning::Current().MaxAutoCollectSecs) + addSecs;
}

BuffInfo& BufferMgr::BuffOfType(BuffType buffType) {
    auto it = mBuffs.find(buffType);
    // Init replaces a buff built here before it ran, so keep a returned reference only from after
    // Init.
    if (it == mBuffs.end()) it = mBuffs.emplace(buffType, std::make_unique<BuffInfo>(this, buffType)).first;
    return *it->second;
}

double BufferMgr::QueryProfitMulti() const {
    double multi = 1.0;
    // find is used because BuffOfType may insert, which a const method cannot do; a missing buff
    // counts as 1.
    auto p2 = mBuffs.find(BuffType::Profit_2);
    auto p5 = mBuffs.find(BuffType::Profit_5);
    multi *= (p2 != mBuffs.end() && p2->second->IsEffect()) ? kProfit2Mul : 1.0;
    multi *= (p5 != mBuffs.end() && p5->second->IsEffect()) ? kProfit5Mul : 1.0;
    return multi;
}

bool BufferMgr::ProfitOpenOfType(BuffType buffType) { return BuffOfType(buffType).IsEffect(); }

double BufferMgr::QueryProfitMultiTimeOfType(BuffType buffType) {
    BuffInfo& buff = BuffOfType(buffType);
    if (!buff.IsEffect()) return 0.0;
    // The clock is read again after IsEffect, so the end may have passed in between.
    return std::max(0.0, buff.LeftTimeOfDouble());
}

double BufferMgr::QueryProfitProgress() {
    const int32_t max = mRealMaxProfitSecs();
    if (max <= 0) return 0.0;
    // One default duration counts as 1, so a buff extended to twice that length reads 2.
    return QueryProfitMultiTimeOfType(BuffType::Profit_2) / static_cast<double>(max);
}

void BufferMgr::OpenProfitBuffOfType(BuffType buffType, double secs) {
    // Swapped before OpenBuffer, which refuses negative durations; other negative values still
    // reach it and are refused.
    if (secs == -1.0) secs = static_cast<double>(GameTuning::Current().MaxProfitSecs);
    BuffOfType(buffType).OpenBuffer(secs);
}

void BufferMgr::OpenProfitBuffForeverOfType(BuffType buffType) { BuffOfType(buffType).OpenBufferForever(); }

int32_t BufferMgr::mRealMaxProfitSecs() const { return GameTuning::Current().MaxProfitSecs; }
