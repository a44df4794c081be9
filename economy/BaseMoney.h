#pragma once
// One persisted balance with its lifetime total, and the four concrete balances.
//
// Every change broadcasts the balance's change record at once (Notify); displays listen to
// the throttled record (NotifyOpt) instead, sent at most once per MoneyChangeBroastInterval
// from LogicUpdate, which the owner (CoinMgr) calls every frame. The records are owned by
// the balance and reused for every broadcast: listeners copy what they need.
//
// Balances never hold NaN or infinity: a stored value that is not a finite number is reset
// (with a warning naming the key), as is a negative one; a non-finite amount is refused, and
// an addition that would overflow stops at the largest finite value.

#include <memory>
#include <string>

#include "economy/CurrencyType.h"
#include "economy/EconomyEvents.h"
#include "framework/CfgKeys.h"

class BaseMoney {
public:
    static inline float MoneyChangeBroastInterval = 0.2f;

    // Both keys take defaultVal: the balance under moneyKey, the total under moneyKey + "_Total".
    BaseMoney(const std::string& moneyKey, double defaultVal);
    virtual ~BaseMoney();
    BaseMoney(const BaseMoney&) = delete;
    BaseMoney& operator=(const BaseMoney&) = delete;

    virtual void Dispose();  // logs "CoinBean Dispose"
    virtual void NotifyOpt() {}
    virtual void Notify(double val, double oldVal, double changeVal) {
        (void)val;
        (void)oldVal;
        (void)changeVal;
    }

    double mNum() const { return mKeyNum->Val(); }
    double mTotal() const { return mKeyTotal->Val(); }
    const DoubleCfgKey& NumKey() const { return *mKeyNum; }

    // Spending is adding a negative amount; callers test affordability first. Only positive
    // amounts count towards the total. Returns false when the amount was refused (not finite).
    bool AddMoney(double val);
    // Balance and total both become val (a new game's 100 coins); reports a change of 0.
    void ForceSetMoney(double val);
    // Notify with no change, then the throttled record at once.
    void ForceNotifyChange();
    // Every frame: closes a throttle window after MoneyChangeBroastInterval of frame time.
    void LogicUpdate();
    // Deletes both store entries; the values in memory stay.
    void ClearData();
    // Use another key as the balance (not owned; must outlive this); the total key stays.
    void ReplaceCfgKey(DoubleCfgKey* money);

protected:
    std::unique_ptr<DoubleCfgKey> mOwnNum;
    DoubleCfgKey* mKeyNum = nullptr;
    std::unique_ptr<DoubleCfgKey> mKeyTotal;
    float mChangePassTime = 0.0f;
    bool mHasChange = false;

private:
    static void SanitizeKey(DoubleCfgKey& key, double defaultVal);
};

class CoinBean : public BaseMoney {
public:
    CoinBean(const std::string& coinKey, double defaultVal) : BaseMoney(coinKey, defaultVal) {}
    void NotifyOpt() override;
    void Notify(double val, double oldVal, double changeVal) override;

private:
    LGCoinChange mChange;
    LGCoinOptChange mOptChange;
};

class DiamondBean : public BaseMoney {
public:
    DiamondBean(const std::string& coinKey, double defaultVal) : BaseMoney(coinKey, defaultVal) {}
    void NotifyOpt() override;
    void Notify(double val, double oldVal, double changeVal) override;

private:
    LGDiamondChange mChange;
    LGDiamondOptChange mOptChange;
};

class BizBean : public BaseMoney {
public:
    BizBean(const std::string& coinKey, double defaultVal) : BaseMoney(coinKey, defaultVal) {}
    void NotifyOpt() override;
    void Notify(double val, double oldVal, double changeVal) override;

private:
    LGBizChange mChange;
    LGBizOptChange mOptChange;
};

// Any further currency, stored under "Global_Currency_" + the type's name.
class CurrencyBean : public BaseMoney {
public:
    CurrencyBean(CurrencyType moneyType, double defaultVal);
    CurrencyType mCurrencyType() const { return mType; }
    void NotifyOpt() override;
    void Notify(double val, double oldVal, double changeVal) override;

private:
    CurrencyType mType;
    LGCurrencyChange mChange;
    LGCurrencyOptChange mOptChange;
};

// An alternative coin source CoinMgr can be switched to.
class ICoin {
public:
    virtual ~ICoin() = default;
    virtual CoinBean& mCoinBean() = 0;
};
