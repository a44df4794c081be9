/*
 * Plain data records derived from GameEvent: a sender fills one through its constructor and a
 * receiver reads the public fields. Each constructor declared here defaults its parameters, so a
 * record built without arguments carries zeros, which look the same as zeros passed on purpose.
 */
#pragma once
// The world's records on the main bus: earnings on the belt, products, heroes, the battle, and
// the flying reward's button.

#include <utility>
#include <vector>

#include "framework/FlyRewardType.h"
#include "framework/EventManager.h"

class LGEventEarnCoin : public GameEvent {
public:
    int mFactoryID;
    int mTargetID;
    double mCoin;
    // Explicit, because with the defaults a bare int would otherwise convert into an event.
    explicit LGEventEarnCoin(int factoryID = 0, int targetID = 0, double coin = 0)
        : mFactoryID(factoryID), mTargetID(targetID), mCoin(coin) {}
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
    // The event owns this list, so later changes to the sender's vector don't reach it.
    std::vector<int> mDelHeroIds;
    explicit LGEventMergeHero(int factoryID = 0, int newHeroID = 0, std::vector<int> delHeroIds = {})
        : mFactoryID(factoryID), mNewHeroID(newHeroID), mDelHeroIds(std::move(delHeroIds)) {}
};

class LGEventKillEnemy : public GameEvent {
public:
    int mNum;
    explicit LGEventKillEnemy(int num = 0) : mNum(num) {}
};

// Carries no data; the type itself is the message.
class LGEventKillBoss : public GameEvent {};

class UIEventSummonHeroByAD : public GameEvent {};

class LGEventShowFlyBtn : public GameEvent {
public:
    FlyRewardType mFlyRewardType;
    bool mIsOpen;
    // Built without arguments, this means AddHero with mIsOpen false, not "no reward type".
    explicit LGEventShowFlyBtn(FlyRewardType flyRewardType = FlyRewardType::AddHero, bool isOpen = false)
        : mFlyRewardType(flyRewardType), mIsOpen(isOpen) {}
};
