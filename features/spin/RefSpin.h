#pragma once
// A row of the spin table (refdata/spin): one segment of the wheel, what it gives and its
// weight in the draw.
//
// A row that cannot take part in the draw (a RewardType that names nothing or that the wheel
// does not give, a weight of 0 or less, a negative amount) logs one error line naming the row
// and is left off the wheel (SpinMgr skips rows that are not Drawable()).

#include <string>

#include "framework/RefBase.h"
#include "framework/RewardType.h"

class RefSpin : public RefBase {
public:
    static inline RefTable<int, RefSpin> cacheMap{"RefSpin"};
    // Logs "error RefSpin key:<index>" when the row is missing.
    static const RefSpin* GetRef(int index) { return cacheMap.GetRef(index); }
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RefCellMap& _value, int _line) override;

    // The reward kinds the wheel gives: TimeWarp, Diamond, BizPoint.
    static bool IsWheelReward(::RewardType type);
    bool Drawable() const { return mDrawable; }

    int Index = 0;
    ::RewardType RewardType = ::RewardType::TimeWarp;
    int Value = 0;        // seconds of base income (TimeWarp), else the amount
    int Probability = 0;  // weight

private:
    bool mDrawable = true;
};
