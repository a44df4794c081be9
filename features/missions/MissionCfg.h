#pragma once
// Tuning of the mission manager. The start-up sets mDefaultRewardType again (Diamond).

#include <functional>

#include "framework/RewardType.h"

class MissionInfo;

struct MissionCfg {
    int mMaxMissionCount = 3;                            // slots
    RewardType mDefaultRewardType = RewardType::Diamond;  // what a rolled mission pays
    // A rolled TimeWarp / TimeWarpMinutes reward is mDynamicCoinRewardVal seconds / minutes of
    // income instead of the rolled amount.
    bool mUserFixedTimeReward = true;
    float mDynamicCoinRewardVal = 100.0f;
    bool mUseDynamicMission = true;  // slots without a fixed mission get a rolled one
    bool mUserAD = true;             // an unfinished mission can be skipped by watching an ad
    // Optional hooks, unset in this game: every filled slot, and the progress of types that
    // have no lifetime counter.
    std::function<void(MissionInfo&)> OnFillMission;
    std::function<void(MissionInfo&)> OnUpdateDataByGlobal;
};
