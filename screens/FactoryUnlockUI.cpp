#include "screens/FactoryUnlockUI.h"

#include <fmt/format.h>

#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "framework/Util.h"
#include "launch/DataMgr.h"
#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "screens/FloorPanels.h"
#include "world/CameraMgr.h"
#include "world/Factory.h"

FactoryUnlockUI::FactoryUnlockUI(platform::Node* artView) : mFactoryUnlockArtView(artView) {
    FloorPanels::BindUnlockPanel(*this);
}

FactoryUnlockUI::~FactoryUnlockUI() { FloorPanels::ForgetUnlockPanel(*this); }

int FactoryUnlockUI::SkipDiamondCost(long long secsLeft) { return static_cast<int>(secsLeft / 60) * 5 + 5; }

void FactoryUnlockUI::SetData(Factory* factory) {
    mFactory = factory;
    mFactoryInfo = factory ? factory->mFacInfo : nullptr;
    if (mFactoryUnlockArtView && CameraMgr::IsEnabled()) CameraMgr::Instance()->LookCamera(*mFactoryUnlockArtView);
    RefreshUI();
}

void FactoryUnlockUI::Hide() {
    mShown = false;
    mGroup = Group::None;
    if (mFactoryUnlockArtView) mFactoryUnlockArtView->SetActive(false);
    FloorPanels::ShowUnlockPanel(*this);
}

FloorInfo* FactoryUnlockUI::TargetFloor() const {
    if (!mFactoryInfo || mFactoryInfo->mUnlockedFloorNum() >= FactoryInfo::MAX_FLOOR_COUNT) return nullptr;
    return mFactoryInfo->mFirstUnlockedFloor();
}

void FactoryUnlockUI::RefreshUI() {
    if (!mFactoryInfo || !mFactoryInfo->mIsUnlock()) {
        Hide();
        return;
    }
    // LATER(tutorial guide): the finger shows exactly at guide level UnlockFirstFloor (1).
    mShown = true;
    if (mFactoryUnlockArtView && !mFactoryUnlockArtView->ActiveSelf()) mFactoryUnlockArtView->SetActive(true);
    platform::Node* anchor = nullptr;
    if (mFactoryInfo->mUnlockedFloorNum() == FactoryInfo::MAX_FLOOR_COUNT) {
        mGroup = Group::UpgradeFactory;
        mAtFloorNum = 0;
        anchor = mFactory ? mFactory->mUpgradeFacPos : nullptr;
        mTxtUpgradeFactoryCost = Util::ShortStr(mFactoryInfo->mUpgradeCost());
        mUpgradeInteractable = mFactoryInfo->CanUpgradeFactory().mSuccess;
    } else if (FloorInfo* floor = mFactoryInfo->mFirstUnlockedFloor()) {
        mAtFloorNum = floor->mFloorNum();
        anchor = mFactory ? mFactory->floorParent(mAtFloorNum) : nullptr;
        if (floor->mState() == FloorState::WaitCutDown) {
            mGroup = Group::Skip;
            const long long left = floor->mUnlockTimeLeftSecs();
            mTxtTimeLeft = Util::GetTimeDesc(static_cast<float>(left), true);
            mTxtDiamonCost = std::to_string(SkipDiamondCost(left));
        } else if (floor->mState() == FloorState::Lock) {
            mGroup = Group::UnlockFloor;
            const double cost = floor->mUnlockCost();
            mTxtUnlockFloorCost = cost == 0.0 ? "FREE" : Util::ShortStr(cost);
            mUnlockInteractable = floor->CanUnlock().mSuccess;
        } else {
            platform::Log::Error("ShouldNotReachHere");
        }
    }
    // On a floor slot the panel stands in front of the floor's middle, where the floor will be.
    const glm::vec3 lift = mAtFloorNum > 0 ? glm::vec3(0.0f, 1.5f, 2.0f) : glm::vec3(0.0f);
    if (anchor && mFactoryUnlockArtView) mFactoryUnlockArtView->SetPosition(anchor->Position() + lift);
    FloorPanels::ShowUnlockPanel(*this);
}

void FactoryUnlockUI::OnUnlockFloor() {
    if (FloorInfo* floor = TargetFloor()) floor->TryUnlock();
}

void FactoryUnlockUI::OnSkipByDiamond() {
    if (FloorInfo* floor = TargetFloor()) floor->TrySkipUnlockTimeByDiamond();
}

void FactoryUnlockUI::OnSkipByAD() {
    if (!DataMgr::IsEnabled()) return;
    FactoryInfo* info = mFactoryInfo;
    DataMgr::Instance()->ShowRewardAD(CommonAdType::CommonAD_SkipWait, [info] {
        // The target is taken again: the wait may have ended while the ad ran.
        if (!info || info->mUnlockedFloorNum() >= FactoryInfo::MAX_FLOOR_COUNT) return;
        if (FloorInfo* floor = info->mFirstUnlockedFloor(); floor && floor->mState() == FloorState::WaitCutDown)
            floor->OnSuccessSkipUnlockTime();
    });
}

void FactoryUnlockUI::OnUpgradeFactory() {
    if (mFactoryInfo) mFactoryInfo->TryUpgradeFactory();
}
