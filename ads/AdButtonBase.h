#pragma once
// What the three advertisement buttons share: the reason, the "done" event and the rewarded
// request whose completion may come after the button is gone (a liveness token guards it).
//
// mCommonEvent(isAD): the owner's action was done, false when paid normally, true when paid
// by an advertisement (already counted against the daily limit; do not count it again).

#include <memory>

#include "framework/CommonAdType.h"
#include "framework/KxEvent.h"

class AdButtonBase {
public:
    AdButtonBase();
    virtual ~AdButtonBase();
    AdButtonBase(const AdButtonBase&) = delete;
    AdButtonBase& operator=(const AdButtonBase&) = delete;

    CommonAdType mAdType = CommonAdType::CommonAD_Income;
    KxEvent<bool> mCommonEvent;
    // Raised as a rewarded ad is asked for, before it shows: the owner notes what the ad is
    // for, since mCommonEvent(true) comes only when it ends, when the owner may show another.
    KxEvent<> mAdRequested;

    // Logs "SuccessAD adType <reason>", counts the daily limit, raises mCommonEvent(true).
    void SuccessAD();
    // The daily limit of the reason is used up (only while no-ads holds).
    bool AtDailyLimit() const;

protected:
    // A rewarded advertisement through the façade; SuccessAD on completion.
    void RequestAD();
    // The interstitial trigger's part of a click: true when the click became an interstitial.
    static bool TriggerInterstitialFirst();
    static void Haptic();

private:
    std::shared_ptr<bool> mAlive;
};
