#pragma once
// The mission window: one row per slot that holds a mission, in slot order (see
// MissionListItem.h). Opened from the main window's mission button.
//
// Rows redraw whenever a mission's progress changes (and every second, for the
// advertisement's readiness); a claimed row slides out and the list is filled again.

#include "features/missions/MissionListItem.h"
#include "framework/CountDown.h"
#include "platform/Subscription.h"
#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/ListDialog.h"
#include "ui/ListPattern.h"

class KxButton;
class LGMissionChange;
class LGMissionReward;
class LGEventMissionLoaded;
namespace platform {
class Node;
class Text;
}  // namespace platform

class MissionListAdapter : public ListAdapter<MissionListItemVM, MissionListItemVH> {
public:
    // Binds row i through its SetData, so a refilled row slides in.
    void UpdateViewsHolder(platform::ScrollViewsHolder& newOrRecycled) override;
    std::vector<MissionListItemVH*> VisibleRows() const;
};

class MissionArtWin : public ListArtWin<MissionListAdapter> {
public:
    platform::Node* goEmpty = nullptr;  // optional: shown while no slot holds a mission
    platform::Text* txtTitle = nullptr;  // optional

protected:
    void BindMore(ArtBinder& b) override;
};

class MissionV2Window : public BaseWindowWrapper<MissionV2Window> {
public:
    static constexpr const char* kTypeName = "MissionV2Window";

    MissionArtWin* mMissionArtWin = nullptr;
    MissionListAdapter* mMissionListAdapter = nullptr;

    ~MissionV2Window() override;
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void LogicUpdate() override;

    void Fill();
    void OnCloseClick();

private:
    void OnMissionChange(const LGMissionChange& e);
    void OnMissionReward(const LGMissionReward& e);
    void OnMissionLoaded(const LGEventMissionLoaded& e);
    void Redraw();

    CountDown mCountDown;
    platform::Subscriptions mSubs;
    platform::Subscription mCloseClick;
};
