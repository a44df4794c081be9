// Camera manager: dragging inside the bounds, inertia, control test, zoom and ratio fix.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "world/CameraMgr.h"

using namespace platform;

namespace {

// Steps the camera manager by hand, one simulated frame at a time, and compares the follow point
// and the cameras with worked values. A frame clears the input edges, feeds at most one pointer
// event, advances the clock by 1/60 s, runs the manager's logic and then the tweens. The setup
// fixes mode, bounds, view and projection but leaves Init to the test bodies, so that a test can
// change those settings first. Clock, input, screen size and tweens are global state, which is why
// they are reset on both sides of a test.
constexpr float kDt = 1.0f / 60.0f;

class CameraMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Screen::SetSize(750, 1334);
        Scene::SetCurrent(&scene);
        mgr = CameraMgr::Instance();
        mgr->SetCtrlMode(CtrlMode::PlaneXZ);
        mgr->SetBounds({-5, 0, -5}, {5, 0, 5});
        mgr->SetView({0, 0, 0}, 10, {45, 0, 0});
        mgr->SetProjection(true, 8, 60);
    }
    // Runs before the fixture's scene is destroyed, so no tween is left to be stepped by a later
    // test's frames. The screen size goes back too, because the ratio test changes it.
    void TearDown() override {
        Tweens().KillAll();
        Input::Reset();
        Screen::SetSize(750, 1334);
        Time::Reset();
    }
    // A null `feed` is a frame without a pointer event. Tweens run last, so a value they write
    // reaches LogicUpdate on the next frame.
    void Frame(void (*feed)(glm::vec2) = nullptr, glm::vec2 p = {}) {
        Input::BeginFrame();
        if (feed) feed(p);
        Time::Advance(kDt);
        mgr->LogicUpdate();
        Tweens().Update();
    }
    // Presses at `from`, moves by `step` pixels per frame for `frames` frames, then releases.
    void Drag(glm::vec2 from, glm::vec2 step, int frames, bool release = true) {
        // The press frame carries no movement and the release repeats the last point. A start at x
        // 375 with step -2 and 4 frames ends at 367 after six frames. Without the release the
        // pointer stays down and the caller has to feed the up event.
        Frame(Input::FeedPointerDown, from);
        glm::vec2 p = from;
        for (int i = 0; i < frames; ++i) {
            p += step;
            Frame(Input::FeedPointerMove, p);
        }
        if (release) Frame(Input::FeedPointerUp, p);
    }
    glm::vec3 Follow() const { return mgr->CameraFollow()->LocalPosition(); }

    Scene scene;
    CameraMgr* mgr = nullptr;
};

}  // namespace

TEST_F(CameraMgrTest, InitPlacesTheCameraBehindTheFollowPointAndLogsTheRatio) {
    LogCapture log;
    mgr->Init();
    EXPECT_TRUE(log.Has("CameraMgr init ratio 1.778667 1334/750"));
    Node* cam = mgr->MainCamera()->node();
    // Ten is the distance given to SetView. The camera's own forward vector is used here, so this
    // checks distance and aim together, while the pitch is checked separately below.
    const glm::vec3 expected = mgr->CameraFollow()->Position() - cam->Forward() * 10.0f;
    EXPECT_LT(glm::distance(cam->Position(), expected), 1e-4f);
    EXPECT_NEAR(cam->Forward().y, -std::sin(glm::radians(45.0f)), 1e-4f) << "pitched down 45 degrees";
    EXPECT_TRUE(mgr->MainCamera()->Orthographic());
    EXPECT_TRUE(mgr->SceneUICamera()->Orthographic());
    EXPECT_EQ(mgr->MainCamera()->BackgroundColor(), glm::vec4(1, 0.8f, 0.4f, 1));
}

TEST_F(CameraMgrTest, DragMovesOppositeToThePointerAndStopsAtTheBounds) {
    mgr->Init();
    // Pointer to the left: the follow point moves right (+x) and up-screen drags go -z.
    Drag({375, 667}, {-50, 0}, 3, false);
    EXPECT_GT(Follow().x, 0.5f);
    EXPECT_NEAR(Follow().z, 0.0f, 1e-4f);
    // Thirty more steps of 50 pixels take the pointer from x 225 to -1275, far more than the
    // bounds allow, so the clamp has to hold on every frame and not just at the end.
    for (int i = 0; i < 30; ++i) {
        Frame(Input::FeedPointerMove, Input::PointerPosition() + glm::vec2(-50, 0));
        EXPECT_LE(Follow().x, 5.0f);
    }
    EXPECT_FLOAT_EQ(Follow().x, 5.0f);
    Frame(Input::FeedPointerUp, Input::PointerPosition());
    for (int i = 0; i < 60; ++i) {
        Frame();
        EXPECT_LE(Follow().x, 5.0f) << "inertia stops at the bound too";
    }
}

