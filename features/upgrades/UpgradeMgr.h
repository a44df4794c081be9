#pragma once
// All upgrades, and the one question other code asks of them: GetProfit(type, facID), the
// summed effect of one kind for one factory (upgrades of that factory and those of factory 0,
// Common and Epic alike). Prices and speeds read it through the ProfitBonuses seam and
// recompute when mSubject is notified, which every level change does.
//
// Lifecycle: UpgradeMgr::Create() during the start-up, after the tables are loaded and the
// buffs exist (Init also sets the buff limits). Levels only grow.

#include <map>
#include <memory>
#include <vector>

#include "framework/EnabledFlag.h"
#include "economy/BuffTypes.h"
#include "features/upgrades/UpgradeInfo.h"
#include "features/upgrades/UpgradeType.h"
#include "framework/KxSingleton.h"
#include "framework/Subject.h"

class UpgradeMgr : public LogicSingleton<UpgradeMgr> {
public:
    static constexpr const char* kTypeName = "UpgradeMgr";
    static inline EnabledFlag<UpgradeMgr> IsEnabled;

    // Every usable row of the table, by kind, in table order.
    std::map<UpgradeType, std::vector<std::unique_ptr<UpgradeInfo>>> upgradeDic;
    Subject mSubject;

    void Init() override;
    float GetProfit(ProfitType type, int facID) const;
    // Epic: every Epic upgrade. Common: the Common upgrades of exactly that factory (the
    // factory-0 ones apply everywhere but belong to no list).
    std::vector<UpgradeInfo*> GetTypeList(UpgradeType type, int curFacID) const;
    int GetCanUpgradeCount(int facID) const;
    void OnItemLevelChange();
    void Clear() {}

    ~UpgradeMgr() override;

private:
    friend class LogicSingleton<UpgradeMgr>;
    UpgradeMgr() = default;
    void ApplyBuffLimits();

    std::map<ProfitType, std::vector<const UpgradeInfo*>> mByProfit;  // what GetProfit sums
};
