// The desktop backend draws a real scene: a camera, a lit mesh, and a UI canvas with a
// rounded panel and text, rendered offscreen and checked by sampling the saved PNG.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "backends/sdl/SdlBackend.h"
#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Builds one scene with a camera, a cube and a canvas holding a panel and its label, lets the
// backend run three frames by itself, and samples the screenshot at places where each part should
// show. Unlike stepping frame by frame, this goes through the backend's own Run loop, so its
// return value and the quit request are checked too. The pixel checks use wide colour limits,
// which leave room for lighting and smoothed edges.
struct Rgb {
    int r, g, b;
};

TEST(SceneRender, CameraMeshAndPanelShowInTheScreenshot) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::App app;
    platform::Scene& scene = app.GetScene();

    platform::Node* camNode = scene.CreateNode("Camera");
    camNode->SetLocalPosition({0, 0, -6});  // looks along +z at the origin
    auto* cam = camNode->AddComponent<platform::Camera>();
    cam->SetBackgroundColor({0.15f, 0.2f, 0.45f, 1});
    cam->SetMain(true);

    platform::Node* cube = scene.CreateNode("Cube");
    auto* mesh = cube->AddComponent<platform::MeshRenderer>();
    mesh->SetColor({0.95f, 0.6f, 0.1f, 1});
    mesh->SetSize({2, 2, 2});

    platform::Node* canvasNode = scene.CreateNode("Canvas");
    canvasNode->AddComponent<platform::RectTransform>();
    canvasNode->AddComponent<platform::Canvas>();
    canvasNode->AddComponent<platform::CanvasScaler>();
    // The parent chain matters: the panel is placed against the canvas, and the label below
    // stretches over the panel, so moving the panel takes its text along.
    platform::Node* panel = scene.CreateNode("Panel", canvasNode);
    panel->AddComponent<platform::RectTransform>()->SetFixed({0.5f, 1.0f}, {0, -120}, {600, 180});  // bottom centre, y down
    auto* img = panel->AddComponent<platform::Image>();
    img->SetColor({0.2f, 0.75f, 0.3f, 1});
    img->SetCornerRadius(30);
    platform::Node* label = scene.CreateNode("Label", panel);
    label->AddComponent<platform::RectTransform>()->SetStretch();
    auto* text = label->AddComponent<platform::Text>();
    text->SetText("Collect 12.5K");
    text->SetFontSize(64);
    text->SetColor({1, 1, 1, 1});

    sdl::SdlBackend desk(app);
    sdl::WindowOptions wo;
    wo.width = 375;
    wo.height = 667;
    wo.hidden = true;
    wo.vsync = false;
    const char* assets = std::getenv("STACKWORKS_ASSETS");
    ASSERT_TRUE(desk.Open(wo, std::string(assets ? assets : "assets") + "/Fonts/DejaVuSans.ttf")) << desk.Error();
    const std::string png = (std::filesystem::temp_directory_path() / "sw_scene_render.png").string();
    sdl::RunOptions ro;
    ro.frames = 3;
    ro.screenshot = png;
    // A fixed step keeps the three frames independent of how fast the machine draws.
    ro.fixedDelta = 1.0f / 60.0f;
    ASSERT_EQ(desk.Run(ro), 0);
    EXPECT_TRUE(app.QuitRequested()) << "the run ends through the normal quit path";

    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
    // Stops here on a failed load, because the sampling below reads through px.
    ASSERT_NE(px, nullptr);
    // Takes fractions of the picture, so the sample points do not depend on the window size.
    // Scaling by w - 1 and h - 1 keeps 1.0 on the last pixel. Here (0.12, 0.85) becomes column 44,
    // row 566.
    auto at = [&](float fx, float fy) {
        const unsigned char* p = px + (static_cast<size_t>(fy * (h - 1)) * w + static_cast<size_t>(fx * (w - 1))) * 3;
        return Rgb{p[0], p[1], p[2]};
    };
    const Rgb centre = at(0.5f, 0.5f), corner = at(0.03f, 0.03f), panelPx = at(0.12f, 0.85f);
    EXPECT_GT(centre.r, 120);
    EXPECT_LT(centre.b, 80) << "orange cube in the middle";
    EXPECT_GT(corner.b, 80);
    EXPECT_LT(corner.r, 60) << "camera background";
    EXPECT_GT(panelPx.g, 120);
    EXPECT_LT(panelPx.r, 100) << "green panel near the bottom";
    // Counts near-white pixels in rows 520 to 599 of 667. The panel's red and blue stay far below
    // 220, so its green does not count, and 150 of the 30000 pixels scanned is enough to show
    // glyphs without depending on their exact shapes.
    int white = 0;
    for (int y = static_cast<int>(h * 0.78f); y < static_cast<int>(h * 0.9f); ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 3;
            if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++white;
        }
    EXPECT_GT(white, 150) << "text on the panel";
    // The sampling lambda reads this memory, so it is released only after the last check.
    stbi_image_free(px);
}

}  // namespace
