/*
 * Works out the base reward, stores it and fills the widgets before the window shows. The ad and
 * diamond buttons later pay a multiple of that stored amount through Collect, 2 or 3 times, and
 * then close the window. The close button collects nothing and may lead to an interstitial.
 */
#include "screens/OfflineWindow.h"

#include <fmt/format.h>

#include "ads/AdFacade.h"
#include "economy/CoinMgr.h"
#include "economy/CurrencyType.h"
#include "economy/EconomyEvents.h"
#include "economy/OfflineMgr.h"
#include "framework/EventManager.h"
#include "framework/GameTuning.h"
#include "framework/MessageTips.h"
#include "framework/Util.h"
#include "platform/assets/FieldReader.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"
#include "ui/UIRootTwoD.h"

void OfflineArtWin::Bind(ArtBinder& b) {
    b.Get("btnClose", btnClose);
    b.Get("txtReward", txtReward);
    b.Get("imgProgress", imgProgress);
    b.Get("txtProgress", txtProgress);
    b.Get("btnAD", btnAD);
    b.Get("btnDiamond", btnDiamond);
    b.Get("txtCost", txtCost);
    b.Get("bg", mDialog, true);
}

void OfflineArtWin::ShowDiamondOffer(bool on) {
    if (!btnDiamond) return;
    btnDiamond->node()->SetActive(on);
    auto* dialog = mDialog ? mDialog->GetComponent<platform::RectTransform>() : nullptr;
    auto* ad = btnAD ? btnAD->node()->GetComponent<platform::RectTransform>() : nullptr;
    auto* gem = btnDiamond->node()->GetComponent<platform::RectTransform>();
    if (!dialog || !ad || !gem) return;
    // Taken on the first call only, while the template's layout is untouched. Later calls work
    // from these values, so hiding the offer twice does not shrink the dialog twice.
    if (mFullHeight <= 0.0f) {
        mFullHeight = dialog->SizeDelta().y;
        mAdAt = ad->AnchoredPosition();
    }
    // Both buttons stand on the dialog's bottom edge: the row is the step between them.
    const float row = on ? 0.0f : gem->AnchoredPosition().y - mAdAt.y;
    // With the ad button at y -160 and the diamond button at -40, row is 120: a dialog 900 high
    // becomes 780 and the ad button moves to -40. With the offer on, row is 0 and both return to
    // the template's values.
    dialog->SetSizeDelta({dialog->SizeDelta().x, mFullHeight - row});
    ad->SetAnchoredPosition({mAdAt.x, mAdAt.y + row});
}

void OfflineArtWin::Read(OfflineArtWin& a, platform::FieldReader& r) {
    a.diamondCost = r.ReadInt("diamondCost", a.diamondCost);
}

void OfflineWindow::OpenWindow(float offlineTime, float maxSecs) {
    const double reward = OfflineMgr::Payout(static_cast<double>(offlineTime));
    if (reward <= 0.0) return;
    OfflineWindow* w = Instance();
    if (!w) return;
    w->CallInit();
    w->reward = reward;
    w->mSecs = offlineTime;
    w->mMaxSecss = maxSecs;
    if (OfflineArtWin* a = w->mArt) {
        // 1800 of 7200 seconds fills a quarter of the bar; a limit of 0 shows it full instead of
        // dividing by zero.
        if (a->imgProgress) a->imgProgress->SetFillAmount(maxSecs > 0.0f ? offlineTime / maxSecs : 1.0f);
        if (a->txtProgress)
            Util::SetText(a->txtProgress, "{0}min/{1}min",
                          {std::to_string(static_cast<long long>(offlineTime / 60.0f)),
                           std::to_string(static_cast<long long>(maxSecs / 60.0f))});
        if (a->txtReward) a->txtReward->SetText(Util::ShortStr(reward));
        if (a->txtCost) a->txtCost->SetText(std::to_string(a->diamondCost));
        a->ShowDiamondOffer(GameTuning::Current().mEnableDiamond);
    }
    BaseWindowWrapper<OfflineWindow>::OpenWindow();
}

void OfflineWindow::InitCtrl() {
    mArt = ArtWin<OfflineArtWin>();
    if (!mArt) return;
    if (mArt->btnClose) mArt->btnClose->onClick().AddListener([this] { OnCloseClick(); });
    if (mArt->btnAD) mArt->btnAD->onClick().AddListener([this] { OnADClick(); });
    if (mArt->btnDiamond) mArt->btnDiamond->onClick().AddListener([this] { OnDiamondClick(); });
}

void OfflineWindow::OnADClick() {
    // The payment sits in the callback, so the tap alone pays nothing.
    AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_Offline, [this] {
        Collect(2.0);
        CloseWindow();
    });
}

void OfflineWindow::OnDiamondClick() {
    if (!CoinMgr::IsEnabled || !mArt) return;
    CoinMgr* coins = CoinMgr::Instance();
    // A balance equal to the cost is enough. The diamonds are taken before the tripled reward is
    // paid, and a refusal leaves the window open for the other choices.
    if (coins->mDiamond() >= mArt->diamondCost) {
        coins->AddDiamond(-static_cast<double>(mArt->diamondCost));
        Collect(3.0);
        CloseWindow();
    } else {
        MessageTips::Show("Not much diamonds");
    }
}

void OfflineWindow::OnCloseClick() {
    CloseWindow();
    if (OfflineMgr::IsEnabled && OfflineMgr::Instance()->mIsShowCloseAD &&
        AdFacade::Instance().IsInterstitialADReady())
        AdFacade::Instance().ShowIntertitialAd();
}

void OfflineWindow::Collect(double mul) {
    if (CoinMgr::IsEnabled) CoinMgr::Instance()->AddCoin(reward * mul);
    // The middle of a 750 by 1334 canvas, the starting point of the coin flight when the UI root
    // or the reward label is missing.
    glm::vec3 from(375.0f, 667.0f, 0.0f);
    if (UIRootTwoD* root = UIRootTwoD::Instance(); root && mArt && mArt->txtReward)
        from = root->WidgetPoint(mArt->txtReward->node());
    EventManager::Broadcast(LGCoinFly(CurrencyType::Coin, from, 10));
}
