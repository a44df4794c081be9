/*
 * Shows the currency balances and a save notice, and launches the icons of coin bursts. Balance
 * events only rewrite the texts through Refresh, while a fly event only spawns icons, so the
 * animation never changes the number shown. The notice is polled instead: LogicUpdate counts down
 * and RefreshSaveNotice derives the message from the store, remembering the shown term to avoid
 * setting the same text again.
 */
#include "screens/CoinWindow.h"

#include "framework/ProjectRes.h"
#include "framework/RefIcon.h"

#include "economy/CoinMgr.h"
#include "economy/CurrencyType.h"
#include "economy/EconomyEvents.h"
#include "framework/EventManager.h"
#include "framework/GameTuning.h"
#include "framework/ObjectPool.h"
#include "framework/ScriptLocalization.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/UIRootTwoD.h"
#include "ui/UiStyle.h"
#include "world/FxCoinProxy.h"

// The code below tests each of these widgets for null before using it, so art without one of them
// loses only the feature that needs it.
void CoinArtWin::Bind(ArtBinder& b) {
    b.Get("mImgCoin", mImgCoin);
    b.Get("mTxtCoin", mTxtCoin);
    b.Get("mGoDiamond", mGoDiamond);
    b.Get("mImgDiamond", mImgDiamond);
    b.Get("mTxtDiamond", mTxtDiamond);
    b.Get("mGoSaveNotice", mGoSaveNotice);
    b.Get("mTxtSaveNotice", mTxtSaveNotice);
}

void CoinWindow::InitCtrl() {
    mCoinArtWin = ArtWin<CoinArtWin>();
}

void CoinWindow::OnPreOpen() {
    if (mCoinArtWin && mCoinArtWin->mGoDiamond)
        mCoinArtWin->mGoDiamond->SetActive(GameTuning::Current().mEnableDiamond);
    Refresh();
    RefreshSaveNotice();
}

void CoinWindow::LogicUpdate() {
    const float dt = platform::Time::UnscaledDeltaTime();
    // Counts only time in which start news is on display. If saves begin to fail after 5 seconds
    // of it, the count pauses, and the news returns for the remaining 10 once writing works.
    if (!mShownTerm.empty() && mShownTerm != ScriptTerms::Msg_SaveFailing) mRestoredShownFor += dt;
    mNoticeCheckIn -= dt;
    // The countdown starts at 0, so the first update checks at once; a notice can outlast its time
    // by about one check interval.
    if (mNoticeCheckIn > 0.0f) return;
    mNoticeCheckIn = 0.5f;
    RefreshSaveNotice();
}

void CoinWindow::RefreshSaveNotice() {
    if (!mCoinArtWin || !mCoinArtWin->mGoSaveNotice) return;
    platform::PrefsStore& store = platform::Prefs();
    std::string_view term;
    // A current write failure takes precedence over news from the start, and has no time limit.
    if (!store.WriteProblem().empty()) {
        term = ScriptTerms::Msg_SaveFailing;
    } else if (mRestoredShownFor < kRestoredNoticeSecs) {
        // News of the start, for a while: a restored backup, or what could not be brought back.
        if (!store.RestoredFrom().empty()) term = ScriptTerms::Msg_SaveRestored;
        else if (store.LossAtStart() == platform::PrefsStore::Loss::Everything) term = ScriptTerms::Msg_SaveStartedFresh;
        else if (store.LossAtStart() == platform::PrefsStore::Loss::LastSave) term = ScriptTerms::Msg_SaveLastMayBeLost;
    }
    mCoinArtWin->mGoSaveNotice->SetActive(!term.empty());
    if (term != mShownTerm && !term.empty()) {
        if (mCoinArtWin->mTxtSaveNotice) mCoinArtWin->mTxtSaveNotice->SetText(ScriptLocalization::Get(term));
        // A warning while saves fail; the calmer panel colour for news that all is well again.
        if (auto* back = mCoinArtWin->mGoSaveNotice->GetComponent<platform::Image>()) {
            back->SetColor(term == ScriptTerms::Msg_SaveFailing ? UiStyle::kDanger : UiStyle::kPanelHeader);
        }
    }
    // Also stored when empty, so a notice that comes back gets its text and colour set again. This
    // is a view, not a copy: the term's characters must outlive it.
    mShownTerm = term;
}

void CoinWindow::InitMsg() {
    mSubs += EventManager::Subscribe(this, &CoinWindow::OnCoinFly);
    mSubs += EventManager::Subscribe(this, &CoinWindow::OnCoinOpt);
    mSubs += EventManager::Subscribe(this, &CoinWindow::OnDiamondOpt);
}

void CoinWindow::ClearMsg() {
    mSubs.Clear();
}

void CoinWindow::Refresh() {
    // The enabled test comes before any use of the manager's instance; until it passes, the texts
    // keep what they had.
    if (!mCoinArtWin || !CoinMgr::IsEnabled) return;
    const bool decimals = GameTuning::Current().mShowDecimal;
    if (mCoinArtWin->mTxtCoin) mCoinArtWin->mTxtCoin->SetText(Util::ShortStr(CoinMgr::Instance()->mCoin(), decimals));
    if (mCoinArtWin->mTxtDiamond)
        mCoinArtWin->mTxtDiamond->SetText(Util::ShortStr(CoinMgr::Instance()->mDiamond(), false));
}

void CoinWindow::OnCoinFly(const LGCoinFly& e) {
    // Cleared ahead of the early returns, so a burst that cannot start reports 0 rather than the
    // previous count.
    mLastBurst = 0;
    if (!mCoinArtWin) return;
    platform::Image* target = nullptr;
    std::string sprite;
    glm::vec4 color = UiStyle::kCoin;
    switch (e.mCurrencyType) {
        case CurrencyType::Coin:
            target = mCoinArtWin->mImgCoin;
            sprite = RefIcon::SpriteOf(RefIconType::Icon_Coin);
            break;
        case CurrencyType::Diamond:
            target = mCoinArtWin->mImgDiamond;
            sprite = RefIcon::SpriteOf(RefIconType::Icon_Diamond);
            color = UiStyle::kDiamond;
            break;
        case CurrencyType::Biz:
            // This currency has no icon of its own in the bar, so its burst flies to the diamond
            // icon with its own sprite and colour.
            target = mCoinArtWin->mImgDiamond;
            sprite = RefIcon::SpriteOf(RefIconType::Icon_BizCoin);
            color = UiStyle::kBiz;
            break;
        default:
            return;
    }
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (!target || !root || !root->flyLayer) return;
    platform::Log::Info("Coins fly to the bar: " + std::to_string(e.mCount));
    const glm::vec3 to = root->WidgetPoint(target->node());
    const std::string group = ProjectRes::Path(kFxGroup);
    for (int i = 0; i < e.mCount; ++i) {
        platform::Node* icon = ObjectPool::Instance().Get(group, kFxName, root->flyLayer, true);
        // Ends the burst early but leaves the icons already launched: if the seventh of 10 is
        // refused, mLastBurst stays at 6.
        if (!icon) return;
        FxCoinProxy* proxy = FxCoinProxy::GetOrAdd(*icon);
        proxy->SetData(sprite);
        // Set on every spawn because icons come from a shared pool and bursts of different
        // currencies tint them differently.
        if (proxy->imgCoin) proxy->imgCoin->SetColor(color);
        proxy->Spawn(e.mStart, to, e.mRadius, 1.0f);
        ++mLastBurst;
    }
}
