#pragma once
// The upgrade window: the Common tab (this world's coin upgrades) and the Epic tab (diamond
// upgrades of every world), each a virtualised list of rows; buying the next level, and one
// free level for a rewarded ad while coins are short. Opened from the main window's Labs
// button; rows redraw whenever a level, a balance or the ad readiness may have changed.

#include <string>

#include "features/upgrades/UpgradeInfo.h"
#include "features/upgrades/UpgradeType.h"
#include "platform/Subscription.h"
#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/ListDialog.h"
#include "ui/ListPattern.h"

namespace platform {
class Image;
class Node;
class Text;
}  // namespace platform
class KxButton;
class LGCoinOptChange;
class LGDiamondChange;
class LGEventResearchRefresh;

// One row's widgets.
class UpgradeItemArtView : public BaseArtView {
public:
    platform::Node* imgOver = nullptr;  // the MAX overlay
    platform::Node* imgIcon = nullptr;  // the drawn icons (FeatureIcons)
    platform::Text* txtLv = nullptr;
    platform::Text* txtName = nullptr;
    platform::Text* txtDesc = nullptr;
    platform::Image* imgFill = nullptr;
    platform::Text* txtFill = nullptr;
    KxButton* btnUpgrade = nullptr;
    platform::Text* txtCost = nullptr;
    platform::Node* imgCost = nullptr;  // holds the coin and the diamond icon
    KxButton* btnFree = nullptr;
    platform::Text* txtFreeCount = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

using UpgradeListItemVM = ListItemVM<UpgradeInfo>;

class UpgradeListItemVH : public ListItemVH<UpgradeItemArtView, UpgradeInfo> {
public:
    UpgradeInfo* upgradeInfo() const { return mData; }
    void Refresh() override;
    void OnUpgradeClick();
    void OnFreeClick();

protected:
    void OnCollectViews() override;

private:
    platform::Subscriptions mClicks;
};

class UpgradeListAdapter : public ListAdapter<UpgradeListItemVM, UpgradeListItemVH> {};

class UpgradeArtWin : public ListArtWin<UpgradeListAdapter> {
public:
    KxButton* btnCommon = nullptr;
    KxButton* btnEpic = nullptr;
    platform::Node* imgEpicBg = nullptr;
    platform::Node* mEmptyGO = nullptr;
    platform::Text* txtDiamond = nullptr;  // the player's diamonds

protected:
    void BindMore(ArtBinder& b) override;
};

class UpgradeV2Window : public BaseWindowWrapper<UpgradeV2Window> {
public:
    static constexpr const char* kTypeName = "UpgradeV2Window";

    UpgradeArtWin* mUpgradeArtWin = nullptr;
    UpgradeType mUpgradeType = UpgradeType::Common;
    UpgradeListAdapter* mUpgradeListAdapter = nullptr;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void SelectBtn(UpgradeType type);
    void OnCommonClick();
    void OnEpicClick();
    // Fills the list with the selected tab's upgrades, or shows the empty state.
    void OnInitData();
    // Redraws the rows on screen.
    void RefreshVisible();

private:
    void OnDiamondChange(const LGDiamondChange&) {
        RefreshDiamonds();
        RefreshVisible();
    }
    void OnResearchRefresh(const LGEventResearchRefresh&) { RefreshVisible(); }
    void OnCoinOptChange(const LGCoinOptChange&) { RefreshVisible(); }
    void ShowEpicBg(bool on);
    void RefreshDiamonds();

    platform::Subscriptions mSubs;
};
