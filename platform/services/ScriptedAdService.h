#pragma once
// An ad service that does exactly what the test tells it, at once and synchronously.
//
//   auto ads = std::make_shared<platform::ScriptedAdService>();
//   platform::SetAds(ads);
//   ads->LoadReward();                      // ready + OnRVLoadSucceedEvent
//   ads->SetRewardOutcome(Outcome::Hold);   // the next show waits...
//   ... game calls ShowRewardAD("CommonAD_Spin", grant) ...
//   ads->CompletePending();                 // ...OnRVRewardUserEvent, then grant()
//
// With Outcome::Complete (the default) a show completes inside ShowRewardAD; with Fail it
// runs the failure callback there. Readiness stays as set unless SetConsumeOnShow(true).

#include <functional>
#include <string>
#include <vector>

#include "platform/services/AdService.h"

namespace platform {

class ScriptedAdService : public AdService {
public:
    enum class Outcome { Complete, Fail, Hold };

    bool IsRewardADReady(const std::string& placement = {}) const override {
        (void)placement;
        return mRewardReady;
    }
    void ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                      std::function<void()> failedCallBack = {}) override;
    bool IsInterstitialADReady() const override { return mInterstitialReady; }
    void ShowInterstitialAD() override;
    void ShowBannerAD() override;
    void HideBannerAD() override;
    bool IsBannerShown() const override { return mBannerShown; }

    // --- Script
    void SetRewardReady(bool ready) { mRewardReady = ready; }
    // Makes a rewarded ad ready and raises OnRVLoadSucceedEvent.
    void LoadReward();
    void SetInterstitialReady(bool ready) { mInterstitialReady = ready; }
    void SetRewardOutcome(Outcome outcome) { mOutcome = outcome; }
    // After each show, the shown kind is no longer ready.
    void SetConsumeOnShow(bool consume) { mConsumeOnShow = consume; }
    // Finish the held rewarded show (if any). Return whether there was one.
    bool CompletePending();
    bool FailPending();
    bool HasPending() const { return mPending.active; }

    // --- What the game asked for
    // Placement of every accepted rewarded show, in order.
    const std::vector<std::string>& RewardRequests() const { return mRewardRequests; }
    // ShowRewardAD calls made while no rewarded ad was ready.
    int RewardNotReadyCalls() const { return mRewardNotReady; }
    int InterstitialShows() const { return mInterstitialShows; }
    int BannerShowCalls() const { return mBannerShowCalls; }
    int BannerHideCalls() const { return mBannerHideCalls; }

private:
    struct Pending {
        bool active = false;
        std::function<void()> done;
        std::function<void()> failed;
    };

    bool mRewardReady = false;
    bool mInterstitialReady = false;
    bool mBannerShown = false;
    bool mConsumeOnShow = false;
    Outcome mOutcome = Outcome::Complete;
    Pending mPending;
    std::vector<std::string> mRewardRequests;
    int mRewardNotReady = 0;
    int mInterstitialShows = 0;
    int mBannerShowCalls = 0;
    int mBannerHideCalls = 0;
};

}  // namespace platform
