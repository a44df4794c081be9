#pragma once
// A buy button that offers a rewarded advertisement while the player is short of coins
// (the floor upgrade button). The owner refreshes it with each new check result and
// listens to mCommonEvent for the purchase.
//
// RefreshAD(result, cost, reason): ignored when the status did not change. Short of coins,
// the button shows disabled and the advertisement is offered one second later (game time)
// by a button of its own beside it (goADInfo), so a finger tapping the buy button never
// starts an ad; never during the first 180 s of the very first play, never past the reason's
// daily limit. Status Fail_Locked hides it, Fail_MAX shows "Max".
// Reevaluate(cost): applies the stored result again now, so the offer follows its conditions
// (an ad became ready, the grace period ended, the daily limit was reached) and not only
// status changes; the owner calls it when the panel refreshes and when an ad loads.

#include "ads/AdButtonBase.h"
#include "ads/AdButtonViews.h"
#include "framework/CheckResult.h"
#include "platform/Routine.h"
#include "platform/Subscription.h"
#include "platform/scene/WeakRef.h"

class FreeBtnArtView;
namespace platform {
class Node;
class Text;
}  // namespace platform

class FreeBtn : public AdButtonBase {
public:
    // The view must outlive the button; its main button's click runs OnNormal.
    explicit FreeBtn(FreeBtnArtView* artView);
    ~FreeBtn() override;

    void RefreshAD(const CheckResult& checkResult, double cost, CommonAdType adType);
    void RefreshAD(const CheckResult& checkResult, double cost, bool forceDisableAD, CommonAdType adType);
    void Reevaluate(double cost);
    // True while the button offers the advertisement.
    bool IsOfferingAD() const;
    // The buy button: pays normally; short of coins it does nothing.
    void OnNormal();
    // The ad offer beside it.
    void OnAD();

    platform::Node* gameObject() const;
    platform::Node* transform() const { return gameObject(); }
    platform::Text* txtSubDesc() const;

    platform::WeakRef<FreeBtnArtView> mArtView;
    CheckResult mCheckResult{true, CheckStatus::Success};

private:
    platform::Routine DeleyShowAD(CheckResult checkResult, double cost, CommonAdType adType);
    void StopDelay();

    platform::Subscription mClick, mAdClick;
    platform::RoutineHandle mDelay = 0;
};
