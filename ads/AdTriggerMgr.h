#pragma once
// When the game offers an interstitial on its own: every TriggerAdAfterSecs (120) of game
// time without an advertisement a coin gift is offered that is collected by watching one
// (AdHintWindow), and every TriggerAdAfterClickCount (20) counted clicks on advertisement
// buttons one is shown at once with the same gift. Watching any advertisement (a rewarded
// payout, an interstitial shown, a façade request) restarts both counters.
//
// Lifecycle: AdTriggerMgr::Create() at start-up, LogicUpdate() every frame while IsEnabled.
// The counters are not persisted.

#include <cstdint>
#include <functional>

#include "framework/EnabledFlag.h"
#include "framework/KxSingleton.h"
#include "platform/Subscription.h"

class LGRVRewardUser;
class LGInterShown;

class AdTriggerMgr : public LogicSingleton<AdTriggerMgr> {
public:
    static constexpr const char* kTypeName = "AdTriggerMgr";
    static inline EnabledFlag<AdTriggerMgr> IsEnabled;
    using ShouldIgnoreAD = std::function<bool()>;

    ShouldIgnoreAD mShouldIgnoreAD;  // optional veto; unset in this game
    float mCurShowAdTime = 0.0f;
    int mClickCount = 0;
    bool mIsAdWinShow = false;

    ~AdTriggerMgr() override;
    void Init() override;
    void LogicUpdate();
    int64_t LastTickFrame() const { return mLastTickFrame; }
    void Clear() {}

    // True when the timer is due, nothing vetoes, an interstitial is ready and no-ads is off.
    bool mCanShowAD();
    void IncClickCount();
    void ResetTrigger();
    // The gift window (timed trigger) and the direct interstitial with its gift (click trigger).
    void ShowAd();
    void ShowAdNoHint();
    bool IsIgnoreAD() const { return mShouldIgnoreAD && mShouldIgnoreAD(); }

    // Ten seconds of base income: the gift of either trigger.
    static double GiftValue();

private:
    friend class LogicSingleton<AdTriggerMgr>;
    AdTriggerMgr() = default;

    void UpdateShowAdTime();
    void OnRewardUser(const LGRVRewardUser&);
    void OnInterShown(const LGInterShown&);
    int64_t mLastTickFrame = -1;
    platform::Subscriptions mSubs;
};
