#pragma once
// A row of the achievement table (refdata/achievement): a production goal of one factory.
// FloorID is the floor's id in the floor table (0: any floor of the factory); the goal is
// Condition x Difficulty products; Profit is the permanent price bonus once claimed.

#include <string>

#include "framework/RefBase.h"

class RefAchievement : public RefBase {
public:
    static inline RefTable<int, RefAchievement> cacheMap{"RefAchievement"};
    static const RefAchievement* GetRef(int index) { return cacheMap.GetRef(index); }
    std::string GetFirstKeyName() const override { return "Index"; }
    // A goal below one product is reported (it would be claimable from the start).
    void LoadByLine(const RefCellMap& _value, int _line) override;

    int Index = 0;
    int FactoryID = 0;
    std::string Desc;  // localization term; {0} receives the goal
    int FloorID = 0;
    int Condition = 0;
    float Difficulty = 0.0f;
    float Profit = 0.0f;  // 0.05 = +5%

    // trunc(Difficulty x Condition), in single precision.
    int Goal() const;
};
