#pragma once
// One production line of a factory: locked until bought, then (for some floors) a real-time
// wait, then open with a level from 1 to 25 and a prestige count. Computes the floor's unit
// price (cached, see mUnitPrice), its costs and its nominal income.
//
// Owned by its FactoryInfo; constructed after the preferences store is in place (it reads
// its keys at once). Stored values out of range are clamped with a warning, so a damaged
// save never gives a level outside 0..25 or a prestige above the floor's number.
// All purchases follow the Can.../Try... pattern: the Try acts only when the check succeeds.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/CfgKeys.h"
#include "framework/CheckResult.h"
#include "framework/StateVal.h"

class FactoryInfo;
class RefFloor;

enum class FloorState : int32_t {
    Lock = 0,
    Unlock = 1,
    WaitCutDown = 2,
};

class FloorInfo {
public:
    static constexpr int MAX_FLOOR_LEVEL = 25;

    FloorInfo(FactoryInfo* factoryInfo, const RefFloor* refFloor);
    ~FloorInfo();
    FloorInfo(const FloorInfo&) = delete;
    FloorInfo& operator=(const FloorInfo&) = delete;

    // ---- table data ----
    int mRefFloorID() const;
    int mRefFactoryID() const;
    int mFloorNum() const;
    const std::string& mPrefab() const;
    const std::string& mUIPrefab() const;
    const std::string& mHeroPrefab() const;
    float mRefUnlockTime() const;  // minutes
    const RefFloor& mRefFloor() const { return *mRef; }
    FactoryInfo& mFactoryInfo() const { return *mFactory; }

    // ---- state (derived at construction, not stored) ----
    FloorState mState() const { return mStateVal; }
    void SetmState(FloorState state) { mStateVal = state; }
    bool mIsUnlock() const { return mStateVal == FloorState::Unlock; }

    // ---- unlock ----
    // TryUnlock pays mUnlockCost, then OnUnlocked opens the floor at once (returns true) or
    // starts its wait (returns false). A wait is measured on the wall clock, so it runs on
    // while the game is closed; LogicUpdate opens the floor once it has elapsed.
    double mUnlockCost() const;
    [[nodiscard]] CheckResult CanUnlock();
    [[nodiscard]] bool TryUnlock();
    bool OnUnlocked();
    void OnSuccessUnlocked();
    float mUnlockTimeProgress() const;   // 0..1
    int64_t mUnlockTimeLeftSecs() const;  // 0..wait, never negative
    int32_t mSkipUnlockTimeDiamondCost() const;
    bool mCanSkipUnlockTime() const;
    // Pays the skip in diamonds (tip Msg_NoEnoughtDiamond when short); returns whether it did.
    [[nodiscard]] bool TrySkipUnlockTimeByDiamond();
    // Marks the wait elapsed (the ad skip calls it directly); the next tick opens the floor.
    void OnSuccessSkipUnlockTime();
    int64_t mUnlockStartTime() const { return mKeyUnlockTime->Val(); }

    // ---- level ----
    int mLevel() const { return mKeyLV->Val(); }
    bool mIsMaxLevel() const { return mLevel() > MAX_FLOOR_LEVEL - 1; }
    int mLevelStep() const;
    float mLevelStepProgress() const;
    double mUpgradeCost() const;
    // Several levels at once: as many of the next `wanted` levels as `coins` pay for, level
    // by level at the real costs, never past the highest level (wanted <= 0: as many as the
    // coins pay for). count 0 when not even the next level is affordable.
    struct UpgradePlan {
        int count = 0;
        double cost = 0.0;
    };
    UpgradePlan PlanUpgrade(int wanted, double coins) const;
    [[nodiscard]] CheckResult mCanUpgrade();
    [[nodiscard]] bool TryUpgrade();
    // One level, already paid (coins or an ad). Refused, with a warning, on a floor that is not
    // open or already at MAX_FLOOR_LEVEL, so no payer can raise it past the cap.
    bool OnSuccessUpgrade();

    // ---- prestige ----
    int mPrestigeLv() const { return mKeyPrestigeLV->Val(); }
    bool mIsMaxPrestige() const { return mPrestigeLv() >= mFloorNum(); }
    static double GetPrestigeProfit(int lv);
    // Back to level 1 for a permanent doubling; refused (warning) past the floor's maximum.
    void OnSuccessPrestigeUpgrade();

    // ---- production ----
    // The unit price is computed on its first read and then only when one of its sources
    // signals a change (the floor's level and prestige keys, the factory's level key, the
    // profit buffs, the upgrades and achievements); reads in between return the cached value.
    double mUnitPrice() { return mStateUnitPrice.Val(); }
    // The same formula evaluated now, bypassing the cache (checks and benchmarks).
    double ComputeUnitPrice() const;
    float mBaseInterval() const;
    float mInterval() const;
    double mIncomeBasePerSec();
    double mIncomePerSec();

    // Every frame from the factory: opens the floor when its wait has elapsed.
    void LogicUpdate();

    // Factory level-up: back to Lock with level, wait start and prestige 0.
    void ResetForFactoryLevel();

    // The largest unit price and costs this floor can reach under a factory level multiplier:
    // finite means the floor can never overflow at that factory level.
    [[nodiscard]] bool CanReachLevelMulFinite(double levelMul) const;

    IntCfgKey& KeyLV() { return *mKeyLV; }
    IntCfgKey& KeyPrestigeLV() { return *mKeyPrestigeLV; }
    LongCfgKey& KeyUnlockTime() { return *mKeyUnlockTime; }

private:
    double PriceAt(int level, int prestige, double levelMul, double profitMul) const;
    double UpgradeCostAt(int level, int prestige, double levelMul) const;
    double UnlockCostAt(int prestige, double levelMul) const;
    float ProfitSum() const;
    int64_t WaitSecs() const;
    void ValidateStoredValues();
    void BindUnitPrice();

    // The costs mCanUpgrade needs, for the inputs they were worked out from (floors and
    // their panels ask every frame; the inputs change far less often).
    struct UpgradeCheck {
        int level = -1, prestige = -1, factoryLevel = -1;
        double profitMul = 0.0;
        float profitSum = 0.0f;
        double cost = 0.0;
        bool nextPriceFinite = false;
    };
    UpgradeCheck mUpgradeCheck;
    // ProfitSum's parts with the stamps of the subjects they were read at (0: none).
    struct ProfitParts {
        unsigned long long upgradeStamp = 0, achievementStamp = 0;
        float productPrice = 0.0f, revenue = 0.0f, achievement = 0.0f;
    };
    mutable ProfitParts mProfitParts;

    FactoryInfo* mFactory;
    const RefFloor* mRef;
    std::unique_ptr<LongCfgKey> mKeyUnlockTime;
    FloorState mStateVal = FloorState::Lock;
    std::unique_ptr<IntCfgKey> mKeyLV;
    std::unique_ptr<IntCfgKey> mKeyPrestigeLV;
    // Last, so it is destroyed first: it observes the keys above.
    StateVal<double> mStateUnitPrice;
};
