// The quality levels as the desktop renderer carries them out, offscreen: Low's render scale
// (720 / 1080) draws the game camera into a smaller target stretched over the window, High's
// shadows darken what the light cannot reach, and the GL timer queries feed the frame timings.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "backends/sdl/SdlBackend.h"
#include "platform/App.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Node.h"

namespace {

// Draws small scenes through the desktop backend into a hidden window, saves chosen frames as PNG
// files and judges the pixels read back from them. A test builds its scene with AddCamera and
// AddMesh, opens the window, then alternates between changing a render setting and taking a Shot,
// so two pictures of one scene differ by that setting. The render settings and screen size are
// static state shared by the whole process, which is why the fixture resets them around each test.
struct Picture {
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    explicit Picture(const std::string& png) {
        int n = 0;
        // The last argument makes stb_image deliver three channels whatever the file holds; the
        // stride of 3 in At and OrangeShare relies on it.
        px = stbi_load(png.c_str(), &w, &h, &n, 3);
    }
    ~Picture() { stbi_image_free(px); }
    // Rows run from the top with no padding. There is no range check, so callers keep x and y
    // inside the picture; for Brightness that means at least r pixels away from the border.
    const unsigned char* At(int x, int y) const { return px + (static_cast<size_t>(y) * w + x) * 3; }
    // Mean brightness (0..255) of the (2r+1)^2 square around a point.
    double Brightness(int cx, int cy, int r = 3) const {
        // Averaging evens out single noisy or edge pixels: the default r of 3 covers 7 x 7 = 49 of
        // them.
        double sum = 0.0;
        int n = 0;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                const unsigned char* p = At(x, y);
                sum += (p[0] + p[1] + p[2]) / 3.0;
                ++n;
            }
        return sum / n;
    }
    // Share of the picture in the cube's orange.
    double OrangeShare() const {
        long count = 0;
        for (int i = 0; i < w * h; ++i) {
            const unsigned char* p = px + static_cast<size_t>(i) * 3;
            // As plain bytes the cube's orange has red near 242 and blue near 26, while the
            // background has about 38 and 115. The limits lie between the two, leaving room for
            // darker, shaded faces.
            if (p[0] > 150 && p[2] < 90) ++count;
        }
        return static_cast<double>(count) / (static_cast<double>(w) * h);
    }
};

class RenderQuality : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver name when its video part starts, so this has to come before Open.
        // The final 0 keeps a driver that the environment already names.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::RenderSettings::Reset();
    }
    void TearDown() override {
        platform::RenderSettings::Reset();
        platform::Screen::SetSize(750, 1334);
    }
    // Opens the hidden window; false (with the reason recorded) when it cannot.
    bool Open(int w, int h) {
        sdl::WindowOptions wo;
        wo.width = w;
        wo.height = h;
        wo.hidden = true;
        wo.vsync = false;
        // Without the variable the font is looked up relative to the working directory.
        const char* assets = std::getenv("STACKWORKS_ASSETS");
        if (!desk.Open(wo, std::string(assets ? assets : "assets") + "/Fonts/DejaVuSans.ttf")) return false;
        return true;
    }
    std::string Shot(const char* name, int frames = 3) {
        const std::string png = (std::filesystem::temp_directory_path() / name).string();
        // Runs frames - 1 plain steps and saves the last one: 3 gives two steps and then the
        // picture, 1 saves the very first step.
        for (int i = 1; i < frames; ++i) desk.StepFrame(1.0f / 60.0f);
        EXPECT_TRUE(desk.StepFrame(1.0f / 60.0f, png));
        return png;
    }
    platform::Camera* AddCamera(glm::vec3 pos, glm::vec3 euler) {
        platform::Node* n = app.GetScene().CreateNode("Camera");
        n->SetLocalPosition(pos);
        n->SetLocalEulerAngles(euler);
        auto* cam = n->AddComponent<platform::Camera>();
        cam->SetBackgroundColor({0.15f, 0.2f, 0.45f, 1});
        cam->SetMain(true);
        return cam;
    }
    platform::MeshRenderer* AddMesh(platform::PrimitiveShape shape, glm::vec3 pos, glm::vec3 size, glm::vec4 color) {
        platform::Node* n = app.GetScene().CreateNode("Mesh");
        n->SetLocalPosition(pos);
        auto* m = n->AddComponent<platform::MeshRenderer>();
        m->SetShape(shape);
        m->SetSize(size);
        m->SetColor(color);
        return m;
    }

    // The backend is constructed with a reference to the app, so the app must be declared first:
    // members are built in this order and destroyed in reverse.
    platform::App app;
    sdl::SdlBackend desk{app};
};

