#pragma once
// The spin wheel: the segments of the spin table in table order, their total weight, and
// the free spins left ("Fac_SpinADFreeNum", 1 for a new game: the first spin is free, every
// later one costs a rewarded advertisement; the count goes below 0 and stays there; a stored
// count above 1 is read as 1, with a warning).
//
// A spin is drawn before the wheel turns and paid when it stops. BeginSpin() uses the free
// spin, draws and remembers the drawn segment in the save ("Spin_PendingIndex") until
// FinishSpin() pays it, so a spin cut short by quitting is paid once, on the next start, and
// never twice.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/EnabledFlag.h"
#include "features/spin/RefSpin.h"
#include "framework/CfgKeys.h"
#include "framework/KxSingleton.h"

class SpinInfo {
public:
    explicit SpinInfo(const RefSpin& ref) : refSpin(ref) {}
    const RefSpin& refSpin;

    // TimeWarp: Value seconds of base income; Diamond and BizPoint: Value.
    double GetRewardValue() const;
    // Adds GetRewardValue() to the matching balance.
    void GetReward() const;
};

class SpinMgr : public LogicSingleton<SpinMgr> {
public:
    static constexpr const char* kTypeName = "SpinMgr";
    static inline EnabledFlag<SpinMgr> IsEnabled;
    static constexpr int kNoPendingSpin = INT32_MIN;

    ~SpinMgr() override;
    // Creates the keys, builds the segments and the total weight, sets IsEnabled, and pays a
    // spin left unpaid by the last quit one second later. Clear does nothing.
    void Init() override;
    void Clear() {}

    // r uniform in 1..totalProbability; the Index of the first segment whose running weight
    // reaches r (0 when nothing can be drawn).
    int GetSpinIndex() const;
    SpinInfo* GetSpinInfo(int index) const;
    // Something can be won (a segment with a positive weight).
    bool mCanSpin() const { return totalProbability > 0; }

    // The turn: uses a free spin, draws (log "Get Spin: <index>") and remembers the draw.
    int BeginSpin();
    // Pays the remembered draw once and forgets it; the paid segment, or null.
    const SpinInfo* FinishSpin();
    bool HasPendingSpin() const { return mKeyPendingSpin->Val() != kNoPendingSpin; }

    std::vector<std::unique_ptr<SpinInfo>> infoList;
    int totalProbability = 0;
    static constexpr int kMaxFreeSpins = 1;        // a new game's count, and the most one may hold
    std::unique_ptr<IntCfgKey> mKeySpinADFreeNum;  // "Fac_SpinADFreeNum", default 1
    std::unique_ptr<IntCfgKey> mKeyPendingSpin;    // "Spin_PendingIndex"

private:
    friend class LogicSingleton<SpinMgr>;
    SpinMgr() = default;
    void PayInterruptedSpin();
};

// The paid segment's icons flying from `from` (fly-layer units) into the currency bar; a bar
// that shows no diamonds (GameTuning::mEnableDiamond off) gets a message for them instead.
void BroadcastSpinFly(const SpinInfo& info, const glm::vec3& from);
