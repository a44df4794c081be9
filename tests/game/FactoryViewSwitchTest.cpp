// Switching the factory on screen (worlds, factory level-ups) and how the camera frames the
// tower on the portrait screen.

#include <algorithm>
#include "economy/RefFactory.h"
#include "framework/EventManager.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "tests/framework/SeamFakes.h"
#include "tests/game/FactoryViewFixture.h"
#include "world/TowerCamera.h"

namespace {

// Watches the dialog calls in front of the real dialogs the start-up installed.
class WatchedDialogs : public WorldDialogs {
public:
    WatchedDialogs() : mReal(Seam<WorldDialogs>::Installed()), mGuard(this) {}
    void OpenNewWorld(double cost) override {
        newWorldCost = cost;
        if (mReal) mReal->OpenNewWorld(cost);
    }
    void CloseNewWorld() override {
        ++closed;
        if (mReal) mReal->CloseNewWorld();
    }
    double newWorldCost = -1.0;
    int closed = 0;

private:
    WorldDialogs* mReal;
    ScopedSeam<WorldDialogs> mGuard;
};

class FactoryViewSwitchTest : public FactoryViewTest {
protected:
    bool OnScreen(const glm::vec3& world) {
        const glm::vec2 s = ScreenOf(world);
        return s.x >= 0.0f && s.x <= platform::Screen::Width() && s.y >= 0.0f && s.y <= platform::Screen::Height();
    }
};

TEST_F(FactoryViewSwitchTest, NextWorldReplacesTheViewAndComingBackReusesIt) {
    ASSERT_TRUE(BootView());
    WatchedDialogs dialogs;
    OpenFloors(2);
    Factory* first = View();
    platform::Node* firstNode = first->node();
    platform::LogCapture log;
    FactoryDataMgr::Instance()->NextFactor(true);
    EXPECT_TRUE(log.Has("BaseFactory ClearData FactoryID 1 "));
    EXPECT_TRUE(log.Has("CamraMgr ResetPos")) << "a world change returns the camera to its start";
    Factory* second = View();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->FactoryIndex(), 2);
    EXPECT_FALSE(firstNode->ActiveSelf());
    EXPECT_TRUE(second->mFloorViews.empty());
    EXPECT_DOUBLE_EQ(dialogs.newWorldCost, FactoryDataMgr::Instance()->UnlockCost(2));
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("NewWorldWindow"));

    FactoryDataMgr::Instance()->NextFactor(false);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->node(), firstNode);
    EXPECT_EQ(View()->FactoryIndex(), 1);
    EXPECT_EQ(View()->mFloorViews.size(), 2u);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("NewWorldWindow")) << "an open world closes the dialog";
}

TEST_F(FactoryViewSwitchTest, SameFactoryChangeRebindsTheLiveView) {
    ASSERT_TRUE(BootView());
    WatchedDialogs dialogs;
    OpenFloors(1);
    Factory* view = View();
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_EQ(View(), view);
    EXPECT_EQ(View()->mFloorViews.size(), 1u);
    EXPECT_GE(dialogs.closed, 1);
    EXPECT_EQ(view->mHeroBattlePosDic.size(), view->mHeroBattlePoints->ChildCount());
}

TEST_F(FactoryViewSwitchTest, FactoryLevelUpRebuildsWithOnlyTheFirstFloor) {
    ASSERT_TRUE(BootView());
    OpenFloors(10);
    ASSERT_EQ(View()->mFloorViews.size(), 10u);
    CurInfo()->OnUpgradeSuccess();
    ASSERT_NE(View(), nullptr);
    ASSERT_EQ(View()->mFloorViews.size(), 1u);
    EXPECT_EQ(View()->mFloorViews[0]->FloorNum(), 1);
    // Cleared floors went back to the pool, hidden.
    std::vector<Floor*> floors;
    View()->node()->GetComponentsInChildren(floors, true);
    int active = 0;
    for (Floor* f : floors) active += f->node()->ActiveInHierarchy() ? 1 : 0;
    EXPECT_EQ(active, 1);
}

