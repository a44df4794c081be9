#pragma once
// The player's missions: up to mMaxMissionCount slots, filled first from the fixed-mission
// table (in table order, never two slots of one type), then with missions rolled from
// mRandomTypeList and sized by the current income. The game's events move the counters;
// a slot whose progress reaches its target can be completed for its reward, and is refilled
// in the same step. CompleteCount (the main window's red dot) is the number of slots that
// can be completed now, announced with LGMissionHint when it changes.
//
// Lifecycle: MissionMgr::Create() at start-up (Init subscribes and queues the loading of the
// slots for the next frame, so the start-up can still set mRandomTypeList and the income
// exists); nothing to tick. IsEnabled is set by Init and tested by every outside caller.

#include <memory>
#include <vector>

#include "framework/EnabledFlag.h"
#include "features/missions/MissionCfg.h"
#include "features/missions/MissionData.h"
#include "features/missions/MissionInfo.h"
#include "features/missions/MissionTrigger.h"
#include "features/missions/MissionType.h"
#include "framework/KxSingleton.h"
#include "platform/Subscription.h"

class LGCoinChange;
class LGEventKillEnemy;
class LGEventKillBoss;
class LGPlayTimeChange;
class LGEventFactoryUnlock;
class LGEventFloorUnlock;
class LGEventAddHero;
class LGEventMergeHero;
class LGEventUpgradeAttr;
class LGRVRewardUser;

class MissionMgr : public LogicSingleton<MissionMgr> {
public:
    static constexpr const char* kTypeName = "MissionMgr";
    static inline EnabledFlag<MissionMgr> IsEnabled;

    MissionCfg mMissionCfg;
    std::vector<MissionType> mRandomTypeList;
    int CompleteCount = 0;
    std::vector<std::unique_ptr<MissionInfo>> mCurMissionList;  // index = MissionIndex
    std::vector<std::unique_ptr<MissionData>> mMissionDataList;  // the active fixed missions, table order

    std::unique_ptr<DoubleMT> mKeyTotalEarn, mKeyTotalSpend;
    std::unique_ptr<IntMT> mKeyKillEnemyCount, mKeyKillBossCount, mKeyReachFac, mKeyReachFloor, mKeyWinFloor,
        mKeySummonHeroTimes, mKeyMergeHeroTimes, mKeyUpgradeAttrTimes;

    ~MissionMgr() override;
    void Init() override;

    // ---- Queries -------------------------------------------------------------------------
    // The slots that hold a mission, in slot order.
    std::vector<MissionInfo*> mActivedMissionList() const;
    // Among those, the one with the smallest MissionId (first in slot order on ties).
    MissionInfo* mActivedFirstMission() const;
    // Every slot's type, Null included, in slot order.
    std::vector<MissionType> mCurMissionTypes() const;
    MissionData* GetMissionData(int missionID) const;
    // The first slot of that type, or null.
    MissionInfo* MissionInfoByType(MissionType type) const;
    MissionInfo* SlotAt(int index) const;
    // The slots are loaded (the frame after Init).
    bool IsLoaded() const { return mLoaded; }

    // ---- Completion ----------------------------------------------------------------------
    // Complete only when the slot can be completed.
    void CompleteMission(int index);
    void CompleteMission(MissionInfo* info);
    // Pays and refills without testing the progress: the window's claim, also after a skip
    // by advertisement. An empty slot is refused (logged).
    void OnCompleteMission(MissionInfo* info);
    void RefreshMissionTip();

    // ---- Loading and filling (InitMissionData runs by itself the frame after Init) ----------
    void InitMissionData();
    void FillMissionInfo(MissionInfo& info);
    void UpdateDataByGlobal(MissionInfo* info);

private:
    friend class LogicSingleton<MissionMgr>;
    MissionMgr() = default;

    bool FillFixed(MissionInfo& info, const std::vector<MissionType>& cur, double income);
    void FillDynamic(MissionInfo& info, const std::vector<MissionType>& cur, double income);
    void Pay(const MissionInfo& info);
    void ReleaseOrphanedFixedMissions(const std::vector<std::unique_ptr<MissionInfo>>& slots);
    IntMT* LifetimeTrigger(MissionType type) const;

    void OnCoinChange(const LGCoinChange& e);
    void OnKillEnemy(const LGEventKillEnemy& e);
    void OnKillBoss(const LGEventKillBoss& e);
    void OnPlayTimeChange(const LGPlayTimeChange& e);
    void OnFactoryUnlock(const LGEventFactoryUnlock& e);
    void OnFloorUnlock(const LGEventFloorUnlock& e);
    void OnAddHero(const LGEventAddHero& e);
    void OnMergeHero(const LGEventMergeHero& e);
    void OnUpgradeAttr(const LGEventUpgradeAttr& e);
    void OnRewardUser(const LGRVRewardUser& e);

    bool mLoaded = false;
    platform::Subscriptions mSubs;
};
