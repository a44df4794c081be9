#include "screens/WorldPanelWindow.h"

#include <functional>

#include "ads/AdButtonViews.h"
#include "ads/FreeBtn.h"
#include "economy/FloorInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/FactoryUnlockUI.h"
#include "screens/FloorUI.h"
#include "ui/KxButton.h"
#include "world/CameraMgr.h"
#include "world/Factory.h"
#include "world/Floor.h"

void FloorArtView::Bind(ArtBinder& b) {
    b.Get("mStars", mStars);
    b.Get("mImgStepProgress", mImgStepProgress);
    b.Get("mResetIcon", mResetIcon);
    b.Get("mTxtLevel", mTxtLevel);
    b.Get("mTxtPrice", mTxtPrice);
    b.Get("mTxtCost", mTxtCost);
    b.Get("mBtnUpgrade", mBtnUpgrade);
    b.Get("mBtnReset", mBtnReset);
    b.Get("mUpgradeEffect", mUpgradeEffect, true);
    b.Get("mGoFinger", mGoFinger, true);
}

void FactoryUnlockArtView::Bind(ArtBinder& b) {
    b.Get("mUnlockFloorGO", mUnlockFloorGO);
    b.Get("mBtnUnlockFloor", mBtnUnlockFloor);
    b.Get("mTxtUnlockFloorCost", mTxtUnlockFloorCost);
    b.Get("mGoFinger", mGoFinger, true);
    b.Get("mSkipGo", mSkipGo);
    b.Get("mTxtTimeLeft", mTxtTimeLeft);
    b.Get("mBtnSkipByAD", mBtnSkipByAD);
    b.Get("mBtnSkipByDiamond", mBtnSkipByDiamond);
    b.Get("mTxtDiamonCost", mTxtDiamonCost);
    b.Get("mUpgradeGO", mUpgradeGO);
    b.Get("mTxtUpgradeFactoryCost", mTxtUpgradeFactoryCost);
    b.Get("mBtnUpgradeFactory", mBtnUpgradeFactory);
}

