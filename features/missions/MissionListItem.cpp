/*
 * Draws one mission slot as a row, turns a button press into a claim or an ad skip, and slides the
 * row out and in. A click sets mRemoving, so redraws during the refill are ignored until the
 * claimed row is gone. RemoveMissionItem moves the row out and sets refreshX, which makes the next
 * accepted SetData bring the new mission in from the opposite side. The tweens' callbacks capture
 * the row, so StopSlide must run before another slide starts or the row is destroyed.
 */
#include "features/missions/MissionListItem.h"

#include "ads/AdButtonViews.h"
#include "ads/ConditionBtn.h"
#include "economy/CurrencyType.h"
#include "economy/EconomyEvents.h"
#include "features/missions/MissionMgr.h"
#include "framework/CommonAdType.h"
#include "framework/EventManager.h"
#include "framework/GameSettings.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIRootTwoD.h"

void MissionItemArtView::Bind(ArtBinder& b) {
    b.Get("bg", bg);
    b.Get("txtDesc", txtDesc);
    b.Get("imgFill", imgFill);
    b.Get("txtProfress", txtProfress, true);
    b.Get("btnComplete", btnComplete);
    b.Get("txtCaption", txtCaption, true);
}

MissionListItemVH::MissionListItemVH() = default;

MissionListItemVH::~MissionListItemVH() { StopSlide(); }

void MissionListItemVH::OnCollectViews() {
    // Without a button view no ConditionBtn is made, which is why the other methods test
    // btnComplete before using it.
    if (!mItemView || !mItemView->btnComplete) return;
    btnComplete = std::make_unique<ConditionBtn>(mItemView->btnComplete);
    mClick = btnComplete->mCommonEvent.Subscribe([this](bool isAD) { OnCompleteClick(isAD); });
}

void MissionListItemVH::StopSlide() {
    if (tweener) tweener->Kill();
    tweener.reset();
}

void MissionListItemVH::PlaceBg(float x) {
    if (!mItemView || !mItemView->bg) return;
    glm::vec3 p = mItemView->bg->LocalPosition();
    p.x = x;
    mItemView->bg->SetLocalPosition(p);
}

void MissionListItemVH::SetData(MissionInfo* info) {
    // A claimed row keeps showing what was claimed until it has slid out.
    if (mRemoving) return;
    if (refreshX && mItemView && mItemView->bg) {
        // The flag is spent here, so later redraws do not restart the slide. The background jumps
        // to -750 and reaches 0 in half a second.
        refreshX = false;
        StopSlide();
        PlaceBg(-offsetBgX);
        glm::vec3 to = mItemView->bg->LocalPosition();
        to.x = 0.0f;
        tweener = platform::tween::LocalMove(*mItemView->bg, to, 0.5f);
        // Unscaled time keeps the slide running while the game time is slowed or paused. Clearing
        // tweener at the end tells SetData that the row is at rest.
        tweener->SetUnscaled().OnComplete([this] { tweener.reset(); });
    } else if (!tweener) {
        // A pooled row may have been left elsewhere, so it is put in place at once; a slide in
        // progress is left to finish.
        PlaceBg(0.0f);
    }
    // missionInfo is a reference to the base's mData, so this changes the base's model as well.
    missionInfo = info;
    Refresh();
    // Refresh returns early on null and leaves the old texts in place, so a null slot has to be
    // hidden here.
    if (Root()) Root()->SetActive(info && info->mMissionType() != MissionType::Null);
}

void MissionListItemVH::Refresh() {
    if (!mItemView || !missionInfo) return;
    MissionInfo& info = *missionInfo;
    const double target = info.mKeyTarget.Val();
    const double data = info.mKeyData.Val();
    // Terms: the row follows the player's language.
    Util::SetText(mItemView->txtDesc, info.mKeyDesc.Val(), {Util::ShortStr(target)});
    // Progress 3 of 4 fills 0.75 of the bar; a target of 0 gives an empty bar instead of a
    // division by zero.
    if (mItemView->imgFill) mItemView->imgFill->SetFillAmount(target > 0.0 ? static_cast<float>(data / target) : 0.0f);
    if (mItemView->txtProfress) mItemView->txtProfress->SetText(Util::ShortStr(data) + "/" + Util::ShortStr(target));
    const CheckResult can = info.CanComplete();
    Util::SetText(mItemView->txtCaption, can.mSuccess ? "Claim" : "Skip");
    if (!btnComplete) return;
    const bool useAD = MissionMgr::IsEnabled && MissionMgr::Instance()->mMissionCfg.mUserAD;
    if (useAD)
        btnComplete->RefreshAD(can, info.mKeyRewardType.Val(), info.mKeyReward.Val(), CommonAdType::CommonAD_MissionSkip);
    else
        btnComplete->RefreshAD(can, info.mKeyRewardType.Val(), info.mKeyReward.Val(), true,
                               CommonAdType::CommonAD_MissionSkip);
    ShapeRewardIcon(info.mKeyRewardType.Val());
    // The caption keeps clear of the advertisement badge only while the badge shows.
    if (mItemView->txtCaption) {
        platform::Node* ad = mItemView->btnComplete ? mItemView->btnComplete->goADInfo : nullptr;
        if (auto* rect = mItemView->txtCaption->node()->GetComponent<platform::RectTransform>())
            rect->SetStretch(ad && ad->ActiveSelf() ? 96.0f : 12.0f, 0.0f, 12.0f, 0.0f);
    }
}

