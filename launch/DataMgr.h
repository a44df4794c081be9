#pragma once
// The game-wide state component: status and settings (BaseDataMgr), the tuning constants
// many subsystems read, the periodic store flush, the touch speed, identifiers, analytics
// reports and the advertisement facade.
//
// Access: DataMgr::Instance() (a scene-component singleton). The tuning fields are plain
// public values with their defaults; a scene or test may override them before Init.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "ads/CommonAdType.h"
#include "launch/BaseDataMgr.h"
#include "launch/FlyRewardType.h"

namespace platform {
class AdService;
}
class IntCfgKey;
class CountDown;

// Debug message texts.
struct HitStrings {
    std::string DebugForRewardAD = "Show Reward AD";
    std::string DebugForNoRewardAD = "No Reward AD";
    std::string DebugForIntertitialAd = "Show Intertitial AD";
    std::string DebugForNoIntertitialAd = "No Intertitial AD";
};

// Per-kind daily limits of rewarded ads; designer data, empty by default.
using CommonAd2CountDict = std::map<CommonAdType, int32_t>;

class DataMgr : public BaseDataMgr<DataMgr> {
public:
    static constexpr const char* kTypeName = "DataMgr";

    DataMgr();
    ~DataMgr() override;

    // ---- tuning (defaults as shipped) ----
    HitStrings Strings;
    int32_t MaxShowFlyTime = 60;
    int32_t MaxAdBtnSecs = 15;
    std::vector<FlyRewardType> FlyRewardTypes{FlyRewardType::AddHero, FlyRewardType::Boost, FlyRewardType::Coin,
                                              FlyRewardType::Profit};
    float FlyCashRewardMinSeconds = 60.0f;
    float FlyCashRewardMaxSeconds = 90.0f;
    float GoldCashRewardMinSeconds = 30.0f;
    float GoldCashRewardMaxSeconds = 90.0f;
    bool mIsShowBanner = false;
    int32_t TriggerAdAfterSecs = 120;
    int32_t TriggerAdAfterClickCount = 20;
    int64_t OfflineRewardMinSeconds = 60;
    int64_t OfflineRewardMaxSeconds = 300;
    float OfflineRewardDefaultMulti = 0.1f;
    int32_t MaxAutoCollectSecs = 60;
    float IntervalOfAutoCollectSecs = 0.5f;
    int32_t MaxProfitSecs = 60;
    float MAX_BOOST_TIME = 60.0f;
    bool mIsShowFlyTxt = true;
    bool mShowDecimal = false;
    glm::vec3 FlyEarnTxtOffset{0.0f, 0.8f, 0.0f};
    float FlyEarnTxtRandom = 0.2f;
    float FlyTxtBaseScale = 0.1f;
    float FlyTxtMultiByLevel = 0.01f;
    int32_t mDefaultAdLimitCount = 10;
    CommonAd2CountDict mCommonAd2CountDict;
    bool mEnableDiamond = false;

    // ---- persisted counters (created by Init) ----
    std::unique_ptr<IntCfgKey> mMaxItemID;          // "Global_MaxItemID"
    std::unique_ptr<IntCfgKey> mKeyAdRewardCount;   // "Global_AdRewardCount"
    std::unique_ptr<IntCfgKey> mKeyAdInterCount;    // "Global_AdInterCount"
    std::unique_ptr<CountDown> mSaveDataCountDown;  // 60 s of game time, calls SaveData

    // ---- touch speed ----
    bool mEnableScaleScene = true;
    float mTouchSpeed = 1.0f;
    float Touch_MaxSpeed = 2.0f;
    float Touch_MinAcc = -5.0f;
    float mTouchAcc = -5.0f;
    float Touch_MaxAcc = 5.0f;
    // A tap: the acceleration jumps to Touch_MaxAcc.
    void AddTouchAcc() { mTouchAcc = Touch_MaxAcc; }

    std::optional<CommonAdType> mLastRewardADType;  // none until the first request
    bool mShowBannerCalled = false;

    // ---- lifecycle ----
    // Init(resDir) once (subscribes to the save events and the ad service's notifications);
    // LogicUpdate every frame (touch speed, then the save timer). SaveData logs
    // "DataMgr SaveData" and flushes the preferences store.
    void Init(const std::string& resDir) override;
    void LogicUpdate() override;
    void ClearData() override;
    void SaveData();

    // ---- resources ----
    // Picture paths (resource paths under assets/, without extension); the renderer loads
    // them. The currency pictures are the icon-table rows of their icon kinds; "" when the
    // table has no row of that kind.
    std::string RefTexture(const std::string& iconStr) const { return "RefTextures/" + iconStr; }
    std::string ProjectRefTexture(const std::string& iconStr) const { return ProjectResPath("RefTextures/" + iconStr); }
    std::string Sprite_Coin() const;
    std::string Sprite_Diamond() const;
    std::string Sprite_Silver() const;
    std::string Sprite_Biz() const;
    std::string Sprite_Prestige() const;
    std::string Sprite_AD() const;

    // ---- identifiers ----
    // NewDynamicID: per process, starts at 0, wraps to 0 after the largest int32.
    // NewItemID: persistent, the first is 1.
    static int32_t NewDynamicID();
    static int32_t mDynamicID() { return _mDynamicID; }
    static void SetmDynamicID(int32_t id) { _mDynamicID = id; }
    int32_t NewItemID();

    // ---- analytics (zero-padded decimal event names, e.g. "FloorUnlock:0001_001") ----
    static void ReportFactoryUnlock(int facID);
    static void ReportFloorUnlock(int facID, int floorNum);
    static void ReportFloorPrestigeUp(int facID, int floorNum, int level);
    static void ReportFactoryUpLevel(int facID, int level);
    static void ReportAdRewardCount(int count);
    static void ReportAdInterCount(int count);
    static void ReportAdTotalCount(int count);

    // ---- advertisement facade ----
    // ShowRewardAD records the kind, restarts the interstitial trigger, then: with no-ads the
    // reward is granted at once; with no ad ready the tip "Please wait, AD not ready" is shown
    // and doneCallBack is dropped; otherwise the service shows one and runs doneCallBack on
    // completion (on the game thread). Every rewarded ad of the game goes through here.
    bool IsRewardADReady() const;
    void ShowRewardAD(CommonAdType commonAdType, std::function<void()> doneCallBack);
    bool IsIgnoreRewardAD() const;
    bool IsInterstitialADReady() const;
    void ShowIntertitialAd();
    void ShowIntertitialMsg();
    void ShowBannerAD();
    void HideBannerAD();
    float mBannerHeight() const;
    int32_t CommonAD2LimitCount(CommonAdType adType) const;

    // Short message tips go to the message-tip window once the UI has one; until then (and in
    // tests) this hook receives them. The default logs the text.
    std::function<void(const std::string&)> mShowTipHook;
    void ShowTip(const std::string& text);

    // Tests: forget the process-wide identifier counter.
    static void ResetStatics() { _mDynamicID = 0; }

private:
    void UpdateTouchSpeed(float dt);
    void SubscribeAdNotifications();
    void UnsubscribeAdNotifications();

    static inline int32_t _mDynamicID = 0;
    platform::AdService* mAdsSubscribed = nullptr;
    int mAdTokens[3] = {0, 0, 0};
};
