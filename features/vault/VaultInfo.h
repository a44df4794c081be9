#pragma once
// The state of one vault bonus: unlocked once for its price in diamonds (level 1), then
// raised to level 10 for level x 10 diamonds a step. Its effect value is what the readers
// multiply by (multipliers) or draw against (chances); a locked bonus is neutral.
//
// Keys: "Vault_<type>_Unlocked" (bool, false) and "Vault_<type>_Level" (int, 0). A stored
// level outside 0..10 is brought back into it with a warning naming the key.

#include <memory>
#include <string>

#include "features/vault/RefVault.h"
#include "framework/CfgKeys.h"
#include "framework/CheckResult.h"

class VaultInfo {
public:
    static constexpr int kMaxLevel = 10;

    explicit VaultInfo(const RefVault& ref);
    // Frees its keys, so a rebuilt vault binds them again without a duplicate report.
    ~VaultInfo();

    const RefVault& mRefVault;
    std::unique_ptr<BoolCfgKey> mKeyUnlocked;
    std::unique_ptr<IntCfgKey> mKeyLevel;

    VaultType mVaultType() const { return mRefVault.VaultType; }
    bool mIsUnlocked() const { return mKeyUnlocked->Val(); }
    int mLevel() const { return mKeyLevel->Val(); }
    bool mIsMaxLevel() const { return mLevel() > kMaxLevel - 1; }

    // Prices in diamonds: the table's Cost to unlock, level x 10 for the next level.
    double mUnlockCost() const { return mRefVault.Cost; }
    double mUpgradeCost() const { return static_cast<double>(mLevel()) * 10.0; }

    // Unlocked: Fail_Unlocked; short of diamonds: Fail_DiamondNotEnough; a price that is not
    // a number of diamonds (negative, not finite): Fail.
    CheckResult mCanUnlock() const;
    void Unlock();
    void OnUnlocked();
    // Locked: Fail_Locked; level 10: Fail_MAX; short of diamonds: Fail_DiamondNotEnough.
    CheckResult mCanUpgrade() const;
    void Upgrade();
    void OnUpgrade();

    // The effect at the current level (shown even while locked); 0 for a kind past the list.
    float mEffectShowVal() const;
    // What readers use: the shown value when unlocked; when locked 0 for the chances
    // (TipChance, GiftDiamondChance) and 1 for every multiplier.
    float mEffectVal() const;
    // Locked: false without a draw; else a uniform draw in [0, 1) below mEffectVal.
    bool mIsSuccessByChance() const;
    // "12%" for the chance kinds and WalkSpeedMulti, the value for the others, "" past the list.
    std::string mEffectValDesc() const;

    // The effect of a kind at a level, as mEffectShowVal computes it.
    static float EffectOf(VaultType type, int level);

private:
    void Broadcast() const;
};
