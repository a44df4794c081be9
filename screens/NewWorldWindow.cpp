/*
 * Puts the price on the label before the window opens and keeps the enter button usable only while
 * FactoryMgr's mCanUnlock holds. That test runs in OnPreOpen and again on every LGCoinOptChange
 * heard while subscribed. A tap passes the unlock to FactoryMgr and changes nothing in the window
 * itself.
 */
#include "screens/NewWorldWindow.h"

#include "economy/EconomyEvents.h"
#include "economy/FactoryMgr.h"
#include "framework/EventManager.h"
#include "framework/Util.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"

void NewWorldArtWin::Bind(ArtBinder& b) {
    b.Get("mBtnEnter", mBtnEnter);
    b.Get("mTextCost", mTextCost);
}

NewWorldWindow::~NewWorldWindow() = default;

void NewWorldWindow::OpenWindow(double unlockCost) {
    NewWorldWindow* w = Instance();
    if (!w) return;
    // InitCtrl is what sets mNewWorldArtWin, so initialisation has to come before the label is
    // used.
    w->CallInit();
    if (w->mNewWorldArtWin && w->mNewWorldArtWin->mTextCost) w->mNewWorldArtWin->mTextCost->SetText(Util::ShortStr(unlockCost));
    BaseWindowWrapper<NewWorldWindow>::OpenWindow();
}

void NewWorldWindow::InitCtrl() {
    mNewWorldArtWin = ArtWin<NewWorldArtWin>();
    if (mNewWorldArtWin && mNewWorldArtWin->mBtnEnter)
        mNewWorldArtWin->mBtnEnter->onClick().AddListener([this] { OnEnterClick(); });
}

void NewWorldWindow::InitMsg() { mSubs += EventManager::Subscribe(this, &NewWorldWindow::OnCoinOpt); }
void NewWorldWindow::ClearMsg() { mSubs.Clear(); }
void NewWorldWindow::OnPreOpen() { RefreshEnter(); }

void NewWorldWindow::RefreshEnter() {
    if (mNewWorldArtWin && mNewWorldArtWin->mBtnEnter)
        mNewWorldArtWin->mBtnEnter->SetInteractable(FactoryMgr::Instance().mCanUnlock());
}

void NewWorldWindow::OnEnterClick() {
    // The rebuilt view closes this window once the world is unlocked.
    FactoryMgr::Instance().UnlockCurWorld();
}
