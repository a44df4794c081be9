#pragma once
// The widget bindings of the two world panels (the floor panel and the factory's unlock
// panel), found by node name in the world-panel window's template.

#include "ui/BaseArtWin.h"

namespace platform {
class Image;
class Node;
class ParticleEffect;
class Text;
}  // namespace platform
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
    KxButton* mBtnBulk = nullptr;                        // optional: cycles x1 / x10 / Max
    platform::Text* mTxtBulk = nullptr;                  // optional: the selector's caption
    platform::Text* mTxtUpgradeCount = nullptr;          // optional: levels one tap buys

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
