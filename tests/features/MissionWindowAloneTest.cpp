// The missions window with only what it uses: the currencies and the missions in a session
// of their own, the window's template and a bare scene. No launcher, no factory, no world.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdComponents.h"
#include "economy/CoinMgr.h"
#include "features/missions/MissionFeature.h"
#include "features/missions/MissionMgr.h"
#include "features/missions/MissionV2Window.h"
#include "features/missions/RefMission.h"
#include "framework/D2TableMgr.h"
#include "framework/ManagerSession.h"
#include "platform/GlobalReset.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/assets/Resources.h"
#include "platform/ui/Text.h"
#include "tests/ui/WindowFixture.h"

namespace {

// Condition holds the target of each mission. 100 is within reach of one AddCoin in the claim
// test, while 1000000 keeps rows 2 and 3 unfinished. The window shows three slots, so row 4 has to
// wait until a claim frees one.
const char* kTable =
    "Fixed missions for a test\n"
    "MissionId\tIsActive\tMissionType\tCondition\tDesc\tRewardType\tRewardValue\n"
    "1\t1\tT_Earn\t100\tEarn {0} coins\tCoin\t40\n"
    "2\t1\tT_Spend\t1000000\tSpend {0} coins\tCoin\t1\n"
    "3\t1\tT_Earn\t1000000\tEarn {0} coins\tCoin\t1\n"
    "4\t1\tT_KillBossCount\t3\tBeat {0} bosses\tDiamond\t5\n";

class MissionWindowAloneTest : public WindowFixture {
protected:
    // The order matters: the store is in place before any manager is created, and
    // RefMission::cacheMap is filled before InitMissionData is called.
    void SetUp() override {
        platform::SetPrefs(std::make_unique<platform::MemoryPrefsStore>());
        RegisterAdComponents();
        RegisterMissionComponents();
        D2TableMgr::LoadByTable(RefMission::cacheMap, D2TableMgr::LoadTableByText("mission", kTable));
        auto tpl = platform::Resources::LoadTemplate("Stackworks/UI/Win_MissionV2Window");
        // A missing template ends SetUp here, with coins and missions still null. GoogleTest then
        // skips the test body but still runs TearDown.
        ASSERT_NE(tpl, nullptr);
        WindowMgr::Instance().RegPrefab("MissionV2Window", tpl);

        coins = CoinMgr::Create();
        missions = MissionMgr::Create();
        missions->InitMissionData();
    }
    // The window closes while its managers still exist, then the session ends, and the global
    // reset comes last. A test may already have reset the session; resetting an empty unique_ptr
    // does nothing.
    void TearDown() override {
        WindowMgr::Instance().CloseWindow<MissionV2Window>();
        session.reset();
        platform::GlobalReset::RunAll();
    }

    // Returns an empty list when the window or its adapter is null, so check the size before
    // indexing.
    std::vector<MissionListItemVH*> Open() {
        WindowMgr::Instance().OpenWindow<MissionV2Window>();
        run->Step(40);  // the open animation
        MissionV2Window* w = MissionV2Window::Instance();
        return w && w->mMissionListAdapter ? w->mMissionListAdapter->VisibleRows() : std::vector<MissionListItemVH*>{};
    }
    static std::string Desc(MissionListItemVH* row) {
        platform::Text* t = row->mItemView->txtDesc;
        return t ? t->DisplayText() : "<none>";
    }

    // Built with the fixture, so the session exists before SetUp creates the managers. The two raw
    // pointers below own nothing and must not be used after session.reset().
    std::unique_ptr<ManagerSession> session = std::make_unique<ManagerSession>();
    CoinMgr* coins = nullptr;
    MissionMgr* missions = nullptr;
};

TEST_F(MissionWindowAloneTest, TheWindowListsTheSlotsAndAClaimPaysAndBringsTheNextMission) {
    EXPECT_EQ(session->Count(), 2) << "only the currencies and the missions";
    platform::LogCapture log(platform::LogLevel::Warning);
    std::vector<MissionListItemVH*> rows = Open();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{}) << "the window finds all it needs";
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Desc(rows[0]), "Earn 100 coins");

    coins->AddCoin(150.0);  // counted as earned: the first mission is done
    ASSERT_TRUE(missions->mCurMissionList.at(0)->CanComplete().mSuccess);
    // Taken after the 150 coins are added, so the difference checked below is the reward of 40
    // alone.
    const double before = coins->mCoin();
    rows[0]->OnCompleteClick(false);
    run->Step(60);  // the row slides out, the next one comes in
    EXPECT_EQ(coins->mCoin(), before + 40.0);
    // The rows are fetched again because the claim changed the list; the earlier row pointers may
    // no longer be shown.
    rows = MissionV2Window::Instance()->mMissionListAdapter->VisibleRows();
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::string> shown;
    for (MissionListItemVH* r : rows) shown.push_back(Desc(r));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Earn 100 coins"), 0) << ::testing::PrintToString(shown);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Beat 3 bosses"), 1) << ::testing::PrintToString(shown);
}

TEST_F(MissionWindowAloneTest, ClosingTheSessionTakesTheMissionsAwayFromTheWindow) {
    // Three rows here show that the empty list at the end comes from the closed session and not
    // from a window that failed to open.
    ASSERT_EQ(Open().size(), 3u);
    WindowMgr::Instance().CloseWindow<MissionV2Window>();
    run->Step(40);
    session.reset();
    EXPECT_FALSE(MissionMgr::IsEnabled);
    std::vector<MissionListItemVH*> rows = Open();
    EXPECT_TRUE(rows.empty()) << "the window shows no missions without the manager";
}

}  // namespace
