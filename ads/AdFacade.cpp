/*
 * Stands between the game and the ad service. Requests first restart the interstitial trigger,
 * then take the no-ads shortcut or go on to the service. In the other direction, Subscribe turns
 * the service's notifications into broadcasts, stored counts and reports. The kind of the last
 * rewarded request is kept, because the service's reward notification is handled without one.
 */
#include "ads/AdFacade.h"

#include <fmt/format.h>

#include "ads/AdEvents.h"
#include "ads/AdTriggerMgr.h"
#include "ads/NoAdMgr.h"
#include "economy/PlayTimeMgr.h"
#include "framework/CfgKeys.h"
#include "framework/DebugMgr.h"
#include "framework/EventManager.h"
#include "framework/GameReports.h"
#include "framework/GameTuning.h"
#include "framework/MessageTips.h"
#include "platform/GlobalReset.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/AdService.h"

namespace {
std::unique_ptr<AdFacade>& Slot() {
    static std::unique_ptr<AdFacade> slot;
    return slot;
}

void ResetAdTrigger() {
    // The façade also works without the trigger manager; there is then nothing to restart.
    if (AdTriggerMgr::IsEnabled) AdTriggerMgr::Instance()->ResetTrigger();
}
bool IsNoAd() { return NoAdMgr::IsEnabled && NoAdMgr::Instance()->IsNoAd(); }
bool NoAdShowsBanner() { return NoAdMgr::IsEnabled && NoAdMgr::Instance()->mIsShowBanner(); }
bool IsFirstPlayGrace() { return PlayTimeMgr::IsEnabled && PlayTimeMgr::Instance()->IsFirstPlay(); }
}  // namespace

AdFacade& AdFacade::Instance() {
    // Built on first use, with its teardown registered at the same time. An instance built after a
    // reset needs Init again before it counts anything.
    if (!Slot()) {
        Slot().reset(new AdFacade());
        platform::GlobalReset::Register(platform::ResetPhase::Managers, &Slot(), [] { Slot().reset(); });
    }
    return *Slot();
}

AdFacade::AdFacade() = default;

AdFacade::~AdFacade() = default;

void AdFacade::Init() {
    // Both keys must exist before Subscribe, since the handlers use them without a check.
    mKeyAdRewardCount = std::make_unique<IntCfgKey>("Global_AdRewardCount", 0);
    mKeyAdInterCount = std::make_unique<IntCfgKey>("Global_AdInterCount", 0);
    Subscribe();
}

void AdFacade::Subscribe() {
    // Dropping the old subscriptions first keeps a second Init from counting each ad twice.
    mAdSubs.Clear();
    platform::AdService& ads = platform::Ads();
    mAdSubs += ads.OnRVLoadSucceedEvent.Subscribe([] {
        platform::Log::Info("DataMgr OnRVLoadSucceedEvent");
        EventManager::Broadcast(LGRVLoadSucceed());
    });
    mAdSubs += ads.OnRVRewardUserEvent.Subscribe([this] {
        platform::Log::Info("DataMgr LGRVRewardUser");
        // A reward that arrives before any request is reported with the default kind.
        EventManager::Broadcast(LGRVRewardUser(mLastRewardADType.value_or(CommonAdType{})));
        mKeyAdRewardCount->SetVal(mKeyAdRewardCount->Val() + 1);
        GameReports::ReportAdRewardCount(mKeyAdRewardCount->Val());
        // The total is not stored but summed: 3 rewarded ads and 2 interstitials report 5.
        GameReports::ReportAdTotalCount(mKeyAdRewardCount->Val() + mKeyAdInterCount->Val());
    });
    mAdSubs += ads.OnInterShownEvent.Subscribe([this] {
        platform::Log::Info("DataMgr OnInterShownEvent");
        EventManager::Broadcast(LGInterShown());
        mKeyAdInterCount->SetVal(mKeyAdInterCount->Val() + 1);
        GameReports::ReportAdInterCount(mKeyAdInterCount->Val());
        GameReports::ReportAdTotalCount(mKeyAdRewardCount->Val() + mKeyAdInterCount->Val());
    });
}


bool AdFacade::IsRewardADReady(CommonAdType commonAdType) const {
    return platform::Ads().IsRewardADReady(ToString(commonAdType));
}

void AdFacade::ShowRewardAD(CommonAdType commonAdType, std::function<void()> doneCallBack) {
    platform::Log::Info(fmt::format("commonAdType:{0}", ToString(commonAdType)));
    mLastRewardADType = commonAdType;
    // Comes before the checks below, so a request that ends in the "not ready" tip restarts the
    // trigger too.
    ResetAdTrigger();
    if (IsNoAd()) {
        // Runs inside this call, so callers must be ready for completion before ShowRewardAD
        // returns. This path broadcasts no LGRVRewardUser and adds nothing to the stored count.
        if (doneCallBack) doneCallBack();
        return;
    }
    platform::AdService& ads = platform::Ads();
    if (!ads.IsRewardADReady(ToString(commonAdType))) {
        MessageTips::Show("Please wait, AD not ready");
        return;
    }
    ads.ShowRewardAD(ToString(commonAdType), std::move(doneCallBack), nullptr);
}

// ShowRewardAD does not test this itself; a caller that wants the grace period has to ask first.
bool AdFacade::IsIgnoreRewardAD() const { return IsFirstPlayGrace() && platform::Time::TimeSinceStart() < 180.0; }

bool AdFacade::IsInterstitialADReady() const { return platform::Ads().IsInterstitialADReady(); }

void AdFacade::ShowIntertitialAd() {
    platform::Log::Info("DataMgr  ShowInterstitialAD ");
    ResetAdTrigger();
    if (IsNoAd()) return;
    if (DebugMgr::IsDebug()) ShowIntertitialMsg();
    platform::Ads().ShowInterstitialAD();
}

void AdFacade::ShowIntertitialMsg() {
    const HitStrings& s = GameTuning::Current().Strings;
    // ShowIntertitialAd has already returned in the no-ads state, so the first text appears only
    // when this is called directly.
    MessageTips::Show(IsNoAd() ? s.DebugForNoIntertitialAd : s.DebugForIntertitialAd);
}

void AdFacade::ShowBannerAD() {
    mShowBannerCalled = true;
    platform::Ads().ShowBannerAD();
}

void AdFacade::HideBannerAD() {
    // Until a banner has been asked for, hiding does not reach the service.
    if (!mShowBannerCalled) return;
    platform::Ads().HideBannerAD();
}

float AdFacade::mBannerHeight() const {
    if (!NoAdShowsBanner()) return 0.0f;
    const int height = platform::Screen::Height();
    return height > 0 ? 224112.0f / static_cast<float>(height) : 0.0f;
}

int32_t AdFacade::CommonAD2LimitCount(CommonAdType adType) const {
    const GameTuning& t = GameTuning::Current();
    auto it = t.mCommonAd2CountDict.find(adType);
    // A kind without an entry of its own gets the default limit.
    return it != t.mCommonAd2CountDict.end() ? it->second : t.mDefaultAdLimitCount;
}
