/*
 * Decides whether one shop item can be bought, takes its price and grants its reward. Refusal()
 * holds the rules, and Buy() applies them again before it takes anything. Diamond, free and
 * granted purchases go straight on to OnBuySuccess(), while an advertisement reaches it later
 * through a callback that finds the item by id. The limit check, the number left and CountToday()
 * share one reading of today's count, mNumOfDay(). A success and a purchase that Buy() refuses
 * each end in LGEventShopBuyItem, which the shop window refreshes on.
 */
#include "features/shop/ShopItemInfo.h"

#include <fmt/format.h>

#include "ads/AdFacade.h"
#include "ads/NoAdMgr.h"
#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/FactoryMgr.h"
#include "features/FeatureEvents.h"
#include "features/shop/ShopMgr.h"
#include "framework/EventManager.h"
#include "framework/GameTexts.h"
#include "framework/MessageTips.h"
#include "framework/ScriptLocalization.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace {
double Diamonds() { return CoinMgr::IsEnabled ? CoinMgr::Instance()->mDiamond() : 0.0; }

// The count of a stored "yyyy_MM_dd__N" text, 0 when it has none.
int StoredCount(const std::string& key) {
    const std::string text = platform::Prefs().GetString(key);
    const size_t sep = text.find("__");
    int32_t v = 0;
    // In "yyyy_MM_dd__3" the separator is at 10, so the number starts at 12 and 3 is returned. A
    // missing separator has to be caught first: npos + 2 wraps round to 1 and would parse from the
    // wrong place.
    if (sep == std::string::npos || !Util::ParseInt(std::string_view(text).substr(sep + 2), v)) return 0;
    return v;
}

// "yyyy_MM_dd", the form the day keys store (texts of that form compare as their dates).
bool IsDayText(const std::string& day) {
    // Only the shape is checked, not the calendar: a month of 13 passes. The fixed width matters,
    // since without leading zeros "9" would sort after "10".
    if (day.size() != 10) return false;
    for (size_t i = 0; i < day.size(); ++i)
        if ((i == 4 || i == 7) ? day[i] != '_' : (day[i] < '0' || day[i] > '9')) return false;
    return true;
}

bool IsTimedBoost(RewardType t) { return t == RewardType::Boost || t == RewardType::BoostX5; }
}  // namespace

const char* ToString(ShopRefusal refusal) {
    switch (refusal) {
        case ShopRefusal::None: return "None";
        case ShopRefusal::NotForSale: return "NotForSale";
        case ShopRefusal::NoDiamonds: return "NoDiamonds";
        case ShopRefusal::DailyLimit: return "DailyLimit";
        case ShopRefusal::AlreadyOwned: return "AlreadyOwned";
    }
    return "?";
}

ShopItemInfo::ShopItemInfo(const RefShop& ref) : mRefShop(ref) {
    // Item 7 stores under "Shop_7_NumOfDay"; with another pattern the counts already saved would
    // no longer be found. mRefShop is a reference, so the row must outlive this object.
    mKeyNumOfDay = std::make_unique<IntDayCfgKey>(fmt::format("Shop_{0}_NumOfDay", ref.ItemId), 0);
    mKeyItemFreeNum = std::make_unique<IntCfgKey>(fmt::format("Shop_{0}_FreeNum", ref.ItemId), 0);
}

ShopItemInfo::~ShopItemInfo() {
    CfgPublicData::Unregister(mKeyNumOfDay->Key());
    CfgPublicData::Unregister(mKeyItemFreeNum->Key());
}

int ShopItemInfo::mDayLimit() const {
    int32_t limit = 0;
    return Util::ParseInt(mRefShop.CostParam, limit) ? limit : -1;
}

