#pragma once
// A row of the fixed-mission table (refdata/mission, key column MissionId). The manager
// offers the active rows in table order before any rolled mission.
//
// Columns: MissionId, IsActive (0: ignored), MissionType and RewardType (member names),
// Condition (the target), Desc (the description term; "{0}" receives the target),
// RewardValue (for TimeWarp seconds of base income, for TimeWarpMinutes minutes).
//
// A row that could never be played (a type or reward type that is not a member, a target
// that is not positive, a negative reward) is kept but marked unusable, with one error line
// naming its table line; the rows after it still load.

#include <string>

#include "features/missions/MissionType.h"
#include "framework/RefBase.h"
#include "framework/RewardType.h"

class RefMission : public RefBase {
public:
    static inline RefTable<int, RefMission> cacheMap{"RefMission"};
    static const RefMission* GetRef(int taskId) { return cacheMap.GetRef(taskId); }
    std::string GetFirstKeyName() const override { return "MissionId"; }
    void LoadByLine(const RefCellMap& _value, int _line) override;

    int MissionId = 0;
    int IsActive = 0;
    ::MissionType MissionType = ::MissionType::Null;
    int Condition = 0;
    std::string Desc;
    ::RewardType RewardType = ::RewardType::Diamond;
    int RewardValue = 0;

    // False when the row was refused at load (see above).
    bool mUsable = true;
};
