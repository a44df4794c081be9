#pragma once
// The reason of every rewarded advertisement: its placement name and the key of its daily limit.

#include <cstdint>
#include <string>

enum class CommonAdType : int32_t {
    CommonAD_Income = 88,
    CommonAD_Size = 89,
    CommonAD_Merge = 90,
    CommonAD_Runner = 91,
    CommonAD_Fly_AddHero = 92,
    CommonAD_Fly_AutoCollect = 93,
    CommonAD_Fly_Boost = 94,
    CommonAD_Fly_Coin = 95,
    CommonAD_Fly_Profit = 96,
    CommonAD_Offline = 97,
    CommonAD_HeroSelect = 98,
    CommonAD_MissionSkip = 99,
    CommonAD_Multi = 100,
    CommonAD_UnlockNormal = 101,
    CommonAD_UnlockBlock = 102,
    CommonAD_UnlockRow = 103,
    CommonAD_Gift = 104,
    CommonAD_FloorReset = 105,
    CommonAD_UpgradeLabs = 106,
    CommonAD_UpgradeAttr = 107,
    CommonAD_Spin = 108,
    CommonAD_Relive = 109,
    CommonAD_SkipWait = 110,
    CommonAD_MoreBall = 111,
    CommonAD_MyBallReward = 112,
    CommonAD_ShopBuyItem = 113,
};

// The member name ("CommonAD_Offline"); a value outside the enumeration gives its number as text.
std::string ToString(CommonAdType type);
