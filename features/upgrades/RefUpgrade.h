#pragma once
// A row of the upgrade table (refdata/upgrade): one levelled bonus of one ProfitType.
//
// Cells that would give an unusable upgrade are reported once, naming the table, the line and
// the column, and the row is kept in a safe form: an UpgradeType or ProfitType that names no
// member marks the row unusable (UpgradeMgr leaves it out), a negative Max becomes 0.

#include <string>

#include "economy/BuffTypes.h"
#include "features/upgrades/UpgradeType.h"
#include "framework/RefBase.h"

class RefUpgrade : public RefBase {
public:
    static inline RefTable<int, RefUpgrade> cacheMap{"RefUpgrade"};
    static const RefUpgrade* GetRef(int index) { return cacheMap.GetRef(index); }
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RefCellMap& _value, int _line) override;

    int Index = 0;
    int FactoryID = 0;  // 0: applies to every factory
    ::UpgradeType UpgradeType = ::UpgradeType::Common;
    std::string Name;     // localization term
    std::string IconStr;  // icon name
    std::string Desc;     // localization term; {0} receives the effect of one level
    int BaseCost = 0;
    float Profit = 0.0f;  // effect per level
    ::ProfitType ProfitType = ::ProfitType::ConveyorSpeed;
    int Max = 0;
    float GrindRate = 0.0f;

    // False when a cell named no UpgradeType or ProfitType member.
    bool mUsable = true;
};
