// The Dear ImGui layer of the developer menu in a hidden window: it starts only once a menu
// is installed, draws it over the frame, and a press on one of its buttons reaches the menu
// and not the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "backends/sdl/SdlBackend.h"
#include "framework/DebugMgr.h"
#include "framework/DynamicFrameMgr.h"
#include "platform/App.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "tests/sdl/GlDriverPin.h"

namespace {

class DebugGuiLayerTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        DebugMgr::Reset();
        app.GetScene().CreateNode("Camera")->AddComponent<platform::Camera>()->SetMain(true);
        sdl::WindowOptions wo;
        wo.width = 450;
        wo.height = 800;
        wo.hidden = true;
        wo.vsync = false;
        const char* assets = std::getenv("STACKWORKS_ASSETS");
        const std::string root = assets ? assets : "assets";
        sdl::FontSetup fonts(root + "/Fonts/DejaVuSans.ttf");
        fonts.fallbackFont = root + "/Fonts/wqy-microhei.ttc";
        ASSERT_TRUE(desk.Open(wo, fonts)) << desk.Error();
        PinGlDriverLibraries();
    }
    void TearDown() override {
        DebugMgr::Reset();
        platform::Input::Reset();
        platform::Screen::SetSize(750, 1334);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) desk.StepFrame(1.0f / 60.0f);
    }

    platform::App app;
    sdl::SdlBackend desk{app};
};

TEST_F(DebugGuiLayerTest, StaysOffWithoutDebugMode) {
    DebugMgr::Instance();
    Frames(3);
    EXPECT_FALSE(desk.DebugGui()->Started()) << "a normal run never starts ImGui";
}

TEST_F(DebugGuiLayerTest, PressesOnTheMenuReachItAndNotTheGame) {
    DebugMgr::SetDebug(true);
    DebugMgr& menu = *DebugMgr::Instance();
    DynamicFrameMgr::Instance();
    int coins = 0;
    DebugMgr::AddDebugMenu("加钱", [&] { ++coins; });
    Frames(2);
    ASSERT_TRUE(desk.DebugGui()->Started());
    EXPECT_TRUE(desk.DebugGui()->DrewLastFrame());

    const platform::DebugRect toggle = menu.ButtonRect(1, 1);  // "Triangles: off"
    const glm::vec2 centre(toggle.x + toggle.width / 2, toggle.y + toggle.height / 2);
    EXPECT_TRUE(desk.DebugGui()->Covers(centre));
    desk.QueuePointer(sdl::SdlBackend::PointerKind::Down, centre);
    Frames(1);
    EXPECT_FALSE(platform::Input::PointerHeld()) << "the game never saw the press";
    desk.QueuePointer(sdl::SdlBackend::PointerKind::Up, centre);
    Frames(1);
    EXPECT_TRUE(menu.ShowTriangleNum());

    // Close, the two overlay switches, "60FPS", "Dynamic", then "加钱": entry 5, column 1, row 1 + 5 / 2.
    const platform::DebugRect add = menu.ButtonRect(1, 3);
    const glm::vec2 addCentre(add.x + add.width / 2, add.y + add.height / 2);
    desk.QueuePointer(sdl::SdlBackend::PointerKind::Down, addCentre);
    Frames(1);
    desk.QueuePointer(sdl::SdlBackend::PointerKind::Up, addCentre);
    Frames(1);
    EXPECT_EQ(coins, 1);

    // Outside the menu the game gets the press.
    const glm::vec2 free(20.0f, 790.0f);
    EXPECT_FALSE(desk.DebugGui()->Covers(free));
    desk.QueuePointer(sdl::SdlBackend::PointerKind::Down, free);
    Frames(1);
    EXPECT_TRUE(platform::Input::PointerHeld());
    desk.QueuePointer(sdl::SdlBackend::PointerKind::Up, free);
    Frames(1);
}

}  // namespace
