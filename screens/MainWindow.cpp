/*
 * Runs the heads-up layer by polling. LogicUpdate ticks a countdown whose action,
 * FixedLogicUpdate, re-reads the economy, fly button, buff and feature models and pushes the
 * results into the bound widgets. Clicks and events come in through subscriptions: a handler
 * changes a model, starts a rewarded ad or opens a window, and a direct refresh or the next poll
 * shows the outcome. InitCtrl has to come before InitMsg, since BindClicks needs the art window
 * that InitCtrl looks up. Tips take their own path: OfferTip queues an id and RefreshTips hands it
 * to the tip view once its button is hidden.
 */
#include "screens/MainWindow.h"

#include "ads/AdFacade.h"
#include "ads/SettingsWindow.h"
#include "economy/BufferMgr.h"
#include "economy/CurrencyType.h"
#include "economy/EconomyEvents.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "framework/EventManager.h"
#include "framework/GameSounds.h"
#include "framework/GameTuning.h"
#include "framework/TutorialGuide.h"
#include "framework/Util.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "screens/FlyRewardWindow.h"
#include "screens/MainFeatures.h"
#include "ui/KxButton.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"
#include "world/FlyMgr.h"
#include "world/WorldEvents.h"

void TimeBuffArtView::Bind(ArtBinder& b) { b.Get("txtLeftTime", txtLeftTime); }

void TimeBtnArtView::Bind(ArtBinder& b) {
    b.Get("btnMain", btnMain);
    b.Get("txtLeftTime", txtLeftTime);
}

// The string is the lookup key, separate from the C++ field name, so changing it changes which
// widget is found. A third argument of true goes with the fields marked optional in the class.
void FactoryMainArtWin::Bind(ArtBinder& b) {
    b.Get("mTipItemPrefab", mTipItemPrefab);
    b.Get("mBoost", mBoost);
    b.Get("mAutoCollect", mAutoCollect);
    b.Get("mProfit", mProfit);
    b.Get("btnNoAd", btnNoAd);
    b.Get("btnSpin", btnSpin);
    b.Get("btnRefresh", btnRefresh);
    b.Get("btnBoost", btnBoost);
    b.Get("btnCoins", btnCoins);
    b.Get("btnProfit", btnProfit);
    b.Get("btnAutoCollect", btnAutoCollect);
    b.Get("btnPre", btnPre);
    b.Get("btnNext", btnNext);
    b.Get("NextRedPoint", NextRedPoint);
    b.Get("btnShop", btnShop);
    b.Get("btnLabs", btnLabs);
    b.Get("btnAchievement", btnAchievement);
    b.Get("goAchievementHint", goAchievementHint);
    b.Get("btnMission", btnMission);
    b.Get("goMissionHint", goMissionHint);
    b.Get("btnCollect", btnCollect);
    b.Get("txtAmount", txtAmount);
    b.Get("mCollectEffect", mCollectEffect, true);
    b.Get("mGoFinger", mGoFinger, true);
    b.Get("mTopButton", mTopButton, true);
    b.Get("txtBossUlt", txtBossUlt, true);
    b.Get("btnSetting", btnSetting);
}

namespace {
// Skips SetActive when the node is already in the wanted state, because the poll repeats these
// calls five times a second. A null node is ignored.
void Show(platform::Node* n, bool on) {
    if (n && n->ActiveSelf() != on) n->SetActive(on);
}
// Overload for widgets and views: it switches the node that carries the component, so the whole
// element disappears and not just the component.
template <class T>
void Show(T* c, bool on) {
    if (c) Show(c->node(), on);
}
// Asks again at click time whether the feature is on, since the button on screen may be up to one
// poll old.
void OpenEntry(MainEntry entry) {
    MainFeatures& features = Seam<MainFeatures>::Get();
    if (features.IsEntryOn(entry)) features.OpenEntry(entry);
}
// Null while the manager is not enabled; callers must test the result.
FactoryInfo* CurFactory() {
    return FactoryDataMgr::IsEnabled ? FactoryDataMgr::Instance()->CurFactoryInfo() : nullptr;
}
}  // namespace

