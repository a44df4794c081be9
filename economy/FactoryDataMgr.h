#pragma once
// The factory model: every factory built from the factory and floor tables, the factory
// shown ("Fac_CurFacID"), factory unlocks, navigation between factories, and the
// game-wide base income.
//
// Lifecycle: FactoryDataMgr::Create() once the tables are loaded and CoinMgr and BufferMgr
// exist (a new game sets the starting 100 coins); then LogicUpdate() every frame. It
// subscribes to UIEventPrestigeUpgrade and LGEventAutoCollectTrigger and unsubscribes when
// destroyed. Destroy it before CoinMgr and BufferMgr (floors observe the buffs).

#include <cstdint>
#include <map>
#include <memory>

#include "framework/EnabledFlag.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "framework/CfgKeys.h"
#include "framework/CheckResult.h"
#include "framework/KxSingleton.h"
#include "platform/Subscription.h"

class LGEventAutoCollectTrigger;
class UIEventPrestigeUpgrade;

class FactoryDataMgr : public LogicSingleton<FactoryDataMgr>, public IModeIncome, public IModeFacory {
public:
    static constexpr const char* kTypeName = "FactoryDataMgr";
    static inline EnabledFlag<FactoryDataMgr> IsEnabled;  // set by Init
    static constexpr int MAX_FAC_LEVEL = FactoryInfo::MAX_FAC_LEVEL;
    static constexpr int MAX_FLOOR_COUNT = FactoryInfo::MAX_FLOOR_COUNT;
    static constexpr int MAX_FLOOR_LEVEL = FloorInfo::MAX_FLOOR_LEVEL;

    ~FactoryDataMgr() override;

    void Init() override;
    void LogicUpdate();
    void Clear() {}

    // ---- factories ----
    int32_t mCurFacID() const override { return mKeyCurFacID->Val(); }
    FactoryInfo* CurFactoryInfo() { return FactoryOfID(mCurFacID()); }
    FactoryInfo* FactoryOfID(int facID);  // null for an unknown id
    const std::map<int, std::unique_ptr<FactoryInfo>>& mFactoryDic() const { return mFactories; }
    int32_t MaxFactoryID = 0;
    int32_t MinFactoryID = 0;

    // Sum of every factory's nominal income, in id order.
    double IncomeBasePerSec() override;

    // ---- unlocking a factory with coins ----
    // Unknown id: Fail_NotExisted; already unlocked: DefaultFail; cost above the balance:
    // Fail_CoinNotEnough. TryUnlockByGlobal shows the tip Msg_CheckFailed when refused.
    double UnlockCost(int facID) const;
    [[nodiscard]] CheckResult CanUnlock(int facID);
    [[nodiscard]] CheckResult CanUnlockByGlobal(int facID) { return CanUnlock(facID); }
    bool mCanUnlock() override { return CanUnlock(mCurFacID()).mSuccess; }
    [[nodiscard]] bool TryUnlockByGlobal(int facID);
    // Unlocks the factory shown and sends FactoryChange.
    bool UnlockCurWorld() override;

    // ---- navigation ----
    bool IsShowPre() const;
    bool IsShowNext();
    bool IsShowUnlock();
    // Steps to the next or previous factory (callers check IsShowNext / IsShowPre first; a
    // step out of the table is refused with an error line), sends FactoryChange and resets
    // the camera.
    void NextFactor(bool isNext);

private:
    friend class LogicSingleton<FactoryDataMgr>;
    FactoryDataMgr() = default;

    void OnPrestigeUpgrade(const UIEventPrestigeUpgrade& evt);
    void OnAutoCollectTrigger(const LGEventAutoCollectTrigger& evt);
    void ShowCheckFailedTip();
    // The new game runs only for a save without progress; see Init.
    bool SaveHasProgress();
    void StartNewGameOrRepair(FactoryInfo& first);

    std::map<int, std::unique_ptr<FactoryInfo>> mFactories;
    std::vector<FactoryInfo*> mFactoryList;  // the same, for the per-frame walk
    std::unique_ptr<IntCfgKey> mKeyCurFacID;
    platform::Subscriptions mSubs;
};
