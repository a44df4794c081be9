#pragma once
// The achievement window: the goals of the world on screen, their progress, and Claim for a
// reached one (which opens AchievementCompleteWindow). Opened from the main window's
// achievement button. While open, the rows on screen are redrawn every half second, so the
// counts follow production.

#include "features/achievements/AchievementData.h"
#include "framework/CountDown.h"
#include "platform/Subscription.h"
#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/ListDialog.h"
#include "ui/ListPattern.h"

namespace platform {
class FieldReader;
class Image;
class Node;
class Text;
}  // namespace platform
class KxButton;
class LGAchievementCanComplete;
class LGAchievementCompleted;

class AchievementItemArtView : public BaseArtView {
public:
    platform::Text* txtReward = nullptr;
    platform::Text* txtDesc = nullptr;
    platform::Text* txtFill = nullptr;
    platform::Image* imgFill = nullptr;
    platform::Node* imgComplete = nullptr;
    KxButton* btnComplete = nullptr;
    platform::Node* unActive = nullptr;  // dims the claim button while the goal is not reached

protected:
    void Bind(ArtBinder& b) override;
};

using AchievementListItemVM = ListItemVM<AchievementData>;

class AchievementListItemVH : public ListItemVH<AchievementItemArtView, AchievementData> {
public:
    void Refresh() override;
    void OnCompleteClick();

protected:
    void OnCollectViews() override;

private:
    platform::Subscriptions mClicks;
};

class AchievementListAdapter : public ListAdapter<AchievementListItemVM, AchievementListItemVH> {};

class AchievementArtWin : public ListArtWin<AchievementListAdapter> {};

class AchievementV2Window : public BaseWindowWrapper<AchievementV2Window> {
public:
    static constexpr const char* kTypeName = "AchievementV2Window";

    AchievementArtWin* mAchievementArtWin = nullptr;
    AchievementListAdapter* mAchievementListAdapter = nullptr;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void LogicUpdate() override;

    // Fills the list with the current world's achievements.
    void OnInitData();
    void RefreshVisible();

private:
    void OnCanComplete(const LGAchievementCanComplete&) { RefreshVisible(); }
    void OnCompleted(const LGAchievementCompleted& e);

    CountDown mRefresh;
    platform::Subscriptions mSubs;
};

// The confirmation of a claim; its OK is followed by an interstitial.
class AchievementCompleteArtWin : public BaseArtWin {
public:
    platform::Text* txtTip = nullptr;
    std::string mTipFormat = "Ach_TipFormat";  // a term: {0} the world, {1} the bonus
    KxButton* btnOK = nullptr;

    static void Read(AchievementCompleteArtWin& a, platform::FieldReader& r);

protected:
    void Bind(ArtBinder& b) override;
};

class AchievementCompleteWindow : public BaseWindowWrapper<AchievementCompleteWindow> {
public:
    static constexpr const char* kTypeName = "AchievementCompleteWindow";

    AchievementCompleteArtWin* mArt = nullptr;

    static void ShowComplete(const AchievementData& data);
    void InitCtrl() override;
    void OnOKClick();
};
