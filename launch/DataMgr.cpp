#include "ads/AdTriggerMgr.h"
#include "launch/DataMgr.h"

#include <limits>

#include <fmt/format.h>

#include "ads/NoAdMgr.h"
#include "economy/PlayTimeMgr.h"
#include "framework/CfgKeys.h"
#include "framework/CountDown.h"
#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "framework/RefIcon.h"
#include "framework/DebugMgr.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Time.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "world/CameraMgr.h"

// Calls into other managers, one line each; LATER marks a manager that joins with a later
// subsystem, so its real call drops in where the marker stands.
namespace {
void ResetAdTrigger() {
    if (AdTriggerMgr::IsEnabled) AdTriggerMgr::Instance()->ResetTrigger();
}
bool IsDebugMode() { return DebugMgr::IsDebug(); }
void ScaleScene(float scale) {
    if (CameraMgr::IsEnabled()) CameraMgr::Instance()->ScaleScene(scale);
}
bool IsFirstPlayGrace() { return PlayTimeMgr::IsEnabled && PlayTimeMgr::Instance()->IsFirstPlay(); }
void RecordDesignEvent(const std::string& name) { platform::AnalyticsService().DesignEvent(name); }
bool IsNoAd() { return NoAdMgr::IsEnabled && NoAdMgr::Instance()->IsNoAd(); }
bool NoAdShowsBanner() { return NoAdMgr::IsEnabled && NoAdMgr::Instance()->mIsShowBanner(); }
}  // namespace

DataMgr::DataMgr() = default;

DataMgr::~DataMgr() {
    EventManager::RemoveAllListeners(this);
    UnsubscribeAdNotifications();
}

void DataMgr::Init(const std::string& resDir) {
    BaseDataMgr<DataMgr>::Init(resDir);
    mMaxItemID = std::make_unique<IntCfgKey>("Global_MaxItemID", 0);
    mSaveDataCountDown = std::make_unique<CountDown>(60.0f, [this] { SaveData(); }, "SaveData");

    EventManager::AddListener<LGEventFactoryUnlock>(this, [this](const LGEventFactoryUnlock&) { SaveData(); });
    EventManager::AddListener<LGEventFactoryUpLevel>(this, [this](const LGEventFactoryUpLevel&) { SaveData(); });
    EventManager::AddListener<LGEventFloorUnlock>(this, [this](const LGEventFloorUnlock&) { SaveData(); });
    EventManager::AddListener<LGEventGameSave>(this, [this](const LGEventGameSave&) { SaveData(); });

    mKeyAdRewardCount = std::make_unique<IntCfgKey>("Global_AdRewardCount", 0);
    mKeyAdInterCount = std::make_unique<IntCfgKey>("Global_AdInterCount", 0);
    SubscribeAdNotifications();
}

void DataMgr::SubscribeAdNotifications() {
    UnsubscribeAdNotifications();
    platform::AdService& ads = platform::Ads();
    mAdsSubscribed = &ads;
    mAdTokens[0] = ads.OnRVLoadSucceedEvent.Add([] {
        platform::Log::Info("DataMgr OnRVLoadSucceedEvent");
        EventManager::Broadcast(LGRVLoadSucceed());
    });
    mAdTokens[1] = ads.OnRVRewardUserEvent.Add([this] {
        platform::Log::Info("DataMgr LGRVRewardUser");
        EventManager::Broadcast(LGRVRewardUser(mLastRewardADType ? static_cast<int>(*mLastRewardADType) : 0));
        mKeyAdRewardCount->SetVal(mKeyAdRewardCount->Val() + 1);
        ReportAdRewardCount(mKeyAdRewardCount->Val());
        ReportAdTotalCount(mKeyAdRewardCount->Val() + mKeyAdInterCount->Val());
    });
    mAdTokens[2] = ads.OnInterShownEvent.Add([this] {
        platform::Log::Info("DataMgr OnInterShownEvent");
        EventManager::Broadcast(LGInterShown());
        mKeyAdInterCount->SetVal(mKeyAdInterCount->Val() + 1);
        ReportAdInterCount(mKeyAdInterCount->Val());
        ReportAdTotalCount(mKeyAdRewardCount->Val() + mKeyAdInterCount->Val());
    });
}

void DataMgr::UnsubscribeAdNotifications() {
    // Only while the same service is installed: a replaced service took its listeners along.
    if (mAdsSubscribed && mAdsSubscribed == &platform::Ads()) {
        mAdsSubscribed->OnRVLoadSucceedEvent.Remove(mAdTokens[0]);
        mAdsSubscribed->OnRVRewardUserEvent.Remove(mAdTokens[1]);
        mAdsSubscribed->OnInterShownEvent.Remove(mAdTokens[2]);
    }
    mAdsSubscribed = nullptr;
}

void DataMgr::LogicUpdate() {
    BaseDataMgr<DataMgr>::LogicUpdate();
    const float dt = platform::Time::DeltaTime();
    UpdateTouchSpeed(dt);
    if (mSaveDataCountDown) mSaveDataCountDown->Tick(dt);
}

void DataMgr::UpdateTouchSpeed(float dt) {
    mTouchAcc -= 3.0f * Touch_MaxAcc * dt;
    if (mTouchAcc < 0.0f) mTouchAcc = Touch_MinAcc;
    if (mTouchAcc < Touch_MinAcc) mTouchAcc = Touch_MinAcc;
    if (mTouchAcc > Touch_MaxAcc) mTouchAcc = Touch_MaxAcc;
    float speed = mTouchSpeed + mTouchAcc * dt;
    if (speed < 1.0f) speed = 1.0f;
    if (speed > Touch_MaxSpeed) speed = Touch_MaxSpeed;
    mTouchSpeed = speed;
    if (mEnableScaleScene) ScaleScene((mTouchSpeed - 1.0f) * 0.1f / Touch_MaxSpeed + 1.0f);
}

