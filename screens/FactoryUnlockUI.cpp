/*
 * Turns the state of one factory into one of three cards: buy the next floor, shorten its wait, or
 * upgrade the whole factory. SetData picks the factory, RefreshUI reads the model into the panel's
 * plain fields, and Draw copies those fields to the widgets, so a change to what is shown belongs
 * in RefreshUI. The click handlers go straight to the model and redraw nothing themselves; the
 * result appears with the next RefreshUI.
 */
#include "screens/FactoryUnlockUI.h"

#include <fmt/format.h>

#include "ads/AdFacade.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "framework/TutorialGuide.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "screens/WorldPanelViews.h"
#include "ui/KxButton.h"
#include "world/CameraMgr.h"

namespace {
// Tolerates a missing widget, and calls SetActive only on a real change, because RefreshUI runs
// again and again with mostly the same state.
void Show(platform::Node* n, bool on) {
    if (n && n->ActiveSelf() != on) n->SetActive(on);
}
// Costs and times, or the term "FREE".
void SetText(platform::Text* t, const std::string& s) { Util::SetText(t, s); }
}  // namespace

FactoryUnlockUI::FactoryUnlockUI(FactoryUnlockArtView* artView) : mFactoryUnlockArtView(artView) {
    // Without a view no clicks are wired, but RefreshUI still fills the fields and Draw returns at
    // once.
    if (!mFactoryUnlockArtView) return;
    mFactoryUnlockArtView->EnsureBound();
    FactoryUnlockArtView& u = *mFactoryUnlockArtView;
    // The handlers capture this, so their subscriptions are kept in mClicks, a member that ends
    // with the panel. The class is also not copyable, which keeps the captured pointer right.
    if (u.mBtnUnlockFloor) mClicks += u.mBtnUnlockFloor->onClick().Subscribe([this] { OnUnlockFloor(); });
    if (u.mBtnSkipByAD) mClicks += u.mBtnSkipByAD->onClick().Subscribe([this] { OnSkipByAD(); });
    if (u.mBtnSkipByDiamond) mClicks += u.mBtnSkipByDiamond->onClick().Subscribe([this] { OnSkipByDiamond(); });
    if (u.mBtnUpgradeFactory) mClicks += u.mBtnUpgradeFactory->onClick().Subscribe([this] { OnUpgradeFactory(); });
}

FactoryUnlockUI::~FactoryUnlockUI() = default;

// Integer division counts whole minutes, and the added 5 is the price of the started one. 59
// seconds give 0 * 5 + 5 = 5, 60 seconds give 10, 150 seconds give 2 * 5 + 5 = 15, and 0 seconds
// still cost 5.
int FactoryUnlockUI::SkipDiamondCost(long long secsLeft) { return static_cast<int>(secsLeft / 60) * 5 + 5; }

platform::Node* FactoryUnlockUI::Anchor() const {
    // The weak reference is resolved on each call, so callers must expect null once the factory
    // view is gone.
    Factory* factory = mFactory.Get();
    return factory ? factory->mFactoryUnlockArtView : nullptr;
}

void FactoryUnlockUI::SetData(Factory* factory) {
    mFactory = factory;
    // Both references are set before Anchor and RefreshUI run, since both read them.
    mFactoryInfo = factory ? factory->mFacInfo : nullptr;
    if (platform::Node* anchor = Anchor(); anchor && CameraMgr::IsEnabled()) CameraMgr::Instance()->LookCamera(*anchor);
    RefreshUI();
}

void FactoryUnlockUI::Hide() {
    // mFactory and mFactoryInfo are kept, so a later RefreshUI can bring the panel back without
    // another SetData.
    mShown = false;
    mGroup = Group::None;
    if (platform::Node* anchor = Anchor()) anchor->SetActive(false);
    Draw();
}

FloorInfo* FactoryUnlockUI::TargetFloor() const {
    // With all floors open there is no next floor to act on; the click handlers then do nothing.
    if (!mFactoryInfo || mFactoryInfo->mUnlockedFloorNum() >= FactoryInfo::MAX_FLOOR_COUNT) return nullptr;
    // Whatever the name suggests, RefreshUI expects this floor to be in state Lock or WaitCutDown:
    // it is the next one to open.
    return mFactoryInfo->mFirstUnlockedFloor();
}

