#include "ads/AdButtonBase.h"

#include "ads/AdTriggerMgr.h"
#include "ads/NoAdMgr.h"
#include "launch/DataMgr.h"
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
    if (!DataMgr::IsEnabled()) return;
    std::weak_ptr<bool> alive = mAlive;
    DataMgr::Instance()->ShowRewardAD(mAdType, [this, alive] {
        if (auto a = alive.lock(); a && *a) SuccessAD();
    });
}

bool AdButtonBase::TriggerInterstitialFirst() {
    if (!AdTriggerMgr::IsEnabled) return false;
    AdTriggerMgr* trigger = AdTriggerMgr::Instance();
    if (trigger->mCanShowAD()) {
        trigger->ResetTrigger();
        DataMgr::Instance()->ShowIntertitialAd();
        return true;
    }
    trigger->IncClickCount();
    return false;
}

bool AdButtonBase::AtDailyLimit() const {
    if (!NoAdMgr::IsEnabled || !DataMgr::IsEnabled()) return false;
    return NoAdMgr::Instance()->IsLimiteForMax(mAdType, DataMgr::Instance()->CommonAD2LimitCount(mAdType));
}

void AdButtonBase::Haptic() {
    if (DataMgr::IsEnabled()) DataMgr::Instance()->LightImpact();
}
