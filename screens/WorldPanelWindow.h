#pragma once
// Draws the two world panels (the selected floor's panel, the factory's unlock panel) on the
// interface, each kept over its anchor in the world: every frame the anchor is projected
// through the world camera and the panel placed there. The panels' state comes from
// FloorUI / FactoryUnlockUI (through FloorPanels); their buttons call back into them.
//
// Opened once at start-up below the main window; it blocks nothing: only its buttons and
// panels catch taps.

#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

#include <memory>

namespace platform {
class Image;
class Node;
class ParticleEffect;
class Text;
}  // namespace platform
class FactoryUnlockUI;
class FloorUI;
class FreeBtn;
class FreeBtnArtView;
class KxButton;

class FloorArtView : public BaseArtView {
public:
    platform::Node* mStars = nullptr;
    platform::Image* mImgStepProgress = nullptr;
    platform::Node* mResetIcon = nullptr;
    platform::Text* mTxtLevel = nullptr;
    platform::Text* mTxtPrice = nullptr;
    platform::Text* mTxtCost = nullptr;
    FreeBtnArtView* mBtnUpgrade = nullptr;
    KxButton* mBtnReset = nullptr;
    platform::ParticleEffect* mUpgradeEffect = nullptr;  // optional
    platform::Node* mGoFinger = nullptr;                 // optional

protected:
    void Bind(ArtBinder& b) override;
};

class FactoryUnlockArtView : public BaseArtView {
public:
    platform::Node* mUnlockFloorGO = nullptr;
    KxButton* mBtnUnlockFloor = nullptr;
    platform::Text* mTxtUnlockFloorCost = nullptr;
    platform::Node* mGoFinger = nullptr;  // optional
    platform::Node* mSkipGo = nullptr;
    platform::Text* mTxtTimeLeft = nullptr;
    KxButton* mBtnSkipByAD = nullptr;
    KxButton* mBtnSkipByDiamond = nullptr;
    platform::Text* mTxtDiamonCost = nullptr;
    platform::Node* mUpgradeGO = nullptr;
    platform::Text* mTxtUpgradeFactoryCost = nullptr;
    KxButton* mBtnUpgradeFactory = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class WorldPanelWindow : public BaseWindowWrapper<WorldPanelWindow> {
public:
    static constexpr const char* kTypeName = "WorldPanelWindow";

    WorldPanelWindow();
    ~WorldPanelWindow() override;
    // The window while it exists (it is made once and lives as long as its scene).
    static WorldPanelWindow* Live() { return sLive; }

    platform::Node* mFloorPanel = nullptr;
    platform::Node* mUnlockPanel = nullptr;
    FloorArtView* mFloorArtView = nullptr;
    FactoryUnlockArtView* mUnlockArtView = nullptr;
    std::unique_ptr<FreeBtn> mBtnUpgrade;

    FloorUI* mShownFloor = nullptr;
    FactoryUnlockUI* mShownUnlock = nullptr;

    void InitCtrl() override;
    void LogicUpdate() override;

    void ApplyFloor(FloorUI& ui);
    void ApplyUnlock(FactoryUnlockUI& ui);
    void Forget(const FloorUI* ui);
    void Forget(const FactoryUnlockUI* ui);
    void PlayUpgradeEffect();
    // Places both panels over their anchors now (LogicUpdate does it every frame).
    void PlacePanels();

private:
    static inline WorldPanelWindow* sLive = nullptr;
    void Place(platform::Node* panel, platform::Node* anchor);
};