TEST_F(RenderQuality, LowScaleDrawsTheWorldSmallerAndStretchesItOverTheWindow) {
    platform::Camera* cam = AddCamera({0, 0, -6}, {0, 0, 0});
    AddMesh(platform::PrimitiveShape::Box, {0, 0, 0}, {2, 2, 2}, {0.95f, 0.6f, 0.1f, 1});
    ASSERT_TRUE(Open(1080, 1920)) << desk.Error();

    const std::string fullPng = Shot("sw_quality_normal.png", 1);
    EXPECT_EQ(desk.Renderer()->LastWorldWidth(), 1080);

    // What the governor's Low asks for on a 1080-pixel screen.
    platform::RenderSettings::SetRenderScale(720.0f / 1080.0f, 720.0f / 1080.0f);
    // The scale is already set here, but the camera has not opted in yet. Moving the opt-in above
    // this shot would make the full-size check fail.
    const std::string ignored = Shot("sw_quality_ignored.png", 1);
    EXPECT_EQ(desk.Renderer()->LastWorldWidth(), 1080) << "a camera that does not allow it stays full size";
    cam->SetAllowDynamicResolution(true);
    const std::string lowPng = Shot("sw_quality_low.png", 1);
    EXPECT_EQ(desk.Renderer()->LastWorldWidth(), 720) << "1080 x 720/1080";
    // Height shrinks by its own factor: 1920 x 720/1080 = 1280.
    EXPECT_EQ(desk.Renderer()->LastWorldHeight(), 1280);

    const Picture full(fullPng), low(lowPng);
    ASSERT_NE(low.px, nullptr);
    EXPECT_EQ(low.w, 1080) << "the picture still fills the window";
    EXPECT_EQ(low.h, 1920);
    // The cube covers the same part of the window at both sizes.
    ASSERT_GT(full.OrangeShare(), 0.05);
    // The tolerance is one percent of the full-size share, not of the picture: a share of 0.10 may
    // move by 0.001. That leaves room for softer edges but not for a cube drawn at two thirds of
    // its size.
    EXPECT_NEAR(low.OrangeShare(), full.OrangeShare(), 0.01 * full.OrangeShare());
    // A world picture that was not stretched this far could leave the corner black, which the blue
    // limit rejects; the background's own blue is about 115.
    const unsigned char* corner = low.At(20, 20);
    EXPECT_GT(corner[2], 80) << "background up to the window's corner";
    EXPECT_LT(corner[0], 60);
}

TEST_F(RenderQuality, HighCastsShadowsAndNormalDoesNot) {
    // Pitched down 35 degrees from a height of 6, the view meets the ground about 8.6 units ahead,
    // near z = 0.6, close to where the shadow falls.
    platform::Camera* cam = AddCamera({0, 6, -8}, {35, 0, 0});
    AddMesh(platform::PrimitiveShape::Plane, {0, 0, 0}, {12, 1, 12}, {0.85f, 0.85f, 0.85f, 1});
    AddMesh(platform::PrimitiveShape::Box, {0, 1.5f, 0}, {1, 1, 1}, {0.9f, 0.2f, 0.2f, 1});
    ASSERT_TRUE(Open(300, 400)) << desk.Error();
    // Has to equal the window size, because the projected points are used directly as pixel
    // positions in the PNG. The box's centre is 1.5 above the ground, so along the light it lands
    // at x = -0.6, z = 0.9, next to the first sample point.
    const glm::vec2 size(300, 400);
    // The light travels along (-0.4, -1, 0.6): the box's shadow falls behind it, to the left.
    const glm::vec3 shade = cam->WorldToScreenPoint({-0.6f, 0.0f, 1.0f}, size);
    const glm::vec3 open = cam->WorldToScreenPoint({2.5f, 0.0f, -2.5f}, size);
    // A point behind the camera would still project to some pixel, but a meaningless one.
    ASSERT_GT(shade.z, 0.0f);

    platform::RenderSettings::SetShadows(platform::ShadowQuality::Disable);
    const Picture normal(Shot("sw_quality_noshadow.png"));
    EXPECT_FALSE(desk.Renderer()->LastFrameShadowed());
    platform::RenderSettings::SetShadows(platform::ShadowQuality::All);
    const Picture high(Shot("sw_quality_shadow.png"));
    EXPECT_TRUE(desk.Renderer()->LastFrameShadowed());

    const int sx = static_cast<int>(shade.x), sy = static_cast<int>(shade.y);
    const int ox = static_cast<int>(open.x), oy = static_cast<int>(open.y);
    // Compared with the same spot without shadows, so the ground's own colour cancels out: a
    // brightness of 200 has to drop below 160.
    EXPECT_LT(high.Brightness(sx, sy), 0.8 * normal.Brightness(sx, sy)) << "the ground under the box is shaded";
    EXPECT_NEAR(high.Brightness(ox, oy), normal.Brightness(ox, oy), 3.0) << "open ground stays lit";
    // Keeps the comparisons above from passing on a picture that is dark everywhere.
    EXPECT_GT(normal.Brightness(ox, oy), 150.0) << "ground facing the light is lit, not only ambient";
}

