/*
 * Reads one segment of the wheel from its table row and decides whether it may be drawn. The
 * checks run in a fixed order (reward name, reward kind, weight, amount), and each is skipped once
 * an earlier one has failed.
 */
#include "features/spin/RefSpin.h"

#include "features/RefEnumCell.h"

bool RefSpin::IsWheelReward(::RewardType type) {
    return type == ::RewardType::TimeWarp || type == ::RewardType::Diamond || type == ::RewardType::BizPoint;
}

void RefSpin::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    Value = GetInt("Value");
    Probability = GetInt("Probability");
    // Each check writes one error line naming the row and keeps the row out of the draw.
    const std::string rewardCell = GetString("RewardType");
    const std::optional<::RewardType> reward = ReadEnumCell<::RewardType>(line, "RewardType", rewardCell);
    mDrawable = reward.has_value();
    // An unreadable cell leaves RewardType at its TimeWarp default, so the type means nothing
    // unless Drawable() is true.
    if (reward) RewardType = *reward;
    if (mDrawable && !IsWheelReward(RewardType)) {
        LogCellError(LoadingRefName(), line, "RewardType", rewardCell);
        mDrawable = false;
    }
    if (mDrawable && Probability <= 0) {
        LogCellError(LoadingRefName(), line, "Probability", GetString("Probability"));
        mDrawable = false;
    }
    // An amount of 0 passes and stays on the wheel.
    if (mDrawable && Value < 0) {
        LogCellError(LoadingRefName(), line, "Value", GetString("Value"));
        mDrawable = false;
    }
}
