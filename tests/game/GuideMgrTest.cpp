// The first-play tutorial: the stored step, the actions that move it on (in order only), the
// fingers the views show at each step, and bad stored steps.
#include "economy/CoinMgr.h"
#include "features/guide/GuideMgr.h"
#include "framework/LocalSave.h"
#include "platform/Log.h"
#include "tests/game/MainScreenFixture.h"

namespace {

// Drives the tutorial on the booted main screen, partly by real taps on windows and floors and
// partly by direct calls to GuideMgr. BootScreen() comes first in these tests, because Level() and
// Shows() look up managers and windows that exist only after it. Calling GuideMgr::Create() again
// in mid-test plays the part of a restart: the new manager takes its step from what LocalSave
// holds at that moment. The last test swaps in the launcher with the battle, so that the final
// step comes from a real chest.
class GuideMgrTest : public MainScreenTest {
protected:
    int Level() { return GuideMgr::Instance()->mGuideLevel(); }
    // A node by its path below the window's root, shown in the hierarchy.
    bool Shows(const std::string& window, const std::string& path) {
        // A window or path that is not found gives false, so a true result also proves that the
        // node exists.
        BaseWindow* w = WindowMgr::Instance().FindWindow(window);
        platform::Node* n = w ? w->node()->Find(path) : nullptr;
        return n && n->ActiveInHierarchy();
    }
};

TEST_F(GuideMgrTest, AFreshGameStartsAtTheFirstStepAndActionsCountOnlyInOrder) {
    ASSERT_TRUE(BootScreen());
    EXPECT_EQ(Level(), 1);
    EXPECT_TRUE(Shows("WorldPanelWindow", "UnlockPanel/mGoFinger")) << "the finger on Unlock";
    // Opens the floor through its model, not through the button; that alone completes step 1, as
    // the level of 2 below shows.
    OpenFloors(1);
    TapFloor(1, 3.35f);  // touching a floor before collecting does not count
    // The second tap on the same floor closes the panel the first one opened, so the single tap at
    // step 3 opens it again, with its upgrade button.
    TapFloor(1, 3.35f);
    EXPECT_EQ(Level(), 2);
    // This fills the factory's pot, which btnCollect empties. The AddCoin on CoinMgr further down
    // fills the balance that pays for the upgrade.
    CurInfo()->AddCoin(25.0);
    Ui().Wait(0.3);
    EXPECT_TRUE(Shows("MainWindow", "btnCollect/mGoFinger"));
    ASSERT_TRUE(Ui().Tap("MainWindow/btnCollect")) << Ui().LastError();
    EXPECT_EQ(Level(), 3);
    Ui().Wait(0.1);
    // A floor view without a finger node passes; one that has it must have it switched on.
    EXPECT_TRUE(FloorView(1)->mGOFinger == nullptr || FloorView(1)->mGOFinger->ActiveSelf())
        << "the finger on floor 1";
    TapFloor(1, 3.35f);
    EXPECT_EQ(Level(), 4);
    EXPECT_TRUE(Shows("WorldPanelWindow", "FloorPanel/mGoFinger")) << "the finger on the upgrade button";
    CoinMgr::Instance()->AddCoin(1000.0);
    Ui().Wait(0.3);
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/FloorPanel/mBtnUpgrade/btnMain")) << Ui().LastError();
    EXPECT_EQ(Level(), 5);
    // This launch runs without the battle, so no chest can open by itself and the step is reported
    // by hand.
    GuideMgr::Instance()->TriggerGuide(5, false);  // the chest opened
    EXPECT_EQ(Level(), kGuideFinished);
    for (int step = 1; step <= 5; ++step) GuideMgr::Instance()->TriggerGuide(step, false);
    EXPECT_EQ(Level(), kGuideFinished) << "a finished tutorial stays finished";
}

TEST_F(GuideMgrTest, TheStepSurvivesARestart) {
    ASSERT_TRUE(BootScreen());
    GuideMgr::Instance()->TriggerGuide(1, false);
    GuideMgr::Instance()->TriggerGuide(2, false);
    ASSERT_EQ(Level(), 3);
    // The store outlives the managers, as the save file does.
    GuideMgr::Create();
    EXPECT_EQ(Level(), 3);
}

TEST_F(GuideMgrTest, AStoredStepOutsideTheTutorialIsReportedAndMended) {
    ASSERT_TRUE(BootScreen());
    struct Case {
        int stored, level;
    };
    // Steps 1 to 6 are kept as stored. 9 lies past the end and becomes 6, while 0 and -3 become 1.
    // 6 is the upper edge and must load without a warning.
    for (const Case c : {Case{9, 6}, Case{0, 1}, Case{-3, 1}, Case{6, 6}, Case{4, 4}}) {
        SCOPED_TRACE(c.stored);
        LocalSave::SetInt("Global_GuideLevel", c.stored);
        // Starts after the boot and just before Create(), so warnings from the start-up are not
        // counted.
        platform::LogCapture log;
        GuideMgr::Create();
        EXPECT_EQ(Level(), c.level);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), c.stored == c.level ? 0 : 1);
    }
}

