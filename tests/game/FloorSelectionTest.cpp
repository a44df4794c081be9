// Taps on the world through the real camera and ray casts: floor selection (one panel at a
// time), taps over the interface, and the touch speed-up of production.

#include "economy/TouchSpeed.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "tests/game/FactoryViewFixture.h"
#include "world/UserDrag.h"

namespace {

class FloorSelectionTest : public FactoryViewTest {
protected:
    void SetUp() override {
        FactoryViewTest::SetUp();
        ASSERT_TRUE(BootView());
        OpenFloors(2);
        AdvanceFrames(40);  // the loading screen fades out (and blocks taps) first
        DismissNewFloorWindow();
    }
    void TearDown() override {
        platform::Input::SetOverUiQuery({});
        FactoryViewTest::TearDown();
    }
    // Taps a floor beside the middle, where its panel (over the middle when shown) is not.
    void TapFloor(int floorNum) {
        const glm::vec3 beside = FloorView(floorNum)->node()->TransformPoint({3.35f, 1.5f, 0.0f});
        Harness().Backend().Tap(ScreenOf(beside));
    }
    void TapSky() { Harness().Backend().Tap({20.0f, 20.0f}); }
    bool Shown(int floorNum) { return FloorView(floorNum)->IsSelected(); }
};

TEST_F(FloorSelectionTest, TappingFloorsLeavesOnlyTheLastPanelOpen) {
    platform::LogCapture log;
    // The panel stands on its floor over the one above, so the other floor is the one below.
    TapFloor(2);
    EXPECT_TRUE(Shown(2));
    EXPECT_TRUE(log.Has("OnFloorSelected 2"));
    TapFloor(1);
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(Shown(1));
    TapFloor(1);  // the selected floor again closes it
    EXPECT_FALSE(Shown(1));
    TapFloor(2);
    TapSky();
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
}

TEST_F(FloorSelectionTest, TapsOverTheInterfaceNeitherSelectNorDeselect) {
    TapFloor(1);
    ASSERT_TRUE(Shown(1));
    platform::Input::SetOverUiQuery([] { return true; });
    const float accBefore = TouchSpeed::Current().mTouchAcc;
    TapFloor(2);
    TapSky();
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_LE(TouchSpeed::Current().mTouchAcc, accBefore);
}

TEST_F(FloorSelectionTest, ARecycledSelectedFloorIsForgotten) {
    TapFloor(2);
    ASSERT_TRUE(Shown(2));
    // The floor is rebuilt (as after a prestige reset); its panel starts closed and the next
    // tap on it selects it again instead of closing a stale selection.
    View()->OnReloadFloor(FloorModel(2)->mRefFloorID());
    EXPECT_FALSE(Shown(2));
    TapFloor(2);
    EXPECT_TRUE(Shown(2));
}

TEST_F(FloorSelectionTest, TappingThePlayAreaSpeedsProductionUp) {
    EXPECT_FLOAT_EQ(TouchSpeed::Current().mTouchAcc, TouchSpeed::Current().Touch_MinAcc);
    TapSky();
    // The tap sets the acceleration to its top; one frame of decay has passed since.
    EXPECT_GT(TouchSpeed::Current().mTouchAcc, TouchSpeed::Current().Touch_MaxAcc * 0.9f);
    // Keep tapping: the touch speed rises above 1 and the first product comes early.
    Floor* floor = FloorView(1);
    floor->mAnimTime = 0.0f;
    floor->mCurHitNum = 0;
    const double pot = CurInfo()->mCoin();
    double t = 0.0;
    float fastest = 1.0f;
    while (CurInfo()->mCoin() <= pot && t < 20.0) {
        TapSky();
        t += 2.0 / 60.0;
        fastest = std::max(fastest, CurInfo()->mBaseSpeedMulti());
    }
    EXPECT_GT(fastest, 1.5f);
    EXPECT_LT(t, 17.28 * 0.75);
}

}  // namespace
