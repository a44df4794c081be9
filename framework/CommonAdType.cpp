/*
 * Gives the text name of an ad type by looking up its value, less the first value, in a table.
 */
#include "framework/CommonAdType.h"

namespace {
// Indexed by value - 88.
constexpr const char* kNames[] = {
    "CommonAD_Income",       "CommonAD_Size",          "CommonAD_Merge",       "CommonAD_Runner",
    "CommonAD_Fly_AddHero",  "CommonAD_Fly_AutoCollect", "CommonAD_Fly_Boost", "CommonAD_Fly_Coin",
    "CommonAD_Fly_Profit",   "CommonAD_Offline",       "CommonAD_HeroSelect",  "CommonAD_MissionSkip",
    "CommonAD_Multi",        "CommonAD_UnlockNormal",  "CommonAD_UnlockBlock", "CommonAD_UnlockRow",
    "CommonAD_Gift",         "CommonAD_FloorReset",    "CommonAD_UpgradeLabs", "CommonAD_UpgradeAttr",
    "CommonAD_Spin",         "CommonAD_Relive",        "CommonAD_SkipWait",    "CommonAD_MoreBall",
    "CommonAD_MyBallReward", "CommonAD_ShopBuyItem",
};
// Value 88 maps to index 0, "CommonAD_Income", and 113 to index 25, "CommonAD_ShopBuyItem". New
// names go in value order without gaps; kCount follows the table's size.
constexpr int kFirst = 88;
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
}  // namespace

std::string ToString(CommonAdType type) {
    const int index = static_cast<int>(type) - kFirst;
    // Values outside the table return their own number, so 114 gives "114".
    if (index < 0 || index >= kCount) return std::to_string(static_cast<int>(type));
    return kNames[index];
}
