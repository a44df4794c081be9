/*
 * Turns the two buttons of the rating window into a stored answer. Both handlers close the window
 * first, then report to RateMgr if it is enabled; a yes is recorded before the rating dialog is
 * requested.
 */
#include "ads/RateWindow.h"

#include "ads/RateMgr.h"
#include "ui/KxButton.h"

void RateArtWin::Bind(ArtBinder& b) {
    b.Get("btnYes", btnYes);
    b.Get("btnNo", btnNo);
}

void RateWindow::InitCtrl() {
    mRateArtWin = ArtWin<RateArtWin>();
    if (!mRateArtWin) return;
    if (mRateArtWin->btnYes) mRateArtWin->btnYes->onClick().AddListener([this] { OnYes(); });
    if (mRateArtWin->btnNo) mRateArtWin->btnNo->onClick().AddListener([this] { OnNo(); });
}

void RateWindow::OnYes() {
    CloseWindow();
    if (!RateMgr::IsEnabled) return;
    RateMgr::Instance()->OnAnswer(true);
    RateMgr::Instance()->ShowRate();
}

void RateWindow::OnNo() {
    CloseWindow();
    if (RateMgr::IsEnabled) RateMgr::Instance()->OnAnswer(false);
}
