#pragma once
// The economy's records on the main bus: balances and their display, coins flying to the bar,
// play time, worlds and floors (unlock, level, state, reset), the attribute upgrade and the buffs.

#include <glm/vec3.hpp>

#include "economy/CurrencyType.h"
#include "framework/EventManager.h"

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
    CurrencyType mCurrencyType;
    double mNewVal;
    double mOldVal;
    double mChangeVal;
    explicit LGCurrencyChange(CurrencyType currencyType = CurrencyType::Coin, double newVal = 0, double oldVal = 0, double changeVal = 0)
        : mCurrencyType(currencyType), mNewVal(newVal), mOldVal(oldVal), mChangeVal(changeVal) {}
};

class LGCurrencyOptChange : public GameEvent {
public:
    CurrencyType mCurrencyType;
    explicit LGCurrencyOptChange(CurrencyType currencyType = CurrencyType::Coin) : mCurrencyType(currencyType) {}
};

class LGCoinFly : public GameEvent {
public:
    CurrencyType mCurrencyType;
    glm::vec3 mStart;
    float mRadius;
    int mCount;
    LGCoinFly() : LGCoinFly(CurrencyType::Coin, glm::vec3(0.0f), 0) {}
    LGCoinFly(CurrencyType currencyType, glm::vec3 start, int count)
        : LGCoinFly(currencyType, start, 0.75f, count) {}
    LGCoinFly(CurrencyType currencyType, glm::vec3 start, float radius, int count)
        : mCurrencyType(currencyType), mStart(start), mRadius(radius), mCount(count) {}
};

class LGPlayTimeChange : public GameEvent {
public:
    double mNewVal;
    double mChangeVal;
    explicit LGPlayTimeChange(double newVal = 0, double changeVal = 0) : mNewVal(newVal), mChangeVal(changeVal) {}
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

class LGEventUpgradeAttr : public GameEvent {};

// Raised by the reset window, handled by the factory model; unrelated to the floor records.
class UIEventPrestigeUpgrade : public GameEvent {
public:
    int mFactoryID;
    int mFloorID;
    explicit UIEventPrestigeUpgrade(int factoryID = 0, int floorID = 0) : mFactoryID(factoryID), mFloorID(floorID) {}
};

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

// A bonus of the ProfitBonuses seam (economy/EconomySeams.h) changed: an upgrade bought, an
// achievement claimed. Announced by the features that answer the seam, for every view of a price.
class LGEventResearchRefresh : public GameEvent {};

class LGAchievementCompleted : public GameEvent {
public:
    int mFactoryID;
    int mAchievementID;
    explicit LGAchievementCompleted(int factoryID = 0, int achievementID = 0)
        : mFactoryID(factoryID), mAchievementID(achievementID) {}
};
