/*
 * Shows the filled mission slots as a list and keeps it current as mission events arrive. Fill
 * rebuilds the items from the manager, whereas Redraw only refreshes the rows already visible,
 * once a second and on progress changes. A reward event makes the matching row slide out before
 * Fill runs again. InitCtrl has to come first, since it finds the art window and the adapter that
 * the other methods use.
 */
#include "features/missions/MissionV2Window.h"

#include "features/FeatureEvents.h"
#include "features/missions/MissionMgr.h"
#include "framework/EventManager.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"

void MissionListAdapter::UpdateViewsHolder(platform::ScrollViewsHolder& newOrRecycled) {
    auto& row = static_cast<MissionListItemVH&>(newOrRecycled);
    const int index = row.ItemIndex();
    // An index outside the current items leaves the row as it was.
    if (index < 0 || static_cast<size_t>(index) >= Data().Count()) return;
    row.SetData(Data()[static_cast<size_t>(index)].mModel);
}

std::vector<MissionListItemVH*> MissionListAdapter::VisibleRows() const {
    std::vector<MissionListItemVH*> out;
    for (platform::ScrollViewsHolder* h : VisibleHolders()) out.push_back(static_cast<MissionListItemVH*>(h));
    return out;
}

void MissionArtWin::BindMore(ArtBinder& b) {
    b.Get("goEmpty", goEmpty, true);
    b.Get("txtTitle", txtTitle, true);
}

MissionV2Window::~MissionV2Window() = default;

void MissionV2Window::InitCtrl() {
    mMissionArtWin = ArtWin<MissionArtWin>();
    if (!mMissionArtWin) return;
    mMissionListAdapter = mMissionArtWin->mListView;
    if (mMissionArtWin->btnClose) mCloseClick = mMissionArtWin->btnClose->onClick().Subscribe([this] { OnCloseClick(); });
    mCountDown = CountDown(1.0f, [this] { Redraw(); }, "MissionV2Window");
}

void MissionV2Window::OnPreOpen() {
    if (mMissionArtWin) {
        Util::SetText(mMissionArtWin->txtTitle, "Missions");
        if (mMissionArtWin->goEmpty)
            if (auto* t = mMissionArtWin->goEmpty->GetComponent<platform::Text>())
                Util::SetText(t, "No missions right now");
    }
    Fill();
}

void MissionV2Window::InitMsg() {
    mSubs += EventManager::Subscribe(this, &MissionV2Window::OnMissionChange);
    mSubs += EventManager::Subscribe(this, &MissionV2Window::OnMissionReward);
    mSubs += EventManager::Subscribe(this, &MissionV2Window::OnMissionLoaded);
}

// The close button's subscription is held apart in mCloseClick, so it is not dropped here.
void MissionV2Window::ClearMsg() { mSubs.Clear(); }

void MissionV2Window::LogicUpdate() { mCountDown.Tick(); }

void MissionV2Window::Fill() {
    if (!mMissionListAdapter) {
        platform::Log::Error("mMissionListAdapter.Data  is NULL");
        return;
    }
    std::vector<MissionListItemVM> items;
    // With the manager disabled the items stay empty, and the window shows the goEmpty text.
    if (MissionMgr::IsEnabled)
        for (MissionInfo* info : MissionMgr::Instance()->mActivedMissionList()) items.push_back({info});
    // Read before the move below, after which items can no longer be relied on to hold the list.
    const bool empty = items.empty();
    mMissionListAdapter->Data().ResetItems(std::move(items));
    if (mMissionArtWin && mMissionArtWin->goEmpty) mMissionArtWin->goEmpty->SetActive(empty);
}

void MissionV2Window::Redraw() {
    if (mMissionListAdapter) mMissionListAdapter->RefreshVisible();
}

void MissionV2Window::OnMissionChange(const LGMissionChange&) { Redraw(); }

// The slots load a frame after the manager's Init, so a window filled earlier needs new items and
// not just a redraw.
void MissionV2Window::OnMissionLoaded(const LGEventMissionLoaded&) { Fill(); }

void MissionV2Window::OnMissionReward(const LGMissionReward& e) {
    if (!mMissionListAdapter) return;
    for (MissionListItemVH* row : mMissionListAdapter->VisibleRows()) {
        if (!row->missionInfo || row->missionInfo->MissionIndex != e.mMissionIndex) continue;
        // Filled again (not only redrawn) when the row is gone: the refill may have left the
        // slot empty, and its row must then leave the list.
        row->RemoveMissionItem([this] {
            // The window may have been closed by the time the row is gone, and then there is
            // nothing to fill.
            if (hasOpen()) Fill();
        });
    }
}

void MissionV2Window::OnCloseClick() {
    platform::Log::Info("OnCloseClick");
    CloseWindow();
}
