#pragma once
// The state of one upgrade: its table row and its level, persisted under "Upgrade_{Index}_LV".
//
// Buying goes through CanUpgrade() first: Upgrade() charges the price without checking, and
// OnSuccessUpgrade() grants a level without paying (after a rewarded ad). Every level change
// tells UpgradeMgr, which makes the prices that use the bonus recompute.
//
// A stored level outside 0..Max is reported once and brought back into that range. A price
// that cannot be computed (not a finite number: a BaseCost or GrindRate out of all reason) is
// reported once; the upgrade then counts as complete at the level it has.

#include <memory>
#include <string>

#include "framework/CheckResult.h"

class IntCfgKey;
class RefUpgrade;

class UpgradeInfo {
public:
    explicit UpgradeInfo(const RefUpgrade& ref);
    ~UpgradeInfo();
    UpgradeInfo(const UpgradeInfo&) = delete;
    UpgradeInfo& operator=(const UpgradeInfo&) = delete;

    const RefUpgrade* mRefUpgrade;
    std::unique_ptr<IntCfgKey> mLevel;

    int Level() const;
    bool IsMax() const;
    // Level / Max (1 for an upgrade without levels).
    float LvProgress() const;
    // The current total effect: Profit x level.
    float Profit() const;
    // Price of the next level: coins for Common, diamonds for Epic.
    double UpCost() const;
    CheckResult CanUpgrade() const;
    // 1 while only coins are missing (what one rewarded ad gives), else 0.
    int CanFreeUpgradeCount() const;
    // The effect of `lv` levels as display text: "+5%", "+1.5 min", "-10%".
    std::string GetProfitStr(int lv) const;

    void Upgrade();
    void OnSuccessUpgrade();

private:
    double RawCost() const;
    bool PriceBroken() const;
    mutable bool mReportedPrice = false;
};
