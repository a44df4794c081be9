#include "screens/FloorUI.h"

#include <fmt/format.h>

#include "ads/AdButtonViews.h"
#include "ads/FreeBtn.h"
#include "economy/FloorInfo.h"
#include "framework/GameTuning.h"
#include "framework/TutorialGuide.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "screens/ResetFloorWindow.h"
#include "screens/WorldPanelViews.h"
#include "ui/KxButton.h"
#include "ui/WindowMgr.h"
#include "world/CameraMgr.h"

namespace {
void Show(platform::Node* n, bool on) {
    if (n && n->ActiveSelf() != on) n->SetActive(on);
}
void SetText(platform::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
}  // namespace

FloorUI::FloorUI(FloorArtView* artView) : mFloorArtView(artView) {
    if (!mFloorArtView) return;
    mFloorArtView->EnsureBound();
    mBtnUpgrade = std::make_unique<FreeBtn>(mFloorArtView->mBtnUpgrade);
    mBtnUpgrade->mCommonEvent.Add([this](bool isAD) { OnUpgrade(isAD); });
    if (mFloorArtView->mBtnReset) mResetClick = mFloorArtView->mBtnReset->onClick().Subscribe([this] { OnReset(); });
}

FloorUI::~FloorUI() = default;

platform::Node* FloorUI::Anchor() const {
    Floor* floor = mFloor.Get();
    if (!floor) return nullptr;
    return floor->mFloorArtView ? floor->mFloorArtView : floor->node();
}

void FloorUI::SetData(Floor* floor) {
    mFloor = floor;
    mFloorInfo = floor ? floor->mFloorInfo : nullptr;
    if (platform::Node* anchor = Anchor(); anchor && CameraMgr::IsEnabled()) CameraMgr::Instance()->LookCamera(*anchor);
    RefreshUI();
    RefreshGuide();
}

void FloorUI::SetShow(bool show) {
    mIsShow = show;
    if (show) RefreshUI();
    Draw();
}

void FloorUI::RefreshUI() {
    if (!mIsShow || !mFloorInfo) return;
    const bool dec = GameTuning::Current().mShowDecimal;
    mTxtLevel = fmt::format("LV {0}", mFloorInfo->mLevel());
    mTxtPrice = "Price: " + Util::ShortStr(mFloorInfo->mUnitPrice(), dec);
    mTxtCost = Util::ShortStr(mFloorInfo->mUpgradeCost(), dec);
    mStepProgress = mFloorInfo->mLevelStepProgress();
    mStarsShown = mFloorInfo->mLevelStep();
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
    Draw();
    if (mUpgradeShown) RefreshUpgradeBtn();
}

void FloorUI::RefreshUpgradeBtn() {
    if (!mIsShow || !mFloorInfo || !mUpgradeShown) return;
    const CheckResult check = mFloorInfo->mCanUpgrade();
    mUpgradeInteractable = check.mSuccess;
    if (!mBtnUpgrade || !mFloorArtView) return;
    mBtnUpgrade->RefreshAD(check, mFloorInfo->mUpgradeCost(), CommonAdType::CommonAD_UpgradeAttr);
    // One button serves every floor: the cost is always the shown floor's.
    if (mFloorArtView->mBtnUpgrade && mFloorArtView->mBtnUpgrade->txtCost)
        mFloorArtView->mBtnUpgrade->txtCost->SetText(mTxtCost);
}

void FloorUI::RefreshGuide() {
    if (!mFloorInfo) return;
    platform::Log::Info(fmt::format("RefreshGuide:{0}", TutorialGuide::Level()));
    mFingerShown = TutorialGuide::IsAt(GuideType::UpgradeFloor);
    if (mFloorArtView) Show(mFloorArtView->mGoFinger, mIsShow && mFingerShown);
}

void FloorUI::Draw() {
    if (!mFloorArtView) return;
    FloorArtView& v = *mFloorArtView;
    Show(v.node(), mIsShow);
    if (!mIsShow) return;
    SetText(v.mTxtLevel, mTxtLevel);
    SetText(v.mTxtPrice, mTxtPrice);
    SetText(v.mTxtCost, mTxtCost);
    if (v.mImgStepProgress) v.mImgStepProgress->SetFillAmount(mStepProgress);
    if (v.mStars) {
        for (size_t i = 0; i < v.mStars->ChildCount(); ++i) {
            platform::Node* holder = v.mStars->Child(i);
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
    if (!mFloorInfo) return;
    bool upgraded = true;
    if (isAD) {
        mFloorInfo->OnSuccessUpgrade();
    } else {
        upgraded = mFloorInfo->TryUpgrade();  // a refusal is reported by the model
    }
    RefreshGuide();
    // The effect celebrates a level gained, not a refused tap.
    if (upgraded && mFloorArtView && mFloorArtView->mUpgradeEffect) mFloorArtView->mUpgradeEffect->Play();
}

void FloorUI::OnReset() {
    if (!mFloorInfo) return;
    const int lv = mFloorInfo->mPrestigeLv();
    if (!WindowMgr::HasInstance()) return;
    ResetFloorWindow::OpenWindow();
    if (ResetFloorWindow* w = ResetFloorWindow::Instance())
        w->SetData(mFloorInfo->mRefFactoryID(), mFloorInfo->mRefFloorID(), lv, FloorInfo::GetPrestigeProfit(lv + 1));
}
