/*
 * Ties one button of the main window to a tip held by TipMgr. Show() stores the tip's id and fills
 * in the icon, and a tap looks the tip up again, marks it used and opens the window for its kind.
 * The button starts hidden and hides again on every tap.
 */
#include "features/tips/TipBtnView.h"

#include "features/FeatureIcons.h"
#include "features/guide/TipGuideWindow.h"
#include "features/tips/TipMgr.h"
#include "features/tips/TipWindows.h"
#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"

void TipBtnArtView::Bind(ArtBinder& b) {
    b.Get("btnMain", btnMain);
    b.Get("imgIcon", imgIcon, true);
    b.Get("mCount", mCount, true);
    b.Get("txtCount", txtCount, true);
}

TipBtnView::TipBtnView(TipBtnArtView* art) : mArt(art) {
    if (!mArt) return;
    // Must come before btnMain is read, which is null until it is bound.
    mArt->EnsureBound();
    if (mArt->btnMain) mClick = mArt->btnMain->onClick().Subscribe([this] { OnClick(); });
    mArt->node()->SetActive(false);
}

platform::Node* TipBtnView::Button() const { return mArt ? mArt->node() : nullptr; }

void TipBtnView::SetCount(int count) {
    if (!mArt) return;
    // A single tip shows no badge; it appears from two on.
    if (mArt->mCount) mArt->mCount->SetActive(count > 1);
    if (mArt->txtCount) mArt->txtCount->SetText(std::to_string(count));
}

void TipBtnView::Show(int tipID) {
    mTipID = tipID;
    const TipInfo* info = TipMgr::IsEnabled ? TipMgr::Instance()->TipInfoOfID(tipID) : nullptr;
    if (!mArt || !info) return;
    if (mArt->imgIcon) {
        mArt->imgIcon->SetSprite(info->TipSprite);
        FeatureIcons::ShowTipIcon(mArt->imgIcon, info->TipIcon);
    }
    mArt->node()->SetActive(true);
}

void TipBtnView::OnClick() {
    // Looked up by id because ReleaseTipInfo() destroys the TipInfo, which would leave a kept
    // pointer dangling.
    TipInfo* info = TipMgr::IsEnabled ? TipMgr::Instance()->TipInfoOfID(mTipID) : nullptr;
    if (mArt) mArt->node()->SetActive(false);
    if (!info || !info->canUse) return;
    // The tip stays in TipMgr's list until released, so this flag stops another tap from opening
    // it twice.
    info->canUse = false;
    switch (info->tipType) {
        case TipType::Gift:
            if (info->Gift() && info->Gift()->TipGiftType == TipGiftType::GoldProduct) {
                TipGoldItemWindow::OpenWithTip(*info);
            } else {
                TipGiftWindow::OpenWithTip(*info);
            }
            break;
        case TipType::News:
            TipNewsWindow::OpenWithTip(*info);
            break;
        case TipType::Guide:
            TipGuideWindow::OpenWithTip(*info);
            break;
    }
}
