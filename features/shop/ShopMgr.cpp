/*
 * Turns the rows of the shop table into item objects and finds them again by id or by reward kind.
 * Init() must run before lookups return anything. The pointers handed out belong to mItemInfoDic,
 * so they end with the next Init() or Clear(), while registered callbacks outlive both.
 */
#include "features/shop/ShopMgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/Log.h"

ShopMgr::~ShopMgr() { IsEnabled = false; }

void ShopMgr::Init() {
    // Old items must go before new ones are built: otherwise an item would be constructed while
    // its predecessor with the same id still held the same keys.
    Clear();
    for (const auto& e : RefShop::cacheMap) mItemInfoDic[e.key] = std::make_unique<ShopItemInfo>(*e.row);
    platform::Log::Info(fmt::format("ShopMgr Init items:{0}", mItemInfoDic.size()));
    IsEnabled = true;
}

void ShopMgr::Clear() { mItemInfoDic.clear(); }

void ShopMgr::RegShopItemTypeCB(::RewardType itemType, ShopItemTypeCB callback) {
    mShopItemTypeCBs[itemType] = std::move(callback);
}

bool ShopMgr::ProcessShopItemTypeCB(::RewardType itemType, ShopItemInfo& info) {
    auto it = mShopItemTypeCBs.find(itemType);
    // An empty function counts as not registered, since calling it would throw.
    if (it == mShopItemTypeCBs.end() || !it->second) return false;
    it->second(info);
    return true;
}

std::vector<ShopItemInfo*> ShopMgr::GetTypeList(::RewardType itemType) const {
    return GetTypesList(std::span<const ::RewardType>(&itemType, 1));
}

std::vector<ShopItemInfo*> ShopMgr::GetTypesList(std::span<const ::RewardType> itemTypes) const {
    std::vector<ShopItemInfo*> out;
    for (const auto& [id, info] : mItemInfoDic)
        if (std::find(itemTypes.begin(), itemTypes.end(), info->RewardType()) != itemTypes.end()) out.push_back(info.get());
    return out;
}

ShopItemInfo* ShopMgr::ShopInfoOfID(int itemID) const {
    auto it = mItemInfoDic.find(itemID);
    return it == mItemInfoDic.end() ? nullptr : it->second.get();
}

ShopItemInfo* ShopMgr::SingleOfRewardType(::RewardType rewardType) const {
    for (const auto& [id, info] : mItemInfoDic)
        if (info->RewardType() == rewardType) return info.get();
    return nullptr;
}