TEST_F(CameraMgrTest, InertiaGlidesAfterReleaseAndStopsBelowATenth) {
    mgr->Init();
    // A slow drag, 8 pixels in total, keeps the follow point well short of the bound at x = 5.
    // Starting the glide at the bound would leave no room to see it move.
    Drag({375, 667}, {-2, 0}, 4);
    ASSERT_TRUE(mgr->IsAutoMove());
    const float released = Follow().x;
    float lastSpeed = mgr->MoveSpeed();
    int frames = 0;
    // The cap of 600 frames, ten seconds, turns a glide that never ends into a failure instead of
    // a hang.
    while (mgr->IsAutoMove() && frames < 600) {
        Frame();
        ++frames;
        // On the frame the glide ends the flag is already down, so that last speed is not held to
        // the 0.1 floor.
        if (mgr->IsAutoMove()) {
            EXPECT_LE(mgr->MoveSpeed(), lastSpeed);
            EXPECT_GE(mgr->MoveSpeed(), 0.1f);
        }
        lastSpeed = mgr->MoveSpeed();
    }
    EXPECT_FALSE(mgr->IsAutoMove());
    EXPECT_LT(frames, 600);
    EXPECT_GT(Follow().x, released) << "it glided on in the drag's direction";
    const float stopped = Follow().x;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(Follow().x, stopped);
}

TEST_F(CameraMgrTest, ControlTestBlocksDragsButNotRunningInertia) {
    mgr->Init();
    bool allowed = true;
    // The lambda captures `allowed` by reference, so flipping the variable later changes the
    // manager's answer without setting a new test.
    mgr->SetCanCtrl([&] { return allowed; });
    Drag({375, 667}, {-3, 0}, 4);
    ASSERT_TRUE(mgr->IsAutoMove());
    allowed = false;
    const float before = Follow().x;
    Frame();
    EXPECT_GT(Follow().x, before) << "inertia continues";
    while (mgr->IsAutoMove()) Frame();
    // Taken after the glide has run out; otherwise leftover inertia would move the point and look
    // like an accepted drag.
    const float rest = Follow().x;
    Drag({375, 667}, {-50, 0}, 5);
    EXPECT_FLOAT_EQ(Follow().x, rest) << "drags are ignored";
    EXPECT_FALSE(mgr->CanCtrl());
}

TEST_F(CameraMgrTest, SingleAxisModesMoveOnlyTheirAxis) {
    struct Case {
        CtrlMode mode;
        glm::vec2 step;
        // Index into the follow position: 0 is x, 1 is y, 2 is z. The steps are diagonal, so a
        // mode that let the other pointer component through would move a second axis.
        int axis;
    } cases[] = {{CtrlMode::X, {-20, -20}, 0}, {CtrlMode::Y, {-20, -20}, 1}, {CtrlMode::Z, {-20, -20}, 2}};
    for (const auto& c : cases) {
        mgr->SetCtrlMode(c.mode);
        // The setup's bounds have y fixed at 0, which would pin the Y mode. The wide box also
        // keeps clamping from hiding a wrong move on another axis.
        mgr->SetBounds({-50, -50, -50}, {50, 50, 50});
        mgr->Init();
        mgr->CameraFollow()->SetLocalPosition(glm::vec3(0.0f));
        Drag({375, 667}, c.step, 3, false);
        const glm::vec3 f = Follow();
        for (int a = 0; a < 3; ++a) {
            if (a == c.axis) EXPECT_GT(std::abs(f[a]), 0.1f) << "mode " << static_cast<int>(c.mode);
            else EXPECT_NEAR(f[a], 0.0f, 1e-4f) << "mode " << static_cast<int>(c.mode) << " axis " << a;
        }
        // Ends the drag and lets its glide run out before the next case changes the mode.
        Frame(Input::FeedPointerUp, Input::PointerPosition());
        while (mgr->IsAutoMove()) Frame();
    }
}

