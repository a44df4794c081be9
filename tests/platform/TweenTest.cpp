// Tweens: timing on scaled and unscaled time, loops, delay, kill, completion, node tweens.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/scene/Scene.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/SmoothDamp.h"
#include "platform/tween/TweenManager.h"

using namespace platform;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    // The manager is shared by all tests, and its tweens hold references to locals that are gone
    // by now. They are killed first, and the zero-length Advance then lets the manager clear them
    // out without any time passing.
    void TearDown() override {
        Tweens().KillAll();
        Tweens().Advance(0, 0);
        Time::Reset();
    }
    // Runs n frames of `dt` real seconds through the frame clock, as the app does.
    void Frames(int n, float dt = 0.1f) {
        // Time::Advance takes real seconds and applies the time scale; the update after it reads
        // the result, so the two must run in this order.
        for (int i = 0; i < n; ++i) {
            Time::Advance(dt);
            Tweens().Update();
        }
    }
    // Both lambdas refer to the caller's float, so it has to outlive the tween. The getter
    // supplies the start value, and that is read when the tween starts, not here.
    TweenPtr FloatTween(float& value, float end, float duration) {
        return Tweens().To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }
};

}  // namespace

TEST_F(TweenTest, ScaledTweenWaitsWhileTimeIsStoppedButUnscaledOneFinishes) {
    float scaled = 0, unscaled = 0;
    bool scaledDone = false, unscaledDone = false;
    FloatTween(scaled, 10, 1.0f)->SetEase(Ease::Linear).OnComplete([&] { scaledDone = true; });
    FloatTween(unscaled, 10, 1.0f)->SetEase(Ease::Linear).SetUnscaled().OnComplete([&] { unscaledDone = true; });

    Time::SetTimeScale(0.0f);
    // Five frames of 0.1 s are half of the duration. At linear ease the unscaled value is at 5,
    // while the scaled tween has received no time at all.
    Frames(5);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 5.0f, 1e-4f);
    Frames(5);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FLOAT_EQ(unscaled, 10.0f);
    EXPECT_FALSE(scaledDone);

    Time::SetTimeScale(2.0f);  // scaled time now runs twice as fast
    // 5 frames x 0.1 s x 2 is exactly the one second that the scaled tween still needs in full.
    Frames(5);
    EXPECT_TRUE(scaledDone);
    EXPECT_FLOAT_EQ(scaled, 10.0f);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsReadThen) {
    float v = 0;
    FloatTween(v, 10, 1.0f)->SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(3);  // 0.3 s: still waiting
    EXPECT_FLOAT_EQ(v, 0.0f);
    v = 4;  // changed during the delay: the tween starts from here
    Frames(3);  // 0.6 s: 0.1 s into the tween
    // Start 4, end 10, a tenth of the way: 4 + 6 x 0.1 = 4.6. Had the start been read on creation,
    // the value would be 1.
    EXPECT_NEAR(v, 4.6f, 1e-4f);
    Frames(10);
    EXPECT_FLOAT_EQ(v, 10.0f);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCountSteps) {
    struct Case {
        const char* what;
        int loops;
        LoopType type;
        float endValue;
        int steps;
        // All three cases stand at 5 here: the second round is half done, and a restart on its way
        // up meets a yoyo on its way down. The end value and step count tell them apart.
        float valueAt1_5s;
    } cases[] = {
        {"restart twice", 2, LoopType::Restart, 10.0f, 2, 5.0f},
        {"yoyo twice ends at the start", 2, LoopType::Yoyo, 0.0f, 2, 5.0f},
        {"yoyo three times ends at the end", 3, LoopType::Yoyo, 10.0f, 3, 5.0f},
    };
    for (const auto& c : cases) {
        float v = 0;
        int steps = 0;
        bool done = false;
        FloatTween(v, 10, 1.0f)
            ->SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { done = true; });
        Frames(15);
        EXPECT_NEAR(v, c.valueAt1_5s, 1e-3f) << c.what;
        // Brings the total to 3.5 s, past the end of the longest case with its three rounds of one
        // second.
        Frames(20);
        EXPECT_TRUE(done) << c.what;
        EXPECT_EQ(steps, c.steps) << c.what;
        EXPECT_FLOAT_EQ(v, c.endValue) << c.what;
    }
}

