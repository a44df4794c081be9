/*
 * Shows the selected floor and buys levels for it by tap, hold or rewarded ad. RefreshUI copies
 * the model into the panel's fields, lets RefreshUpgradeBtn plan what one tap would buy, and then
 * Draw puts the fields on the widgets. Purchases go through FloorInfo, which checks and charges
 * each level, so the plan here is a forecast for the labels and a limit for the loop, not a
 * payment. The floor an ad pays for is remembered apart from the floor on display, as the
 * selection can change while the ad runs.
 */
#include "screens/FloorUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/AdButtonViews.h"
#include "ads/FreeBtn.h"
#include "economy/CoinMgr.h"
#include "economy/FloorInfo.h"
#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "framework/GameTuning.h"
#include "framework/TutorialGuide.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ResetFloorWindow.h"
#include "screens/WorldPanelViews.h"
#include "ui/KxButton.h"
#include "ui/WindowMgr.h"
#include "world/CameraMgr.h"

namespace {
constexpr float kBulkCaptionTop = 8.0f;  // the template's place for the setting over a count
}  // namespace

namespace {
void Show(platform::Node* n, bool on) {
    if (n && n->ActiveSelf() != on) n->SetActive(on);
}
}  // namespace

FloorUI::FloorUI(FloorArtView* artView) : mFloorArtView(artView) {
    // Without a view there is no mBtnUpgrade either, so later code tests it before use.
    if (!mFloorArtView) return;
    mFloorArtView->EnsureBound();
    FloorArtView& v = *mFloorArtView;
    mBtnUpgrade = std::make_unique<FreeBtn>(v.mBtnUpgrade);
    mBtnUpgrade->mCommonEvent.Add([this](bool isAD) { OnUpgrade(isAD); });
    // The floor is noted when the ad is requested; by the time the ad ends mFloorInfo may be
    // another floor.
    mBtnUpgrade->mAdRequested.Add([this] { mAdFloor = mFloorInfo; });
    if (v.mBtnUpgrade && v.mBtnUpgrade->btnMain) {
        KxButton& main = *v.mBtnUpgrade->btnMain;
        // Holding is taken from the main button directly, beside the FreeBtn events that carry
        // taps and ad results.
        mClicks += main.onLongPressTick().Subscribe([this] { OnHoldTick(); });
        mClicks += main.onLongPressEnd().Subscribe([this] { OnHoldEnd(); });
    }
    if (v.mBtnReset) mClicks += v.mBtnReset->onClick().Subscribe([this] { OnReset(); });
    if (v.mBtnBulk) mClicks += v.mBtnBulk->onClick().Subscribe([this] { OnBulk(); });
}

FloorUI::~FloorUI() = default;

platform::Node* FloorUI::Anchor() const {
    Floor* floor = mFloor.Get();
    if (!floor) return nullptr;
    // A floor without its own panel anchor uses the floor's node instead.
    return floor->mFloorArtView ? floor->mFloorArtView : floor->node();
}

void FloorUI::SetData(Floor* floor) {
    mFloor = floor;
    mFloorInfo = floor ? floor->mFloorInfo : nullptr;
    if (platform::Node* anchor = Anchor(); anchor && CameraMgr::IsEnabled()) CameraMgr::Instance()->LookCamera(*anchor);
    // RefreshUI does nothing while the panel is hidden, so RefreshGuide is called on its own to
    // keep the finger state current for the new floor.
    RefreshUI();
    RefreshGuide();
}

void FloorUI::SetShow(bool show) {
    // The flag has to be set first, because RefreshUI returns early while it is false.
    mIsShow = show;
    if (show) RefreshUI();
    // RefreshUI already draws when it runs through; this call is needed for hiding, and for
    // showing with no floor set.
    Draw();
}

