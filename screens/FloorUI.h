#pragma once
// The panel of the selected floor (level, price, upgrade cost, star steps, upgrade or
// prestige-reset button). A plain object the world-panel window makes once over its floor
// panel and points at whichever floor is selected; it displays the model and calls its
// operations, deciding nothing itself.
//
// Call order: SetData(floor) when the selection changes, SetShow(true/false) with it;
// RefreshUI (the floor was upgraded) and RefreshUpgradeBtn (a coin change, an ad loaded, the
// periodic refresh) only act while shown. The panel view may be null (tests): the texts are
// still kept, nothing is drawn.
//
// Buying: a tap buys the levels of the bulk setting (x1, x10, Max: as many as the coins pay
// for, never past the highest level), each through the floor's own TryUpgrade. Holding the
// button past the long-press time buys one more level on every long-press tick while the
// coins last, and saves once when the hold ends.

#include <memory>
#include <string>

#include "economy/FloorInfo.h"
#include "platform/Subscription.h"
#include "platform/scene/WeakRef.h"
#include "screens/LevelsPerTap.h"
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
    // isAD: the upgrade was paid by a rewarded ad (one level, for the floor shown when the ad
    // was asked for, whichever floor is shown when it ends).
    void OnUpgrade(bool isAD);
    FloorInfo* mAdFloor = nullptr;  // the floor a running ad pays
    // The bulk selector was tapped: next amount, and the button shows what it now buys.
    void OnBulk();
    // One long-press tick of a held upgrade button; the end of the hold.
    void OnHoldTick();
    void OnHoldEnd();
    int mHoldBought = 0;  // levels bought by the hold in progress
    void OnReset();
    // Where the panel stands in the world: the floor's panel anchor (null when unbound).
    platform::Node* Anchor() const;

    // What the panel shows in English (the widgets show the same terms in the player's language).
    static constexpr const char* kLevelTerm = "LV {0}";
    static constexpr const char* kPriceTerm = "Price: {0}";
    std::string mTxtLevel, mTxtPrice, mTxtCost, mTxtUpgradeCount;
    std::string mLevelArg, mPriceArg;
    LevelsPerTap mLevelsPerTap;
    FloorInfo::UpgradePlan mPlan;  // what one tap buys now
    float mStepProgress = 0.0f;
    int mStarsShown = 0;
    bool mUpgradeShown = false, mUpgradeInteractable = false;
    bool mResetShown = false, mResetInteractable = false;
    bool mResetIconShown = false;
    bool mFingerShown = false;

private:
    void RefreshGuide();
    void Draw();
    void PlayUpgradeFeedback();
    platform::Subscriptions mClicks;
};
