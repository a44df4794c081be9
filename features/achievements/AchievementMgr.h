#pragma once
// The achievements of every factory: counts each product made (LGEventAddProduct) towards the
// goals of its factory, and sums the claimed bonuses of a factory for its floor prices.
// mSubject is notified at every claim, so the cached prices recompute at once.
//
// Lifecycle: AchievementMgr::Create() during the start-up, after the tables are loaded.

#include <map>
#include <memory>
#include <vector>

#include "framework/EnabledFlag.h"
#include "features/achievements/AchievementData.h"
#include "framework/KxSingleton.h"
#include "framework/Subject.h"
#include "platform/Subscription.h"

class LGEventAddProduct;

class AchievementMgr : public LogicSingleton<AchievementMgr> {
public:
    static constexpr const char* kTypeName = "AchievementMgr";
    static inline EnabledFlag<AchievementMgr> IsEnabled;

    // Factory id -> its achievements, in table order.
    std::map<int, std::vector<std::unique_ptr<AchievementData>>> mInfoDic;
    Subject mSubject;

    void Init() override;
    // `count` products of floor `floorID` of factory `facID`.
    void AddAchievement(int facID, int floorID, int count);
    // The claimed bonuses of the factory (0 without achievements).
    float GetProfit(int facID) const;
    // The factory's achievements (empty for a factory without any).
    std::vector<AchievementData*> GetDataList(int facID) const;
    int GetCanCompleteCount(int facID) const;
    void Clear() {}

    ~AchievementMgr() override;

private:
    friend class LogicSingleton<AchievementMgr>;
    AchievementMgr() = default;
    void OnAddProduct(const LGEventAddProduct& e);

    platform::Subscriptions mSubs;
};