int ShopItemInfo::mNumOfDay() const {
    int count = mKeyNumOfDay->Val();
    // A day after today (the clock set back, or a save from elsewhere) keeps its count: a
    // new day starts only when the calendar passes the stored one.
    const std::string& day = mKeyNumOfDay->mDayStr();
    // Here the count is taken from the raw stored text and not from Val(), so 3 stored for
    // tomorrow gives 3. The shape test keeps a damaged day text out of the comparison, where it
    // could sort after today by accident.
    if (mKeyNumOfDay->Expired() && IsDayText(day) && day > IntDayCfgKey::TodayStr()) {
        count = StoredCount(mKeyNumOfDay->Key());
        if (!mWarnedDay) {
            platform::Log::Warning(fmt::format("ShopItemInfo {0}: stored day {1} is after today {2}; its count {3} holds",
                                               mKeyNumOfDay->Key(), day, IntDayCfgKey::TodayStr(), count));
            // One flag serves both warnings, so an item object logs at most one of them. The count
            // is read again at each refresh of a view, which would otherwise fill the log.
            mWarnedDay = true;
        }
    }
    if (count < 0) {
        if (!mWarnedDay) {
            platform::Log::Warning(fmt::format("ShopItemInfo {0}: stored count {1} is negative; reading 0",
                                               mKeyNumOfDay->Key(), count));
            mWarnedDay = true;
        }
        count = 0;
    }
    return count;
}

int ShopItemInfo::LeftToday() const {
    if (!mIsDayLimit()) return -1;
    // Clamped because -1 already means no limit: with a limit of 3 and a count of 4, the bare
    // difference would read as unlimited.
    const int left = mDayLimit() - mNumOfDay();
    return left > 0 ? left : 0;
}

// Uses the income at the moment of the call, so the amount shown and the amount paid later can
// differ. At 10 coins a second, a TimeWarp of 3600 gives 36000 and a TimeWarpMinutes of 5 gives 10
// * 5 * 60 = 3000.
double ShopItemInfo::mGoldReward() const {
    const double income = FactoryMgr::Instance().IncomeBasePerSec();
    switch (RewardType()) {
        case RewardType::TimeWarp: return income * mRefShop.Value;
        case RewardType::TimeWarpMinutes: return income * mRefShop.Value * 60.0;
        case RewardType::Diamond: return mRefShop.Value;
        default: return 0.0;
    }
}

std::string ShopItemInfo::mDesc() const {
    if (ShopMgr::IsEnabled && ShopMgr::Instance()->mShopDescCb) return ShopMgr::Instance()->mShopDescCb(*this);
    // Integer division drops the seconds: 300 gives "5m" and 90 gives "1m".
    if (IsTimedBoost(RewardType())) return std::to_string(mRefShop.Value / 60) + "m";
    return "-";
}

ShopRefusal ShopItemInfo::Refusal() const {
    const ::CostType cost = CostType();
    // None and Coin items are never for sale, not even with a free purchase granted.
    if (cost != ::CostType::Diamond && cost != ::CostType::AD && cost != ::CostType::Free) return ShopRefusal::NotForSale;
    // Tested before the free purchase, so a grant is not used up on a boost that is already
    // permanent.
    if (RewardType() == RewardType::BoostForever && BufferMgr::IsEnabled &&
        BufferMgr::Instance()->BuffOfType(BuffType::Profit_2).IsForever())
        return ShopRefusal::AlreadyOwned;
    // A granted purchase passes before the balance and the daily limit are looked at, and Buy()
    // takes neither for it.
    if (mIsFree()) return ShopRefusal::None;
    switch (cost) {
        case ::CostType::Diamond:
            return Diamonds() >= mRefShop.Cost ? ShopRefusal::None : ShopRefusal::NoDiamonds;
        case ::CostType::AD:
        case ::CostType::Free:
            return !mIsDayLimit() || mNumOfDay() < mDayLimit() ? ShopRefusal::None : ShopRefusal::DailyLimit;
        default:
            return ShopRefusal::NotForSale;
    }
}

void ShopItemInfo::CountToday() {
    // Builds on mNumOfDay() and not on the bare key value, so a count of 2 held from a later day
    // becomes 3 and a negative one becomes 1. Items without a limit store nothing.
    if (mIsDayLimit()) mKeyNumOfDay->SetVal(mNumOfDay() + 1);
}