MainWindow::~MainWindow() = default;

void MainWindow::InitCtrl() {
    // Set before the art window test, so LogicUpdate has a working countdown even without art;
    // FixedLogicUpdate then returns at once.
    mCountDown = CountDown(0.2f, [this] { FixedLogicUpdate(); }, "MainWindow");
    mMainArtWin = ArtWin<FactoryMainArtWin>();
    if (!mMainArtWin) return;
    // The prefab stays hidden because it is just the pattern, and the place, from which GetTipView
    // has the real tip button made.
    Show(mMainArtWin->mTipItemPrefab, false);
    Show(mMainArtWin->btnNoAd, false);
    Show(mMainArtWin->btnRefresh, false);
}

void MainWindow::BindClicks() {
    if (!mMainArtWin) return;
    FactoryMainArtWin& a = *mMainArtWin;
    // Keeps each click subscription in mSubs, so ClearMsg drops clicks together with events.
    // Several handlers capture this, so the subscriptions must not outlive the window.
    auto bind = [this](KxButton* b, std::function<void()> fn) {
        if (!b) return;
        mSubs += b->onClick().Subscribe(std::move(fn));
    };
    bind(a.btnSpin, [] { OpenEntry(MainEntry::Spin); });
    // The fly buttons sit inside a view, so the view is tested here before btnMain is reached;
    // bind then tests the button itself.
    if (a.btnBoost) bind(a.btnBoost->btnMain, [this] { OnBoostClick(); });
    if (a.btnCoins) bind(a.btnCoins->btnMain, [this] { OnCoinsClick(); });
    if (a.btnProfit) bind(a.btnProfit->btnMain, [this] { OnProfitClick(); });
    if (a.btnAutoCollect) bind(a.btnAutoCollect->btnMain, [this] { OnAutoCollectClick(); });
    bind(a.btnPre, [this] { OnPreClick(); });
    bind(a.btnNext, [this] { OnNextClick(); });
    bind(a.btnShop, [] { OpenEntry(MainEntry::Shop); });
    bind(a.btnLabs, [] { OpenEntry(MainEntry::Labs); });
    bind(a.btnAchievement, [] { OpenEntry(MainEntry::Achievement); });
    bind(a.btnMission, [] { OpenEntry(MainEntry::Mission); });
    bind(a.btnCollect, [this] { OnCollectClick(); });
    bind(a.btnSetting, [] { SettingsWindow::OpenWindow(); });
}

// Each handler's parameter type picks the event it receives. Pair this with ClearMsg: a second
// InitMsg without it would add the subscriptions again, and one click on Collect would run its
// handler twice.
void MainWindow::InitMsg() {
    mSubs += EventManager::Subscribe(this, &MainWindow::SpeedBoostOpen);
    mSubs += EventManager::Subscribe(this, &MainWindow::OnProfitBuffChange);
    mSubs += EventManager::Subscribe(this, &MainWindow::OnAutoCollectOpen);
    mSubs += EventManager::Subscribe(this, &MainWindow::OnShowFlyBtn);
    BindClicks();
}

void MainWindow::ClearMsg() { mSubs.Clear(); }

// Fills the widgets before the window shows, so it does not open with the template's contents
// until the first poll.
void MainWindow::OnPreOpen() { FixedLogicUpdate(); }

void MainWindow::LogicUpdate() { mCountDown.Tick(); }

