/*
 * Shows the current world's achievements and carries out a claim. OnInitData turns the manager's
 * list into row models, and each row's Refresh draws itself from its AchievementData. Rows on
 * screen are redrawn by a timer and by the achievement events. A click on Claim runs
 * AchievementData::Complete, whose event redraws the row, and then opens the confirmation window,
 * whose OK leads to the interstitial.
 */
#include "features/achievements/AchievementV2Window.h"

#include <fmt/format.h>

#include "ads/AdFacade.h"
#include "economy/EconomyEvents.h"
#include "economy/FactoryMgr.h"
#include "economy/RefFloor.h"
#include "features/FeatureEvents.h"
#include "features/achievements/AchievementMgr.h"
#include "features/achievements/RefAchievement.h"
#include "framework/EventManager.h"
#include "framework/GameSettings.h"
#include "framework/ScriptLocalization.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/assets/FieldReader.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"

namespace {
// Accepts a missing node and skips the call when nothing changes, which matters because the rows
// are refreshed twice a second.
void Show(platform::Node* n, bool on) {
    if (n && n->ActiveSelf() != on) n->SetActive(on);
}
// Terms follow the player's language; numbers show as they are.
void SetText(platform::Text* t, std::string_view s, std::vector<platform::TextArg> args = {}) {
    Util::SetText(t, s, std::move(args));
}
// The floor's number within its world, for the goal's text ("" for an any-floor goal).
std::string FloorNumber(int floorID) {
    if (floorID == 0) return "";
    const RefFloor* floor = RefFloor::cacheMap.Find(floorID);
    // A floor missing from the table shows its raw id instead of a number.
    return std::to_string(floor ? floor->FloorNum : floorID);
}
}  // namespace

// ---- row ----

void AchievementItemArtView::Bind(ArtBinder& b) {
    b.Get("txtReward", txtReward);
    b.Get("txtDesc", txtDesc);
    b.Get("txtFill", txtFill);
    b.Get("imgFill", imgFill);
    b.Get("imgComplete", imgComplete);
    b.Get("btnComplete", btnComplete);
    b.Get("unActive", unActive);
}

void AchievementListItemVH::OnCollectViews() {
    if (mItemView && mItemView->btnComplete)
        mClicks += mItemView->btnComplete->onClick().Subscribe([this] { OnCompleteClick(); });
}

// Draws one of three looks. Doing below the goal: Claim shown, not clickable and dimmed. Doing at
// the goal: Claim clickable, no dimming. Complete: the tick in place of Claim.
void AchievementListItemVH::Refresh() {
    if (!mItemView || !mData) return;
    AchievementItemArtView& v = *mItemView;
    const AchievementData& d = *mData;
    const RefAchievement& ref = *d.mRefAchievement;
    SetText(v.txtReward, ScriptTerms::Reward__profit___0_, {Util::PercentStr(ref.Profit)});
    // The term receives the goal as {0} and the floor number as {1}.
    SetText(v.txtDesc, ref.Desc, {std::to_string(d.mCondition()), FloorNumber(ref.FloorID)});
    SetText(v.txtFill, fmt::format("{0}/{1}", d.mCurValue(), d.mCondition()));
    if (v.imgFill) v.imgFill->SetFillAmount(d.mProgress());
    const bool done = d.mState() == AchievementState::Complete;
    Show(v.imgComplete, done);
    if (v.btnComplete) Show(v.btnComplete->node(), d.mState() == AchievementState::Doing);
    const bool claimable = d.mCanComplete();
    if (v.btnComplete) v.btnComplete->SetInteractable(claimable);
    Show(v.unActive, !claimable && !done);
}

void AchievementListItemVH::OnCompleteClick() {
    // Checked again at the click, since the look of the button dates from the last Refresh.
    if (!mData || !mData->mCanComplete()) return;
    // The claim comes first and does not depend on the confirmation, so it stands even if that
    // window cannot be shown.
    mData->Complete();
    GameSettings::Instance().PlaySound("Sound/coin");
    AchievementCompleteWindow::ShowComplete(*mData);
}

// ---- window ----

