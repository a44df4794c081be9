/*
 * Plays out ad requests from flags and an outcome set beforehand, with no waiting or threads. An
 * accepted rewarded show is stored as the single pending one, then completed or failed at once, or
 * held until CompletePending or FailPending is called. Interstitials and banners only change flags
 * and counters, and a shown interstitial raises its event.
 */
#include "platform/services/ScriptedAdService.h"

#include "platform/Log.h"

namespace platform {

void ScriptedAdService::ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                                     std::function<void()> failedCallBack) {
    // A show still on hold also refuses a new one, and that refusal counts as not ready.
    if (!mRewardReady || mPending.active) {
        ++mRewardNotReady;
        Log::Warning("ScriptedAdService: no rewarded ad ready for " + _adName + "; the request fails, no reward");
        if (failedCallBack) failedCallBack();
        return;
    }
    mRewardRequests.push_back(_adName);
    if (mConsumeOnShow) mRewardReady = false;
    mPending = Pending{true, std::move(doneCallBack), std::move(failedCallBack)};
    if (mOutcome == Outcome::Complete) CompletePending();
    else if (mOutcome == Outcome::Fail) FailPending();
}

bool ScriptedAdService::CompletePending() {
    if (!mPending.active) return false;
    // Moved out and cleared before the event and callback run, so either may request another
    // rewarded show without being refused because of this one.
    Pending pending = std::move(mPending);
    mPending = Pending{};
    OnRVRewardUserEvent.Invoke();
    if (pending.done) pending.done();
    return true;
}

bool ScriptedAdService::FailPending() {
    if (!mPending.active) return false;
    Pending pending = std::move(mPending);
    mPending = Pending{};
    if (pending.failed) pending.failed();
    return true;
}

void ScriptedAdService::LoadReward() {
    mRewardReady = true;
    OnRVLoadSucceedEvent.Invoke();
}

void ScriptedAdService::ShowInterstitialAD() {
    if (!mInterstitialReady) {
        Log::Warning("ScriptedAdService: no interstitial ready; none shown");
        return;
    }
    ++mInterstitialShows;
    if (mConsumeOnShow) mInterstitialReady = false;
    OnInterShownEvent.Invoke();
}

void ScriptedAdService::ShowBannerAD() {
    ++mBannerShowCalls;
    mBannerShown = true;
}

void ScriptedAdService::HideBannerAD() {
    ++mBannerHideCalls;
    mBannerShown = false;
}

}  // namespace platform
