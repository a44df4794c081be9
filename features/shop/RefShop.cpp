/*
 * Reads one shop row into its fields and decides whether the item can be sold. The plain cells are
 * copied first, then cost type, reward type, price and amount are checked in that order, and the
 * first failure skips the checks after it. A refused row stays in the table with CostType None,
 * which ShopItemInfo::Refusal answers with NotForSale.
 */
#include "features/shop/RefShop.h"

#include "features/RefEnumCell.h"

// Keep these kinds in step with the switch in ShopItemInfo::OnBuySuccess: one added here alone
// would be charged for and pay nothing, unless a shop callback handles it.
bool RefShop::IsShopReward(::RewardType type) {
    switch (type) {
        case ::RewardType::TimeWarp:
        case ::RewardType::TimeWarpMinutes:
        case ::RewardType::Boost:
        case ::RewardType::BoostForever:
        case ::RewardType::BoostX5:
        case ::RewardType::Diamond:
            return true;
        default:
            return false;
    }
}

void RefShop::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    ItemId = GetInt("ItemId");
    Cost = GetInt("Cost");
    CostParam = GetString("CostParam");
    Value = GetInt("Value");
    ValueParam = GetString("ValueParam");
    IconStr = GetString("IconStr");
    Desc = GetString("Desc");

    // Every check below writes one error line naming the row and leaves the item unsellable.
    bool sellable = true;
    const std::string costCell = GetString("CostType");
    const std::optional<::CostType> cost = ReadEnumCell<::CostType>(line, "CostType", costCell);
    CostType = cost.value_or(::CostType::None);
    sellable = sellable && cost.has_value();

    const std::string rewardCell = GetString("RewardType");
    if (sellable) {
        const std::optional<::RewardType> reward = ReadEnumCell<::RewardType>(line, "RewardType", rewardCell);
        // A reward that names nothing is no kind at all, so no list of the shop shows it.
        RewardType = reward.value_or(kNoReward);
        sellable = reward.has_value();
        if (sellable && !IsShopReward(RewardType)) {
            LogCellError(LoadingRefName(), line, "RewardType", rewardCell);
            sellable = false;
        }
    }
    if (sellable && Cost < 0) {
        LogCellError(LoadingRefName(), line, "Cost", GetString("Cost"));
        sellable = false;
    }
    if (sellable && Value < 0) {
        LogCellError(LoadingRefName(), line, "Value", GetString("Value"));
        sellable = false;
    }
    // Done last because CostType may have been read well before a later check failed: a Diamond
    // item with Cost -5 ends as None.
    if (!sellable) CostType = ::CostType::None;
}