void MainWindow::FixedLogicUpdate() {
    if (!mMainArtWin) return;
    FactoryMainArtWin& a = *mMainArtWin;
    FactoryInfo* fac = CurFactory();
    // No current factory counts as an empty pot, so the amount reads zero instead of keeping an
    // old number.
    const double pot = fac ? fac->mCoin() : 0.0;
    // The finger needs both conditions: at the Collect step a pot of 19.5 leaves it hidden, and 20
    // brings it up.
    Show(a.mGoFinger, TutorialGuide::IsAt(GuideType::Collect) && pot >= 20.0);
    const bool dec = GameTuning::Current().mShowDecimal;
    if (a.txtAmount) a.txtAmount->SetText(Util::ShortStr(pot, dec));
    RefreshFlyBtns();
    RefreshTips();
    RefreshBoostBuff();
    RefreshAutoCollectBuff();
    RefreshProfitBuff();
    const bool adReady = AdFacade::Instance().IsRewardADReady(CommonAdType::CommonAD_Spin);
    const MainFeatures& features = Seam<MainFeatures>::Get();
    // The wheel's entry keeps its place in the dock: with no spin to be had (no free one, no
    // ad ready) it waits disabled instead of leaving a hole.
    Show(a.btnSpin, features.IsEntryOn(MainEntry::Spin));
    // Either source of a spin is enough: HasHint covers the free one, adReady the one paid for
    // with an ad.
    if (a.btnSpin) a.btnSpin->SetInteractable(adReady || features.HasHint(MainEntry::Spin));
    Show(a.btnShop, features.IsEntryOn(MainEntry::Shop));
    Show(a.btnLabs, features.IsEntryOn(MainEntry::Labs));
    Show(a.btnAchievement, features.IsEntryOn(MainEntry::Achievement));
    Show(a.btnMission, features.IsEntryOn(MainEntry::Mission));
    RefreshHint();
    RefreshWorldButtons();
}

void MainWindow::RefreshWorldButtons() {
    if (!mMainArtWin || !FactoryDataMgr::IsEnabled) return;
    FactoryDataMgr* m = FactoryDataMgr::Instance();
    Show(mMainArtWin->btnPre, m->IsShowPre());
    const bool next = m->IsShowNext();
    Show(mMainArtWin->btnNext, next);
    // A red dot when the shown world is complete and the next one still waits to be bought.
    FactoryInfo* cur = m->CurFactoryInfo();
    // Testing next first hides the dot together with its button, and cur may be null.
    Show(mMainArtWin->NextRedPoint, next && cur && cur->mIsCompleted() && m->IsShowUnlock());
}

// A missing manager and a type with no entry both give 0, which SetLeftTime takes as "hide". The
// lookup uses find, so asking does not add an entry to the map.
float MainWindow::FlyLeftTime(FlyRewardType type) const {
    if (!FlyMgr::IsEnabled) return 0.0f;
    auto& logics = FlyMgr::Instance()->mFlyBtnLogics;
    auto it = logics.find(type);
    return it == logics.end() ? 0.0f : it->second.mFlyBtnLeftTime();
}

void MainWindow::RefreshFlyBtns() {
    if (!mMainArtWin) return;
    SetLeftTime(mMainArtWin->btnCoins, FlyLeftTime(FlyRewardType::Coin));
    SetLeftTime(mMainArtWin->btnBoost, FlyLeftTime(FlyRewardType::Boost));
    SetLeftTime(mMainArtWin->btnAutoCollect, FlyLeftTime(FlyRewardType::AutoCollect));
    SetLeftTime(mMainArtWin->btnProfit, FlyLeftTime(FlyRewardType::Profit));
}

void MainWindow::SetLeftTime(TimeBtnArtView* artView, float secs) {
    if (!artView) return;
    // Exactly zero is the signal to hide; 0.05 s left still shows the button.
    if (secs == 0.0f) {
        Show(artView, false);
        return;
    }
    Show(artView, true);
    if (artView->txtLeftTime) artView->txtLeftTime->SetText(Util::GetTimeDesc(secs, true));
}

namespace {
// The text is written only while the buff is open. A hidden view keeps its old text, which is
// replaced in the same call that shows it again.
void RefreshBuff(TimeBuffArtView* view, bool open, float secs) {
    if (!view) return;
    Show(view, open);
    if (open && view->txtLeftTime) view->txtLeftTime->SetText(Util::GetTimeDesc(secs, true));
}
}  // namespace