void AchievementV2Window::InitCtrl() {
    mAchievementArtWin = ArtWin<AchievementArtWin>();
    // Set before the early return below, so LogicUpdate has its timer even without the art;
    // RefreshVisible copes with a missing list.
    mRefresh = CountDown(0.5f, [this] { RefreshVisible(); }, "AchievementV2Window");
    if (!mAchievementArtWin) return;
    mAchievementListAdapter = mAchievementArtWin->mListView;
    if (mAchievementArtWin->btnClose) mAchievementArtWin->btnClose->onClick().AddListener([this] { CloseWindow(); });
    OnInitData();
}

// Refills at every opening, because the world on screen may have changed since the last one.
void AchievementV2Window::OnPreOpen() { OnInitData(); }

void AchievementV2Window::InitMsg() {
    mSubs += EventManager::Subscribe(this, &AchievementV2Window::OnCanComplete);
    mSubs += EventManager::Subscribe(this, &AchievementV2Window::OnCompleted);
}

void AchievementV2Window::ClearMsg() { mSubs.Clear(); }

void AchievementV2Window::LogicUpdate() { mRefresh.Tick(); }

void AchievementV2Window::OnInitData() {
    if (!mAchievementListAdapter) {
        platform::Log::Info("mAchievementListAdapter.Data  is NULL");
        return;
    }
    // Stays empty while the achievements are off, and the reset below then clears rows of an
    // earlier fill.
    std::vector<AchievementData*> list;
    if (AchievementMgr::IsEnabled && AchievementMgr::HasInstance())
        list = AchievementMgr::Instance()->GetDataList(FactoryMgr::Instance().CurFacID());
    std::vector<AchievementListItemVM> items;
    items.reserve(list.size());
    for (AchievementData* d : list) items.push_back({d});
    mAchievementListAdapter->Data().ResetItems(std::move(items));
}

void AchievementV2Window::RefreshVisible() {
    if (mAchievementListAdapter && mAchievementListAdapter->node()->ActiveInHierarchy())
        mAchievementListAdapter->RefreshVisible();
}

void AchievementV2Window::OnCompleted(const LGAchievementCompleted& e) {
    if (!mAchievementListAdapter) return;
    // Looks through the rows on screen only; the others have no holder to redraw.
    for (platform::ScrollViewsHolder* h : mAchievementListAdapter->VisibleHolders()) {
        // The cast holds because AchievementListAdapter is declared with this holder type.
        auto* row = static_cast<AchievementListItemVH*>(h);
        if (row->mData && row->mData->mAchievementID() == e.mAchievementID) row->Refresh();
    }
}

// ---- claim confirmation ----

void AchievementCompleteArtWin::Bind(ArtBinder& b) {
    b.Get("txtTip", txtTip);
    b.Get("btnOK", btnOK);
}

void AchievementCompleteArtWin::Read(AchievementCompleteArtWin& a, platform::FieldReader& r) {
    // The current value is passed as the default, so the member's initial term remains when the
    // template gives none.
    a.mTipFormat = r.ReadString("mTipFormat", a.mTipFormat);
}

void AchievementCompleteWindow::ShowComplete(const AchievementData& data) {
    AchievementCompleteWindow* w = Instance();
    if (!w) return;
    // mArt is set in InitCtrl, so the window must be initialised before its text can be filled;
    // this may be its first use.
    w->CallInit();
    if (w->mArt && w->mArt->txtTip) {
        const RefAchievement& ref = *data.mRefAchievement;
        Util::SetText(w->mArt->txtTip, w->mArt->mTipFormat, {std::to_string(ref.FactoryID), Util::PercentStr(ref.Profit)});
    }
    // Opened after the text is set, so it does not appear with the tip of an earlier claim.
    OpenWindow();
}

void AchievementCompleteWindow::InitCtrl() {
    mArt = ArtWin<AchievementCompleteArtWin>();
    if (mArt && mArt->btnOK) mArt->btnOK->onClick().AddListener([this] { OnOKClick(); });
}

void AchievementCompleteWindow::OnOKClick() {
    CloseWindow();
    AdFacade::Instance().ShowIntertitialAd();
}
