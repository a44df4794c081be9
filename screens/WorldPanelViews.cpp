/*
 * Connects the widget pointers of the floor card and the factory unlock card to the nodes of their
 * template, through the ArtBinder passed to each Bind. The strings are lookup names, so a node
 * renamed in the template has to be renamed here too.
 */
#include "screens/WorldPanelViews.h"

#include "ads/AdButtonViews.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"

void FloorArtView::Bind(ArtBinder& b) {
    b.Get("mStars", mStars);
    b.Get("mImgStepProgress", mImgStepProgress);
    b.Get("mResetIcon", mResetIcon);
    b.Get("mTxtLevel", mTxtLevel);
    b.Get("mTxtPrice", mTxtPrice);
    b.Get("mTxtCost", mTxtCost);
    b.Get("mBtnUpgrade", mBtnUpgrade);
    b.Get("mBtnReset", mBtnReset);
    // The last argument marks a widget that the template may lack; its pointer can stay null, so
    // code using it has to check first.
    b.Get("mUpgradeEffect", mUpgradeEffect, true);
    b.Get("mGoFinger", mGoFinger, true);
    b.Get("mBtnBulk", mBtnBulk, true);
    b.Get("mTxtBulk", mTxtBulk, true);
    b.Get("mTxtUpgradeCount", mTxtUpgradeCount, true);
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
    // The spelling is part of the lookup and has to match the node's name.
    b.Get("mTxtDiamonCost", mTxtDiamonCost);
    b.Get("mUpgradeGO", mUpgradeGO);
    b.Get("mTxtUpgradeFactoryCost", mTxtUpgradeFactoryCost);
    b.Get("mBtnUpgradeFactory", mBtnUpgradeFactory);
}
