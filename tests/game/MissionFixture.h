#pragma once
// The real game with a fixed-mission table of the test's own (in place of the shipped one,
// which designers change), restartable from its store as a new process would be.
//
//   class MyTest : public MissionTest {};
//   TEST_F(MyTest, X) {
//       SetTable({Row(1, "T_WinFloor", 1, "Coin", 10), Row(2, "T_Earn", 300, "Diamond", 5)});
//       ASSERT_TRUE(Boot());
//       ...
//       ASSERT_TRUE(Restart());  // same store, same table
//   }

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "economy/CoinMgr.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "features/missions/MissionMgr.h"
#include "features/missions/RefMission.h"
#include "framework/D2TableMgr.h"
#include "platform/PrefsStore.h"
#include "platform/Routine.h"
#include "tests/game/GameFixture.h"

// The test's mission table (the table's text, header lines included).
struct MissionTestTable {
    static inline std::string text;
    static void Set(const std::vector<std::string>& rows) {
        text = "Fixed missions for a test\nMissionId\tIsActive\tMissionType\tCondition\tDesc\tRewardType\tRewardValue\n";
        for (const std::string& r : rows) text += r + "\n";
    }
};

// A launcher that loads the test's mission table after the shipped tables.
template <class Base>
class MissionTableLaunch : public Base {
protected:
    void OnProcessRefDatas(std::vector<platform::Routine>& co_list) override {
        Base::OnProcessRefDatas(co_list);
        co_list.push_back(Replace());
    }

private:
    static platform::Routine Replace() {
        RefMission::cacheMap.Clear();
        D2TableMgr::LoadByTable(RefMission::cacheMap, D2TableMgr::LoadTableByText("mission", MissionTestTable::text));
        co_return;
    }
};

inline std::string Row(int id, const std::string& type, int condition, const std::string& rewardType, int reward,
                       const std::string& desc = "Desc {0}", int active = 1) {
    return std::to_string(id) + "\t" + std::to_string(active) + "\t" + type + "\t" + std::to_string(condition) + "\t" +
           desc + "\t" + rewardType + "\t" + std::to_string(reward);
}

template <class Launcher = GameLaunch>
class MissionFixtureT : public ::testing::Test {
public:
    using Launch = MissionTableLaunch<Launcher>;

    void SetUp() override { mHarness = std::make_unique<GameHarness>(); }
    void TearDown() override { mHarness.reset(); }

    void SetTable(const std::vector<std::string>& rows) { MissionTestTable::Set(rows); }

    // Boots and lets the missions load (the frame after the start-up).
    virtual bool Boot() {
        mHarness->template CreateLauncherAs<Launch>();
        if (!mHarness->Boot()) return false;
        mHarness->AdvanceFrames(2);
        return MissionMgr::IsEnabled && MissionMgr::Instance()->IsLoaded();
    }
    // A new process over the same store (edited first by `edit`, when given).
    bool Restart(const std::function<void(std::map<std::string, platform::PrefValue>&)>& edit = {}) {
        std::map<std::string, platform::PrefValue> saved = mHarness->Store().Entries();
        if (edit) edit(saved);
        mHarness.reset();
        mHarness = std::make_unique<GameHarness>();
        for (const auto& [key, value] : saved) {
            if (const auto* i = std::get_if<int32_t>(&value)) mHarness->Store().SetInt(key, *i);
            if (const auto* f = std::get_if<float>(&value)) mHarness->Store().SetFloat(key, *f);
            if (const auto* s = std::get_if<std::string>(&value)) mHarness->Store().SetString(key, *s);
        }
        return Boot();
    }

    GameHarness& Harness() { return *mHarness; }
    int AdvanceFrames(int frames) { return mHarness->AdvanceFrames(frames); }
    int AdvanceSeconds(double seconds) { return mHarness->AdvanceSeconds(seconds); }

    MissionMgr& Mgr() { return *MissionMgr::Instance(); }
    MissionInfo& Slot(int i) { return *Mgr().mCurMissionList.at(static_cast<size_t>(i)); }
    std::vector<MissionType> Types() { return Mgr().mCurMissionTypes(); }
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (const auto& s : Mgr().mCurMissionList) ids.push_back(s->mKeyMissionID.Val());
        return ids;
    }
    MissionState StateOf(int missionId) { return Mgr().GetMissionData(missionId)->MissionState(); }

    CoinMgr& Coins() { return *CoinMgr::Instance(); }
    double Income() { return FactoryMgr::Instance().IncomeBasePerSec(); }
    FactoryInfo& World() { return *FactoryDataMgr::Instance()->CurFactoryInfo(); }
    FloorInfo& Floor(int num) {
        for (const auto& [id, f] : World().mFloorDic())
            if (f->mFloorNum() == num) return *f;
        throw std::runtime_error("no floor " + std::to_string(num));
    }
    // Opens a floor as the unlock button does once it is paid for.
    void OpenFloor(int num) {
        if (!Floor(num).mIsUnlock()) Floor(num).OnSuccessUnlocked();
    }

    static constexpr int kNoFixed = MissionInfo::kNoFixedMission;

protected:
    std::unique_ptr<GameHarness> mHarness;
};

using MissionTest = MissionFixtureT<>;
