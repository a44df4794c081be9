#pragma once
// One factory (world): whether it is unlocked, its level (a level-up resets its floors for
// a 10^30 price multiplier), its pot of produced, uncollected coins, its boss level and its
// floors. Owned by FactoryDataMgr; constructed after the preferences store is in place.
//
// Purchases follow the Can.../Try... pattern. A level-up is refused with Fail_MAX when the
// cost, or any price or cost its floors could reach at the new level, would not be a finite
// number, so money never becomes infinite or NaN.

#include <map>
#include <memory>
#include <vector>

#include "economy/FloorInfo.h"
#include "framework/CfgKeys.h"
#include "framework/CheckResult.h"

class RefFactory;
class RefFloor;

class FactoryInfo {
public:
    static constexpr int MAX_FAC_LEVEL = 10;
    static constexpr int MAX_FLOOR_COUNT = 10;

    // floorRows: this factory's floor rows in table order (not owned; rows live for the process).
    FactoryInfo(const RefFactory* refFactory, const std::vector<const RefFloor*>& floorRows);
    ~FactoryInfo();
    FactoryInfo(const FactoryInfo&) = delete;
    FactoryInfo& operator=(const FactoryInfo&) = delete;

    const RefFactory& mRefFactory() const { return *mRef; }
    float mHeroAtkInterval = 2.5f;
    float mBossAtkInterval = 2.5f;
    float mBossHealInterval = 5.0f;
    // A world's first boss waits longer before it heals, so that one floor's heroes (a product
    // every 17 s at level 1) wear it down: a newcomer's first chest, which ends the tutorial,
    // comes in the first minutes without buying anything.
    float mFirstBossHealInterval = 20.0f;
    float BossHealWait() const { return mBossLevel() <= 1 ? mFirstBossHealInterval : mBossHealInterval; }

    // ---- identity ----
    int mRefFactoryID() const;
    int mRefFactoryIndex() const { return mRefFactoryID() - 1; }
    bool mIsSelected() const;  // the factory shown ("Fac_CurFacID")
    bool mIsUnlock() const { return mKeyUnlocked->Val(); }

    // ---- floors, ascending floor id ----
    FloorInfo* FloorInfoOfID(int floorID);  // null when absent
    const std::map<int, std::unique_ptr<FloorInfo>>& mFloorDic() const { return mFloors; }
    int mUnlockedFloorNum() const;
    // Despite the name: the first floor (ascending id) that is not open yet, or null.
    FloorInfo* mFirstUnlockedFloor();
    bool mIsCompleted() const { return mUnlockedFloorNum() == MAX_FLOOR_COUNT; }

    // ---- income ----
    double mIncomeBasePerSec();
    double mCoin() const { return mKeyCoin->Val(); }  // the uncollected pot
    // Production adds each product's price to the pot; non-finite gains are refused.
    void AddCoin(double gain);
    // Moves the pot into the coin balance and returns the amount.
    double CollectCoin();

    // ---- speed factors (32-bit floats) ----
    float mBaseSpeedMulti() const;
    float mSpeedMulti() const;
    float mAnimSpeedMulti() const;
    float mProductSpeedMulti() const { return mAnimSpeedMulti(); }
    float mHeroMoveSpeed() const { return mSpeedMulti() * 4.0f; }

    // ---- level ----
    int mLevel() const { return mKeyLV->Val(); }
    bool mIsMaxLevel() const { return mLevel() > 9; }
    double mLevelMul() const;
    double mUpgradeCost() const;
    [[nodiscard]] CheckResult CanUpgradeFactory();
    [[nodiscard]] bool TryUpgradeFactory();
    void OnUpgradeSuccess();

    // ---- boss ----
    double mBossHealth() const;
    int mBossLevel() const { return mKeyBossLevel->Val(); }
    void UpgradeBoss();

    // First unlock: marks the factory unlocked and starts its lowest floor (factory 1's
    // first floor is bought by the player instead, for 0 coins).
    void Init();
    // Every frame: the floors' unlock waits, ascending floor id.
    void LogicUpdate();

    IntCfgKey& KeyLV() { return *mKeyLV; }
    BoolCfgKey& KeyUnlocked() { return *mKeyUnlocked; }
    DoubleCfgKey& KeyCoin() { return *mKeyCoin; }
    IntCfgKey& KeyBossLevel() { return *mKeyBossLevel; }

private:
    void ValidateStoredValues();
    void ValidateStoredLevel();
    bool LevelIsFinite(int level) const;

    const RefFactory* mRef;
    // mSpeedMulti's conveyor upgrade with the upgrades' stamp it was read at (0: none).
    mutable float mConveyor = 0.0f;
    mutable unsigned long long mConveyorStamp = 0;
    std::unique_ptr<IntCfgKey> mKeyBossLevel;
    std::unique_ptr<DoubleCfgKey> mKeyCoin;
    std::unique_ptr<BoolCfgKey> mKeyUnlocked;
    std::unique_ptr<IntCfgKey> mKeyLV;
    // Last: floors observe the keys above, so they go first on destruction.
    std::map<int, std::unique_ptr<FloorInfo>> mFloors;
    std::vector<FloorInfo*> mFloorList;  // the same floors, for the per-frame walk
};
