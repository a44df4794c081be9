/*
 * Chooses between ticket and ad from the count last given to RefreshAD. A click does not lower
 * that count, so the owner must call RefreshAD after using a ticket.
 */
#include "ads/AdTicketBtn.h"

#include <fmt/format.h>

#include "ads/AdButtonViews.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"

AdTicketBtn::AdTicketBtn(AdTicketBtnArtView* artView) : mArtView(artView) {
    if (!mArtView) return;
    // The widget pointers are null until the view is bound, so this comes before the button is
    // read.
    mArtView->EnsureBound();
    if (mArtView->mBtnMain) mClick = mArtView->mBtnMain->onClick().Subscribe([this] { OnNormal(); });
}

AdTicketBtn::~AdTicketBtn() {
}

void AdTicketBtn::RefreshAD(int leftCount, CommonAdType adType) {
    // Stored before the view check, so a click handled without a view still uses the current
    // values.
    mLeftNum = leftCount;
    mAdType = adType;
    if (!mArtView) return;
    const bool useAd = leftCount <= 0;
    if (mArtView->mGoADInfo) mArtView->mGoADInfo->SetActive(useAd);
    if (mArtView->mGoTicketInfo) mArtView->mGoTicketInfo->SetActive(!useAd);
    if (!useAd && mArtView->mTxtTicket) mArtView->mTxtTicket->SetText(fmt::format("{0}/1", leftCount));
}

void AdTicketBtn::OnNormal() {
    if (mLeftNum <= 0) RequestAD();
    else mCommonEvent.Invoke(false);
    Haptic();
}