TEST_F(CameraMgrTest, TallScreensKeepTheWidth) {
    // The view grows by the screen ratio over the 1334/750 reference, when the screen is taller.
    // For 750x1500 the ratio is 2, so size 8 becomes 8 * 2 / 1.778667, about 8.996. In perspective
    // the factor applies to the tangent of the half angle, not the angle: 60 degrees becomes about
    // 65.98.
    struct Case {
        int w, h;
        bool ortho;
        float expected;
    } cases[] = {
        {750, 1334, true, 8.0f},
        {1334, 750, true, 8.0f},  // wider than the reference: unchanged
        {750, 1500, true, 8.0f * 2.0f / 1.778667f},
        {750, 1500, false, glm::degrees(2.0f * std::atan(2.0f / 1.778667f * std::tan(glm::radians(30.0f))))},
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        mgr->SetProjection(c.ortho, 8, 60);
        mgr->SetView({0, 0, 0}, 10, {45, 0, 0});
        mgr->Init();
        const Camera* cam = mgr->MainCamera();
        const float got = c.ortho ? cam->OrthographicSize() : cam->FieldOfView();
        EXPECT_NEAR(got, c.expected, 1e-3f) << c.w << "x" << c.h;
        EXPECT_EQ(c.ortho ? mgr->SceneUICamera()->OrthographicSize() : mgr->SceneUICamera()->FieldOfView(), got);
    }
}

TEST_F(CameraMgrTest, ZoomFactorsAndSmoothStaticZoom) {
    mgr->SetProjection(false, 8, 60);
    mgr->Init();
    mgr->ScaleScene(1.5f);
    EXPECT_NEAR(mgr->EffectiveDis(), 15.0f, 1e-4f);
    // The effective distance is right at once, 10 * 1.5, but the camera node gets two seconds of
    // frames to reach it.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(glm::distance(mgr->MainCamera()->node()->Position(), mgr->CameraFollow()->Position()), 15.0f, 0.01f);

    mgr->ScaleStaticSceneByDelay(2.0f, 0.2f);
    // One frame into a 0.2 s change the scale must lie strictly between its ends, which rules out
    // a jump.
    Frame();
    EXPECT_GT(mgr->CameraStaticScale(), 1.0f);
    EXPECT_LT(mgr->CameraStaticScale(), 2.0f);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_FLOAT_EQ(mgr->CameraStaticScale(), 2.0f);
    // The two factors multiply: 10 * 1.5 * 2 = 30.
    EXPECT_NEAR(mgr->EffectiveDis(), 30.0f, 1e-3f);
}

TEST_F(CameraMgrTest, ResetPosShakeAndHelpers) {
    mgr->Init();
    LogCapture log;
    mgr->ChangePos({3, 0, 2}, true);
    // No frame runs between the call and this check, so the move has to be applied inside
    // ChangePos.
    EXPECT_EQ(Follow(), glm::vec3(3, 0, 2));
    mgr->ResetPos();
    EXPECT_EQ(Follow(), glm::vec3(0, 0, 0));
    EXPECT_TRUE(log.Has("CamraMgr ChangePos"));
    EXPECT_TRUE(log.Has("CamraMgr ResetPos"));

    auto shake = mgr->Shake(0.5f, 1.0f);
    ASSERT_TRUE(shake);
    Frame();
    Frame();
    EXPECT_GT(glm::length(Follow()), 0.0f);
    // The shake lasts 0.5 s, 30 frames; with the two above, 42 have passed, so the offset must be
    // gone.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_LT(glm::length(Follow()), 1e-4f);

    Node* cam = mgr->MainCamera()->node();
    EXPECT_LT(glm::distance(mgr->PosOfDis(4), cam->Position() + cam->Forward() * 4.0f), 1e-4f);
    Node label("Label");
    mgr->LookCamera(label);
    // The label takes the camera's direction rather than turning to point at it, so it stays
    // parallel to the view plane.
    EXPECT_LT(glm::distance(label.Forward(), cam->Forward()), 1e-5f);

    mgr->SetBackGround("");
    EXPECT_EQ(mgr->MainCamera()->ClearFlags(), CameraClearFlags::SolidColor);
    mgr->SetBackGround("Textures/Sky");
    EXPECT_EQ(mgr->MainCamera()->ClearFlags(), CameraClearFlags::Depth);
    EXPECT_EQ(mgr->MainCamera()->BackgroundTexture(), "Textures/Sky");
}
