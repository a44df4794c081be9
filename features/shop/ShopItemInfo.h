#pragma once
// One shop item: its row, today's purchases ("Shop_<ItemId>_NumOfDay", back to 0 on a new
// local day) and the free purchases granted to it ("Shop_<ItemId>_FreeNum").
//
// Buy() is the whole purchase: it checks, takes the price (diamonds, an advertisement, or
// nothing), counts today's purchase where a daily limit applies, and OnBuySuccess() grants
// the reward with a short message; LGEventShopBuyItem reports every outcome.
//
// Today's count never comes back from a clock set back: a count stored for a later day than
// today still holds (with one warning naming the key), and a negative one reads as 0.

#include <memory>
#include <string>

#include "features/shop/RefShop.h"
#include "framework/CfgKeys.h"

// Why an item cannot be bought now (what the window tells the player).
enum class ShopRefusal { None, NotForSale, NoDiamonds, DailyLimit, AlreadyOwned };
// "DailyLimit", for log lines.
const char* ToString(ShopRefusal refusal);

class ShopItemInfo {
public:
    explicit ShopItemInfo(const RefShop& ref);
    // Frees its keys, so a rebuilt shop binds them again without a duplicate report.
    ~ShopItemInfo();

    const RefShop& mRefShop;
    std::unique_ptr<IntDayCfgKey> mKeyNumOfDay;
    std::unique_ptr<IntCfgKey> mKeyItemFreeNum;

    int ItemId() const { return mRefShop.ItemId; }
    ::RewardType RewardType() const { return mRefShop.RewardType; }
    ::CostType CostType() const { return mRefShop.CostType; }

    // The daily limit in CostParam, -1 when it is not a whole number; a limit applies when > 0.
    int mDayLimit() const;
    bool mIsDayLimit() const { return mDayLimit() > 0; }
    int mNumOfDay() const;
    // Purchases left today (-1: no limit).
    int LeftToday() const;

    bool mIsFree() const { return mKeyItemFreeNum->Val() > 0; }
    void SetFreeNum(int num) { mKeyItemFreeNum->SetVal(num); }

    // Coins a time warp pays now (seconds or minutes of base income), the diamonds of a
    // diamond item, 0 for the others.
    double mGoldReward() const;
    // The registered description, else "5m" for timed boosts (whole minutes), else "-".
    std::string mDesc() const;

    bool mCanUnlocked() const { return Refusal() == ShopRefusal::None; }
    ShopRefusal Refusal() const;

    void Buy();
    void OnBuySuccess();
    void OnBuyFail();

private:
    void CountToday();
    mutable bool mWarnedDay = false;
};