void ShopItemInfo::Buy() {
    platform::Log::Info(fmt::format("Buy:{0}", ItemId()));
    if (!mCanUnlocked()) {
        platform::Log::Info("mCanUnlocked false");
        OnBuyFail();
        return;
    }
    if (mIsFree()) {
        const int free = mKeyItemFreeNum->Val();
        platform::Log::Info(fmt::format("free:{0}", free));
        mKeyItemFreeNum->SetVal(free - 1);
        OnBuySuccess();
        return;
    }
    switch (CostType()) {
        case ::CostType::Diamond:
            if (Diamonds() < mRefShop.Cost) {
                MessageTips::ShowTerm(std::string(ScriptTerms::Msg_NoEnoughtDiamond));
                return;
            }
            CoinMgr::Instance()->AddDiamond(-static_cast<double>(mRefShop.Cost));
            OnBuySuccess();
            break;
        case ::CostType::AD: {
            // Counted when the advertisement is asked for, so one that is abandoned still uses
            // its place; with none ready nothing is shown and nothing is counted.
            AdFacade& ads = AdFacade::Instance();
            const bool granted = NoAdMgr::IsEnabled && NoAdMgr::Instance()->IsNoAd();
            if (granted || ads.IsRewardADReady(CommonAdType::CommonAD_ShopBuyItem)) CountToday();
            const int itemId = ItemId();
            ads.ShowRewardAD(CommonAdType::CommonAD_ShopBuyItem, [itemId] {
                // The item is looked up again: the manager may have been rebuilt meanwhile.
                if (!ShopMgr::IsEnabled) return;
                if (ShopItemInfo* info = ShopMgr::Instance()->ShopInfoOfID(itemId)) info->OnBuySuccess();
            });
            break;
        }
        case ::CostType::Free:
            CountToday();
            OnBuySuccess();
            break;
        default:
            break;
    }
}

void ShopItemInfo::OnBuySuccess() {
    ShopMgr* shop = ShopMgr::IsEnabled ? ShopMgr::Instance() : nullptr;
    // A callback that takes the reward kind replaces the built-in reward and its message; the
    // success event below is still sent.
    if (!(shop && shop->ProcessShopItemTypeCB(RewardType(), *this))) {
        switch (RewardType()) {
            case RewardType::TimeWarp:
            case RewardType::TimeWarpMinutes: {
                const double coins = mGoldReward();
                CoinMgr* wallet = CoinMgr::Instance();
                const double before = wallet->mCoin();
                wallet->AddCoin(coins);
                platform::Log::Info(fmt::format("Shop item {0} paid {1} coins, balance {2} -> {3}", ItemId(),
                                                Util::NumberText(coins), Util::NumberText(before),
                                                Util::NumberText(wallet->mCoin())));
                MessageTips::Show(GameTexts::Get(ScriptTerms::Get__0__Cash_, {Util::ShortStr(coins)}));
                break;
            }
            case RewardType::Boost:
                BufferMgr::Instance()->OpenProfitBuff(mRefShop.Value);
                MessageTips::Show(std::string(ScriptTerms::Profit_X2_));
                break;
            case RewardType::BoostForever:
                BufferMgr::Instance()->OpenProfitBuffForever();
                MessageTips::Show(std::string(ScriptTerms::Profit_X2_));
                break;
            case RewardType::BoostX5:
                BufferMgr::Instance()->OpenProfitBuffOfType(BuffType::Profit_5, mRefShop.Value);
                MessageTips::Show(std::string(ScriptTerms::Profit_X5_));
                break;
            case RewardType::Diamond:
                CoinMgr::Instance()->AddDiamond(mRefShop.Value);
                platform::Log::Info(fmt::format("Shop item {0} paid {1} diamonds", ItemId(), mRefShop.Value));
                MessageTips::Show(
                    GameTexts::Get(ScriptTerms::Add__0__Diamond_, {std::to_string(mRefShop.Value)}));
                break;
            default:
                break;
        }
    }
    // Sent after the reward, so a listener that reads balances or Refusal() sees the state the
    // purchase left.
    EventManager::Broadcast(LGEventShopBuyItem(ItemId(), true));
}

void ShopItemInfo::OnBuyFail() {
    MessageTips::Show(std::string(ScriptTerms::Buy_Fail_));
    EventManager::Broadcast(LGEventShopBuyItem(ItemId(), false));
}
