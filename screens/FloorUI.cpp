#include "screens/FloorUI.h"

#include <fmt/format.h>

#include "economy/FloorInfo.h"
#include "framework/Util.h"
#include "launch/DataMgr.h"
#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "screens/FloorPanels.h"
#include "world/CameraMgr.h"
#include "world/Floor.h"

FloorUI::FloorUI(platform::Node* artView) : mFloorArtView(artView) {
    FloorPanels::BindFloorPanel(*this);
}

FloorUI::~FloorUI() { FloorPanels::ForgetFloorPanel(*this); }

void FloorUI::SetData(Floor* floor) {
    mFloor = floor;
    mFloorInfo = floor ? floor->mFloorInfo : nullptr;
    if (mFloorArtView && CameraMgr::IsEnabled()) CameraMgr::Instance()->LookCamera(*mFloorArtView);
    RefreshUI();
    RefreshGuide();
}

void FloorUI::SetShow(bool show) {
    mIsShow = show;
    if (mFloorArtView && mFloorArtView->ActiveSelf() != show) mFloorArtView->SetActive(show);
    if (show) RefreshUI();
    FloorPanels::ShowFloorPanel(*this);
}

void FloorUI::RefreshUI() {
    if (!mIsShow || !mFloorInfo) return;
    const bool dec = DataMgr::IsEnabled() && DataMgr::Instance()->mShowDecimal;
    mTxtLevel = fmt::format("LV {0}", mFloorInfo->mLevel());
    mTxtPrice = "Price: " + Util::ShortStr(mFloorInfo->mUnitPrice(), dec);
    mTxtCost = Util::ShortStr(mFloorInfo->mUpgradeCost(), dec);
    mStepProgress = mFloorInfo->mLevelStepProgress();
    mStarsShown = mFloorInfo->mLevelStep();
    if (mFloorInfo->mLevel() < FloorInfo::MAX_FLOOR_LEVEL) {
        mUpgradeShown = true;
        mResetShown = false;
        RefreshUpgradeBtn();
    } else {
        mUpgradeShown = false;
        mResetShown = true;
        mResetInteractable = !mFloorInfo->mIsMaxPrestige();
    }
    mResetIconShown = mFloorInfo->mPrestigeLv() > 0;
    RefreshGuide();
    FloorPanels::ShowFloorPanel(*this);
}

void FloorUI::RefreshUpgradeBtn() {
    if (!mIsShow || !mFloorInfo) return;
    mUpgradeInteractable = mFloorInfo->mCanUpgrade().mSuccess;
    FloorPanels::ShowFloorPanel(*this);
}

void FloorUI::RefreshGuide() {
    if (!mFloorInfo) return;
    platform::Log::Info(fmt::format("RefreshGuide:{0}", 0));
    // LATER(tutorial guide): the finger shows exactly at guide level UpgradeFloor (4).
}

void FloorUI::OnUpgrade(bool isAD) {
    if (!mFloorInfo) return;
    if (isAD) {
        mFloorInfo->OnSuccessUpgrade();
    } else {
        mFloorInfo->TryUpgrade();
    }
    RefreshGuide();
    FloorPanels::PlayUpgradeEffect(*this);
}

void FloorUI::OnReset() {
    if (!mFloorInfo) return;
    const int lv = mFloorInfo->mPrestigeLv();
    FloorPanels::OpenResetFloor(mFloorInfo->mRefFactoryID(), mFloorInfo->mRefFloorID(), lv,
                                FloorInfo::GetPrestigeProfit(lv + 1));
}
