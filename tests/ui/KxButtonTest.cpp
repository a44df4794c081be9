// KxButton: press feedback, long press with ticks, double click, and what a disabled button
// refuses, driven through the real event system.
#include "tests/ui/WindowFixture.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/KxButton.h"

namespace {

// One button on a canvas, with listeners that record what it raises. The tests drive the pointer
// through `run` and then compare the counters. Clicks are only counted, while long presses and
// ticks keep their game time so that the spacing between them can be checked.
class KxButtonTest : public WindowFixture {
protected:
    KxButtonTest() {
        app.GetScene().CreateNode("EventSystem")->AddComponent<platform::UiEventSystem>();
        platform::Node* canvas = app.GetScene().CreateNode("Canvas");
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>();
        platform::Node* n = app.GetScene().CreateNode("Btn", canvas);
        n->AddComponent<platform::RectTransform>()->SetFixed({0.5f, 0.5f}, {0, 0}, {300, 120});
        n->AddComponent<platform::Image>();
        btn = n->AddComponent<KxButton>();
        btn->onClick().AddListener([this] { clicks++; });
        btn->OnDoubleClick().AddListener([this] { doubles++; });
        btn->onLongPress().AddListener([this] { longPresses.push_back(Now()); });
        btn->onLongPressTick().AddListener([this] { ticks.push_back(Now()); });
        // A frame runs before the first pointer event, so the canvas and button have been through
        // an update when a test presses them.
        run->Step(1);
    }
    static double Now() { return platform::Time::TimeSinceStart(); }
    // Half of the 750 x 1334 screen, which is where the button's 0.5, 0.5 anchor puts it.
    static constexpr glm::vec2 kCentre{375, 667};

    KxButton* btn;
    int clicks = 0, doubles = 0;
    std::vector<double> longPresses, ticks;
};

TEST_F(KxButtonTest, HoldingOneSecondGivesOneLongPressAndTicksEveryTenthAfterIt) {
    run->PointerDown(kCentre);
    run->Step(1);
    // Taken after the frame that handles the press, so the delays below are measured from that
    // frame.
    const double downAt = Now();
    // The two spare frames matter: a long press that starts one frame late, at about 0.617 s, has
    // its fifth tick near 1.017 s, still inside the 1.033 s hold, while a sixth near 1.1 s stays
    // outside.
    run->RunSeconds(1.0 + 2.0 / 60);  // the long press starts on the first frame past 0.6 s
    run->PointerUp(kCentre);
    run->Step(1);
    ASSERT_EQ(longPresses.size(), 1u);
    EXPECT_NEAR(longPresses[0] - downAt, 0.6, 1.0 / 60 + 1e-6);
    ASSERT_EQ(ticks.size(), 5u);  // about 0.6, 0.7, 0.8, 0.9, 1.0 s
    // The first tick carries the same time as the long press itself, not one interval later.
    EXPECT_DOUBLE_EQ(ticks[0], longPresses[0]);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 0.1, 1.0 / 60 + 1e-6);
    EXPECT_EQ(clicks, 0) << "the release of a long press is not also a click";
}

TEST_F(KxButtonTest, PressShrinksTheButtonAndReleaseGrowsItBack) {
    run->PointerDown(kCentre);
    run->Step(20);  // past the 0.2 s shrink in fixed 0.02 s steps
    EXPECT_FLOAT_EQ(btn->node()->LocalScale().x, 0.9f);
    run->PointerUp(kCentre);
    run->Step(20);
    EXPECT_FLOAT_EQ(btn->node()->LocalScale().x, 1.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(KxButtonTest, MovingOffAHeldButtonEndsTheLongPressAndGrowsItBack) {
    run->PointerDown(kCentre);
    // Half of the 0.6 s threshold. The 1.0 s after the move would pass it if the hold were still
    // being counted.
    run->RunSeconds(0.3);
    // The button covers y from 607 to 727, so this point is well off it.
    run->PointerMove({375, 1200});
    run->RunSeconds(1.0);
    EXPECT_TRUE(longPresses.empty());
    EXPECT_TRUE(ticks.empty());
    // Checked before the pointer goes up: leaving the button is enough to restore its size.
    EXPECT_FLOAT_EQ(btn->node()->LocalScale().x, 1.0f);
    run->PointerUp({375, 1200});
    run->Step(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(KxButtonTest, ANonInteractableButtonNeitherScalesNorRaisesEvents) {
    btn->SetInteractable(false);
    run->PointerDown(kCentre);
    run->RunSeconds(1.0);
    EXPECT_FLOAT_EQ(btn->node()->LocalScale().x, 1.0f);
    run->PointerUp(kCentre);
    run->Step(1);
    // Calls the button directly, without the pointer, so the refusal is also checked where hit
    // testing plays no part.
    btn->Press();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(longPresses.empty());
    EXPECT_TRUE(ticks.empty());
}

TEST_F(KxButtonTest, WithDoubleClickOnlyTheSecondTapCounts) {
    btn->mEnableDoubleClick = true;
    run->Tap(kCentre);
    run->Step(2);
    EXPECT_EQ(doubles, 0);
    // The first tap raises neither event, and the pair raises one double click and still no plain
    // click.
    EXPECT_EQ(clicks, 0);
    run->Tap(kCentre);
    run->Step(1);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(KxButtonTest, KeyboardConfirmLogsAndClicks) {
    platform::LogCapture log;
    btn->OnSubmit();
    // No frame is stepped in between, so the click has to be raised inside OnSubmit.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Has("OnPress"));
}

TEST_F(KxButtonTest, DisablingMidPressRestoresTheScaleAtOnce) {
    run->PointerDown(kCentre);
    // Five frames are about 0.083 s, partway through the 0.2 s shrink.
    run->Step(5);
    EXPECT_LT(btn->node()->LocalScale().x, 1.0f);
    btn->SetEnabled(false);
    // Read without stepping a frame: the scale must be reset within SetEnabled, not by a later
    // animation.
    EXPECT_FLOAT_EQ(btn->node()->LocalScale().x, 1.0f);
}

}  // namespace
