// A rising number is real text drawn over the world: rendered offscreen (Mesa), "+20" and
// "+99" give different pictures where the label stands, and either differs from no label.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "backends/fonts/FontFace.h"
#include "backends/sdl/SdlBackend.h"
#include "platform/App.h"
#include "platform/assets/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldLabel.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace {

// Renders the same scene with no text, "+20" and "+99", then counts how many pixels differ between
// the saved pictures. Only the label's text changes from one picture to the next, so a difference
// can be put down to the label. Comparing pictures with each other avoids fixed reference images,
// which would depend on the font rasteriser.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    bool Load(const std::string& path) {
        int n = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        if (!data) return false;
        // Copies the pixels into the vector so that stb's buffer can be freed at once and a
        // Picture can be returned by value.
        rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
        stbi_image_free(data);
        return true;
    }
};

// Pixels that differ clearly between two pictures of one size.
int Differing(const Picture& a, const Picture& b) {
    // Adds up the red, green and blue differences and ignores alpha. Differences of 25, 20 and 10
    // make 55 and do not count; 30, 20 and 15 make 65 and do.
    int count = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) + std::abs(a.rgba[i + 2] - b.rgba[i + 2]) > 60)
            ++count;
    return count;
}

TEST(WorldLabelRender, TheRisingNumberShowsItsDigits) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::App app;
    platform::Scene& scene = app.GetScene();
    platform::Node* camNode = scene.CreateNode("Camera");
    camNode->SetLocalPosition({0, 0, 10});
    camNode->LookAt({0, 0, 0});
    auto* cam = camNode->AddComponent<platform::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(4.0f);
    cam->SetBackgroundColor({0.2f, 0.3f, 0.25f, 1});
    // A floor-like block behind the number, as in the game.
    platform::Node* block = scene.CreateNode("Block");
    // The block and the number both keep their starting position, so the number stands inside the
    // block and shows only if labels are drawn over the world.
    block->AddComponent<platform::MeshRenderer>()->SetSize({4, 2, 1});
    platform::Node* number = scene.CreateNode("Number");
    auto* text = number->AddComponent<platform::Text>();
    text->SetColor({1.0f, 0.82f, 0.25f, 1});
    number->AddComponent<platform::WorldLabel>()->SetHeight(1.0f);

    sdl::SdlBackend desk(app);
    sdl::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    wo.width = 300;
    wo.height = 300;
    ASSERT_TRUE(desk.Open(wo, sdl::FontSetup::Of(backends::GameFontFiles(platform::Resources::Root()), "")))
        << desk.Error();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sw_world_label";
    std::filesystem::create_directories(dir);
    auto render = [&](const std::string& shown) {
        text->SetText(shown);
        // Each text gets its own file, with the plus sign dropped from the name: "" gives
        // label0.png, "+20" gives label320.png and "+99" gives label399.png.
        const std::string file = (dir / ("label" + std::to_string(shown.size()) + shown.substr(shown.size() > 1 ? 1 : 0) + ".png")).string();
        // One plain frame passes with the new text before the frame that is saved.
        desk.StepFrame(1.0f / 60.0f);
        EXPECT_TRUE(desk.StepFrame(1.0f / 60.0f, file));
        Picture p;
        EXPECT_TRUE(p.Load(file)) << file;
        return p;
    };
    // The empty text is the baseline: the same camera and block without any glyphs.
    const Picture none = render("");
    const Picture twenty = render("+20");
    const Picture ninetyNine = render("+99");
    // Differing stops at the end of the shorter picture, so a size mismatch would otherwise go
    // unnoticed.
    ASSERT_EQ(twenty.rgba.size(), ninetyNine.rgba.size());
    EXPECT_GT(Differing(none, twenty), 100) << "the label draws over the world";
    // The limit is lower than the one above because the two texts share their plus sign and differ
    // only in the digits.
    EXPECT_GT(Differing(twenty, ninetyNine), 60) << "the digits themselves are drawn";
    // Half the text is the same ("+"): the pictures differ where the digits are, not all over.
    EXPECT_LT(Differing(twenty, ninetyNine), Differing(none, twenty));
    std::filesystem::remove_all(dir);
}

}  // namespace
