/*
 * Runs the rewarded request and the interstitial check behind an advertisement button. RequestAD
 * raises mAdRequested before calling the façade, which may complete the request within that same
 * call; completion goes through SuccessAD, which counts the daily limit before it raises
 * mCommonEvent(true).
 */
#include "ads/AdButtonBase.h"

#include "ads/AdFacade.h"
#include "ads/AdTriggerMgr.h"
#include "ads/NoAdMgr.h"
#include "framework/GameSettings.h"
#include "platform/Log.h"

AdButtonBase::AdButtonBase() : mAlive(std::make_shared<bool>(true)) {}

AdButtonBase::~AdButtonBase() {
    *mAlive = false;
}

void AdButtonBase::SuccessAD() {
    platform::Log::Info("SuccessAD adType " + ToString(mAdType));
    if (NoAdMgr::IsEnabled) NoAdMgr::Instance()->IncLimitCount(mAdType, 1);
    mCommonEvent.Invoke(true);
}

void AdButtonBase::RequestAD() {
    // The callback carries a weak reference: after the destructor the lock fails or reads false,
    // so this is not touched.
    std::weak_ptr<bool> alive = mAlive;
    mAdRequested.Invoke();
    AdFacade::Instance().ShowRewardAD(mAdType, [this, alive] {
        if (auto a = alive.lock(); a && *a) SuccessAD();
    });
}

bool AdButtonBase::TriggerInterstitialFirst() {
    if (!AdTriggerMgr::IsEnabled) return false;
    AdTriggerMgr* trigger = AdTriggerMgr::Instance();
    if (trigger->mCanShowAD()) {
        trigger->ResetTrigger();
        AdFacade::Instance().ShowIntertitialAd();
        return true;
    }
    // A click that shows nothing here still counts towards the click trigger.
    trigger->IncClickCount();
    return false;
}

bool AdButtonBase::AtDailyLimit() const {
    if (!NoAdMgr::IsEnabled) return false;
    return NoAdMgr::Instance()->IsLimiteForMax(mAdType, AdFacade::Instance().CommonAD2LimitCount(mAdType));
}

void AdButtonBase::Haptic() {
    GameSettings::Instance().LightImpact();
}
