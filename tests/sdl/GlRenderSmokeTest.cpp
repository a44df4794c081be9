// Renders a lit box and a UI panel with text offscreen (Mesa's software renderer) and checks
// sampled pixels of the saved PNG: the picture must show each, not a blank frame.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <epoxy/gl.h>

#include "backends/sdl/GlUiRenderer.h"
#include "backends/sdl/GlWorldRenderer.h"
#include "backends/sdl/SdlWindow.h"

namespace {

// Draws through the real GL renderers into a hidden 300 by 400 window and judges the result by its
// pixels. One test sends a world frame and then UI elements through their renderers, saves the
// framebuffer as a PNG and samples colours from the reloaded image. The other draws the same text
// with two successive renderers that share a cache file and compares the raw bytes. The GL context
// comes from the fixture's window, so that has to open before a renderer is initialised.
struct Rgb {
    int r, g, b;
};

// Expects four bytes per pixel and rows stored from the top. In an image 300 wide, pixel (30, 340)
// starts at byte (340 * 300 + 30) * 4 = 408120. Coordinates are not checked against the image
// size.
Rgb PixelAt(const unsigned char* img, int w, int x, int y) {
    const unsigned char* p = img + (static_cast<size_t>(y) * w + x) * 4;
    return {p[0], p[1], p[2]};
}

class GlRenderSmoke : public testing::Test {
protected:
    void SetUp() override {
        // Falls back to SDL's offscreen driver when there is no display, without replacing a
        // driver already set.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        sdl::WindowOptions o;
        o.hidden = true;
        o.width = 300;
        o.height = 400;
        o.vsync = false;
        ASSERT_TRUE(window.Open(o)) << window.Error();
    }
    sdl::SdlWindow window;
};

TEST_F(GlRenderSmoke, WorldBoxPanelAndTextAppearInScreenshot) {
    sdl::GlWorldRenderer world;
    sdl::GlUiRenderer ui;
    ASSERT_TRUE(world.Init());
    ASSERT_TRUE(ui.Init(std::string(std::getenv("STACKWORKS_ASSETS") ? std::getenv("STACKWORKS_ASSETS") : "assets") +
                        "/Fonts/DejaVuSans.ttf"));
    int w = 0, h = 0;
    // The viewport and the saved image use the drawable size, while the sample points further down
    // assume the 300 by 400 that was asked for.
    window.DrawableSize(w, h);
    glViewport(0, 0, w, h);
    glClearColor(0.1f, 0.1f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    sdl::WorldFrame frame;
    frame.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
    frame.proj = glm::perspective(glm::radians(50.0f), float(w) / float(h), 0.1f, 100.0f);
    sdl::MeshDraw box;
    box.model = glm::scale(glm::mat4(1.0f), glm::vec3(1.5f));
    box.color = {0.9f, 0.1f, 0.1f, 1.0f};
    frame.meshes.push_back(box);
    // The world goes first so that the panel and its text lie over it.
    world.Draw(frame);
    EXPECT_EQ(world.LastDrawCalls(), 1);

    std::vector<sdl::UiElement> elems(2);
    elems[0].quad.rect = {20, 300, 260, 80};
    elems[0].quad.color = {0.1f, 0.8f, 0.2f, 1.0f};
    elems[0].quad.cornerRadius = 16;
    elems[1].isText = true;
    elems[1].text.rect = {20, 300, 260, 80};
    elems[1].text.text = "COLLECT 1.5K";
    elems[1].text.fontSize = 40;
    elems[1].text.color = {1, 1, 1, 1};
    ui.Draw(elems, w, h);
    EXPECT_EQ(ui.LastDrawCalls(), 1) << "shapes and text share one batch";

    const std::string png = (std::filesystem::temp_directory_path() / "sw_gl_smoke.png").string();
    ASSERT_TRUE(sdl::SaveFramebufferPng(png, w, h));
    int iw = 0, ih = 0, n = 0;
    // Asks for four channels whatever the PNG holds, since PixelAt steps by four bytes.
    unsigned char* img = stbi_load(png.c_str(), &iw, &ih, &n, 4);
    ASSERT_NE(img, nullptr);
    // At 300 by 400 this is (150, 160), clear of the panel, which starts at y = 300.
    const Rgb centre = PixelAt(img, iw, iw / 2, ih / 2 - 40);
    EXPECT_GT(centre.r, 100);
    EXPECT_LT(centre.g, 60) << "the lit red box covers the centre";
    const Rgb corner = PixelAt(img, iw, 5, 5);
    EXPECT_LT(corner.r, 60);
    EXPECT_GT(corner.b, 50) << "background colour at the corner";
    // Halfway down the panel and 10 pixels in from its left edge, where the corner rounding has no
    // effect.
    const Rgb panelEdge = PixelAt(img, iw, 30, 340);
    EXPECT_GT(panelEdge.g, 150) << "green panel";
    // One pixel inside the panel's rectangle. The corner's circle has its centre at (36, 316) and
    // a radius of 16, and this point is about 21 away, so it lies outside the rounded shape.
    const Rgb roundedCorner = PixelAt(img, iw, 21, 301);
    EXPECT_LT(roundedCorner.g, 120) << "the panel's corner is rounded away";
    int whiteish = 0;
    for (int y = 300; y < 380; ++y)
        for (int x = 20; x < 280; ++x) {
            Rgb p = PixelAt(img, iw, x, y);
            // The panel's green is about 204, but its red is only about 26, so requiring all three
            // channels above 200 counts text and not panel.
            if (p.r > 200 && p.g > 200 && p.b > 200) ++whiteish;
        }
    EXPECT_GT(whiteish, 200) << "text drawn on the panel";
    stbi_image_free(img);
}

// Text drawn with the atlas a previous start kept (its smaller levels included) looks
// exactly like text drawn with a freshly baked one, at a size that reads the small levels.
TEST_F(GlRenderSmoke, AKeptGlyphAtlasDrawsTheSamePixels) {
    const std::string fonts = std::string(std::getenv("STACKWORKS_ASSETS") ? std::getenv("STACKWORKS_ASSETS") : "assets") + "/Fonts/";
    const std::string dir = (std::filesystem::temp_directory_path() / "sw_gl_atlas_cache").string();
    // Files left by an earlier run would make the first draw read an atlas instead of baking one.
    std::filesystem::remove_all(dir);
    sdl::FontSetup setup(fonts + "DejaVuSans.ttf");
    setup.fallbackFont = fonts + "wqy-microhei.ttc";
    setup.fallbackText = "添加";
    setup.cacheFile = dir + "/glyphs.bin";
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    // Each call builds and destroys its own renderer, so the second has nothing to reuse but the
    // cache file.
    auto draw = [&] {
        sdl::GlUiRenderer ui;
        EXPECT_TRUE(ui.Init(setup));
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        std::vector<sdl::UiElement> elems(2);
        for (int i = 0; i < 2; ++i) {
            elems[i].isText = true;
            elems[i].text.rect = {10, 40.0f + 60 * i, 280, 50};
            // Latin and Chinese together, so glyphs from both fonts are compared.
            elems[i].text.text = "Collect 12.5K 添加";
            // The first line is small enough to read the atlas's smaller levels; the second covers
            // a larger size.
            elems[i].text.fontSize = i == 0 ? 11.0f : 30.0f;
        }
        ui.Draw(elems, w, h);
        std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
        // Rows are read without padding, to fit the buffer of w * h * 4 bytes exactly.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    const std::vector<unsigned char> baked = draw();
    ASSERT_TRUE(std::filesystem::exists(setup.cacheFile)) << "the first start keeps its atlas";
    // Taken between the two draws: a second bake would write the file again and move this time.
    const auto keptAt = std::filesystem::last_write_time(setup.cacheFile);
    const std::vector<unsigned char> kept = draw();
    EXPECT_EQ(std::filesystem::last_write_time(setup.cacheFile), keptAt) << "the second start reads it, bakes nothing";
    EXPECT_TRUE(baked == kept);
    EXPECT_GT(std::count(baked.begin(), baked.end(), 255), 100) << "text was drawn";
    std::filesystem::remove_all(dir);
}

}  // namespace
