#pragma once
// What a mission counts, and the state of a fixed mission. Values are stored in saves and
// tables (by member name); keep them.
//
// Types below DynamicMission ("T_") show a lifetime total the mission manager keeps, so such
// a mission may be complete the moment it is offered; types above it ("C_") count from zero
// from the moment the mission is created.

#include <cstdint>
#include <span>

#include "framework/EnumCfgKey.h"

enum class MissionType : int32_t {
    Null = 0,  // an empty slot
    T_ReachFactory = 1,
    T_ReachFloor = 2,
    T_WinFloor = 3,
    T_SummonHeroTimes = 4,
    T_MergeHeroTimes = 5,
    T_UpgradeAttrTimes = 6,
    T_Earn = 7,
    T_Spend = 8,
    T_KillEnemyCount = 9,
    T_KillBossCount = 10,
    // 11 to 21 belong to mission kinds this game neither offers nor counts.
    DynamicMission = 100,  // the boundary; never a mission's type
    C_Earn = 101,
    C_Spend = 102,
    C_KillEnemyCount = 103,
    C_KillBossCount = 104,
    C_WinFloor = 105,
    C_MergeHeroTimes = 106,
    C_PlayTime = 107,
    C_AdClickCount = 108,
    C_AdClickMulti = 109,
};

enum class MissionState : int32_t {
    Idle = 0,      // a fixed mission not offered yet
    Doing = 1,     // in a slot
    Complete = 2,  // rewarded; never offered again
};

inline std::span<const EnumName<MissionType>> EnumNames(MissionType) {
    static constexpr EnumName<MissionType> names[] = {
        {MissionType::Null, "Null"},
        {MissionType::T_ReachFactory, "T_ReachFactory"},
        {MissionType::T_ReachFloor, "T_ReachFloor"},
        {MissionType::T_WinFloor, "T_WinFloor"},
        {MissionType::T_SummonHeroTimes, "T_SummonHeroTimes"},
        {MissionType::T_MergeHeroTimes, "T_MergeHeroTimes"},
        {MissionType::T_UpgradeAttrTimes, "T_UpgradeAttrTimes"},
        {MissionType::T_Earn, "T_Earn"},
        {MissionType::T_Spend, "T_Spend"},
        {MissionType::T_KillEnemyCount, "T_KillEnemyCount"},
        {MissionType::T_KillBossCount, "T_KillBossCount"},
        {MissionType::DynamicMission, "DynamicMission"},
        {MissionType::C_Earn, "C_Earn"},
        {MissionType::C_Spend, "C_Spend"},
        {MissionType::C_KillEnemyCount, "C_KillEnemyCount"},
        {MissionType::C_KillBossCount, "C_KillBossCount"},
        {MissionType::C_WinFloor, "C_WinFloor"},
        {MissionType::C_MergeHeroTimes, "C_MergeHeroTimes"},
        {MissionType::C_PlayTime, "C_PlayTime"},
        {MissionType::C_AdClickCount, "C_AdClickCount"},
        {MissionType::C_AdClickMulti, "C_AdClickMulti"},
    };
    return names;
}

inline std::span<const EnumName<MissionState>> EnumNames(MissionState) {
    static constexpr EnumName<MissionState> names[] = {
        {MissionState::Idle, "Idle"}, {MissionState::Doing, "Doing"}, {MissionState::Complete, "Complete"}};
    return names;
}

// Whether a value (read back as a number, say) is one of the enumeration's named members.
template <typename E>
bool IsEnumMember(E value) {
    for (const auto& n : EnumNames(E{}))
        if (n.value == value) return true;
    return false;
}

// A type a slot can hold and the game counts: a named member other than Null and the
// DynamicMission boundary. Anything else in a save or a table is bad data.
inline bool IsPlayableMissionType(MissionType type) {
    return type != MissionType::Null && type != MissionType::DynamicMission && IsEnumMember(type);
}

inline bool IsLifetimeMissionType(MissionType type) {
    return type > MissionType::Null && type < MissionType::DynamicMission;
}
