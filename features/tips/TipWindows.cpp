/*
 * Runs the three tip popups from opening to payout. An OpenWithTip call remembers the tip's id,
 * fills the widgets from the TipInfo and opens the window; a button then pays coins through
 * PayCoins or just closes, and OnClose hands the tip back to TipMgr. The two paying windows guard
 * the payout with mPaid, which is cleared on opening and set before the coins go out. The cash
 * gift adds a timer that reveals Claim late and an ad offer that is rechecked on every logic
 * update.
 */
#include "features/tips/TipWindows.h"

#include "ads/AdFacade.h"
#include "economy/CoinMgr.h"
#include "economy/CurrencyType.h"
#include "economy/EconomyEvents.h"
#include "framework/CoDelegator.h"
#include "framework/EventManager.h"
#include "framework/Util.h"
#include "platform/scene/WeakRef.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"
#include "ui/UIRootTwoD.h"

namespace {
// Coins into the wallet, and ten coins flying from the widget to the currency bar.
void PayCoins(double amount, const platform::Node* from) {
    // Written as a negated comparison so that a NaN amount is refused along with zero and negative
    // ones; no coins fly then either.
    if (!CoinMgr::IsEnabled || !(amount > 0.0)) return;
    CoinMgr::Instance()->AddCoin(amount);
    glm::vec3 start(375.0f, 667.0f, 0.0f);
    if (UIRootTwoD* root = UIRootTwoD::Instance(); root && from) start = root->WidgetPoint(from);
    EventManager::Broadcast(LGCoinFly(CurrencyType::Coin, start, 10));
}
}  // namespace

void SetTermText(platform::Text* text, const std::string& term) { Util::SetText(text, term); }

// ---- TipWindowBase ----

const TipInfo* TipWindowBase::Tip() const { return TipMgr::IsEnabled ? TipMgr::Instance()->TipInfoOfID(mTipID) : nullptr; }

// The tip is looked up again by its id, so the window keeps no TipInfo pointer while it is open.
// With TipMgr off, just the id is reset.
void TipWindowBase::Release() {
    if (const TipInfo* info = Tip()) TipMgr::Instance()->ReleaseTipInfo(info);
    mTipID = -1;
}

// ---- TipGiftWindow ----

void TipGiftArtWin::Bind(ArtBinder& b) {
    b.Get("imgIcon", imgIcon, true);
    b.Get("txtReward", txtReward);
    b.Get("txtAdReward", txtAdReward);
    b.Get("txtAdMul", txtAdMul);
    b.Get("btnAD", btnAD);
    b.Get("btnClaim", btnClaim);
    b.Get("bg", mDialog, true);
}

void TipGiftArtWin::ShowClaim(bool on) {
    if (!btnClaim) return;
    btnClaim->node()->SetActive(on);
    auto* dialog = mDialog ? mDialog->GetComponent<platform::RectTransform>() : nullptr;
    auto* ad = btnAD ? btnAD->node()->GetComponent<platform::RectTransform>() : nullptr;
    auto* claim = btnClaim->node()->GetComponent<platform::RectTransform>();
    if (!dialog || !ad || !claim) return;
    // The layout is measured once, before the first cut; measuring on a later call would take the
    // shortened dialog for the full one. The ad button and the dialog are placed from these stored
    // values, so repeated calls do not add up.
    if (mFullSize.y <= 0.0f) {
        mFullSize = dialog->SizeDelta();
        mFullAt = dialog->AnchoredPosition();
        mAdAt = ad->AnchoredPosition();
    }
    // Both buttons stand on the dialog's bottom edge: the row is the step between them. The
    // ad button keeps its place on screen as the edge under it comes up.
    const float row = on ? 0.0f : claim->AnchoredPosition().y - mAdAt.y;
    // With the ad button at -180 and Claim at -40, row is 140: the ad button takes the offset -40
    // and the dialog gets 140 shorter, moving up 70 if its pivot is 0.5. With Claim shown, row is
    // 0 and the measured layout returns.
    ad->SetAnchoredPosition({mAdAt.x, mAdAt.y + row});
    dialog->SetSizeDelta({mFullSize.x, mFullSize.y - row});
    // The top edge stays where it was: the pivot moves up by its share of the cut.
    dialog->SetAnchoredPosition({mFullAt.x, mFullAt.y - row * dialog->Pivot().y});
}

void TipGiftWindow::OpenWithTip(const TipInfo& info) {
    TipGiftWindow* w = Instance();
    if (!w) return;
    // Has to come before mArt is used, since InitCtrl is what sets it.
    w->CallInit();
    w->Take(info);
    w->mPaid = false;
    // A tenth of a gift's worth; an ad pays adMul times that.
    w->reward = TipMgr::Instance()->mGiftReward() * static_cast<double>(0.1f);
    if (TipGiftArtWin* a = w->mArt) {
        if (a->imgIcon) a->imgIcon->SetSprite(info.TipSprite);
        if (a->txtReward) a->txtReward->SetText(Util::ShortStr(w->reward));
        // For a gift worth 5000 the plain reward is about 500, and with adMul at 10 this label
        // shows about 5000 in short form.
        if (a->txtAdReward) a->txtAdReward->SetText(Util::ShortStr(w->reward * static_cast<double>(w->adMul)));
        if (a->txtAdMul) a->txtAdMul->SetText(Util::MultiplierText(static_cast<int>(w->adMul)));
        a->ShowClaim(false);
    }
    w->ShowAdOffer();
    // A timer left from an earlier opening would reveal Claim too soon for this one.
    if (w->mDelay) CoDelegator::StopRoutine(w->mDelay);
    w->mDelay = CoDelegator::StartRoutine(w->DelayClaim(), "TipGiftClaimDelay");
    BaseWindowWrapper<TipGiftWindow>::OpenWindow();
}