void MissionListItemVH::ShapeRewardIcon(RewardType reward) {
    // The button draws its reward icon as a turned square; a coin reward gets a round coin.
    platform::Image* icon = mItemView && mItemView->btnComplete ? mItemView->btnComplete->imgRewardType : nullptr;
    if (!icon) return;
    const bool diamond = reward == RewardType::Diamond;
    // Recorded once, before the first change: a pooled row that has shown a coin must be able to
    // return to the template's shape for a diamond.
    if (!mIconShape) mIconShape = IconShape{icon->CornerRadius(), icon->node()->LocalEulerAngles()};
    const auto* rect = icon->node()->GetComponent<platform::RectTransform>();
    // Half the width turns a square icon into a circle: 40 wide gives a radius of 20.
    const float round = rect ? rect->SizeDelta().x * 0.5f : mIconShape->radius;
    icon->SetCornerRadius(diamond ? mIconShape->radius : round);
    icon->node()->SetLocalEulerAngles(diamond ? mIconShape->euler : glm::vec3(0.0f));
}

void MissionListItemVH::RemoveMissionItem(std::function<void()> onRemove) {
    StopSlide();
    // Prepares the slide-in for the next mission; SetData acts on it only after mRemoving is
    // lowered.
    refreshX = true;
    mRemoving = true;
    if (!mItemView || !mItemView->bg) {
        // With no background to move, the callback runs at once. The flag is lowered first so that
        // the callback can redraw the row.
        mRemoving = false;
        if (onRemove) onRemove();
        return;
    }
    glm::vec3 to = mItemView->bg->LocalPosition();
    to.x = offsetBgX;
    tweener = platform::tween::LocalMove(*mItemView->bg, to, 0.5f);
    tweener->SetUnscaled().OnComplete([this, onRemove = std::move(onRemove)] {
        // Both are cleared before onRemove, because a SetData call made from it would otherwise be
        // ignored.
        tweener.reset();
        mRemoving = false;
        if (onRemove) onRemove();
    });
}

void MissionListItemVH::OnCompleteClick(bool isAD) {
    if (!missionInfo || !MissionMgr::IsEnabled) return;
    // The row is already leaving, or the slot changed under a stale button: a second tap of
    // one claim must not pay the mission that replaced it.
    if (mRemoving || missionInfo->mMissionType() == MissionType::Null) return;
    // A click paid by an advertisement may take an unfinished mission; a plain click must have
    // reached the target.
    if (!isAD && !missionInfo->CanComplete().mSuccess) return;
    // The type is read and the coin flight sent before OnCompleteMission, whose refill can put
    // another mission's reward into this same slot.
    const RewardType reward = missionInfo->mKeyRewardType.Val();
    const bool coins = reward == RewardType::TimeWarp || reward == RewardType::TimeWarpMinutes || reward == RewardType::Coin;
    if (coins || reward == RewardType::Diamond) {
        glm::vec3 from(0.0f);
        if (UIRootTwoD* root = UIRootTwoD::Instance(); root && btnComplete && btnComplete->gameObject())
            from = root->WidgetPoint(btnComplete->gameObject());
        const CurrencyType currency = coins ? CurrencyType::Coin : CurrencyType::Diamond;
        EventManager::Broadcast(LGCoinFly(currency, from, 0.75f, 20));
        GameSettings::Instance().PlaySound("Sound/coin");
    }
    platform::Log::Info(isAD ? "Mission skipped by AD " + std::to_string(missionInfo->MissionIndex)
                             : "Mission claimed " + std::to_string(missionInfo->MissionIndex));
    // Redraws caused by the refill must not show the next mission before this row slid out.
    mRemoving = true;
    MissionMgr::Instance()->OnCompleteMission(missionInfo);
    // If no slide is running after the claim, no completion callback would lower the flag, and the
    // row would ignore every later SetData.
    if (!tweener) mRemoving = false;
}
