#include "features/missions/RefMission.h"

#include <fmt/format.h>

#include "platform/Log.h"

void RefMission::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    MissionId = GetInt("MissionId");
    IsActive = GetInt("IsActive");
    Condition = GetInt("Condition");
    Desc = GetString("Desc");
    RewardValue = GetInt("RewardValue");
    // The enumerations are read here rather than with GetEnum: a bad cell there stops the whole
    // table, and one mistyped mission must not take the others with it.
    const std::string type = GetString("MissionType");
    const std::string reward = GetString("RewardType");
    auto refuse = [&](const std::string& why) {
        mUsable = false;
        platform::Log::Error(fmt::format("RefMission line {0} (MissionId {1}): {2}; the row is skipped", _line,
                                         MissionId, why));
    };
    if (!EnumFromName(type, MissionType) || !IsPlayableMissionType(MissionType)) {
        MissionType = ::MissionType::Null;
        refuse(fmt::format("MissionType \"{0}\" is not a mission type", type));
    } else if (!EnumFromName(reward, RewardType) || !IsEnumMember(RewardType)) {
        refuse(fmt::format("RewardType \"{0}\" is not a reward type", reward));
    } else if (Condition <= 0) {
        refuse(fmt::format("Condition {0} is not a positive target", Condition));
    } else if (RewardValue < 0) {
        refuse(fmt::format("RewardValue {0} is negative", RewardValue));
    }
}
