#pragma once
// Reward kinds a flying reward may carry.

#include <cstdint>

enum class FlyRewardType : int32_t {
    AddHero = 0,
    AutoCollect = 1,
    Boost = 2,
    Coin = 3,
    Profit = 4,
};
