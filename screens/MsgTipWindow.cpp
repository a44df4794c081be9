/*
 * Runs a short message that closes itself. ShowTip fills the text, then opens the window or
 * restarts one already open. LogicUpdate adds up frame time until closeTime, fires the closing
 * trigger and leaves the real close to the coDelay tween. While that tween is active, ClosePending
 * stops the count, so one showing does not schedule two closes.
 */
#include "screens/MsgTipWindow.h"

#include "framework/Util.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"

void MsgTipArtWin::Bind(ArtBinder& b) {
    b.Get("txtTitle", txtTitle);
    b.Get(".", m_anim, true);
    b.Get("btnClose", btnClose);
}

void MsgTipWindow::ShowTip(const std::string& text) {
    MsgTipWindow* win = Instance();
    if (!win) return;
    // A term (the models' refusals, "Please wait, AD not ready") speaks the player's language.
    if (win->mMsgTipArtWin) Util::SetText(win->mMsgTipArtWin->txtTitle, text);
    if (win->hasOpen()) {
        win->Restart();
        return;
    }
    OpenWindow();
}

void MsgTipWindow::InitCtrl() {
    mMsgTipArtWin = ArtWin<MsgTipArtWin>();
    if (mMsgTipArtWin && mMsgTipArtWin->btnClose)
        mMsgTipArtWin->btnClose->onClick().AddListener([this] { OnCloseClick(); });
}

void MsgTipWindow::OnPreOpen() {
    Restart();
}

void MsgTipWindow::OnPreClose() {
    if (coDelay) coDelay->Kill(false);
    coDelay.reset();
}

void MsgTipWindow::Restart() {
    // A message can arrive during the closing half second; a tween left running would then close
    // the window on the new text.
    if (coDelay) coDelay->Kill(false);
    coDelay.reset();
    curTime = 0.0f;
    if (mMsgTipArtWin && mMsgTipArtWin->m_anim) {
        mMsgTipArtWin->m_anim->ResetTrigger("Close");
        mMsgTipArtWin->m_anim->Play("Open");
    }
}

void MsgTipWindow::LogicUpdate() {
    if (ClosePending()) return;
    curTime += platform::Time::DeltaTime();
    if (curTime < closeTime) return;
    curTime = 0.0f;
    if (mMsgTipArtWin && mMsgTipArtWin->m_anim) mMsgTipArtWin->m_anim->SetTrigger("Close");
    coDelay = platform::Tweens().DelayedCall(kCloseAnimSecs, [this] {
        coDelay.reset();
        CloseWindow();
    });
}

void MsgTipWindow::OnCloseClick() {
    // Moving the clock to its limit sends the press through LogicUpdate's own closing path.
    if (!ClosePending()) curTime = closeTime;
}
