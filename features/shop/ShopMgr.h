#pragma once
// The shop: one ShopItemInfo per row of the shop table, by ItemId. Reward kinds may be
// taken over by callbacks (none are registered in this game) and the item description by
// a description callback.

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/EnabledFlag.h"
#include "features/shop/ShopItemInfo.h"
#include "framework/KxSingleton.h"

using ShopItemTypeCB = std::function<void(ShopItemInfo&)>;
using ShopDesc = std::function<std::string(const ShopItemInfo&)>;

class ShopMgr : public LogicSingleton<ShopMgr> {
public:
    static constexpr const char* kTypeName = "ShopMgr";
    static inline EnabledFlag<ShopMgr> IsEnabled;

    ~ShopMgr() override;
    // Rebuilds the items from the table, then IsEnabled. Clear() empties the items.
    void Init() override;
    void Clear();

    void RegShopItemTypeCB(::RewardType itemType, ShopItemTypeCB callback);
    // Calls the callback registered for the kind and returns true, or returns false.
    bool ProcessShopItemTypeCB(::RewardType itemType, ShopItemInfo& info);

    // Items in ItemId order: of one reward kind, of any of several.
    std::vector<ShopItemInfo*> GetTypeList(::RewardType itemType) const;
    std::vector<ShopItemInfo*> GetTypesList(std::span<const ::RewardType> itemTypes) const;
    ShopItemInfo* ShopInfoOfID(int itemID) const;
    ShopItemInfo* SingleOfRewardType(::RewardType rewardType) const;

    std::map<int, std::unique_ptr<ShopItemInfo>> mItemInfoDic;
    std::map<::RewardType, ShopItemTypeCB> mShopItemTypeCBs;
    ShopDesc mShopDescCb;

private:
    friend class LogicSingleton<ShopMgr>;
    ShopMgr() = default;
};
