// What one game event costs the missions: the broadcast reaches the mission manager alone,
// whose slots hold the missions the event feeds. (The frame with the mission window open is
// in bench/launch/MissionWindowFrameBench.cpp.)
#include <benchmark/benchmark.h>

#include <memory>

#include "economy/EconomyEvents.h"
#include "features/missions/MissionMgr.h"
#include "features/missions/RefMission.h"
#include "framework/D2TableMgr.h"
#include "framework/EventManager.h"
#include "platform/Clock.h"
#include "platform/GlobalReset.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace {

// The mission manager alone over a memory store, its slots holding the missions the event
// feeds (a counted and a lifetime one of its kind).
struct MissionsOnly {
    MissionsOnly() {
        platform::Log::SetConsole(false);
        platform::GlobalReset::RunAll();
        platform::SetPrefs(std::make_unique<platform::MemoryPrefsStore>());
        platform::SetClock(std::make_shared<platform::FixedClock>());
        D2TableMgr::LoadByTable(RefMission::cacheMap,
                                D2TableMgr::LoadTableByText("mission",
                                                            "bench\nMissionId\tIsActive\tMissionType\tCondition\tDesc\tRewardType\tRewardValue\n"
                                                            "1\t1\tC_Earn\t1000000000\tEarn {0} cash\tDiamond\t5\n"
                                                            "2\t1\tT_Earn\t1000000000\tCollect {0} coins\tDiamond\t5\n"
                                                            "3\t1\tT_WinFloor\t1000000\tOpen {0} floors\tDiamond\t5\n"));
        MissionMgr::IsEnabled = true;
        MissionMgr::Create()->InitMissionData();
    }
    ~MissionsOnly() { platform::GlobalReset::RunAll(); }
};

template <class Record>
void FeedOne(benchmark::State& state, Record record) {
    MissionsOnly missions;
    for (auto _ : state) EventManager::Broadcast(record);
    benchmark::DoNotOptimize(MissionMgr::Instance()->mKeyTotalEarn->Val());
}

// Coins earned: the counted and the lifetime slot and the lifetime total move.
void BM_MissionEventCoinEarned(benchmark::State& state) { FeedOne(state, LGCoinChange(0, 0, 12.5)); }
BENCHMARK(BM_MissionEventCoinEarned);
// Coins spent with no spending mission on offer: the lifetime total alone.
void BM_MissionEventCoinSpent(benchmark::State& state) { FeedOne(state, LGCoinChange(0, 0, -12.5)); }
BENCHMARK(BM_MissionEventCoinSpent);
void BM_MissionEventFloorUnlock(benchmark::State& state) { FeedOne(state, LGEventFloorUnlock(1, 2)); }
BENCHMARK(BM_MissionEventFloorUnlock);
// Play time with no play-time mission on offer: a look at the slots and the red dot.
void BM_MissionEventPlayTime(benchmark::State& state) { FeedOne(state, LGPlayTimeChange(100, 10)); }
BENCHMARK(BM_MissionEventPlayTime);

}  // namespace

BENCHMARK_MAIN();
