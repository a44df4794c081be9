/*
 * Runs a timed text from bus requests. OnFlashTxtRequest opens the window and passes the record to
 * Show, which starts the clock; LogicUpdate adds up frame time and ends in HideText, as does a
 * hide request.
 */
#include "screens/FlashTxtWindow.h"

#include "framework/Util.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "screens/ScreenEvents.h"

void FlashTxtArtWin::Bind(ArtBinder& b) {
    b.Get("mTxtParent", mTxtParent);
    b.Get("mTxt", mTxt);
}

void FlashTxtWindow::OnFlashTxtRequest(const LGFlashTxt& e) {
    // A hide request for a closed window stops here, before Instance is asked for.
    if (!e.mIsShow && !WindowMgr::Instance().IsOpen(kTypeName)) return;
    FlashTxtWindow* win = Instance();
    if (!win) return;
    if (e.mIsShow && !win->hasOpen()) OpenWindow();
    win->Show(e);
}

void FlashTxtWindow::InitCtrl() {
    mFlashTxtArtWin = ArtWin<FlashTxtArtWin>();
}

void FlashTxtWindow::Show(const LGFlashTxt& e) {
    if (!e.mIsShow) {
        HideText();
        return;
    }
    if (mFlashTxtArtWin) Util::SetText(mFlashTxtArtWin->mTxt, e.mFlashTxt);  // a term speaks the player's language
    if (mFlashTxtArtWin && mFlashTxtArtWin->mTxtParent) mFlashTxtArtWin->mTxtParent->SetActive(true);
    mIsFlash = true;
    // A new text during an old one restarts the clock with its own duration.
    mPassTime = 0.0f;
    mDuration = e.mSecs;
}

void FlashTxtWindow::HideText() {
    mIsFlash = false;
    if (mFlashTxtArtWin && mFlashTxtArtWin->mTxtParent) mFlashTxtArtWin->mTxtParent->SetActive(false);
    if (hasOpen()) CloseWindow();
}

void FlashTxtWindow::LogicUpdate() {
    if (!mIsFlash) return;
    mPassTime += platform::Time::DeltaTime();
    if (mPassTime >= mDuration) HideText();
}