namespace {
// Children are destroyed before their parent's components, so the button's view goes before
// this window: the upgrade button must forget it first.
class ViewGone : public platform::Component {
public:
    std::function<void()> onGone;
    ~ViewGone() override {
        if (onGone) onGone();
    }
};

void Show(platform::Node* n, bool on) {
    if (n && n->ActiveSelf() != on) n->SetActive(on);
}
void SetText(platform::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
}  // namespace

WorldPanelWindow::WorldPanelWindow() { sLive = this; }

WorldPanelWindow::~WorldPanelWindow() {
    if (sLive == this) sLive = nullptr;
}

void WorldPanelWindow::InitCtrl() {
    mFloorPanel = node()->FindInDescendants("FloorPanel");
    mUnlockPanel = node()->FindInDescendants("UnlockPanel");
    mFloorArtView = mFloorPanel ? mFloorPanel->GetComponent<FloorArtView>() : nullptr;
    mUnlockArtView = mUnlockPanel ? mUnlockPanel->GetComponent<FactoryUnlockArtView>() : nullptr;
    if (mFloorArtView) {
        mFloorArtView->EnsureBound();
        mBtnUpgrade = std::make_unique<FreeBtn>(mFloorArtView->mBtnUpgrade);
        if (mFloorArtView->mBtnUpgrade)
            mFloorArtView->mBtnUpgrade->node()->AddComponent<ViewGone>()->onGone = [this] {
                if (mBtnUpgrade) mBtnUpgrade->mArtView = nullptr;
            };
        mBtnUpgrade->mCommonEvent.Add([this](bool isAD) {
            if (mShownFloor) mShownFloor->OnUpgrade(isAD);
        });
        if (mFloorArtView->mBtnReset)
            mFloorArtView->mBtnReset->onClick().AddListener([this] {
                if (mShownFloor) mShownFloor->OnReset();
            });
    }
    if (mUnlockArtView) {
        mUnlockArtView->EnsureBound();
        FactoryUnlockArtView& u = *mUnlockArtView;
        if (u.mBtnUnlockFloor)
            u.mBtnUnlockFloor->onClick().AddListener([this] {
                if (mShownUnlock) mShownUnlock->OnUnlockFloor();
            });
        if (u.mBtnSkipByAD)
            u.mBtnSkipByAD->onClick().AddListener([this] {
                if (mShownUnlock) mShownUnlock->OnSkipByAD();
            });
        if (u.mBtnSkipByDiamond)
            u.mBtnSkipByDiamond->onClick().AddListener([this] {
                if (mShownUnlock) mShownUnlock->OnSkipByDiamond();
            });
        if (u.mBtnUpgradeFactory)
            u.mBtnUpgradeFactory->onClick().AddListener([this] {
                if (mShownUnlock) mShownUnlock->OnUpgradeFactory();
            });
    }
    Show(mFloorPanel, false);
    Show(mUnlockPanel, false);
}

void WorldPanelWindow::ApplyFloor(FloorUI& ui) {
    if (!ui.mIsShow) {
        if (mShownFloor == &ui) {
            mShownFloor = nullptr;
            Show(mFloorPanel, false);
        }
        return;
    }
    mShownFloor = &ui;
    Show(mFloorPanel, true);
    if (!mFloorArtView) return;
    FloorArtView& v = *mFloorArtView;
    SetText(v.mTxtLevel, ui.mTxtLevel);
    SetText(v.mTxtPrice, ui.mTxtPrice);
    SetText(v.mTxtCost, ui.mTxtCost);
    if (v.mImgStepProgress) v.mImgStepProgress->SetFillAmount(ui.mStepProgress);
    if (v.mStars) {
        for (size_t i = 0; i < v.mStars->ChildCount(); ++i) {
            platform::Node* holder = v.mStars->Child(i);
            if (holder->ChildCount() > 0) Show(holder->Child(0), static_cast<int>(i) < ui.mStarsShown);
        }
    }
    Show(v.mResetIcon, ui.mResetIconShown);
    if (v.mBtnUpgrade) Show(v.mBtnUpgrade->node(), ui.mUpgradeShown);
    if (v.mBtnReset) {
        Show(v.mBtnReset->node(), ui.mResetShown);
        v.mBtnReset->SetInteractable(ui.mResetInteractable);
    }
    if (ui.mUpgradeShown && mBtnUpgrade && ui.mFloorInfo) {
        mBtnUpgrade->RefreshAD(ui.mFloorInfo->mCanUpgrade(), ui.mFloorInfo->mUpgradeCost(), CommonAdType::CommonAD_UpgradeAttr);
        // The same button serves every floor: the cost is always the shown floor's.
        if (v.mBtnUpgrade && v.mBtnUpgrade->txtCost) v.mBtnUpgrade->txtCost->SetText(ui.mTxtCost);
    }
    PlacePanels();
}

void WorldPanelWindow::ApplyUnlock(FactoryUnlockUI& ui) {
    if (!ui.mShown) {
        if (mShownUnlock == &ui) {
            mShownUnlock = nullptr;
            Show(mUnlockPanel, false);
        }
        return;
    }
    mShownUnlock = &ui;
    Show(mUnlockPanel, true);
    if (!mUnlockArtView) return;
    FactoryUnlockArtView& v = *mUnlockArtView;
    using G = FactoryUnlockUI::Group;
    Show(v.mUnlockFloorGO, ui.mGroup == G::UnlockFloor);
    Show(v.mSkipGo, ui.mGroup == G::Skip);
    Show(v.mUpgradeGO, ui.mGroup == G::UpgradeFactory);
    SetText(v.mTxtUnlockFloorCost, ui.mTxtUnlockFloorCost);
    if (v.mBtnUnlockFloor) v.mBtnUnlockFloor->SetInteractable(ui.mUnlockInteractable);
    SetText(v.mTxtTimeLeft, ui.mTxtTimeLeft);
    SetText(v.mTxtDiamonCost, ui.mTxtDiamonCost);
    SetText(v.mTxtUpgradeFactoryCost, ui.mTxtUpgradeFactoryCost);
    if (v.mBtnUpgradeFactory) v.mBtnUpgradeFactory->SetInteractable(ui.mUpgradeInteractable);
    PlacePanels();
}

void WorldPanelWindow::Forget(const FloorUI* ui) {
    if (mShownFloor != ui) return;
    mShownFloor = nullptr;
    Show(mFloorPanel, false);
}

void WorldPanelWindow::Forget(const FactoryUnlockUI* ui) {
    if (mShownUnlock != ui) return;
    mShownUnlock = nullptr;
    Show(mUnlockPanel, false);
}

void WorldPanelWindow::PlayUpgradeEffect() {
    if (mFloorArtView && mFloorArtView->mUpgradeEffect) mFloorArtView->mUpgradeEffect->Play();
}

void WorldPanelWindow::LogicUpdate() { PlacePanels(); }

void WorldPanelWindow::PlacePanels() {
    if (mShownFloor && mShownFloor->mFloor) Place(mFloorPanel, mShownFloor->mFloorArtView ? mShownFloor->mFloorArtView : mShownFloor->mFloor->node());
    if (mShownUnlock) Place(mUnlockPanel, mShownUnlock->mFactoryUnlockArtView);
}

void WorldPanelWindow::Place(platform::Node* panel, platform::Node* anchor) {
    if (!panel || !anchor || !CameraMgr::IsEnabled()) return;
    platform::Camera* cam = CameraMgr::Instance()->MainCamera();
    auto* rect = panel->GetComponent<platform::RectTransform>();
    if (!cam || !rect) return;
    const glm::vec3 screen = cam->WorldToScreenPoint(anchor->Position());
    // Screen pixels to canvas units of the layer canvas this window sits on.
    float scale = 1.0f;
    if (auto* canvas = panel->GetComponentInParent<platform::Canvas>(); canvas && canvas->ScaleFactor() > 0.0f) {
        platform::Canvas* root = canvas;
        for (platform::Node* n = canvas->node()->Parent(); n; n = n->Parent())
            if (auto* c = n->GetComponent<platform::Canvas>()) root = c;
        if (root->ScaleFactor() > 0.0f) scale = root->ScaleFactor();
    }
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetAnchoredPosition({screen.x / scale, screen.y / scale});
}
