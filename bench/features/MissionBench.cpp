// What the missions cost: one game event fed to the mission counters (the broadcast reaches
// the mission manager alone), and one full headless game frame with the mission window open
// next to the same frame with it closed.
#include <benchmark/benchmark.h>

#include <memory>

#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "features/missions/MissionMgr.h"
#include "features/missions/MissionV2Window.h"
#include "features/missions/RefMission.h"
#include "framework/D2TableMgr.h"
#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "launch/GameHarness.h"
#include "platform/Clock.h"
#include "platform/GlobalReset.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/tween/TweenManager.h"
#include "ui/WindowMgr.h"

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

// The booted game, its first world's ten floors open at level 10, after a warm-up.
struct TenFloorGame {
    GameHarness game;
    TenFloorGame() {
        platform::Log::SetConsole(false);
        platform::Tweens().KillAll();
        game.Boot();
        FactoryInfo* f = FactoryDataMgr::Instance()->CurFactoryInfo();
        for (const auto& [id, floor] : f->mFloorDic()) {
            if (!floor->mIsUnlock()) floor->OnSuccessUnlocked();
            floor->KeyLV().SetVal(10);
        }
        for (const char* w : {"NewFloorWindow", "OfflineWindow"})
            if (WindowMgr::Instance().IsOpen(w)) WindowMgr::Instance().CloseWindow(w);
        game.AdvanceSeconds(30.0);
    }
    ~TenFloorGame() { platform::Tweens().KillAll(); }
};

// range(0): 0 with the mission window closed, 1 with it open.
void BM_GameFrameMissionWindow(benchmark::State& state) {
    TenFloorGame g;
    if (state.range(0) == 1) {
        MissionV2Window::OpenWindow();
        g.game.AdvanceSeconds(1.0);  // the open animation
        if (!WindowMgr::Instance().IsOpen("MissionV2Window")) state.SkipWithError("the mission window did not open");
    }
    for (auto _ : state) g.game.AdvanceFrames(1);
    state.counters["windows"] = static_cast<double>(WindowMgr::Instance().mOpenedWinNum());
}
BENCHMARK(BM_GameFrameMissionWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
