#pragma once
// The advertisement service the game's ad façade talks to: rewarded, interstitial and banner
// advertisements, readiness queries, and three notifications.
//
// Threading and timing: everything runs on the game thread. Completions and notifications
// are raised from Update() (or, for a scripted service, when the test says so), never from
// inside the Show call of a real or simulated network; the app calls Update once a frame
// with the unscaled frame time, so ads run on while the game is paused.
//
// Rewarded show: when the player earned the reward, OnRVRewardUserEvent is raised and then
// doneCallBack runs, once. Otherwise (not ready, closed early, failed) doneCallBack never
// runs; failedCallBack runs instead when one was given.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Subscription.h"

namespace platform {

// Listeners without arguments. Safe to add or remove listeners (itself included) while the
// signal is being raised: a listener removed during a raise is not called afterwards.
class AdSignal {
public:
    AdSignal() = default;
    AdSignal(const AdSignal&) = delete;
    AdSignal& operator=(const AdSignal&) = delete;

    int Add(std::function<void()> listener);
    // The same, ended by the handle (safe after the signal is gone).
    [[nodiscard]] Subscription Subscribe(std::function<void()> listener);
    void Remove(int token);
    void Invoke() const;
    size_t Count() const { return mListeners.size(); }
    void Clear() { mListeners.clear(); }

private:
    std::vector<std::pair<int, std::function<void()>>> mListeners;
    int mNextToken = 1;
    std::shared_ptr<AdSignal*> mSelf = std::make_shared<AdSignal*>(this);
};

enum class AdKind { Rewarded, Interstitial, Banner };
std::string_view AdKindName(AdKind kind);

class AdService {
public:
    virtual ~AdService() = default;

    // True when a rewarded advertisement can be shown now for `placement` ("CommonAD_Spin"),
    // whose caps the service may apply; "" asks about no placement in particular.
    virtual bool IsRewardADReady(const std::string& placement = {}) const = 0;
    // _adName is the placement ("CommonAD_Spin"). See the header comment for the callbacks.
    virtual void ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                              std::function<void()> failedCallBack = {}) = 0;
    virtual bool IsInterstitialADReady() const = 0;
    // Shows one interstitial when one is ready (no result); OnInterShownEvent when it appears.
    virtual void ShowInterstitialAD() = 0;
    virtual void ShowBannerAD() = 0;
    virtual void HideBannerAD() = 0;
    virtual bool IsBannerShown() const = 0;

    // Advances loading and showing; raises completions and notifications. Unscaled seconds.
    virtual void Update(float dt) { (void)dt; }

    // Notifications (the service's event source).
    AdSignal OnRVLoadSucceedEvent;  // a rewarded advertisement finished loading
    AdSignal OnRVRewardUserEvent;   // a rewarded advertisement paid out
    AdSignal OnInterShownEvent;     // an interstitial was shown
};

// The service the game uses: a ScriptedAdService with nothing ready until the app (or a
// test) installs another. Replacing it drops the old one, its listeners included.
AdService& Ads();
void SetAds(std::shared_ptr<AdService> service);

}  // namespace platform
