/*
 * Keeps a balance and its running total in two stored keys, repairs both when they are loaded, and
 * turns each accepted change into events. A change writes the keys first and broadcasts last, so a
 * listener that reads the balance back finds the new figure. It also raises mHasChange, which the
 * per-frame update turns into one throttled event per window. The concrete classes supply the
 * event records.
 */
#include "economy/BaseMoney.h"

#include <cmath>
#include <limits>

#include "framework/EventManager.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/Time.h"

// mOwnNum is declared before mKeyNum, so it is already built when its pointer is taken here;
// swapping the declarations would break this.
BaseMoney::BaseMoney(const std::string& moneyKey, double defaultVal)
    : mOwnNum(std::make_unique<DoubleCfgKey>(moneyKey, defaultVal)),
      mKeyNum(mOwnNum.get()),
      mKeyTotal(std::make_unique<DoubleCfgKey>(moneyKey + "_Total", defaultVal)) {
    SanitizeKey(*mKeyNum, defaultVal);
    SanitizeKey(*mKeyTotal, defaultVal);
}

BaseMoney::~BaseMoney() = default;

void BaseMoney::SanitizeKey(DoubleCfgKey& key, double defaultVal) {
    const double stored = key.Val();
    if (std::isfinite(stored) && stored >= 0.0) return;
    if (!std::isfinite(stored)) {
        // The default is tested too: a stored NaN becomes 100 with a default of 100, but 0 with a
        // default of -5.
        const double safe = std::isfinite(defaultVal) && defaultVal >= 0.0 ? defaultVal : 0.0;
        platform::Log::Warning("Stored balance " + key.Key() + " is not a finite number; reset to " +
                               Util::NumberText(safe));
        key.SetVal(safe);
        return;
    }
    // No purchase takes a balance below zero; a negative one comes from a damaged or edited save.
    platform::Log::Warning("Stored balance " + key.Key() + " is negative (" + Util::NumberText(stored) +
                           "); reset to 0");
    key.SetVal(0.0);
}

void BaseMoney::Dispose() { platform::Log::Info("CoinBean Dispose"); }

bool BaseMoney::AddMoney(double val) {
    if (!std::isfinite(val)) {
        platform::Log::Error("AddMoney " + mKeyNum->Key() + " refused an amount that is not a finite number");
        return false;
    }
    const double oldVal = mKeyNum->Val();
    double newVal = oldVal + val;
    if (!std::isfinite(newVal)) {
        platform::Log::Warning("AddMoney " + mKeyNum->Key() + " reached the largest balance");
        // Two finite numbers can only overflow to an infinity, whose sign tells which end of the
        // range to stop at.
        newVal = std::copysign(std::numeric_limits<double>::max(), newVal);
    }
    mKeyNum->SetVal(newVal);
    // From a balance and total of 100, adding 50 and then -30 leaves a balance of 120 and a total
    // of 150.
    if (val > 0) {
        double total = mKeyTotal->Val() + val;
        if (!std::isfinite(total)) total = std::numeric_limits<double>::max();
        mKeyTotal->SetVal(total);
    }
    mHasChange = true;
    // The event carries the amount asked for, which differs from newVal minus oldVal when the sum
    // was cut to the limit.
    Notify(newVal, oldVal, val);
    return true;
}

void BaseMoney::ForceSetMoney(double val) {
    if (!std::isfinite(val)) {
        platform::Log::Error("ForceSetMoney " + mKeyNum->Key() + " refused a value that is not a finite number");
        return;
    }
    mKeyNum->SetVal(val);
    mKeyTotal->SetVal(val);
    mHasChange = true;
    Notify(val, val, 0.0);
}

void BaseMoney::ForceNotifyChange() {
    const double val = mKeyNum->Val();
    Notify(val, val, 0.0);
    // mHasChange stays as it is, so a change already waiting is still announced when LogicUpdate
    // closes the window.
    NotifyOpt();
}

void BaseMoney::LogicUpdate() {
    mChangePassTime += platform::Time::DeltaTime();
    // The timer also runs while nothing changes, so a change made 0.15 s into a 0.2 s window waits
    // only about 0.05 s.
    if (mChangePassTime > MoneyChangeBroastInterval) {
        if (mHasChange) NotifyOpt();
        mChangePassTime = 0.0f;
        mHasChange = false;
    }
}

void BaseMoney::ClearData() {
    mKeyNum->ClearData();
    mKeyTotal->ClearData();
}

void BaseMoney::ReplaceCfgKey(DoubleCfgKey* money) {
    if (!money) {
        platform::Log::Error("ReplaceCfgKey " + mKeyNum->Key() + " given no key; kept the current one");
        return;
    }
    mKeyNum = money;
    // No event goes out here; listeners hear of the new figure at the next change or
    // ForceNotifyChange.
    SanitizeKey(*mKeyNum, 0.0);
}

// ---- concrete balances: fill the owned record, then broadcast it ----

namespace {
template <class ChangeEvent>
void BroadcastChange(ChangeEvent& change, double val, double oldVal, double changeVal) {
    change.mNewVal = val;
    change.mOldVal = oldVal;
    change.mChangeVal = changeVal;
    EventManager::Broadcast(change);
}
}  // namespace

void CoinBean::Notify(double val, double oldVal, double changeVal) { BroadcastChange(mChange, val, oldVal, changeVal); }
void CoinBean::NotifyOpt() { EventManager::Broadcast(mOptChange); }

void DiamondBean::Notify(double val, double oldVal, double changeVal) {
    BroadcastChange(mChange, val, oldVal, changeVal);
}
void DiamondBean::NotifyOpt() { EventManager::Broadcast(mOptChange); }

void BizBean::Notify(double val, double oldVal, double changeVal) { BroadcastChange(mChange, val, oldVal, changeVal); }
void BizBean::NotifyOpt() { EventManager::Broadcast(mOptChange); }

CurrencyBean::CurrencyBean(CurrencyType moneyType, double defaultVal)
    : BaseMoney("Global_Currency_" + CurrencyTypeName(moneyType), defaultVal), mType(moneyType) {
    // BroadcastChange never touches the type, so setting it once serves each later event.
    mChange.mCurrencyType = moneyType;
    mOptChange.mCurrencyType = moneyType;
}

void CurrencyBean::Notify(double val, double oldVal, double changeVal) {
    BroadcastChange(mChange, val, oldVal, changeVal);
}
void CurrencyBean::NotifyOpt() { EventManager::Broadcast(mOptChange); }