void MainWindow::RefreshBoostBuff() {
    if (!mMainArtWin || !BufferMgr::IsEnabled) return;
    BufferMgr* b = BufferMgr::Instance();
    RefreshBuff(mMainArtWin->mBoost, b->BoostOpen(), b->GetBoostTime());
}

void MainWindow::RefreshAutoCollectBuff() {
    if (!mMainArtWin || !BufferMgr::IsEnabled) return;
    BufferMgr* b = BufferMgr::Instance();
    RefreshBuff(mMainArtWin->mAutoCollect, b->AutoCollectOpen(), b->GetAutoCollectTime());
}

void MainWindow::RefreshProfitBuff() {
    if (!mMainArtWin || !BufferMgr::IsEnabled) return;
    BufferMgr* b = BufferMgr::Instance();
    // The profit buff is recognised by its multiplier: 1.0 means none is running, 2.0 shows the
    // indicator. The time is asked for only in the second case.
    const bool open = b->QueryProfitMulti() > 1.0;
    RefreshBuff(mMainArtWin->mProfit, open, open ? static_cast<float>(b->QueryProfitMultiTime()) : 0.0f);
}

// A dot needs its feature on as well as a hint, so switching a feature off takes the dot away too.
void MainWindow::RefreshHint() {
    if (!mMainArtWin) return;
    const MainFeatures& features = Seam<MainFeatures>::Get();
    Show(mMainArtWin->goAchievementHint,
         features.IsEntryOn(MainEntry::Achievement) && features.HasHint(MainEntry::Achievement));
    Show(mMainArtWin->goMissionHint, features.IsEntryOn(MainEntry::Mission) && features.HasHint(MainEntry::Mission));
}

// ---- events ----

void MainWindow::OfferTip(int tipID) {
    if (!WindowMgr::Instance().IsOpen(kTypeName)) return;
    MainWindow* w = Instance();
    if (!w) return;
    MainTipView* view = w->GetTipView();
    if (!view) return;
    // Queued only after the view is known to exist, so without the tips feature ids are dropped
    // instead of piling up. RefreshTips then shows the tip at once or counts it as waiting.
    w->mTipQueue.push_back(tipID);
    w->RefreshTips();
}

void MainWindow::RefreshTips() {
    MainTipView* view = mTipViewList.empty() ? nullptr : mTipViewList.front().get();
    // The view is not made here; until GetTipView has made one, the poll stops at this test. From
    // here on, the button's visibility tells whether a tip is being shown.
    if (!view || !view->Button()) return;
    // A queued tip its manager let go meanwhile does not show (Show leaves the button hidden).
    while (!view->Button()->ActiveSelf() && !mTipQueue.empty()) {
        // Taken off the queue before Show, so the loop ends even if no tip appears. With 4, 7, 9
        // queued and 4 let go, Show(4) leaves the button hidden, 7 appears and 9 stays queued.
        const int next = mTipQueue.front();
        mTipQueue.pop_front();
        view->Show(next);
    }
    // The count includes the tip on show: one shown and one waiting gives 2.
    view->SetCount(static_cast<int>(mTipQueue.size()) + (view->Button()->ActiveSelf() ? 1 : 0));
}

// The list owns the view and callers borrow the pointer. A failed attempt is not remembered, so
// the next OfferTip tries again.
MainTipView* MainWindow::GetTipView() {
    if (!mTipViewList.empty()) return mTipViewList.front().get();
    if (!mMainArtWin || !mMainArtWin->mTipItemPrefab || !mMainArtWin->mTipItemPrefab->Parent()) return nullptr;
    platform::Node& prefab = *mMainArtWin->mTipItemPrefab;
    std::unique_ptr<MainTipView> view = Seam<MainFeatures>::Get().MakeTipView(*prefab.Parent(), prefab, 0);
    if (!view) return nullptr;
    mTipViewList.push_back(std::move(view));
    return mTipViewList.back().get();
}

