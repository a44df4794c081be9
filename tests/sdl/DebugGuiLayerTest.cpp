// The Dear ImGui layer for developer tools in a hidden window: it starts only once a drawer
// is installed, draws it over the frame, and a press on one of its buttons reaches the
// drawer and not the game; presses elsewhere reach the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "backends/sdl/SdlBackend.h"
#include "platform/App.h"
#include "platform/DebugGui.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"

namespace {

// Runs the app on a hidden SDL window and steps frames by hand while pointer events are queued at
// chosen points. The drawer is a process-wide hook called while frames are drawn, and it reports
// button presses through counters local to the test. Whether a press was kept from the game is
// read from the shared input state between the down and up events, so each of them gets a frame of
// its own.
class DebugGuiLayerTest : public testing::Test {
protected:
    void SetUp() override {
        // Without a display SDL uses its offscreen driver. The final 0 keeps a driver already
        // chosen in the environment.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        app.GetScene().CreateNode("Camera")->AddComponent<platform::Camera>()->SetMain(true);
        sdl::WindowOptions wo;
        wo.width = 450;
        wo.height = 800;
        wo.hidden = true;
        wo.vsync = false;
        const char* assets = std::getenv("STACKWORKS_ASSETS");
        const std::string root = assets ? assets : "assets";
        sdl::FontSetup fonts(root + "/Fonts/DejaVuSans.ttf");
        // The Chinese button label needs glyphs from this second font.
        fonts.fallbackFont = root + "/Fonts/wqy-microhei.ttc";
        ASSERT_TRUE(desk.Open(wo, fonts)) << desk.Error();
    }
    void TearDown() override {
        // The installed drawer holds references to the test's local counters, so it must not
        // outlive the test. Input and screen size are shared as well and are put back for the
        // tests that follow.
        platform::SetDebugGuiDrawer({});
        platform::Input::Reset();
        platform::Screen::SetSize(750, 1334);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) desk.StepFrame(1.0f / 60.0f);
    }
    void Tap(glm::vec2 p) {
        desk.QueuePointer(sdl::SdlBackend::PointerKind::Down, p);
        Frames(1);
        desk.QueuePointer(sdl::SdlBackend::PointerKind::Up, p);
        Frames(1);
    }

    // Declared before desk, which keeps to this order: app is built first and destroyed last,
    // because desk is constructed on it.
    platform::App app;
    sdl::SdlBackend desk{app};
};

TEST_F(DebugGuiLayerTest, StaysOffWithoutADrawer) {
    Frames(3);
    EXPECT_FALSE(desk.DebugGui()->Started()) << "a normal run never starts ImGui";
}

TEST_F(DebugGuiLayerTest, PressesOnItsButtonsReachTheToolsAndNotTheGame) {
    // The two buttons touch at x = 240: add spans 40 to 240 and other 240 to 440, both from y = 70
    // to 140.
    const platform::DebugRect add{40, 70, 200, 70}, other{240, 70, 200, 70};
    int adds = 0, others = 0;
    platform::SetDebugGuiDrawer([&](platform::DebugGui& gui) {
        gui.TextBox({40, 0, 400, 70}, "FPS:60.0\n Resolution:450x800");
        if (gui.Button(add, "加钱")) ++adds;
        if (gui.Button(other, "Dynamic")) ++others;
        gui.Label({225, 600}, "12", 30.0f, {1, 1, 1, 1});
    });
    Frames(2);
    ASSERT_TRUE(desk.DebugGui()->Started());
    EXPECT_TRUE(desk.DebugGui()->DrewLastFrame());

    // This gives (140, 105), well inside the first button.
    const glm::vec2 centre(add.x + add.width / 2, add.y + add.height / 2);
    EXPECT_TRUE(desk.DebugGui()->Covers(centre));
    desk.QueuePointer(sdl::SdlBackend::PointerKind::Down, centre);
    Frames(1);
    EXPECT_FALSE(platform::Input::PointerHeld()) << "the game never saw the press";
    desk.QueuePointer(sdl::SdlBackend::PointerKind::Up, centre);
    Frames(1);
    // Checked after the release, when the press is complete: one press counts once, though the
    // drawer runs on every frame.
    EXPECT_EQ(adds, 1);
    EXPECT_EQ(others, 0);

    Tap({other.x + 100, other.y + 35});
    EXPECT_EQ(others, 1);

    // Labels are not buttons: the game gets presses there, and everywhere off the items.
    for (const glm::vec2 p : {glm::vec2(225, 600), glm::vec2(20, 790)}) {
        EXPECT_FALSE(desk.DebugGui()->Covers(p));
        desk.QueuePointer(sdl::SdlBackend::PointerKind::Down, p);
        Frames(1);
        EXPECT_TRUE(platform::Input::PointerHeld());
        desk.QueuePointer(sdl::SdlBackend::PointerKind::Up, p);
        Frames(1);
    }
    // Still one press for each button, so the presses off the items added nothing.
    EXPECT_EQ(adds + others, 2);
}

}  // namespace
