#pragma once
// What a mission, shop item or wheel segment gives. Values are stored in tables and saves.

#include <cstdint>
#include <span>
#include <string>

#include "framework/EnumCfgKey.h"

// Scoped: CurrencyType has members of the same names (Coin, Diamond).
enum class RewardType : int32_t {
    TimeWarp = 0,         // seconds of base income, paid in coins
    TimeWarpMinutes = 1,  // minutes of base income
    Boost = 2,            // timed x2 profit buff
    BoostForever = 3,
    BoostX5 = 4,          // timed x5 profit buff
    BoxOffer = 5,
    SmallBox = 6,
    NormalBox = 7,
    BigBox = 8,
    Coin = 9,
    Diamond = 10,
    BizPoint = 11,
    // 12 and 13 exist in the data format but this game gives nothing for them.
};

// Member names, as tables and saves write them (EnumCfgKey, EnumFromName).
inline std::span<const EnumName<RewardType>> EnumNames(RewardType) {
    static constexpr EnumName<RewardType> names[] = {
        {RewardType::TimeWarp, "TimeWarp"},   {RewardType::TimeWarpMinutes, "TimeWarpMinutes"},
        {RewardType::Boost, "Boost"},         {RewardType::BoostForever, "BoostForever"},
        {RewardType::BoostX5, "BoostX5"},     {RewardType::BoxOffer, "BoxOffer"},
        {RewardType::SmallBox, "SmallBox"},   {RewardType::NormalBox, "NormalBox"},
        {RewardType::BigBox, "BigBox"},       {RewardType::Coin, "Coin"},
        {RewardType::Diamond, "Diamond"},     {RewardType::BizPoint, "BizPoint"},
    };
    return names;
}
