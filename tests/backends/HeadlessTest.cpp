// The headless runner: fixed frames, scripted pointer and keys, screen size.
#include <gtest/gtest.h>

#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "platform/Input.h"
#include "platform/Time.h"

using namespace platform;

namespace {

// Records what Input reports each frame.
class PointerWatch : public Component {
public:
    struct Frame {
        bool down, held, up;
        glm::vec2 pos;
        bool keyT;
    };
    std::vector<Frame> frames;

protected:
    // One entry is added per update, so the length of frames also tells how many frames a gesture
    // took.
    void Update() override {
        frames.push_back({Input::PointerDown(), Input::PointerHeld(), Input::PointerUp(), Input::PointerPosition(),
                          Input::KeyPressed(Key::T)});
    }
};

// Time and Input are global, so each test starts them afresh and sees no clock or key state from
// the one before.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
    }
};

}  // namespace

TEST_F(HeadlessTest, StepsFixedFramesAndDeliversScriptedGestures) {
    App app;
    HeadlessBackend run(app);
    EXPECT_EQ(Screen::Width(), 750);
    EXPECT_EQ(Screen::Height(), 1334);
    auto* watch = app.GetScene().CreateNode("Watch")->AddComponent<PointerWatch>();

    // The default step is a sixtieth of a second, so one second is 60 frames.
    EXPECT_EQ(run.RunSeconds(1.0), 60);
    EXPECT_NEAR(Time::TimeSinceStart(), 1.0, 1e-4);
    // Drops the 60 idle samples so that the indices below count from the start of the gesture.
    watch->frames.clear();

    run.Tap({100, 200});
    ASSERT_EQ(watch->frames.size(), 2u);
    EXPECT_TRUE(watch->frames[0].down && watch->frames[0].held && !watch->frames[0].up);
    EXPECT_TRUE(!watch->frames[1].down && !watch->frames[1].held && watch->frames[1].up);
    EXPECT_EQ(watch->frames[1].pos, glm::vec2(100, 200));

    watch->frames.clear();
    // Four steps take six frames: the press, four moves and the release. Index 2 is the second
    // move, 2/4 of the way to (40, 80), which is (20, 40).
    run.Drag({0, 0}, {40, 80}, 4);
    ASSERT_EQ(watch->frames.size(), 6u);
    EXPECT_EQ(watch->frames[2].pos, glm::vec2(20, 40));
    EXPECT_TRUE(watch->frames[3].held);
    EXPECT_TRUE(watch->frames[5].up);

    // Down and up inside one frame: both edges that frame, never held.
    watch->frames.clear();
    // Neither call runs a frame; both edges wait for the Step below and arrive together.
    run.PointerDown({5, 5});
    run.PointerUp({5, 5});
    run.Step();
    EXPECT_TRUE(watch->frames[0].down && watch->frames[0].up && !watch->frames[0].held);

    watch->frames.clear();
    run.PressKey(Key::T);
    EXPECT_TRUE(watch->frames[0].keyT);
    EXPECT_FALSE(watch->frames[1].keyT);
}

TEST_F(HeadlessTest, QuitStopsTheRunAndCustomDeltaAndSizeApply) {
    App app;
    HeadlessBackend run(app, 0.5f);
    run.SetScreenSize(1080, 1920);
    EXPECT_EQ(Screen::Width(), 1080);
    // At 0.5 s a frame, 2.0 s takes 4 frames.
    EXPECT_EQ(run.RunSeconds(2.0), 4);
    run.RequestQuit();
    EXPECT_EQ(run.Step(10), 1);  // the frame that delivers the quit
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(run.Step(10), 0);
    // No frame can run after the quit, but the condition already holds, so the answer is still
    // true.
    EXPECT_TRUE(run.RunUntil([] { return true; }, 5));
}
