#pragma once
// The panel of one floor (level, price, upgrade cost, star steps, upgrade or prestige-reset
// button), shown while the floor is selected. A plain object made once per floor view by
// Floor.BindViews over the floor template's panel node; it displays the model and calls its
// operations, deciding nothing itself.
//
// Call order: SetData(floor) on every bind, SetShow(true/false) on selection; RefreshUI and
// RefreshUpgradeBtn only act while shown. The panel node may be null (a floor template
// without a panel): the texts are still kept, nothing is drawn.

#include <string>

namespace platform {
class Node;
}
class Floor;
class FloorInfo;

class FloorUI {
public:
    explicit FloorUI(platform::Node* artView);
    ~FloorUI();
    FloorUI(const FloorUI&) = delete;
    FloorUI& operator=(const FloorUI&) = delete;

    platform::Node* mFloorArtView = nullptr;
    Floor* mFloor = nullptr;
    FloorInfo* mFloorInfo = nullptr;
    bool mIsShow = false;

    void SetData(Floor* floor);
    void SetShow(bool show);
    void RefreshUI();
    void RefreshUpgradeBtn();
    // isAD: the upgrade was paid by a rewarded ad.
    void OnUpgrade(bool isAD);
    void OnReset();

    // What the panel shows (also the widget texts once a panel is bound).
    std::string mTxtLevel, mTxtPrice, mTxtCost;
    float mStepProgress = 0.0f;
    int mStarsShown = 0;
    bool mUpgradeShown = false, mUpgradeInteractable = false;
    bool mResetShown = false, mResetInteractable = false;
    bool mResetIconShown = false;

private:
    void RefreshGuide();
};
