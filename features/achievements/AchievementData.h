#pragma once
// The state of one achievement: Doing until claimed, then Complete; the products counted so
// far. Both persist ("Achievement_{Index}_State", "Achievement_{Index}_CurValue").

#include <memory>
#include <span>

#include "framework/EnumCfgKey.h"

class IntCfgKey;
class RefAchievement;

enum class AchievementState : int32_t {
    Doing = 1,
    Complete = 3,
};

inline std::span<const EnumName<AchievementState>> EnumNames(AchievementState) {
    static constexpr EnumName<AchievementState> names[] = {{AchievementState::Doing, "Doing"},
                                                           {AchievementState::Complete, "Complete"}};
    return names;
}

class AchievementData {
public:
    explicit AchievementData(const RefAchievement& ref);
    ~AchievementData();
    AchievementData(const AchievementData&) = delete;
    AchievementData& operator=(const AchievementData&) = delete;

    const RefAchievement* mRefAchievement;
    std::unique_ptr<EnumCfgKey<AchievementState>> _mState;
    std::unique_ptr<IntCfgKey> _mCurValue;

    int mAchievementID() const;
    AchievementState mState() const;
    void SetmState(AchievementState state);
    int mCurValue() const;
    void SetmCurValue(int value);
    int mCondition() const;
    // Counted / goal; 1 for a goal of no products (never a division by zero).
    float mProgress() const;
    bool mCanComplete() const;

    // Counts `count` products of floor `floorID` when they belong to this goal (its floor or
    // any floor), the goal is open and not reached; announces a goal just reached.
    void AddValue(int floorID, int count);
    // Claims a reached goal: Complete, prices recompute, announced.
    void Complete();
};
