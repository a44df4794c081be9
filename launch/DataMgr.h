#pragma once
// The game-wide state component: status and settings (BaseDataMgr), the tuning constants
// (GameTuning), the touch speed (TouchSpeed), the periodic store flush, identifiers,
// analytics reports and the advertisement facade, all under the game's names.
//
// The state other folders read lives below launch/ (framework/GameTuning, economy/
// TouchSpeed, ads/AdFacade, framework/GameReports, framework/GameIds): DataMgr is or forwards
// to those, and installs its tuning and touch speed as the ones in force while it exists.
//
// Access: DataMgr::Instance() (a scene-component singleton). The tuning fields are plain
// public values with their defaults; a scene or test may override them before Init.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdFacade.h"
#include "economy/TouchSpeed.h"
#include "framework/GameIds.h"
#include "framework/GameReports.h"
#include "framework/GameTuning.h"
#include "launch/BaseDataMgr.h"
#include "platform/Subscription.h"

class IntCfgKey;
class CountDown;

class DataMgr : public BaseDataMgr<DataMgr>, public GameTuning, public TouchSpeed {
public:
    static constexpr const char* kTypeName = "DataMgr";

    DataMgr();
    ~DataMgr() override;

    // ---- persisted counters (created by Init) ----
    std::unique_ptr<IntCfgKey> mMaxItemID;          // "Global_MaxItemID"
    std::unique_ptr<CountDown> mSaveDataCountDown;  // 60 s of game time, calls SaveData
    IntCfgKey* mKeyAdRewardCount() const { return Ads().mKeyAdRewardCount.get(); }
    IntCfgKey* mKeyAdInterCount() const { return Ads().mKeyAdInterCount.get(); }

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
    static int32_t NewDynamicID() { return GameIds::NewDynamicID(); }
    static int32_t mDynamicID() { return GameIds::mDynamicID(); }
    static void SetmDynamicID(int32_t id) { GameIds::SetmDynamicID(id); }
    int32_t NewItemID();

    // ---- analytics (zero-padded decimal event names, e.g. "FloorUnlock:0001_001") ----
    static void ReportFactoryUnlock(int facID) { GameReports::ReportFactoryUnlock(facID); }
    static void ReportFloorUnlock(int facID, int floorNum) { GameReports::ReportFloorUnlock(facID, floorNum); }
    static void ReportFloorPrestigeUp(int facID, int floorNum, int level) {
        GameReports::ReportFloorPrestigeUp(facID, floorNum, level);
    }
    static void ReportFactoryUpLevel(int facID, int level) { GameReports::ReportFactoryUpLevel(facID, level); }
    static void ReportAdRewardCount(int count) { GameReports::ReportAdRewardCount(count); }
    static void ReportAdInterCount(int count) { GameReports::ReportAdInterCount(count); }
    static void ReportAdTotalCount(int count) { GameReports::ReportAdTotalCount(count); }

    // ---- advertisement facade (ads/AdFacade.h) ----
    bool IsRewardADReady(CommonAdType commonAdType) const { return Ads().IsRewardADReady(commonAdType); }
    void ShowRewardAD(CommonAdType commonAdType, std::function<void()> doneCallBack) {
        Ads().ShowRewardAD(commonAdType, std::move(doneCallBack));
    }
    bool IsIgnoreRewardAD() const { return Ads().IsIgnoreRewardAD(); }
    bool IsInterstitialADReady() const { return Ads().IsInterstitialADReady(); }
    void ShowIntertitialAd() { Ads().ShowIntertitialAd(); }
    void ShowIntertitialMsg() { Ads().ShowIntertitialMsg(); }
    void ShowBannerAD() { Ads().ShowBannerAD(); }
    void HideBannerAD() { Ads().HideBannerAD(); }
    float mBannerHeight() const { return Ads().mBannerHeight(); }
    int32_t CommonAD2LimitCount(CommonAdType adType) const { return Ads().CommonAD2LimitCount(adType); }
    std::optional<CommonAdType> mLastRewardADType() const { return Ads().mLastRewardADType; }
    bool mShowBannerCalled() const { return Ads().mShowBannerCalled; }

    // A short message to the player (the message-tip window; the log without one).
    void ShowTip(const std::string& text);

private:
    static AdFacade& Ads() { return AdFacade::Instance(); }
    platform::Subscriptions mSubs;
};