// The light and most casters stand still: the map is drawn again only for what moved, and a
// moved caster's shadow follows it, also in frames where it is still moving.
TEST_F(RenderQuality, ShadowMapIsKeptWhileNothingCastMoves) {
    platform::Camera* cam = AddCamera({0, 6, -8}, {35, 0, 0});
    AddMesh(platform::PrimitiveShape::Plane, {0, 0, 0}, {12, 1, 12}, {0.85f, 0.85f, 0.85f, 1});
    platform::MeshRenderer* box = AddMesh(platform::PrimitiveShape::Box, {0, 1.5f, 0}, {1, 1, 1}, {0.9f, 0.2f, 0.2f, 1});
    ASSERT_TRUE(Open(300, 400)) << desk.Error();
    platform::RenderSettings::SetShadows(platform::ShadowQuality::All);
    const glm::vec2 size(300, 400);
    const sdl::GlShadowMap& map = desk.Renderer()->ShadowMap();
    auto point = [&](glm::vec3 world) {
        const glm::vec3 p = cam->WorldToScreenPoint(world, size);
        return glm::ivec2(static_cast<int>(p.x), static_cast<int>(p.y));
    };

    Shot("sw_shadow_settle.png", 3);
    const int still = map.StillPasses(), moving = map.MovingPasses();
    EXPECT_GE(still, 1);
    const Picture before(Shot("sw_shadow_kept.png", 5));
    EXPECT_TRUE(desk.Renderer()->LastFrameShadowed());
    EXPECT_EQ(map.StillPasses(), still) << "nothing moved: the kept map serves";
    EXPECT_EQ(map.MovingPasses(), moving);

    // Shadows from the old and the new place of the box (the light travels along -0.4, -1, 0.6).
    const glm::ivec2 oldShade = point({-0.6f, 0.0f, 1.0f}), newShade = point({2.4f, 0.0f, 1.0f});
    ASSERT_LT(before.Brightness(oldShade.x, oldShade.y), 0.8 * before.Brightness(newShade.x, newShade.y));
    const double lit = before.Brightness(newShade.x, newShade.y);

    // Moving: drawn over the kept map each frame.
    box->node()->SetLocalPosition({2.9f, 1.5f, 0});
    desk.StepFrame(1.0f / 60.0f);
    box->node()->SetLocalPosition({3.0f, 1.5f, 0});
    const std::string movingPng = (std::filesystem::temp_directory_path() / "sw_shadow_moving.png").string();
    ASSERT_TRUE(desk.StepFrame(1.0f / 60.0f, movingPng));
    EXPECT_GT(map.MovingPasses(), moving);
    const Picture during(movingPng);
    EXPECT_LT(during.Brightness(newShade.x, newShade.y), 0.8 * lit) << "the shadow follows the moving box";
    EXPECT_GT(during.Brightness(oldShade.x, oldShade.y), 0.9 * lit) << "and leaves its old place";

    // At rest again: one more pass takes it into the kept map, then none.
    Shot("sw_shadow_rest.png", 2);
    const int rest = map.StillPasses(), restMoving = map.MovingPasses();
    const Picture after(Shot("sw_shadow_rest2.png", 4));
    EXPECT_EQ(map.StillPasses(), rest);
    EXPECT_EQ(map.MovingPasses(), restMoving);
    EXPECT_LT(after.Brightness(newShade.x, newShade.y), 0.8 * lit);
}

TEST_F(RenderQuality, TimerQueriesReportEachFramesGlTime) {
    AddCamera({0, 0, -6}, {0, 0, 0});
    AddMesh(platform::PrimitiveShape::Sphere, {0, 0, 0}, {2, 2, 2}, {0.3f, 0.8f, 0.3f, 1});
    ASSERT_TRUE(Open(300, 400)) << desk.Error();
    ASSERT_NE(platform::FrameTimings::Source(), nullptr) << "Mesa offers timer queries";
    platform::FrameTiming timings[3];
    uint32_t got = 0;
    // Results lag behind the frames that produced them, so the loop polls until three are there
    // and gives up after 60 frames instead of hanging.
    for (int frame = 0; frame < 60 && got < 3; ++frame) {
        desk.StepFrame(1.0f / 60.0f);
        // As a paced run would: a software rasteriser left no time finishes its frames late.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Capture comes before the read, so each pass asks for timings after the newest frame has
        // been taken in.
        platform::FrameTimings::Capture();
        got = platform::FrameTimings::GetLatestTimings(3, timings);
    }
    ASSERT_EQ(got, 3u) << "results arrive a frame or two late";
    for (const platform::FrameTiming& t : timings) {
        // Only plausibility is checked, since the real time depends on the machine.
        EXPECT_GT(t.gpuFrameTime, 0.0);
        EXPECT_LT(t.gpuFrameTime, 1000.0);
    }
}

}  // namespace
