#pragma once
// The event records of the main bus (EventManager). Each constructor fills the fields in
// order; every parameter has a default so a publisher can keep one record and overwrite it.
// Enumeration fields of other subsystems are carried as their int value
// (static_cast<int>(CurrencyType::Diamond)), since this layer cannot see those types.

#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/EventManager.h"

// --- Persistence, settings and ads ---

class LGEventGameSave : public GameEvent {};

class LGEventSettingChange : public GameEvent {
public:
    std::string mSettingType;  // the config key string of the toggled setting
    explicit LGEventSettingChange(std::string settingType = {}) : mSettingType(std::move(settingType)) {}
};

class LGRVLoadSucceed : public GameEvent {};

class LGRVRewardUser : public GameEvent {
public:
    int mRewardType;  // the reason the advert was shown for (a CommonAdType value)
    explicit LGRVRewardUser(int rewardType = 0) : mRewardType(rewardType) {}
};

class LGInterShown : public GameEvent {};

class LGEventNoAdChange : public GameEvent {
public:
    bool mIsNoAd;
    explicit LGEventNoAdChange(bool isNoAd = false) : mIsNoAd(isNoAd) {}
};

// --- Currencies and play time ---

// Shared shape of the balance-change records.
class ValueChangeRecord : public GameEvent {
public:
    double mNewVal;
    double mOldVal;
    double mChangeVal;
    explicit ValueChangeRecord(double newVal = 0, double oldVal = 0, double changeVal = 0)
        : mNewVal(newVal), mOldVal(oldVal), mChangeVal(changeVal) {}
};

class LGCoinChange : public ValueChangeRecord {
public:
    using ValueChangeRecord::ValueChangeRecord;
};
class LGCoinOptChange : public GameEvent {};

class LGDiamondChange : public ValueChangeRecord {
public:
    using ValueChangeRecord::ValueChangeRecord;
};
class LGDiamondOptChange : public GameEvent {};

class LGBizChange : public ValueChangeRecord {
public:
    using ValueChangeRecord::ValueChangeRecord;
};
class LGBizOptChange : public GameEvent {};

class LGCurrencyChange : public GameEvent {
public:
    int mCurrencyType;  // a CurrencyType value
    double mNewVal;
    double mOldVal;
    double mChangeVal;
    explicit LGCurrencyChange(int currencyType = 0, double newVal = 0, double oldVal = 0, double changeVal = 0)
        : mCurrencyType(currencyType), mNewVal(newVal), mOldVal(oldVal), mChangeVal(changeVal) {}
};

class LGCurrencyOptChange : public GameEvent {
public:
    int mCurrencyType;  // a CurrencyType value
    explicit LGCurrencyOptChange(int currencyType = 0) : mCurrencyType(currencyType) {}
};

class LGCoinFly : public GameEvent {
public:
    int mCurrencyType;  // a CurrencyType value
    glm::vec3 mStart;
    float mRadius;
    int mCount;
    LGCoinFly() : LGCoinFly(0, glm::vec3(0.0f), 0) {}
    LGCoinFly(int currencyType, glm::vec3 start, int count)
        : LGCoinFly(currencyType, start, 0.75f, count) {}
    LGCoinFly(int currencyType, glm::vec3 start, float radius, int count)
        : mCurrencyType(currencyType), mStart(start), mRadius(radius), mCount(count) {}
};

class LGPlayTimeChange : public GameEvent {
public:
    double mNewVal;
    double mChangeVal;
    explicit LGPlayTimeChange(double newVal = 0, double changeVal = 0) : mNewVal(newVal), mChangeVal(changeVal) {}
};

// --- Factories, floors, production and battle ---

class LGEventEarnCoin : public GameEvent {
public:
    int mFactoryID;
    int mTargetID;
    double mCoin;
    explicit LGEventEarnCoin(int factoryID = 0, int targetID = 0, double coin = 0)
        : mFactoryID(factoryID), mTargetID(targetID), mCoin(coin) {}
};

class LGEventAutoCollectTrigger : public GameEvent {};

class LGEventFactoryUnlock : public GameEvent {
public:
    int mFactoryID;
    explicit LGEventFactoryUnlock(int factoryID = 0) : mFactoryID(factoryID) {}
};

class LGEventFactoryUpLevel : public GameEvent {
public:
    int mFactoryID;
    explicit LGEventFactoryUpLevel(int factoryID = 0) : mFactoryID(factoryID) {}
};

// Shared shape of the per-floor records.
class FloorRecord : public GameEvent {
public:
    int mFactoryID;
    int mFloorID;
    explicit FloorRecord(int factoryID = 0, int floorID = 0) : mFactoryID(factoryID), mFloorID(floorID) {}
};

class LGEventFloorStateChange : public FloorRecord {
public:
    using FloorRecord::FloorRecord;
};
class LGEventFloorUnlock : public FloorRecord {
public:
    using FloorRecord::FloorRecord;
};
class LGEventFloorUpgrade : public FloorRecord {
public:
    using FloorRecord::FloorRecord;
};
class LGEventPrestigeUpgrade : public FloorRecord {
public:
    using FloorRecord::FloorRecord;
};

