// Frame time of the desktop renderer on Mesa's software rasteriser (offscreen) at 450 x 800:
// about 300 meshes (ten floors' worth of primitives) under a lit camera, plus a full-screen
// interface of 150 widgets and 40 text labels. Prints the median frame and the draw calls.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <epoxy/gl.h>

#include "backends/sdl/SdlBackend.h"
#include "platform/App.h"
#include "platform/assets/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Fills the scene with a camera, the mesh floors and the interface. The two environment variables
// scale the mesh and widget load separately, which helps to tell which of them a change in frame
// time comes from.
void BuildScene(platform::Scene& scene) {
    platform::Node* camNode = scene.CreateNode("Camera");
    camNode->SetLocalPosition({0, 6, -22});
    camNode->LookAt({0, 6, 0});
    camNode->AddComponent<platform::Camera>()->SetBackgroundColor({0.2f, 0.25f, 0.4f, 1});
    const platform::PrimitiveShape shapes[] = {platform::PrimitiveShape::Box, platform::PrimitiveShape::Cylinder,
                                               platform::PrimitiveShape::Sphere, platform::PrimitiveShape::Cone,
                                               platform::PrimitiveShape::Capsule};
    // Text that is not a number becomes 0 through atoi, which leaves the scene without meshes.
    const int floors = std::getenv("SW_BENCH_FLOORS") ? std::atoi(std::getenv("SW_BENCH_FLOORS")) : 10;
    for (int floor = 0; floor < floors; ++floor)
        for (int i = 0; i < 30; ++i) {
            platform::Node* n = scene.CreateNode("Part");
            // Ten parts per row and three rows per floor; i / 10 is meant as integer division. For
            // i = 29, x is -6 + 9 * 1.3 = 5.7 and z is 2 * 1.2 = 2.4.
            n->SetLocalPosition({-6.0f + (i % 10) * 1.3f, floor * 1.4f, (i / 10) * 1.2f});
            auto* m = n->AddComponent<platform::MeshRenderer>();
            // Shifts the sequence by one shape per floor, and each floor still gets every shape
            // six times. The 5 must match the length of shapes.
            m->SetShape(shapes[(floor + i) % 5]);
            // With the default ten floors the ramps stay within 0 to 1: the top floor has red 0.93
            // and blue 0.36.
            m->SetColor({0.3f + 0.07f * floor, 0.5f, 0.9f - 0.06f * floor, 1});
            m->SetSize({0.9f, 0.9f, 0.9f});
            if (i == 0) m->SetFloat("_DisappearOffset", 0.5f);
        }
    platform::Node* canvas = scene.CreateNode("Canvas");
    canvas->AddComponent<platform::RectTransform>();
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::CanvasScaler>();
    const int widgets = std::getenv("SW_BENCH_WIDGETS") ? std::atoi(std::getenv("SW_BENCH_WIDGETS")) : 150;
    for (int i = 0; i < widgets; ++i) {
        platform::Node* w = scene.CreateNode("Widget", canvas);
        // Steps of 74 and 88 leave gaps of 6 and 8 between widgets of 68 x 80. The default 150
        // fill 15 rows, the last starting at 10 + 14 * 88 = 1242.
        w->AddComponent<platform::RectTransform>()->SetFixed({0, 0}, {10.0f + (i % 10) * 74.0f, 10.0f + (i / 10) * 88.0f},
                                                             {68, 80});
        auto* img = w->AddComponent<platform::Image>();
        img->SetColor({0.9f, 0.9f, 0.95f, 0.85f});
        img->SetCornerRadius(12);
        // Only the first 40 widgets get a label, so a smaller widget count also lowers the number
        // of labels.
        if (i < 40) {
            platform::Node* t = scene.CreateNode("Label", w);
            t->AddComponent<platform::RectTransform>()->SetStretch();
            auto* text = t->AddComponent<platform::Text>();
            text->SetText("12.5K");
            text->SetFontSize(22);
            text->SetColor({0.1f, 0.1f, 0.2f, 1});
        }
    }
}

void BM_DesktopFrame(benchmark::State& state) {
    // The last argument, 0, keeps a driver the user has already set. This must run before the
    // window opens, because SDL picks its video driver when video starts.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::App app;
    BuildScene(app.GetScene());
    // Declared after app, which it is built on, so it is destroyed first.
    sdl::SdlBackend desk(app);
    sdl::WindowOptions wo;
    wo.hidden = true;
    // Waiting for the display's refresh would put a floor under the frame time.
    wo.vsync = false;
    if (const char* w = std::getenv("SW_BENCH_WIDTH")) {  // fill-rate experiments
        wo.width = std::atoi(w);
        // Multiplies before dividing, since 16 / 9 alone would truncate to 1: a width of 720 gives
        // 1280.
        wo.height = wo.width * 16 / 9;
    }
    if (!desk.Open(wo, platform::Resources::Root() + "/Fonts/DejaVuSans.ttf")) {
        state.SkipWithError(desk.Error().c_str());
        return;
    }
    for (int i = 0; i < 5; ++i) desk.StepFrame(1.0f / 60.0f);  // warm caches and textures
    for (auto _ : state) {
        // A fixed step makes each frame advance by the same amount however long it took to draw.
        desk.StepFrame(1.0f / 60.0f);
        glFinish();  // count the rasterising, not just the submission
    }
    // The count of the last frame only, not a sum over the run.
    state.counters["draw_calls"] = desk.Renderer()->LastDrawCalls();
}
BENCHMARK(BM_DesktopFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
