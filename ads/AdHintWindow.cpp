/*
 * Offers the timed gift and pays it out. InitCtrl connects the claim button, OnPreOpen fixes and
 * shows the amount, and OnClaim closes the window, asks for the interstitial, adds the coins and
 * starts the coin burst.
 */
#include "ads/AdHintWindow.h"

#include "ads/AdFacade.h"
#include "ads/AdTriggerMgr.h"
#include "economy/CoinMgr.h"
#include "economy/CurrencyType.h"
#include "economy/EconomyEvents.h"
#include "framework/EventManager.h"
#include "framework/Util.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"
#include "ui/UIRootTwoD.h"

void AdHintArtWin::Bind(ArtBinder& b) {
    b.Get("mTxtReward", mTxtReward);
    b.Get("mBtnClaim", mBtnClaim);
}

void AdHintWindow::InitCtrl() {
    mAdHintArtWin = ArtWin<AdHintArtWin>();
    if (mAdHintArtWin && mAdHintArtWin->mBtnClaim)
        mAdHintArtWin->mBtnClaim->onClick().AddListener([this] { OnClaim(); });
}

void AdHintWindow::OnPreOpen() {
    // Kept for OnClaim, so the coins paid equal the amount shown even if income changes while the
    // window is open.
    mRewardVal = AdTriggerMgr::GiftValue();
    if (mAdHintArtWin && mAdHintArtWin->mTxtReward) mAdHintArtWin->mTxtReward->SetText(Util::ShortStr(mRewardVal));
}

void AdHintWindow::OnClaim() {
    CloseWindow();
    AdFacade::Instance().ShowIntertitialAd();
    if (CoinMgr::IsEnabled) CoinMgr::Instance()->AddCoin(mRewardVal);
    // The burst starts at the claim button, or at the origin when there is no UI root or art.
    glm::vec3 from(0.0f);
    if (UIRootTwoD* root = UIRootTwoD::Instance(); root && mAdHintArtWin)
        from = root->WidgetPoint(mAdHintArtWin->mBtnClaim ? mAdHintArtWin->mBtnClaim->node() : nullptr);
    EventManager::Broadcast(LGCoinFly(CurrencyType::Coin, from, 10));
    if (AdTriggerMgr::IsEnabled) AdTriggerMgr::Instance()->mIsAdWinShow = false;
}
