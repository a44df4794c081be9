#pragma once
// A row of the shop table (refdata/shop): how an item is paid and what it gives.
//
// A row the shop cannot sell safely (a CostType or RewardType that names nothing, a reward
// the shop does not give, a negative price or amount) logs one error line naming the row and
// loads as an item priced None, which can never be bought; the rows after it load as usual.

#include <span>
#include <string>

#include "framework/EnumCfgKey.h"
#include "framework/RefBase.h"
#include "framework/RewardType.h"

// How an item is paid (3 is not used by this game). None and Coin items cannot be bought.
enum class CostType : int32_t {
    None = 0,
    Coin = 1,
    Diamond = 2,
    AD = 4,
    Free = 5,
};

inline std::span<const EnumName<CostType>> EnumNames(CostType) {
    static constexpr EnumName<CostType> names[] = {
        {CostType::None, "None"}, {CostType::Coin, "Coin"}, {CostType::Diamond, "Diamond"},
        {CostType::AD, "AD"},     {CostType::Free, "Free"},
    };
    return names;
}

class RefShop : public RefBase {
public:
    static inline RefTable<int, RefShop> cacheMap{"RefShop"};
    static const RefShop* GetRef(int itemId) { return cacheMap.GetRef(itemId); }
    std::string GetFirstKeyName() const override { return "ItemId"; }
    void LoadByLine(const RefCellMap& _value, int _line) override;

    // The reward of a row whose RewardType cell names nothing.
    static constexpr ::RewardType kNoReward = static_cast<::RewardType>(-1);
    // The reward kinds the shop gives.
    static bool IsShopReward(::RewardType type);

    int ItemId = 0;
    ::CostType CostType = ::CostType::None;
    ::RewardType RewardType = ::RewardType::TimeWarp;
    int Cost = 0;           // diamonds for Diamond items; the price text
    std::string CostParam;  // AD / Free: the daily limit as a whole number, else no limit
    int Value = 0;          // seconds, minutes, buff seconds or diamonds, by reward type
    std::string ValueParam;
    std::string IconStr;
    std::string Desc;       // a localization term (the window shows its translation)
};
