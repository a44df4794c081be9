#pragma once
// The vault's permanent bonuses, one per kind. Values are stored in tables and saves.

#include <array>
#include <cstdint>
#include <string>

#include "framework/RefBase.h"

enum class VaultType : int32_t {
    TipChance = 0,
    BoostMulti = 1,
    GiftDiamondChance = 2,
    OfflineTimeMulti = 3,
    SpeedUpOrderTime = 4,
    ExtendBoostTime = 5,
    TipMulti = 6,
    OfflineValMulti = 7,
    WalkSpeedMulti = 8,
    GiftValueMulti = 9,
    StartingCoinMulti = 10,
};

inline constexpr std::array<RefEnumMember, 11> kVaultTypeNames{{
    {"TipChance", 0},
    {"BoostMulti", 1},
    {"GiftDiamondChance", 2},
    {"OfflineTimeMulti", 3},
    {"SpeedUpOrderTime", 4},
    {"ExtendBoostTime", 5},
    {"TipMulti", 6},
    {"OfflineValMulti", 7},
    {"WalkSpeedMulti", 8},
    {"GiftValueMulti", 9},
    {"StartingCoinMulti", 10},
}};

// The member name ("OfflineTimeMulti", used in store keys); a value outside the list gives
// its number as text.
inline std::string ToString(VaultType type) {
    for (const RefEnumMember& m : kVaultTypeNames)
        if (m.value == static_cast<int>(type)) return std::string(m.name);
    return std::to_string(static_cast<int>(type));
}