void FloorUI::RefreshUI() {
    if (!mIsShow || !mFloorInfo) return;
    const bool dec = GameTuning::Current().mShowDecimal;
    // The bare arguments are kept beside the finished English texts, because Draw passes term and
    // argument separately to the widgets for the player's language.
    mLevelArg = std::to_string(mFloorInfo->mLevel());
    mPriceArg = Util::ShortStr(mFloorInfo->mUnitPrice(), dec);
    mTxtLevel = platform::Text::Format(kLevelTerm, {mLevelArg});
    mTxtPrice = platform::Text::Format(kPriceTerm, {mPriceArg});
    // At the highest level nothing is for sale: no cost stands beside Reset.
    mTxtCost = mFloorInfo->mIsMaxLevel() ? std::string() : Util::ShortStr(mFloorInfo->mUpgradeCost(), dec);
    mStepProgress = mFloorInfo->mLevelStepProgress();
    mStarsShown = mFloorInfo->mLevelStep();
    // Upgrade and Reset exclude each other: below the highest level there is Upgrade, at it Reset,
    // which is greyed out once prestige is also at its maximum.
    if (mFloorInfo->mLevel() < FloorInfo::MAX_FLOOR_LEVEL) {
        mUpgradeShown = true;
        mResetShown = false;
    } else {
        mUpgradeShown = false;
        mResetShown = true;
        mResetInteractable = !mFloorInfo->mIsMaxPrestige();
    }
    mResetIconShown = mFloorInfo->mPrestigeLv() > 0;
    RefreshGuide();
    // Must come before Draw: it replaces the single-level cost in mTxtCost with the cost of the
    // whole plan, and Draw writes mTxtCost to the widget.
    if (mUpgradeShown) RefreshUpgradeBtn();
    Draw();
}

void FloorUI::RefreshUpgradeBtn() {
    if (!mIsShow || !mFloorInfo || !mUpgradeShown) return;
    const CheckResult check = mFloorInfo->mCanUpgrade();
    mUpgradeInteractable = check.mSuccess;
    const double coins = CoinMgr::IsEnabled ? CoinMgr::Instance()->mCoin() : 0.0;
    // Example: the setting is x10 and the coins pay for 4 levels. The plan then has count 4 and
    // the cost of those 4, and the count label reads 4 next to the x10 setting. With coins for
    // none, count is 0, the label falls back to 1 and the price is that of the next level.
    mPlan = mFloorInfo->PlanUpgrade(mLevelsPerTap.Wanted(), coins);
    const bool dec = GameTuning::Current().mShowDecimal;
    // Short of coins the button prices (and an ad pays) the next level alone.
    const double cost = mPlan.count > 0 ? mPlan.cost : mFloorInfo->mUpgradeCost();
    mTxtCost = Util::ShortStr(cost, dec);
    mTxtUpgradeCount = Util::MultiplierText(std::max(1, mPlan.count));
    if (!mBtnUpgrade || !mFloorArtView) return;
    mBtnUpgrade->RefreshAD(check, cost, CommonAdType::CommonAD_UpgradeAttr);
    mBtnUpgrade->Reevaluate(cost);
    // One button serves every floor: the cost is always the shown floor's.
    FloorArtView& v = *mFloorArtView;
    // At the highest level there is no price to write, so the button's own cost label is not
    // touched here.
    if (v.mBtnUpgrade && v.mBtnUpgrade->txtCost && check.mCheckStatus != CheckStatus::Fail_MAX)
        v.mBtnUpgrade->txtCost->SetText(mTxtCost);
    Util::SetText(v.mTxtCost, mTxtCost);
    Util::SetText(v.mTxtUpgradeCount, mTxtUpgradeCount);
    Util::SetText(v.mTxtBulk, mLevelsPerTap.Caption());
    // The count says how many levels a tap buys where that differs from the setting (Max, or
    // fewer than ×10 affordable); "×1" under "×1" would say nothing.
    const bool countShown = mTxtUpgradeCount != mLevelsPerTap.Caption();
    if (v.mTxtUpgradeCount) Show(v.mTxtUpgradeCount->node(), countShown);
    // Alone, the setting stands in the middle of its button; over a count, at the top.
    if (auto* rect = v.mTxtBulk ? v.mTxtBulk->node()->GetComponent<platform::RectTransform>() : nullptr) {
        const glm::vec2 at = countShown ? glm::vec2(0.5f, 0.0f) : glm::vec2(0.5f, 0.5f);
        // Anchors and pivot share one point, so the position is an offset from that point: zero
        // centres the caption, and kBulkCaptionTop moves it off the edge when a count stands
        // below.
        rect->SetAnchors(at, at);
        rect->SetPivot(at);
        rect->SetAnchoredPosition(countShown ? glm::vec2(0.0f, kBulkCaptionTop) : glm::vec2(0.0f));
    }
}

void FloorUI::RefreshGuide() {
    if (!mFloorInfo) return;
    platform::Log::Info(fmt::format("RefreshGuide:{0}", TutorialGuide::Level()));
    mFingerShown = TutorialGuide::IsAt(GuideType::UpgradeFloor);
    // The finger needs both the tutorial step and a visible panel; mFingerShown holds just the
    // tutorial part, since Draw skips hidden panels anyway.
    if (mFloorArtView) Show(mFloorArtView->mGoFinger, mIsShow && mFingerShown);
}

