#pragma once
// One mission slot: what it counts, the progress towards its target and the reward, every
// field persisted under "MissionInfo_<index>_<Field>", so a slot survives restarts.
//
// SetData fills the slot (from a fixed mission or rolled values) and starts its progress at
// 0; ResetData / IncData move the progress and broadcast LGMissionChange; Reset() empties
// the slot (type Null) and keeps the other fields. The reward is kept as a double: rewards
// sized in seconds of income outgrow any integer within the first world.

#include <string>

#include "features/missions/MissionType.h"
#include "framework/CfgKeys.h"
#include "framework/CheckResult.h"
#include "framework/RewardType.h"

class MissionData;

class MissionInfo {
public:
    // MissionId of a slot that holds no fixed mission.
    static constexpr int kNoFixedMission = 2147483647;

    explicit MissionInfo(int index);
    MissionInfo(const MissionInfo&) = delete;
    MissionInfo& operator=(const MissionInfo&) = delete;

    int MissionIndex;
    IntCfgKey mKeyMissionID;
    DoubleCfgKey mKeyData;    // progress
    DoubleCfgKey mKeyTarget;
    DoubleCfgKey mKeyReward;
    EnumCfgKey<RewardType> mKeyRewardType;
    StringCfgKey mKeyDesc;
    EnumCfgKey<MissionType> mKeyType;
    // Game-clock time (scaled seconds since the process started) of the last fill; 0 after a restart.
    float mMissionBornTime = 0.0f;

    MissionType mMissionType() const { return mKeyType.Val(); }
    // Success when the progress has reached a positive target.
    CheckResult CanComplete() const;
    bool mIsLimitedIn(float secs) const;

    void SetData(const MissionData& data);
    void SetData(MissionType missionType, double target, double reward, RewardType rewardType,
                 const std::string& desc);
    void ResetData(double val);
    void IncData(double val);
    void Reset();

    // Why the stored slot cannot be played (an unknown type, a target or progress that is not
    // a finite non-negative number, a reward that is not finite); empty when it is sound or empty.
    std::string Problem() const;

private:
    void SetProgress(double val);
};
