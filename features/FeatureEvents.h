/*
 * Small value records that carry an id, a number or a flag to whoever listens on the bus. The
 * constructors copy their arguments into public fields and have defaults, so a record can be kept
 * as a member and refilled before each broadcast, as PlayTimeMgr does with LGPlayTimeChange. They
 * are explicit, so a bare int cannot turn silently into one of the records that take one.
 */
#pragma once
// The progression features' records on the main bus: the vault, missions, achievements,
// the shop and the guide. Their bonus changes are economy records (economy/EconomyEvents.h).

#include "features/vault/VaultType.h"
#include "framework/EventManager.h"

class LGEventVaultChange : public GameEvent {
public:
    VaultType mVaultType;
    explicit LGEventVaultChange(VaultType vaultType = VaultType::TipChance) : mVaultType(vaultType) {}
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

class LGEventShopBuyItem : public GameEvent {
public:
    int mItemID;
    // False unless the sender passes it, so a record built from the item id alone stands for a
    // failed purchase.
    bool mIsSuccess;
    explicit LGEventShopBuyItem(int itemID = 0, bool isSuccess = false) : mItemID(itemID), mIsSuccess(isSuccess) {}
};

class LGEventGuideLVChange : public GameEvent {
public:
    int mGuideLevel;
    explicit LGEventGuideLVChange(int guideLevel = 0) : mGuideLevel(guideLevel) {}
};