TEST_F(TweenTest, InfiniteLoopRunsUntilKilled) {
    float v = 0;
    int steps = 0;
    bool completed = false;
    auto t = FloatTween(v, 1, 0.5f);
    t->SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] { completed = true; });
    Frames(100);
    EXPECT_TRUE(t->IsActive());
    // 100 frames of 0.1 s are 10 s, and each round of 0.5 s reports one step.
    EXPECT_EQ(steps, 20);
    t->Kill();
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(completed);
    // Kill makes the tween inactive at once, but the manager lets go of it during its next update.
    Frames(1);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
    struct Case {
        bool complete;
        float expected;
        // Both kills come at 0.3 s. A plain one leaves the value at 3 and does not call
        // OnComplete; a completing one jumps to 10 and does. OnKill runs once either way.
        bool completed;
    } cases[] = {{false, 3.0f, false}, {true, 10.0f, true}};
    for (const auto& c : cases) {
        float v = 0;
        bool completed = false;
        int kills = 0;
        auto t = FloatTween(v, 10, 1.0f);
        t->SetEase(Ease::Linear).OnComplete([&] { completed = true; }).OnKill([&] { ++kills; });
        Frames(3);
        t->Kill(c.complete);
        // Further frames show that a killed tween writes nothing more.
        Frames(5);
        EXPECT_NEAR(v, c.expected, 1e-4f) << "complete=" << c.complete;
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(kills, 1);
        t->Kill(true);  // a dead tween ignores further calls
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    // Just the addresses of a and b matter, as the identity of a target; their values are not
    // read.
    int a = 0, b = 0;
    float va = 0, vb = 0;
    Tweens().To([&] { return va; }, [&](float x) { va = x; }, 1, 1.0f, &a);
    Tweens().To([&] { return va; }, [&](float x) { va = x; }, 1, 1.0f, &a);
    Tweens().To([&] { return vb; }, [&](float x) { vb = x; }, 1, 1.0f, &b);
    EXPECT_TRUE(Tweens().IsTweening(&a));
    EXPECT_EQ(Tweens().KillTarget(&a), 2);
    EXPECT_FALSE(Tweens().IsTweening(&a));
    EXPECT_TRUE(Tweens().IsTweening(&b));
    // Null matches no target, so it cannot be used to kill tweens that were made without one.
    EXPECT_EQ(Tweens().KillTarget(nullptr), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensSafely) {
    float v1 = 0, v2 = 0, v3 = 0;
    TweenPtr second = FloatTween(v2, 5, 10.0f);
    // Created after second and lasting a single frame, so its callback runs inside the first
    // update and changes the set of tweens while the manager is working through it.
    TweenPtr first = FloatTween(v1, 1, 0.1f);
    first->OnComplete([&] {
        second->Kill();
        FloatTween(v3, 1, 0.1f)->SetEase(Ease::Linear);  // starts on the next frame
    });
    Frames(1);
    EXPECT_FALSE(second->IsActive());
    // The tween added by the callback does not join the update that is under way. It gets its
    // first time step on the next frame, and at 0.1 s it finishes there.
    EXPECT_FLOAT_EQ(v3, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(v3, 1.0f);
}

TEST_F(TweenTest, KillAllFromInsideACallbackIsSafe) {
    float v = 0, w = 0;
    // Long tweens are created both before and after the one with the callback, so KillAll strikes
    // with entries on either side of the tween being updated.
    FloatTween(w, 1, 5.0f);
    FloatTween(v, 1, 0.1f)->OnComplete([] { Tweens().KillAll(); });
    FloatTween(w, 2, 5.0f);
    Frames(2);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, DelayedCallFiresOnce) {
    int calls = 0;
    Tweens().DelayedCall(0.25f, [&] { ++calls; });
    // 0.2 s, just short of the delay. The third frame passes it, and the four after that show that
    // the call is not repeated.
    Frames(2);
    EXPECT_EQ(calls, 0);
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on InOutBounce being the last enumerator and on the values having no gaps. An ease
    // added after it would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
    EXPECT_LT(Evaluate(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(Evaluate(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_EQ(EaseFromName("InOutQuad"), Ease::InOutQuad);
    EXPECT_FALSE(EaseFromName("Wobbly").has_value());
}

TEST_F(TweenTest, NodeTweensReachTheirEndState) {
    Scene scene;
    Node* n = scene.CreateNode("Box");
    n->SetPosition({1, 0, 0});
    tween::Move(*n, {1, 0, 10}, 1.0f);
    tween::Scale(*n, 2.0f, 1.0f);
    tween::LocalRotate(*n, {0, 90, 0}, 1.0f);
    // One frame more than the second needs, so that rounding in the summed time cannot leave the
    // tweens a hair short of the end.
    Frames(11);
    EXPECT_NEAR(glm::distance(n->Position(), glm::vec3(1, 0, 10)), 0.0f, 1e-4f);
    EXPECT_NEAR(n->LocalScale().x, 2.0f, 1e-5f);
    // A quarter turn about Y carries forward from +Z to +X.
    EXPECT_NEAR(glm::distance(n->Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, PathMoveVisitsThePointsAtAnEvenSpeed) {
    Scene scene;
    Node* n = scene.CreateNode("Walker");
    // 0 -> (10,0,0) -> (10,0,10): 20 units; halfway is the corner.
    tween::PathMove(*n, {{10, 0, 0}, {10, 0, 10}}, 2.0f)->SetEase(Ease::Linear);
    Frames(10);
    EXPECT_NEAR(glm::distance(n->Position(), glm::vec3(10, 0, 0)), 0.0f, 1e-3f);
    Frames(10);
    EXPECT_NEAR(glm::distance(n->Position(), glm::vec3(10, 0, 10)), 0.0f, 1e-3f);

    // A curved path still passes through its points and ends on the last one.
    n->SetPosition({0, 0, 0});
    tween::PathMove(*n, {{5, 5, 0}, {10, 0, 0}}, 1.0f, PathType::CatmullRom)->SetEase(Ease::Linear);
    float highest = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1, 0.05f);
        highest = std::max(highest, n->Position().y);
    }
    // The middle point is 5 high, but the sampled positions may miss it slightly and the curve
    // need not peak exactly there, hence the wide tolerance.
    EXPECT_NEAR(highest, 5.0f, 0.3f);
    EXPECT_NEAR(glm::distance(n->Position(), glm::vec3(10, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(TweenTest, RotateBeyond360TurnsFullRounds) {
    Scene scene;
    Node* wheel = scene.CreateNode("Wheel");
    // 1080 degrees ends in the same orientation as no turn at all, so the final pose proves
    // nothing. Up.x goes from negative to non-negative once in each turn, and counting that gives
    // the three rounds.
    int forwardCrossings = 0;
    glm::vec3 last = wheel->Up();
    tween::LocalRotate(*wheel, {0, 0, 1080}, 3.0f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    // 300 steps of 0.01 s turn the wheel by 3.6 degrees each, small enough that no half turn is
    // skipped between two samples.
    for (int i = 0; i < 300; ++i) {
        Frames(1, 0.01f);
        const glm::vec3 up = wheel->Up();
        if (last.x < 0 && up.x >= 0) ++forwardCrossings;  // up passes straight up again
        last = up;
    }
    EXPECT_EQ(forwardCrossings, 3);
    EXPECT_NEAR(glm::distance(wheel->Up(), glm::vec3(0, 1, 0)), 0.0f, 1e-3f);
}

TEST_F(TweenTest, ShakeReturnsHomeAndKeepsOtherMovement) {
    // A fixed seed makes the random shake the same on each run.
    Random::InitState(7);
    Scene scene;
    Node* n = scene.CreateNode("Cam");
    n->SetPosition({0, 5, 0});
    tween::ShakePosition(*n, 1.0f, glm::vec3(0.5f));
    float farthest = 0;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        farthest = std::max(farthest, glm::distance(n->Position(), glm::vec3(0, 5, 0)));
        // A strength of 0.5 on each of three axes can add up to 0.5 x 1.732 along the diagonal, so
        // 1.8 leaves a little room above the true limit.
        EXPECT_LE(glm::distance(n->Position(), glm::vec3(0, 5, 0)), 0.5f * 1.8f);
    }
    EXPECT_GT(farthest, 0.05f);
    // A move made by someone else during the shake stays.
    tween::ShakePosition(*n, 0.5f, glm::vec3(0.5f));
    Frames(2);
    // Added to the shaken position, so the shake's current offset is still in it. Ending at (3, 5,
    // 0) requires the shake to take back its own offset instead of restoring a remembered
    // position.
    n->SetPosition(n->Position() + glm::vec3(3, 0, 0));
    Frames(10);
    EXPECT_NEAR(glm::distance(n->Position(), glm::vec3(3, 5, 0)), 0.0f, 1e-4f);
}

TEST(SmoothDamp, ApproachesWithoutOvershootAndStops) {
    // vel is state that SmoothDamp reads and updates, so the same variable has to be passed on
    // each step of one movement.
    float v = 0, vel = 0;
    float prev = v;
    // 200 steps are about 3.3 s, eleven times the smoothing time, long enough to settle within the
    // tolerance.
    for (int i = 0; i < 200; ++i) {
        v = SmoothDamp(v, 10.0f, vel, 0.3f, 1.0f / 60.0f);
        EXPECT_GE(v, prev);
        EXPECT_LE(v, 10.0f);
        prev = v;
    }
    EXPECT_NEAR(v, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(SmoothDamp(3.0f, 10.0f, vel, 0.3f, 0.0f), 3.0f);  // no time, no change
    // The shorter way round, across 360: +20 and not -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
}
