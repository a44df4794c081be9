/*
 * Decides when the game brings up an interstitial unasked. LogicUpdate feeds a timer that leads to
 * the gift window, and IncClickCount feeds a counter that leads straight to an ad with the same
 * gift. Both routes and both ad events go through ResetTrigger, so one ad puts off the other
 * trigger as well.
 */
#include "ads/AdTriggerMgr.h"

#include "ads/AdEvents.h"
#include "ads/AdFacade.h"
#include "ads/AdHintWindow.h"
#include "ads/NoAdMgr.h"
#include "economy/CoinMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/EventManager.h"
#include "framework/GameTuning.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "ui/WindowMgr.h"

namespace {
bool HasNoAd() { return NoAdMgr::IsEnabled && NoAdMgr::Instance()->IsNoAd(); }
}  // namespace

AdTriggerMgr::~AdTriggerMgr() = default;

void AdTriggerMgr::Init() {
    mCurShowAdTime = 0.0f;
    mClickCount = 0;
    mSubs += EventManager::Subscribe(this, &AdTriggerMgr::OnRewardUser);
    mSubs += EventManager::Subscribe(this, &AdTriggerMgr::OnInterShown);
    // Set last, because other code tests IsEnabled before it uses the instance.
    IsEnabled = true;
}

void AdTriggerMgr::OnRewardUser(const LGRVRewardUser&) {
    platform::Log::Info("AdTriggerMgr LGRVRewardUser");
    ResetTrigger();
}

void AdTriggerMgr::OnInterShown(const LGInterShown&) {
    platform::Log::Info("AdTriggerMgr LGInterShown");
    ResetTrigger();
}

void AdTriggerMgr::LogicUpdate() {
    mLastTickFrame = platform::Time::FrameCount();
    UpdateShowAdTime();
}

void AdTriggerMgr::UpdateShowAdTime() {
    mCurShowAdTime += platform::Time::DeltaTime();
    if (mCurShowAdTime >= static_cast<float>(GameTuning::Current().TriggerAdAfterSecs)) {
        mCurShowAdTime = 0.0f;
        ShowAd();
    }
}

double AdTriggerMgr::GiftValue() {
    // A base income of 25 per second gives a gift of 250.
    return 10.0 * FactoryMgr::Instance().IncomeBasePerSec();
}

void AdTriggerMgr::ShowAd() {
    // Restarting before the checks means that a refused attempt waits a full period instead of
    // trying again on the next frame.
    ResetTrigger();
    platform::Log::Info("AdTriggerMgr  ShowInterstitialAD ");
    if (IsIgnoreAD()) {
        platform::Log::Info("AdTriggerMgr IgnoreAD");
        return;
    }
    if (!AdFacade::Instance().IsInterstitialADReady()) {
        platform::Log::Info("Ad Not Ready");
        return;
    }
    if (HasNoAd()) return;
    mIsAdWinShow = true;
    // Opening is skipped, so the waiting window keeps the amount it was opened with.
    if (WindowMgr::Instance().IsOpen("AdHintWindow")) {
        // Nobody claimed the last gift yet (the player is away): it stays as it is.
        platform::Log::Info("AdTriggerMgr gift window still open, waiting for its claim");
        return;
    }
    WindowMgr::Instance().OpenWindow<AdHintWindow>();
}

void AdTriggerMgr::IncClickCount() {
    ++mClickCount;
    // With a limit of 20, the twentieth counted click asks for the ad and the next one counts as
    // 1.
    if (mClickCount >= GameTuning::Current().TriggerAdAfterClickCount) {
        mClickCount = 0;
        ShowAdNoHint();
    }
}

void AdTriggerMgr::ShowAdNoHint() {
    ResetTrigger();
    platform::Log::Info("AdTriggerMgr  ShowInterstitialAD ");
    if (IsIgnoreAD()) {
        platform::Log::Info("AdTriggerMgr IgnoreAD");
        return;
    }
    if (HasNoAd()) return;
    AdFacade::Instance().ShowIntertitialAd();
    if (CoinMgr::IsEnabled) CoinMgr::Instance()->AddCoin(GiftValue());
}

// Only answers the question and leaves the counters alone; the caller resets them when it goes on
// to show the ad, as TriggerInterstitialFirst does. The timer is tested first, so the log lines
// below appear only once it is due.
bool AdTriggerMgr::mCanShowAD() {
    if (mCurShowAdTime < static_cast<float>(GameTuning::Current().TriggerAdAfterSecs)) return false;
    if (IsIgnoreAD()) {
        platform::Log::Info("AdTriggerMgr IgnoreAD");
        return false;
    }
    if (!AdFacade::Instance().IsInterstitialADReady()) {
        platform::Log::Info("Ad Not Ready");
        return false;
    }
    return !HasNoAd();
}

void AdTriggerMgr::ResetTrigger() {
    mCurShowAdTime = 0.0f;
    mClickCount = 0;
}
