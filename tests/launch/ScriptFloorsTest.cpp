// A script's floor taps in the real game: the camera comes to the floor within its drag
// range, the tap lands on that floor's front and selects it; a floor not built is a step
// that cannot be done (or a skip with its reason).
#include "tests/game/GameFixture.h"

#include "backends/headless/HeadlessBackend.h"
#include "launch/ScriptFloors.h"
#include "platform/scene/Node.h"
#include "ui/UiScript.h"
#include "world/CameraMgr.h"
#include "world/Floor.h"
#include "world/GameViewMgr.h"

namespace {

class ScriptFloorsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        mRunner.delta = Harness().Backend().Delta();
        mRunner.stepFrames = [this](int n) { AdvanceFrames(n); };
        mRunner.down = [this](glm::vec2 p) { Harness().Backend().PointerDown(p); };
        mRunner.move = [this](glm::vec2 p) { Harness().Backend().PointerMove(p); };
        mRunner.up = [this](glm::vec2 p) { Harness().Backend().PointerUp(p); };
        mRunner.showFloor = ScriptFloors::Show;
        mRunner.floorPoint = ScriptFloors::Point;
    }
    UiScriptResult Run(const std::string& text) { return UiScript(mRunner).RunText(text); }
    static int Selected() {
        Floor* f = GameViewMgr::Instance()->SelectedFloor();
        return f ? f->FloorNum() : 0;
    }
    static float FollowY() { return CameraMgr::Instance()->CameraFollow()->LocalPosition().y; }
    static void MoveCameraTo(float y) {
        glm::vec3 p = CameraMgr::Instance()->CameraFollow()->LocalPosition();
        p.y = y;
        CameraMgr::Instance()->ChangePos(p, true);
    }

    FunctionScriptRunner mRunner;
};

TEST_F(ScriptFloorsTest, TheCameraComesToTheFloorAndTheTapSelectsIt) {
    ASSERT_TRUE(Boot());
    Harness().GrowTower(5, 2.0);
    CameraMgr* cam = CameraMgr::Instance();
    const float lowest = cam->CameraLowest().y, highest = cam->CameraHighest().y;
    ASSERT_GT(highest, lowest + 10.0f) << "a tall tower to travel along";
    struct Case {
        int floor;
        float cameraFrom;  // where the camera looks before the step
    };
    for (const Case& c : {Case{10, lowest}, Case{1, highest}, Case{6, lowest}, Case{2, highest}}) {
        SCOPED_TRACE(c.floor);
        MoveCameraTo(c.cameraFrom);
        AdvanceSeconds(1.0);
        const UiScriptResult r = Run("tap-floor " + std::to_string(c.floor));
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(Selected(), c.floor);
        EXPECT_GE(FollowY(), lowest - 0.01f) << "within the drag range";
        EXPECT_LE(FollowY(), highest + 0.01f);
    }
}

TEST_F(ScriptFloorsTest, AFloorNotBuiltYetCannotBeTappedOrIsSkipped) {
    ASSERT_TRUE(Boot());  // a new game: no floor open yet
    platform::LogCapture log;
    UiScriptResult r = Run("tap-floor? 1\nwait 0\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(log.Has("script: skipped floor 1 (not built yet)"));
    r = Run("tap-floor 1\n");
    EXPECT_EQ(r.ExitStatus(), 1);
    EXPECT_EQ(r.error, "script line 1: floor 1: not built yet");
    EXPECT_EQ(Selected(), 0);
}

}  // namespace