TEST_F(FactoryViewSwitchTest, TowerFillsThePortraitScreenWithTheBattleGroundBelow) {
    ASSERT_TRUE(BootView());
    OpenFloors(1);
    AdvanceFrames(30);
    Factory* view = View();
    const glm::vec2 left = ScreenOf({-3.5f, 1.5f, 2.0f});
    const glm::vec2 right = ScreenOf({3.5f, 1.5f, 2.0f});
    const float width = std::abs(right.x - left.x);
    // Half the width or more, so that at rest the tower reads as a tower: three floors and
    // more above the battle.
    EXPECT_GT(width, 0.45f * platform::Screen::Width());
    EXPECT_TRUE(OnScreen({0.0f, 3.0f * 3.5f, 2.0f})) << "the middle of the fourth floor at rest";
    EXPECT_TRUE(OnScreen({-3.5f, 1.5f, 2.0f}));
    EXPECT_TRUE(OnScreen({3.5f, 1.5f, 2.0f}));
    EXPECT_TRUE(OnScreen(view->mBossBornPos())) << ScreenOf(view->mBossBornPos()).x << "," << ScreenOf(view->mBossBornPos()).y;
    for (const auto& p : view->mHeroBattlePoints->Children()) EXPECT_TRUE(OnScreen(p->Position())) << p->Name() << ScreenOf(p->Position()).x << "," << ScreenOf(p->Position()).y;
    // The battle ground is below the tower's foot on screen.
    EXPECT_GT(ScreenOf(view->mBossBornPos()).y, ScreenOf({0.0f, 0.0f, 2.0f}).y);
}

TEST_F(FactoryViewSwitchTest, DraggingMovesUpAndDownTheOpenTowerOnly) {
    ASSERT_TRUE(BootView());
    OpenFloors(10);
    DismissNewFloorWindow();
    AdvanceFrames(10);
    CameraMgr* cam = CameraMgr::Instance();
    const float lowest = cam->CameraFollow()->LocalPosition().y;
    EXPECT_NEAR(lowest, TowerCamera::LowestFollowY(View()), 0.01f) << "at rest";
    EXPECT_FALSE(OnScreen(FloorView(10)->node()->TransformPoint({0.0f, 1.5f, 0.0f})));
    // Pulling the picture down (finger moving down the screen) climbs the tower.
    for (int i = 0; i < 12; ++i) {
        Harness().Backend().Drag({375.0f, 300.0f}, {375.0f, 1100.0f}, 10);
        AdvanceFrames(30);
    }
    const float top = cam->CameraFollow()->LocalPosition().y;
    EXPECT_FLOAT_EQ(top, TowerCamera::HighestFollowY(10));
    EXPECT_TRUE(OnScreen(FloorView(10)->node()->TransformPoint({0.0f, 1.5f, 0.0f})));
    for (int i = 0; i < 12; ++i) {
        Harness().Backend().Drag({375.0f, 1100.0f}, {375.0f, 300.0f}, 10);
        AdvanceFrames(30);
    }
    EXPECT_FLOAT_EQ(cam->CameraFollow()->LocalPosition().y, lowest);
}

TEST_F(FactoryViewSwitchTest, DragRangeGrowsWithTheOpenFloors) {
    ASSERT_TRUE(BootView());
    OpenFloors(1);
    // A short tower fits the picture at rest: no range to drag through.
    const float lowest = CameraMgr::Instance()->CameraLowest().y;
    EXPECT_FLOAT_EQ(CameraMgr::Instance()->CameraHighest().y, std::max(lowest, TowerCamera::HighestFollowY(1)));
    OpenFloors(6);
    EXPECT_FLOAT_EQ(CameraMgr::Instance()->CameraHighest().y, TowerCamera::HighestFollowY(6));
    EXPECT_GT(TowerCamera::HighestFollowY(6), lowest);
    EXPECT_GT(TowerCamera::HighestFollowY(6), TowerCamera::HighestFollowY(1));
}

}  // namespace

namespace {

// The world is drawn once: the world camera leaves out the interface layer (the models in
// dialogs), and the interface camera, drawn over it after a depth clear, sees only that layer.
TEST_F(FactoryViewSwitchTest, EachCameraDrawsOnlyItsOwnLayers) {
    ASSERT_TRUE(BootView());
    const CameraMgr* cam = CameraMgr::Instance();
    const int ui = 1 << TowerCamera::kInterfaceLayer;
    ASSERT_NE(cam->MainCamera(), nullptr);
    ASSERT_NE(cam->SceneUICamera(), nullptr);
    EXPECT_EQ(cam->MainCamera()->CullingMask() & ui, 0);
    EXPECT_NE(cam->MainCamera()->CullingMask() & (1 << 7), 0) << "the floors' layer";
    EXPECT_EQ(cam->SceneUICamera()->CullingMask(), ui);
}

}  // namespace
