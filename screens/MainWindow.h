#pragma once
// The heads-up layer over the factory view: the current factory's uncollected coins and the
// Collect button, the fly buttons (timed ad rewards), the running buff indicators, world
// switching, and the entry buttons to the feature screens with their red dots.
//
// Opened once at start-up after the currency bar and never closed; it keeps no game state,
// every 0.2 s it re-reads the models. The feature entries ask the installed MainFeatures
// (screens/MainFeatures.h): a feature's button shows while its manager runs.

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "framework/CountDown.h"
#include "screens/MainFeatures.h"
#include "framework/FlyRewardType.h"
#include "platform/Subscription.h"
#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

namespace platform {
class Node;
class ParticleEffect;
class Text;
}  // namespace platform
class KxButton;
class LGEventSpeedBoostOpen;
class LGEventProfitOpen;
class LGEventAutoCollectOpen;
class LGEventShowFlyBtn;

// A running buff: its time left.
class TimeBuffArtView : public BaseArtView {
public:
    platform::Text* txtLeftTime = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

// A fly button: the button and its time left.
class TimeBtnArtView : public BaseArtView {
public:
    KxButton* btnMain = nullptr;
    platform::Text* txtLeftTime = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class FactoryMainArtWin : public BaseArtWin {
public:
    platform::Node* mTipItemPrefab = nullptr;
    TimeBuffArtView* mBoost = nullptr;
    TimeBuffArtView* mAutoCollect = nullptr;
    TimeBuffArtView* mProfit = nullptr;
    KxButton* btnNoAd = nullptr;
    KxButton* btnSpin = nullptr;
    KxButton* btnRefresh = nullptr;
    TimeBtnArtView* btnBoost = nullptr;
    TimeBtnArtView* btnCoins = nullptr;
    TimeBtnArtView* btnProfit = nullptr;
    TimeBtnArtView* btnAutoCollect = nullptr;
    KxButton* btnPre = nullptr;
    KxButton* btnNext = nullptr;
    platform::Node* NextRedPoint = nullptr;
    KxButton* btnShop = nullptr;
    KxButton* btnLabs = nullptr;
    KxButton* btnAchievement = nullptr;
    platform::Node* goAchievementHint = nullptr;
    KxButton* btnMission = nullptr;
    platform::Node* goMissionHint = nullptr;
    KxButton* btnCollect = nullptr;
    platform::Text* txtAmount = nullptr;
    platform::ParticleEffect* mCollectEffect = nullptr;  // optional
    platform::Node* mGoFinger = nullptr;                 // optional
    platform::Node* mTopButton = nullptr;                // optional, unused here
    platform::Text* txtBossUlt = nullptr;                // optional, unused here
    KxButton* btnSetting = nullptr;                      // opens the settings window

protected:
    void Bind(ArtBinder& b) override;
};

class MainWindow : public BaseWindowWrapper<MainWindow> {
public:
    static constexpr int kCollectCoins = 12;  // coins that fly to the bar on a Collect
    static constexpr const char* kTypeName = "MainWindow";

    FactoryMainArtWin* mMainArtWin = nullptr;
    CountDown mCountDown;
    // The tip button (one, where the hidden mTipItemPrefab stands): tips stack on it, the
    // oldest shown with a count of those waiting, the next shown once it is used.
    std::vector<std::unique_ptr<MainTipView>> mTipViewList;
    std::deque<int> mTipQueue;  // tips waiting behind the shown one, oldest first
    // The tip button, made the first time; null without the tips feature.
    MainTipView* GetTipView();
    // A new tip goes on the tip button, or waits behind the one shown; nothing while the
    // main window is not open.
    static void OfferTip(int tipID);
    // Shows the next waiting tip once the shown one is used; keeps the count current.
    void RefreshTips();

    ~MainWindow() override;

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreOpen() override;
    void LogicUpdate() override;

    void FixedLogicUpdate();
    void RefreshFlyBtns();
    void RefreshBoostBuff();
    void RefreshAutoCollectBuff();
    void RefreshProfitBuff();
    void RefreshHint();
    void RefreshWorldButtons();
    void SetLeftTime(TimeBtnArtView* artView, float secs);

    // Click handlers (also what a test or a script reaches through the buttons).
    void OnCollectClick();
    void OnBoostClick();
    void OnCoinsClick();
    void OnProfitClick();
    void OnAutoCollectClick();
    void OnPreClick();
    void OnNextClick();

private:
    void SpeedBoostOpen(const LGEventSpeedBoostOpen& e);
    void OnProfitBuffChange(const LGEventProfitOpen& e);
    void OnAutoCollectOpen(const LGEventAutoCollectOpen& e);
    void OnShowFlyBtn(const LGEventShowFlyBtn& e);
    float FlyLeftTime(FlyRewardType type) const;
    void BindClicks();

    platform::Subscriptions mSubs;  // events and clicks, from InitMsg to ClearMsg
};