void DataMgr::ClearData() {
    BaseDataMgr<DataMgr>::ClearData();
}

void DataMgr::SaveData() {
    platform::Log::Info("DataMgr SaveData");
    platform::Prefs().Save();
}

// ---- resources ----

namespace {
std::string IconPicture(const DataMgr& data, RefIconType type) {
    const RefIcon* row = RefIcon::GetRefByType(type);
    return row ? data.ProjectRefTexture(row->IconStr) : std::string();
}
}  // namespace

std::string DataMgr::Sprite_Coin() const { return IconPicture(*this, RefIconType::Icon_Coin); }
std::string DataMgr::Sprite_Diamond() const { return IconPicture(*this, RefIconType::Icon_Diamond); }
std::string DataMgr::Sprite_Silver() const { return IconPicture(*this, RefIconType::Icon_Silver); }
std::string DataMgr::Sprite_Biz() const { return IconPicture(*this, RefIconType::Icon_BizCoin); }
std::string DataMgr::Sprite_Prestige() const { return IconPicture(*this, RefIconType::Icon_Prestige); }
std::string DataMgr::Sprite_AD() const { return IconPicture(*this, RefIconType::Icon_AD); }

// ---- identifiers ----

int32_t DataMgr::NewDynamicID() {
    const int32_t id = _mDynamicID;
    _mDynamicID = (id == std::numeric_limits<int32_t>::max()) ? 0 : id + 1;
    return id;
}

int32_t DataMgr::NewItemID() {
    if (!mMaxItemID) {
        platform::Log::Error("DataMgr NewItemID before Init");
        return 0;
    }
    mMaxItemID->SetVal(mMaxItemID->Val() + 1);
    return mMaxItemID->Val();
}

// ---- analytics ----

void DataMgr::ReportFactoryUnlock(int facID) {
    RecordDesignEvent(fmt::format("FactoryUnlock:{0:04d}", facID));
}

void DataMgr::ReportFloorUnlock(int facID, int floorNum) {
    RecordDesignEvent(fmt::format("FloorUnlock:{0:04d}_{1:03d}", facID, floorNum));
}

void DataMgr::ReportFloorPrestigeUp(int facID, int floorNum, int level) {
    RecordDesignEvent(fmt::format("PrestigeUp:{0:04d}_{1:03d}_{2:03d}", facID, floorNum, level));
}

void DataMgr::ReportFactoryUpLevel(int facID, int level) {
    RecordDesignEvent(fmt::format("FactoryUpLevel:{0:04d}_{1:03d}", facID, level));
}

void DataMgr::ReportAdRewardCount(int count) {
    RecordDesignEvent(fmt::format("AdRewardCount:{0:04d}", count));
}

void DataMgr::ReportAdInterCount(int count) {
    RecordDesignEvent(fmt::format("AdInterCount:{0:04d}", count));
}

void DataMgr::ReportAdTotalCount(int count) {
    RecordDesignEvent(fmt::format("AdTotalCount:{0:04d}", count));
}

// ---- advertisement facade ----

bool DataMgr::IsRewardADReady() const {
    return platform::Ads().IsRewardADReady();
}

void DataMgr::ShowRewardAD(CommonAdType commonAdType, std::function<void()> doneCallBack) {
    platform::Log::Info(fmt::format("commonAdType:{0}", ToString(commonAdType)));
    mLastRewardADType = commonAdType;
    ResetAdTrigger();
    if (IsNoAd()) {
        if (doneCallBack) doneCallBack();
        return;
    }
    platform::AdService& ads = platform::Ads();
    if (!ads.IsRewardADReady()) {
        ShowTip("Please wait, AD not ready");
        return;
    }
    ads.ShowRewardAD(ToString(commonAdType), std::move(doneCallBack), nullptr);
}

bool DataMgr::IsIgnoreRewardAD() const {
    return IsFirstPlayGrace() && platform::Time::TimeSinceStart() < 180.0;
}

bool DataMgr::IsInterstitialADReady() const {
    return platform::Ads().IsInterstitialADReady();
}

void DataMgr::ShowIntertitialAd() {
    platform::Log::Info("DataMgr  ShowInterstitialAD ");
    ResetAdTrigger();
    if (IsNoAd()) return;
    if (IsDebugMode()) ShowIntertitialMsg();
    platform::Ads().ShowInterstitialAD();
}

void DataMgr::ShowIntertitialMsg() {
    ShowTip(IsNoAd() ? Strings.DebugForNoIntertitialAd : Strings.DebugForIntertitialAd);
}

void DataMgr::ShowBannerAD() {
    mShowBannerCalled = true;
    platform::Ads().ShowBannerAD();
}

void DataMgr::HideBannerAD() {
    if (!mShowBannerCalled) return;
    platform::Ads().HideBannerAD();
}

float DataMgr::mBannerHeight() const {
    if (!NoAdShowsBanner()) return 0.0f;
    const int height = platform::Screen::Height();
    return height > 0 ? 224112.0f / static_cast<float>(height) : 0.0f;
}

int32_t DataMgr::CommonAD2LimitCount(CommonAdType adType) const {
    auto it = mCommonAd2CountDict.find(adType);
    return it != mCommonAd2CountDict.end() ? it->second : mDefaultAdLimitCount;
}

void DataMgr::ShowTip(const std::string& text) {
    if (mShowTipHook) {
        mShowTipHook(text);
        return;
    }
    // No message window (a test without screens): the tip goes to the log.
    platform::Log::Info("Tip: " + text);
}
