/*
 * Hands out the balances and picks which coin balance is in use. Init builds the three global
 * beans before it sets IsEnabled; the accessors dereference them unchecked, so no balance may be
 * asked for earlier.
 */
#include "economy/CoinMgr.h"

#include "platform/Log.h"

// Only Create() and DestroyInstance() construct or destroy the manager.
CoinMgr::~CoinMgr() { IsEnabled = false; }

void CoinMgr::Init() {
    mGlobalCoinBean = std::make_unique<CoinBean>("Global_Coin", 0.0);
    mGlobalDiamondBean = std::make_unique<DiamondBean>("Global_Diamond", 0.0);
    mGlobalBizBean = std::make_unique<BizBean>("Global_Biz", 0.0);
    IsEnabled = true;
}

// Coin reads, adds and the frame update all pass through here, so a switched source takes effect
// at once and the global coin is no longer updated.
CoinBean& CoinMgr::mCoinBean() {
    if (mEnableFacCoin && mICoin) return mICoin->mCoinBean();
    return *mGlobalCoinBean;
}

void CoinMgr::EnableFacCoin(ICoin* coin) {
    if (!coin) {
        platform::Log::Error("EnableFacCoin given no coin source; the global coin stays");
        return;
    }
    mICoin = coin;
    mEnableFacCoin = true;
}

// The bean is held by pointer in a map, so the returned reference stays valid when further types
// are added.
CurrencyBean& CoinMgr::CurrencyOfType(CurrencyType moneyType) {
    auto it = mCurrencies.find(moneyType);
    if (it == mCurrencies.end()) {
        it = mCurrencies.emplace(moneyType, std::make_unique<CurrencyBean>(moneyType, 0.0)).first;
    }
    return *it->second;
}

void CoinMgr::LogicUpdate() {
    mCoinBean().LogicUpdate();
    mGlobalDiamondBean->LogicUpdate();
    mGlobalBizBean->LogicUpdate();
    for (auto& [type, bean] : mCurrencies) bean->LogicUpdate();
}