void FactoryUnlockUI::RefreshUI() {
    Factory* factory = mFactory.Get();
    // A view that went back to the pool no longer shows this model.
    if (!factory || factory->mFacInfo != mFactoryInfo) mFactoryInfo = factory ? factory->mFacInfo : nullptr;
    if (!mFactoryInfo || !mFactoryInfo->mIsUnlock()) {
        Hide();
        return;
    }
    mFingerShown = TutorialGuide::IsAt(GuideType::UnlockFirstFloor);
    mShown = true;
    platform::Node* panelAnchor = Anchor();
    // Hide switches the anchor off, so showing the panel has to switch it on again.
    if (panelAnchor && !panelAnchor->ActiveSelf()) panelAnchor->SetActive(true);
    platform::Node* anchor = nullptr;
    if (mFactoryInfo->mUnlockedFloorNum() == FactoryInfo::MAX_FLOOR_COUNT) {
        mGroup = Group::UpgradeFactory;
        // 0 means no floor slot, which also makes the lift below zero: the card stands exactly on
        // the upgrade position.
        mAtFloorNum = 0;
        anchor = factory ? factory->mUpgradeFacPos : nullptr;
        mTxtUpgradeFactoryCost = Util::ShortStr(mFactoryInfo->mUpgradeCost());
        mUpgradeInteractable = mFactoryInfo->CanUpgradeFactory().mSuccess;
    } else if (FloorInfo* floor = mFactoryInfo->mFirstUnlockedFloor()) {
        mAtFloorNum = floor->mFloorNum();
        anchor = factory ? factory->floorParent(mAtFloorNum) : nullptr;
        if (floor->mState() == FloorState::WaitCutDown) {
            mGroup = Group::Skip;
            // The wait is read once, so the time and the diamond price on the card belong to the
            // same moment.
            const long long left = floor->mUnlockTimeLeftSecs();
            mTxtTimeLeft = Util::GetTimeDesc(static_cast<float>(left), true);
            mTxtDiamonCost = std::to_string(SkipDiamondCost(left));
        } else if (floor->mState() == FloorState::Lock) {
            mGroup = Group::UnlockFloor;
            const double cost = floor->mUnlockCost();
            mTxtUnlockFloorCost = cost == 0.0 ? "FREE" : Util::ShortStr(cost);
            // The button is greyed by the model's own check, the same source that decides the
            // purchase.
            mUnlockInteractable = floor->CanUnlock().mSuccess;
        } else {
            platform::Log::Error("ShouldNotReachHere");
        }
    }
    // On a floor slot the card stands on the front edge of the floor below, where the new
    // floor will be, so it never hides the front of a floor that works.
    const glm::vec3 lift = mAtFloorNum > 0 ? glm::vec3(0.0f, 0.5f, 2.0f) : glm::vec3(0.0f);
    // If the slot's node is missing the panel keeps its last place, but it is still drawn.
    if (anchor && panelAnchor) panelAnchor->SetPosition(anchor->Position() + lift);
    Draw();
}

void FactoryUnlockUI::Draw() {
    if (!mFactoryUnlockArtView) return;
    FactoryUnlockArtView& v = *mFactoryUnlockArtView;
    Show(v.node(), mShown);
    // Once the root node is off, the parts below it need no update.
    if (!mShown) return;
    using G = Group;
    Show(v.mUnlockFloorGO, mGroup == G::UnlockFloor);
    Show(v.mSkipGo, mGroup == G::Skip);
    Show(v.mUpgradeGO, mGroup == G::UpgradeFactory);
    Show(v.mGoFinger, mFingerShown);
    SetText(v.mTxtUnlockFloorCost, mTxtUnlockFloorCost);
    if (v.mBtnUnlockFloor) v.mBtnUnlockFloor->SetInteractable(mUnlockInteractable);
    SetText(v.mTxtTimeLeft, mTxtTimeLeft);
    SetText(v.mTxtDiamonCost, mTxtDiamonCost);
    SetText(v.mTxtUpgradeFactoryCost, mTxtUpgradeFactoryCost);
    if (v.mBtnUpgradeFactory) v.mBtnUpgradeFactory->SetInteractable(mUpgradeInteractable);
}

// A refused purchase is reported to the player by the model; the panel changes nothing.
void FactoryUnlockUI::OnUnlockFloor() {
    if (FloorInfo* floor = TargetFloor()) static_cast<void>(floor->TryUnlock());
}

void FactoryUnlockUI::OnSkipByDiamond() {
    // No price is passed along: the model settles the charge, and SkipDiamondCost here just feeds
    // the label.
    if (FloorInfo* floor = TargetFloor()) static_cast<void>(floor->TrySkipUnlockTimeByDiamond());
}

void FactoryUnlockUI::OnSkipByAD() {
    // The callback captures the factory's info and not this, so the reward goes to the factory the
    // ad was started for, even if the panel points at another one by then.
    FactoryInfo* info = mFactoryInfo;
    AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_SkipWait, [info] {
        // The target is taken again: the wait may have ended while the ad ran.
        if (!info || info->mUnlockedFloorNum() >= FactoryInfo::MAX_FLOOR_COUNT) return;
        // If the wait ended during the ad, the next floor is a different one, usually in state
        // Lock, and the state check leaves it alone.
        if (FloorInfo* floor = info->mFirstUnlockedFloor(); floor && floor->mState() == FloorState::WaitCutDown)
            floor->OnSuccessSkipUnlockTime();
    });
}

void FactoryUnlockUI::OnUpgradeFactory() {
    if (mFactoryInfo) static_cast<void>(mFactoryInfo->TryUpgradeFactory());
}