// The offer and the running buff exclude each other here, hence the inverted flag. The button
// state set here lasts until the next RefreshFlyBtns, which decides by the time left.
void MainWindow::SpeedBoostOpen(const LGEventSpeedBoostOpen& e) {
    if (mMainArtWin) Show(mMainArtWin->btnBoost, !e.mIsOpen);
    RefreshBoostBuff();
}

void MainWindow::OnProfitBuffChange(const LGEventProfitOpen& e) {
    if (mMainArtWin) Show(mMainArtWin->btnProfit, !e.mIsOpen);
    RefreshProfitBuff();
}

void MainWindow::OnAutoCollectOpen(const LGEventAutoCollectOpen& e) {
    if (mMainArtWin) Show(mMainArtWin->btnAutoCollect, !e.mIsOpen);
    RefreshAutoCollectBuff();
}

// The event serves as a nudge: its contents are ignored and all four times are read again.
void MainWindow::OnShowFlyBtn(const LGEventShowFlyBtn&) { RefreshFlyBtns(); }

// ---- clicks ----

void MainWindow::OnCollectClick() {
    FactoryInfo* fac = CurFactory();
    if (!fac) return;
    const double got = fac->CollectCoin();
    // The amount returned gates the sound, the effect and the coin flight, so a collect that
    // yields nothing stays silent.
    if (got > 0.0) GameSounds::Play(GameSounds::kCoin);
    if (got > 0.0 && mMainArtWin && mMainArtWin->mCollectEffect) mMainArtWin->mCollectEffect->Play();
    // The collected coins fly from the pot into the currency bar.
    if (got > 0.0 && mMainArtWin && mMainArtWin->txtAmount)
        if (UIRootTwoD* root = UIRootTwoD::Instance())
            EventManager::Broadcast(LGCoinFly(CurrencyType::Coin,
                                              root->WidgetPoint(mMainArtWin->txtAmount->node()), kCollectCoins));
    // Refreshes now, so the amount and the finger do not lag behind the click.
    FixedLogicUpdate();
}

void MainWindow::OnBoostClick() {
    // The fly button is closed before the ad starts, whatever the ad's outcome; the buff is opened
    // in the callback. That callback captures nothing from the window and tests the manager again,
    // because it may run later.
    if (FlyMgr::IsEnabled) FlyMgr::Instance()->CloseFlyBtn(FlyRewardType::Boost);
    AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_Fly_Boost, [] {
        if (BufferMgr::IsEnabled) BufferMgr::Instance()->OpenBoost();
    });
}

// Unlike the other fly buttons, this one neither closes the offer nor starts an ad here; it hands
// over to FlyRewardWindow.
void MainWindow::OnCoinsClick() { FlyRewardWindow::OpenWindow(FlyRewardType::Coin); }

void MainWindow::OnProfitClick() {
    if (FlyMgr::IsEnabled) FlyMgr::Instance()->CloseFlyBtn(FlyRewardType::Profit);
    AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_Fly_Profit, [] {
        if (BufferMgr::IsEnabled) BufferMgr::Instance()->OpenProfitBuff(-1);
    });
}

void MainWindow::OnAutoCollectClick() {
    if (FlyMgr::IsEnabled) FlyMgr::Instance()->CloseFlyBtn(FlyRewardType::AutoCollect);
    AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_Fly_AutoCollect, [] {
        if (BufferMgr::IsEnabled) BufferMgr::Instance()->OpenAutoCollect();
    });
}

void MainWindow::OnPreClick() {
    // IsShowPre is asked again because the visible button may be out of date. The flag gives the
    // direction: false goes back, true goes forward.
    if (FactoryDataMgr::IsEnabled && FactoryDataMgr::Instance()->IsShowPre()) FactoryDataMgr::Instance()->NextFactor(false);
    FixedLogicUpdate();
}

void MainWindow::OnNextClick() {
    if (FactoryDataMgr::IsEnabled && FactoryDataMgr::Instance()->IsShowNext()) FactoryDataMgr::Instance()->NextFactor(true);
    FixedLogicUpdate();
}
