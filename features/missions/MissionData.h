#pragma once
// The progress of one fixed mission (a RefMission row): Idle until it is offered, Doing while
// a slot holds it, Complete once rewarded. Persisted under "MissionData_<MissionId>_State".

#include <string>

#include "features/missions/MissionType.h"
#include "features/missions/RefMission.h"

class MissionData {
public:
    explicit MissionData(const RefMission& ref)
        : refMission(&ref), mState("MissionData_" + std::to_string(ref.MissionId) + "_State", ::MissionState::Idle) {}
    MissionData(const MissionData&) = delete;
    MissionData& operator=(const MissionData&) = delete;

    ::MissionState MissionState() const { return mState.Val(); }
    void SetMissionState(::MissionState state) { mState.SetVal(state); }
    void Complete() { SetMissionState(::MissionState::Complete); }

    const RefMission* refMission;
    EnumCfgKey<::MissionState> mState;
};
