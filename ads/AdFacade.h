#pragma once
// Every advertisement of the game goes through here: readiness, rewarded ads with their
// completion, interstitials, the banner and the per-kind daily limits. It restarts the
// interstitial trigger on each request, grants rewards at once in the no-ads state, and turns
// the ad service's notifications into event-manager broadcasts (counting completed rewarded
// ads and shown interstitials in the store).
//
// Init() once the store is ready (DataMgr.Init); the calls work before it (nothing counted).
// DataMgr offers the same operations under its own names.

#include <functional>
#include <memory>
#include <optional>

#include "framework/CommonAdType.h"
#include "platform/Subscription.h"

class IntCfgKey;

class AdFacade {
public:
    static AdFacade& Instance();
    ~AdFacade();

    void Init();

    // The ad service decides, placement by placement (its caps may refuse one).
    bool IsRewardADReady(CommonAdType commonAdType) const;
    // Records the kind, restarts the interstitial trigger, then: with no-ads the reward is
    // granted at once; with no ad ready the tip "Please wait, AD not ready" is shown and
    // doneCallBack is dropped; otherwise the service shows one and runs doneCallBack on
    // completion (on the game thread).
    void ShowRewardAD(CommonAdType commonAdType, std::function<void()> doneCallBack);
    // The first three minutes of the first play grant rewarded actions without an ad.
    bool IsIgnoreRewardAD() const;
    bool IsInterstitialADReady() const;
    void ShowIntertitialAd();
    void ShowIntertitialMsg();
    void ShowBannerAD();
    void HideBannerAD();
    // Fraction of the screen height the banner covers (0 without one).
    float mBannerHeight() const;
    int32_t CommonAD2LimitCount(CommonAdType adType) const;

    std::optional<CommonAdType> mLastRewardADType;  // none until the first request
    bool mShowBannerCalled = false;
    std::unique_ptr<IntCfgKey> mKeyAdRewardCount;  // "Global_AdRewardCount"
    std::unique_ptr<IntCfgKey> mKeyAdInterCount;   // "Global_AdInterCount"

private:
    AdFacade();
    void Subscribe();

    platform::Subscriptions mAdSubs;
};