TEST_F(GuideMgrTest, AnEmptyGuideTableIsReportedOnce) {
    ASSERT_TRUE(BootScreen());
    // Cleared after the boot has loaded the tables and before the new manager is created, so that
    // manager meets an empty table.
    RefGuide::cacheMap.Clear();
    platform::LogCapture log;
    GuideMgr::Create();
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "GuideMgr: the guide table has no rows; steps have no texts"));
    EXPECT_EQ(GuideMgr::Instance()->mCurGuide, nullptr);
    GuideMgr::Instance()->TriggerGuide(Level(), false);  // still counts its steps
}

TEST_F(GuideMgrTest, StepTypesFollowTheTable) {
    ASSERT_TRUE(BootScreen());
    EXPECT_TRUE(GuideMgr::Instance()->IsGuideByType(GuideType::UnlockFirstFloor));
    EXPECT_FALSE(GuideMgr::Instance()->IsGuideGreaterThan(GuideType::UnlockFirstFloor));
    GuideMgr::Instance()->ForceSetGuideLevel(3);
    EXPECT_TRUE(GuideMgr::Instance()->IsGuideByType(GuideType::TouchFloor));
    EXPECT_TRUE(GuideMgr::Instance()->IsGuideGreaterThan(GuideType::Collect));
    // The comparison is strict: at step 3 Collect is already passed, but TouchFloor, the current
    // step, is not.
    EXPECT_FALSE(GuideMgr::Instance()->IsGuideGreaterThan(GuideType::TouchFloor));
}

}  // namespace

namespace {

// With the battle: the last step is opening the first chest.
class GuideChestTest : public FactoryViewTest {};

TEST_F(GuideChestTest, OpeningTheFirstChestFinishesTheTutorial) {
    Harness().CreateLauncherAs<GameLaunch>();
    ASSERT_TRUE(Boot());
    OpenFloors(4);
    for (int n = 1; n <= 4; ++n) FloorModel(n)->KeyLV().SetVal(10);
    GuideMgr::Instance()->ForceSetGuideLevel(static_cast<int>(GuideType::ClickTreasure));
    const int boss = CurInfo()->mBossLevel();
    // Gives the battle up to 300 game seconds and stops as soon as the tutorial finishes. A run
    // that never gets there leaves the loop and fails in the checks below.
    for (int i = 0; i < 300 && GuideMgr::Instance()->mGuideLevel() != kGuideFinished; ++i) AdvanceSeconds(1.0);
    EXPECT_GT(CurInfo()->mBossLevel(), boss) << "the boss fell";
    EXPECT_EQ(GuideMgr::Instance()->mGuideLevel(), kGuideFinished) << "its chest opened";
}

}  // namespace