class LGEventAddProduct : public GameEvent {
public:
    int mFactoryID;
    int mFloorID;
    int mProductID;
    explicit LGEventAddProduct(int factoryID = 0, int floorID = 0, int productID = 0)
        : mFactoryID(factoryID), mFloorID(floorID), mProductID(productID) {}
};

class LGEventAddHero : public GameEvent {
public:
    int mFactoryID;
    int mHeroID;
    explicit LGEventAddHero(int factoryID = 0, int heroID = 0) : mFactoryID(factoryID), mHeroID(heroID) {}
};

class LGEventMergeHero : public GameEvent {
public:
    int mFactoryID;
    int mNewHeroID;
    std::vector<int> mDelHeroIds;
    explicit LGEventMergeHero(int factoryID = 0, int newHeroID = 0, std::vector<int> delHeroIds = {})
        : mFactoryID(factoryID), mNewHeroID(newHeroID), mDelHeroIds(std::move(delHeroIds)) {}
};

class LGEventKillEnemy : public GameEvent {
public:
    int mNum;
    explicit LGEventKillEnemy(int num = 0) : mNum(num) {}
};

class LGEventKillBoss : public GameEvent {};
class LGEventUpgradeAttr : public GameEvent {};

// Raised by the reset window, handled by the factory model; unrelated to the floor records.
class UIEventPrestigeUpgrade : public GameEvent {
public:
    int mFactoryID;
    int mFloorID;
    explicit UIEventPrestigeUpgrade(int factoryID = 0, int floorID = 0) : mFactoryID(factoryID), mFloorID(floorID) {}
};

class UIEventSummonHeroByAD : public GameEvent {};

// --- Buffs ---

class LGEventSpeedBoostOpen : public GameEvent {
public:
    bool mIsOpen;
    explicit LGEventSpeedBoostOpen(bool isOpen = false) : mIsOpen(isOpen) {}
};

class LGEventAutoCollectOpen : public GameEvent {
public:
    bool mIsOpen;
    explicit LGEventAutoCollectOpen(bool isOpen = false) : mIsOpen(isOpen) {}
};

class LGEventProfitOpen : public GameEvent {
public:
    bool mIsOpen;
    explicit LGEventProfitOpen(bool isOpen = false) : mIsOpen(isOpen) {}
};

// --- Progression features ---

class LGEventResearchRefresh : public GameEvent {};

class LGEventVaultChange : public GameEvent {
public:
    int mVaultType;  // a VaultType value
    explicit LGEventVaultChange(int vaultType = 0) : mVaultType(vaultType) {}
};

class LGMissionChange : public GameEvent {
public:
    int mMissionIndex;
    explicit LGMissionChange(int missionIndex = 0) : mMissionIndex(missionIndex) {}
};

class LGMissionReward : public GameEvent {
public:
    int mMissionIndex;
    explicit LGMissionReward(int missionIndex = 0) : mMissionIndex(missionIndex) {}
};

class LGMissionHint : public GameEvent {
public:
    int mNum;
    explicit LGMissionHint(int num = 0) : mNum(num) {}
};

class LGEventMissionLoaded : public GameEvent {};

class LGAchievementCanComplete : public GameEvent {
public:
    int mFactoryID;
    explicit LGAchievementCanComplete(int factoryID = 0) : mFactoryID(factoryID) {}
};

class LGAchievementCompleted : public GameEvent {
public:
    int mFactoryID;
    int mAchievementID;
    explicit LGAchievementCompleted(int factoryID = 0, int achievementID = 0)
        : mFactoryID(factoryID), mAchievementID(achievementID) {}
};

class LGEventShopBuyItem : public GameEvent {
public:
    int mItemID;
    bool mIsSuccess;
    explicit LGEventShopBuyItem(int itemID = 0, bool isSuccess = false) : mItemID(itemID), mIsSuccess(isSuccess) {}
};

class LGEventGuideLVChange : public GameEvent {
public:
    int mGuideLevel;
    explicit LGEventGuideLVChange(int guideLevel = 0) : mGuideLevel(guideLevel) {}
};

class LGEventReportEvent : public GameEvent {
public:
    std::string mReportType;
    explicit LGEventReportEvent(std::string reportType = {}) : mReportType(std::move(reportType)) {}
};

// --- Interface ---

class LGEventShowFlyBtn : public GameEvent {
public:
    int mFlyRewardType;  // a FlyRewardType value
    bool mIsOpen;
    explicit LGEventShowFlyBtn(int flyRewardType = 0, bool isOpen = false)
        : mFlyRewardType(flyRewardType), mIsOpen(isOpen) {}
};

class LGFlashTxt : public GameEvent {
public:
    std::string mFlashTxt;
    bool mIsShow;
    float mSecs;
    explicit LGFlashTxt(std::string flashTxt = {}, bool isShow = false, float secs = 0.0f)
        : mFlashTxt(std::move(flashTxt)), mIsShow(isShow), mSecs(secs) {}
};

class LGEventOpenWindow : public GameEvent {
public:
    std::string mName;
    explicit LGEventOpenWindow(std::string name = {}) : mName(std::move(name)) {}
};

class LGEventCloseWindow : public GameEvent {
public:
    std::string mName;
    explicit LGEventCloseWindow(std::string name = {}) : mName(std::move(name)) {}
};
