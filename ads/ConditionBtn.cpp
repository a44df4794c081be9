/*
 * Drives a claim button that either pays out directly or offers a rewarded advertisement.
 * RefreshAD stores the check result and the advertisement reason, then sets icon, amount,
 * clickability and colour from its arguments. A later click runs OnNormal, which reads the stored
 * result to choose between the direct event and RequestAD. The shorter RefreshAD forms fill in
 * defaults and end in the one that takes every argument.
 */
#include "ads/ConditionBtn.h"
#include "framework/RefIcon.h"

#include "ads/AdButtonViews.h"
#include "ads/AdFacade.h"
#include "framework/Util.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"
#include "ui/UiStyle.h"

ConditionBtn::ConditionBtn(ConditionBtnArtView* artView) : mArtView(artView) {
    if (!mArtView) return;
    mArtView->EnsureBound();
    if (mArtView->btnMain) mClick = mArtView->btnMain->onClick().Subscribe([this] { OnNormal(); });
    // The normal colour has to be read here, before ShowAdLook first overwrites it, or the button
    // could not return to it.
    if (auto* img = mArtView->btnMain ? mArtView->btnMain->node()->GetComponent<platform::Image>() : nullptr)
        mNormalColor = img->Color();
}

void ConditionBtn::ShowAdLook(bool ad) {
    auto* img = mArtView && mArtView->btnMain ? mArtView->btnMain->node()->GetComponent<platform::Image>() : nullptr;
    if (img) img->SetColor(ad ? UiStyle::kAd : mNormalColor);
}

ConditionBtn::~ConditionBtn() {
}

platform::Node* ConditionBtn::gameObject() const { return mArtView ? mArtView->node() : nullptr; }

void ConditionBtn::RefreshAD(const CheckResult& checkResult, double reward, CommonAdType adType) {
    RefreshAD(checkResult, RewardType::Diamond, reward, adType);
}

void ConditionBtn::RefreshAD(const CheckResult& checkResult, RewardType rewardType, double reward,
                             CommonAdType adType) {
    // AtDailyLimit takes no reason, so mAdType must be set before the call below.
    mAdType = adType;
    RefreshAD(checkResult, rewardType, reward, AtDailyLimit(), adType);
}

void ConditionBtn::RefreshAD(const CheckResult& checkResult, double reward, bool forceDisableAD,
                             CommonAdType adType) {
    RefreshAD(checkResult, RewardType::Diamond, reward, forceDisableAD, adType);
}

void ConditionBtn::RefreshAD(const CheckResult& checkResult, RewardType rewardType, double reward,
                             bool forceDisableAD, CommonAdType adType) {
    // Stored even when the view is gone, so OnNormal and the view never depend on different
    // refreshes.
    mCheckResult = checkResult;
    mAdType = adType;
    if (!mArtView) return;
    if (platform::Image* img = mArtView->imgRewardType) {
        const bool diamond = rewardType == RewardType::Diamond;
        std::string sprite;
        sprite = RefIcon::SpriteOf(diamond ? RefIconType::Icon_Diamond : RefIconType::Icon_Coin);
        img->SetSprite(sprite);
        img->SetColor(diamond ? UiStyle::kDiamond : UiStyle::kCoin);
    }
    if (checkResult.mCheckStatus == CheckStatus::Fail_Locked) {
        mArtView->node()->SetActive(false);
        return;
    }
    mArtView->node()->SetActive(true);
    if (mArtView->txtReward) mArtView->txtReward->SetText(Util::ShortStr(reward));
    KxButton* btn = mArtView->btnMain;
    platform::Node* adInfo = mArtView->goADInfo;
    // A met condition makes the button clickable without an advertisement; an unmet one with
    // forceDisableAD leaves it visible but not clickable.
    if (checkResult.mSuccess || forceDisableAD) {
        if (btn) btn->SetInteractable(checkResult.mSuccess);
        if (adInfo) adInfo->SetActive(false);
        ShowAdLook(false);
        return;
    }
    // Readiness is sampled once per refresh, so an advertisement that loads later shows up at the
    // next RefreshAD.
    const bool ready = AdFacade::Instance().IsRewardADReady(mAdType);
    if (btn) btn->SetInteractable(ready);
    if (adInfo) adInfo->SetActive(ready);
    ShowAdLook(ready);
}

void ConditionBtn::OnNormal() {
    if (TriggerInterstitialFirst()) return;
    if (mCheckResult.mSuccess) mCommonEvent.Invoke(false);
    else RequestAD();
    Haptic();
}
