#pragma once
// The panel of the selected floor (level, price, upgrade cost, star steps, upgrade or
// prestige-reset button). A plain object the world-panel window makes once over its floor
// panel and points at whichever floor is selected; it displays the model and calls its
// operations, deciding nothing itself.
//
// Call order: SetData(floor) when the selection changes, SetShow(true/false) with it;
// RefreshUI (the floor was upgraded) and RefreshUpgradeBtn (a coin change) only act while
// shown. The panel view may be null (tests): the texts are still kept, nothing is drawn.

#include <memory>
#include <string>

#include "platform/Subscription.h"
#include "platform/scene/WeakRef.h"
#include "world/Floor.h"

namespace platform {
class Node;
}
class FloorArtView;
class FloorInfo;
class FreeBtn;

class FloorUI {
public:
    explicit FloorUI(FloorArtView* artView);
    ~FloorUI();
    FloorUI(const FloorUI&) = delete;
    FloorUI& operator=(const FloorUI&) = delete;

    FloorArtView* mFloorArtView = nullptr;
    std::unique_ptr<FreeBtn> mBtnUpgrade;
    platform::WeakRef<Floor> mFloor;
    FloorInfo* mFloorInfo = nullptr;
    bool mIsShow = false;

    void SetData(Floor* floor);
    void SetShow(bool show);
    void RefreshUI();
    void RefreshUpgradeBtn();
    // isAD: the upgrade was paid by a rewarded ad.
    void OnUpgrade(bool isAD);
    void OnReset();
    // Where the panel stands in the world: the floor's panel anchor (null when unbound).
    platform::Node* Anchor() const;

    // What the panel shows (also the widget texts once a panel is bound).
    std::string mTxtLevel, mTxtPrice, mTxtCost;
    float mStepProgress = 0.0f;
    int mStarsShown = 0;
    bool mUpgradeShown = false, mUpgradeInteractable = false;
    bool mResetShown = false, mResetInteractable = false;
    bool mResetIconShown = false;
    bool mFingerShown = false;

private:
    void RefreshGuide();
    void Draw();
    platform::Subscription mResetClick;
};