void FloorUI::Draw() {
    if (!mFloorArtView) return;
    FloorArtView& v = *mFloorArtView;
    Show(v.node(), mIsShow);
    if (!mIsShow) return;
    Util::SetText(v.mTxtLevel, kLevelTerm, {mLevelArg});
    Util::SetText(v.mTxtPrice, kPriceTerm, {mPriceArg});
    Util::SetText(v.mTxtCost, mTxtCost);
    if (v.mImgStepProgress) v.mImgStepProgress->SetFillAmount(mStepProgress);
    if (v.mStars) {
        for (size_t i = 0; i < v.mStars->ChildCount(); ++i) {
            platform::Node* holder = v.mStars->Child(i);
            // The first child of each holder is the lit star. With mStarsShown 3 the holders 0, 1
            // and 2 light up and the rest go dark; a holder without children is passed over.
            if (holder->ChildCount() > 0) Show(holder->Child(0), static_cast<int>(i) < mStarsShown);
        }
    }
    Show(v.mResetIcon, mResetIconShown);
    if (v.mBtnUpgrade) Show(v.mBtnUpgrade->node(), mUpgradeShown);
    if (v.mBtnReset) {
        Show(v.mBtnReset->node(), mResetShown);
        v.mBtnReset->SetInteractable(mResetInteractable);
    }
    Show(v.mGoFinger, mFingerShown);
}

void FloorUI::OnUpgrade(bool isAD) {
    if (isAD) {
        FloorInfo* paid = mAdFloor ? mAdFloor : mFloorInfo;
        // Cleared before the purchase, so a later ad result cannot be credited to this floor by
        // mistake.
        mAdFloor = nullptr;
        // The model refuses a level past the cap (the floor may have been bought up meanwhile).
        if (!paid || !paid->OnSuccessUpgrade()) return;
        RefreshGuide();
        // When another floor is on display by now, the paid level counts but this panel has
        // nothing to redraw or celebrate.
        if (paid == mFloorInfo) {
            RefreshUI();
            PlayUpgradeFeedback();
        }
        return;
    }
    if (!mFloorInfo) return;
    int bought = 0;
    {
        // The planned levels, each through the model's own check and payment (a refusal of
        // the first is reported by the model).
        const double coins = CoinMgr::IsEnabled ? CoinMgr::Instance()->mCoin() : 0.0;
        // Planned afresh from the coins at the moment of the tap, as mPlan may date from an
        // earlier refresh. At least one try is made even with a plan of 0, so that the model gets
        // to report the refusal. The loop ends at the first refusal: if 10 are planned and the
        // fifth fails, bought is 4.
        const int planned = std::max(1, mFloorInfo->PlanUpgrade(mLevelsPerTap.Wanted(), coins).count);
        while (bought < planned && mFloorInfo->TryUpgrade()) ++bought;
    }
    RefreshGuide();
    // The effect celebrates levels gained, not a refused tap.
    if (bought > 0) PlayUpgradeFeedback();
}

void FloorUI::OnBulk() {
    mLevelsPerTap.Next();
    // The setting changes nothing but the button, so the level, price and stars are left as they
    // are.
    RefreshUpgradeBtn();
}

void FloorUI::OnHoldTick() {
    // Asking first keeps the hold quiet when the coins run out: a refused TryUpgrade would be
    // reported to the player on tick after tick. A tick buys one level whatever the bulk setting
    // says.
    if (!mIsShow || !mFloorInfo || !mFloorInfo->mCanUpgrade().mSuccess) return;
    if (!mFloorInfo->TryUpgrade()) return;
    ++mHoldBought;
    RefreshGuide();
    PlayUpgradeFeedback();
}

void FloorUI::OnHoldEnd() {
    // A hold that bought nothing has nothing to save.
    if (mHoldBought == 0) return;
    mHoldBought = 0;
    // One save for the whole hold, not one per level.
    EventManager::Broadcast(LGEventGameSave());
}

void FloorUI::PlayUpgradeFeedback() {
    if (mFloorArtView && mFloorArtView->mUpgradeEffect) mFloorArtView->mUpgradeEffect->Play();
}

void FloorUI::OnReset() {
    if (!mFloorInfo) return;
    const int lv = mFloorInfo->mPrestigeLv();
    if (!WindowMgr::HasInstance()) return;
    ResetFloorWindow::OpenWindow();
    // Nothing is reset here; the dialog gets the current prestige level and the profit of the next
    // one. At prestige 2 it receives 2 and GetPrestigeProfit(3).
    if (ResetFloorWindow* w = ResetFloorWindow::Instance())
        w->SetData(mFloorInfo->mRefFactoryID(), mFloorInfo->mRefFloorID(), lv, FloorInfo::GetPrestigeProfit(lv + 1));
}
