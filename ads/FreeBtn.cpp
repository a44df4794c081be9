/*
 * Runs a buy button with a separate advertisement button beside it for a player short of coins.
 * The RefreshAD without forceDisableAD reacts to status changes and may start a delay routine; the
 * one with it stores the result and updates the widgets at once. Reevaluate reapplies the stored
 * result, but leaves a pending delay alone. Clicks on the two buttons go to OnNormal and OnAD,
 * which check the state again before acting.
 */
#include "ads/FreeBtn.h"

#include "ads/AdButtonViews.h"
#include "ads/AdFacade.h"
#include "framework/CoDelegator.h"
#include "framework/Util.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"

FreeBtn::FreeBtn(FreeBtnArtView* artView) : mArtView(artView) {
    if (!mArtView) return;
    mArtView->EnsureBound();
    if (mArtView->txtSubDesc) mArtView->txtSubDesc->node()->SetActive(false);
    if (mArtView->btnMain) mClick = mArtView->btnMain->onClick().Subscribe([this] { OnNormal(); });
    if (mArtView->btnAD) mAdClick = mArtView->btnAD->onClick().Subscribe([this] { OnAD(); });
}

FreeBtn::~FreeBtn() {
    // The pending routine uses this object after its wait, so it must not outlive the button.
    StopDelay();
}

platform::Node* FreeBtn::gameObject() const { return mArtView ? mArtView->node() : nullptr; }
platform::Text* FreeBtn::txtSubDesc() const { return mArtView ? mArtView->txtSubDesc : nullptr; }

void FreeBtn::StopDelay() {
    if (mDelay) CoDelegator::StopRoutine(mDelay);
    mDelay = 0;
}

void FreeBtn::RefreshAD(const CheckResult& checkResult, double cost, CommonAdType adType) {
    // Repeated refreshes while coins are short would otherwise restart the one-second wait each
    // time and the offer might never appear.
    if (checkResult.mCheckStatus == mCheckResult.mCheckStatus) return;
    mCheckResult = checkResult;
    mAdType = adType;
    if (AtDailyLimit()) {
        StopDelay();
        RefreshAD(checkResult, cost, true, adType);
    } else if (checkResult.mCheckStatus == CheckStatus::Fail_CoinNotEnough) {
        // Shows the disabled state without the offer during the wait; the routine then refreshes
        // again with the offer allowed.
        RefreshAD(checkResult, cost, true, adType);
        StopDelay();
        mDelay = CoDelegator::StartRoutine(DeleyShowAD(checkResult, cost, adType), "DeleyShowAD");
    } else {
        StopDelay();
        RefreshAD(checkResult, cost, false, adType);
    }
}

void FreeBtn::Reevaluate(double cost) {
    // A pending delay applies the offer itself when it ends.
    if (mDelay) return;
    RefreshAD(mCheckResult, cost, AtDailyLimit(), mAdType);
}

bool FreeBtn::IsOfferingAD() const {
    return mArtView && mArtView->goADInfo && mArtView->goADInfo->ActiveSelf() &&
           mCheckResult.mCheckStatus == CheckStatus::Fail_CoinNotEnough;
}

// The parameters are taken by value because the routine resumes after its caller has returned,
// when references to the caller's arguments could dangle.
platform::Routine FreeBtn::DeleyShowAD(CheckResult checkResult, double cost, CommonAdType adType) {
    co_await platform::Seconds(1.0f);
    // Zero marks the delay as over; while it is nonzero, Reevaluate returns early.
    mDelay = 0;
    RefreshAD(checkResult, cost, false, adType);
}

void FreeBtn::RefreshAD(const CheckResult& checkResult, double cost, bool forceDisableAD, CommonAdType adType) {
    mCheckResult = checkResult;
    mAdType = adType;
    if (!mArtView) return;
    const CheckStatus status = checkResult.mCheckStatus;
    if (status == CheckStatus::Fail_Locked) {
        mArtView->node()->SetActive(false);
        return;
    }
    mArtView->node()->SetActive(true);
    Util::SetText(mArtView->txtCost, status == CheckStatus::Fail_MAX ? "Max" : Util::ShortStr(cost));
    KxButton* btn = mArtView->btnMain;
    platform::Node* adInfo = mArtView->goADInfo;
    // Being short of coins is the one status that can lead to an offer, and forceDisableAD rules
    // out even that.
    if (status != CheckStatus::Fail_CoinNotEnough || forceDisableAD) {
        if (btn) btn->SetInteractable(checkResult.mSuccess);
        if (adInfo) adInfo->SetActive(false);
        return;
    }
    const AdFacade& ads = AdFacade::Instance();
    const bool offer = !ads.IsIgnoreRewardAD() && ads.IsRewardADReady(mAdType);
    if (btn) btn->SetInteractable(false);
    if (adInfo) adInfo->SetActive(offer);
    if (offer && mArtView->txtAdDesc) mArtView->txtAdDesc->SetText(Util::ShortStr(cost));
}

void FreeBtn::OnNormal() {
    if (mCheckResult.mCheckStatus == CheckStatus::Fail_CoinNotEnough) return;
    if (TriggerInterstitialFirst()) return;
    mCommonEvent.Invoke(false);
    Haptic();
}

void FreeBtn::OnAD() {
    if (!IsOfferingAD()) return;
    if (TriggerInterstitialFirst()) return;
    RequestAD();
    Haptic();
}