void TipGiftWindow::InitCtrl() {
    mArt = ArtWin<TipGiftArtWin>();
    if (!mArt) return;
    if (mArt->btnClaim) mArt->btnClaim->onClick().AddListener([this] { OnClaim(); });
    if (mArt->btnAD) mArt->btnAD->onClick().AddListener([this] { OnAD(); });
}

void TipGiftWindow::ShowAdOffer() {
    if (!mArt || !mArt->btnAD) return;
    // Asked again on every logic update, so the node is touched just when readiness has changed.
    const bool ready = AdFacade::Instance().IsRewardADReady(CommonAdType::CommonAD_Gift);
    if (mArt->btnAD->node()->ActiveSelf() != ready) mArt->btnAD->node()->SetActive(ready);
}

void TipGiftWindow::LogicUpdate() { ShowAdOffer(); }

platform::Routine TipGiftWindow::DelayClaim() {
    co_await platform::Seconds(kClaimDelay);
    // The routine is about to end, so its handle is dropped and OnClose will not try to stop it.
    mDelay = 0;
    if (mArt) mArt->ShowClaim(true);
}

// Claim and the ad callback both end here. The first to arrive pays and closes the window; a
// second call for the same opening does nothing.
void TipGiftWindow::Pay(double amount) {
    if (mPaid) return;
    mPaid = true;
    PayCoins(amount, mArt && mArt->txtReward ? mArt->txtReward->node() : nullptr);
    CloseWindow();
}

void TipGiftWindow::OnClaim() { Pay(reward); }

void TipGiftWindow::OnAD() {
    const int tip = mTipID;
    platform::WeakRef<TipGiftWindow> self(this);
    AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_Gift, [self, tip] {
        // The window may have been closed (and reopened with another tip) while the ad ran.
        TipGiftWindow* w = self.Get();
        if (w && tip == w->mTipID && w->hasOpen()) w->Pay(w->reward * static_cast<double>(w->adMul));
    });
}

// The timer is stopped first so that it cannot show Claim on a window that has closed.
void TipGiftWindow::OnClose() {
    if (mDelay) CoDelegator::StopRoutine(mDelay);
    mDelay = 0;
    Release();
    BaseWindowWrapper<TipGiftWindow>::OnClose();
}

// ---- TipGoldItemWindow ----

void TipGoldItemArtWin::Bind(ArtBinder& b) {
    b.Get("imgIcon", imgIcon, true);
    b.Get("txtCount", txtCount);
    b.Get("btnSell", btnSell);
}

void TipGoldItemWindow::OpenWithTip(const TipInfo& info) {
    TipGoldItemWindow* w = Instance();
    if (!w) return;
    w->CallInit();
    w->Take(info);
    w->mPaid = false;
    w->reward = TipMgr::Instance()->mGiftReward();
    if (TipGoldItemArtWin* a = w->mArt) {
        if (a->imgIcon) a->imgIcon->SetSprite(info.TipSprite);
        if (a->txtCount) a->txtCount->SetText(Util::ShortStr(w->reward));
    }
    BaseWindowWrapper<TipGoldItemWindow>::OpenWindow();
}

void TipGoldItemWindow::InitCtrl() {
    mArt = ArtWin<TipGoldItemArtWin>();
    if (mArt && mArt->btnSell) mArt->btnSell->onClick().AddListener([this] { OnSell(); });
}

void TipGoldItemWindow::OnSell() {
    if (mPaid) return;
    mPaid = true;
    PayCoins(reward, mArt && mArt->txtCount ? mArt->txtCount->node() : nullptr);
    CloseWindow();
    AdFacade::Instance().ShowIntertitialAd();
}

void TipGoldItemWindow::OnClose() {
    Release();
    BaseWindowWrapper<TipGoldItemWindow>::OnClose();
}

// ---- TipNewsWindow ----

void TipNewsArtWin::Bind(ArtBinder& b) {
    b.Get("txtTitle", txtTitle);
    b.Get("imgIcon", imgIcon, true);
    b.Get("txtDesc", txtDesc);
    b.Get("btnClose", btnClose);
}

void TipNewsWindow::OpenWithTip(const TipInfo& info) {
    TipNewsWindow* w = Instance();
    if (!w) return;
    w->CallInit();
    w->Take(info);
    // Without a news row the widgets are left as they are, and the window still opens.
    if (TipNewsArtWin* a = w->mArt; a && info.News()) {
        SetTermText(a->txtTitle, info.News()->Title);
        SetTermText(a->txtDesc, info.News()->Desc);
        if (a->imgIcon) a->imgIcon->SetSprite(info.TipSprite);
    }
    BaseWindowWrapper<TipNewsWindow>::OpenWindow();
}

void TipNewsWindow::InitCtrl() {
    mArt = ArtWin<TipNewsArtWin>();
    if (mArt && mArt->btnClose) mArt->btnClose->onClick().AddListener([this] { CloseWindow(); });
}

void TipNewsWindow::OnClose() {
    Release();
    BaseWindowWrapper<TipNewsWindow>::OnClose();
}
