#pragma once
// The player's balances: coins, diamonds, business points and any further CurrencyType.
// The one entry point other code uses for money.
//
// Lifecycle: CoinMgr::Create() (start-up, after BufferMgr and before the factory model),
// then LogicUpdate() every frame for the throttled broadcasts. IsEnabled is set by Init.
// Spending is adding a negative amount; callers test mCoin() / mDiamond() against the cost
// first, since an add itself lets a balance go below zero.

#include <map>
#include <memory>

#include "framework/EnabledFlag.h"
#include "economy/BaseMoney.h"
#include "framework/KxSingleton.h"

class CoinMgr : public LogicSingleton<CoinMgr> {
public:
    static constexpr const char* kTypeName = "CoinMgr";
    static inline EnabledFlag<CoinMgr> IsEnabled;

    void Init() override;
    void LogicUpdate();

    // Coins: the global balance, or the ICoin source after EnableFacCoin.
    CoinBean& mCoinBean();
    double mCoin() { return mCoinBean().mNum(); }
    void AddCoin(double val) { mCoinBean().AddMoney(val); }

    double mDiamond() const { return mGlobalDiamondBean->mNum(); }
    void AddDiamond(double val) { mGlobalDiamondBean->AddMoney(val); }
    DiamondBean& mDiamondBean() { return *mGlobalDiamondBean; }
    double mBiz() const { return mGlobalBizBean->mNum(); }
    void AddBiz(double val) { mGlobalBizBean->AddMoney(val); }
    BizBean& mBizBean() { return *mGlobalBizBean; }

    // Any CurrencyType; its balance is created (default 0) the first time it is asked for.
    CurrencyBean& CurrencyOfType(CurrencyType moneyType);
    void AddCurrency(CurrencyType moneyType, double val) { CurrencyOfType(moneyType).AddMoney(val); }

    // Switch the coin balance to another source (not owned; must outlive CoinMgr), or give
    // the global coin another balance key. Nothing in this game calls either.
    void EnableFacCoin(ICoin* coin);
    void ReplaceGlobalCoin(DoubleCfgKey* coinCfg) { mGlobalCoinBean->ReplaceCfgKey(coinCfg); }

    ~CoinMgr() override;

private:
    friend class LogicSingleton<CoinMgr>;
    CoinMgr() = default;

    std::unique_ptr<CoinBean> mGlobalCoinBean;
    ICoin* mICoin = nullptr;
    bool mEnableFacCoin = false;
    std::unique_ptr<DiamondBean> mGlobalDiamondBean;
    std::unique_ptr<BizBean> mGlobalBizBean;
    std::map<CurrencyType, std::unique_ptr<CurrencyBean>> mCurrencies;
};
