// One interface layout + hit test pass over 300 widgets, the size of a busy main screen
// with a window open.
#include <benchmark/benchmark.h>

#include "platform/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ButtonBase.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"

#include <string>

using namespace platform;

namespace {

// Six layer canvases, each with five shown panels of 10 graphics (the panel, 4 buttons with
// a label, an icon) and one hidden panel: 300 widgets laid out and hit-tested.
struct Ui {
    Scene scene;
    // Points at a component on a node of the scene above, so it is valid only as long as that
    // scene; nothing here deletes it.
    UiEventSystem* events = nullptr;

    // Each panel has 1 image, 4 buttons with 4 labels, and 1 icon, so 10 graphics; 6 canvases x 5
    // shown panels x 10 give the 300. The hidden panels add 60 more that exist in the tree but are
    // inactive.
    Ui() {
        // Matches the size the benchmarks below pass to layout.Run; change them together.
        Screen::SetSize(1080, 2340);
        events = scene.CreateNode("EventSystem")->AddComponent<UiEventSystem>();
        for (int c = 0; c < 6; ++c) {
            Node* canvas = scene.CreateNode("Layer" + std::to_string(c));
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>()->SetSortOrder(c);
            canvas->AddComponent<CanvasScaler>();
            for (int p = 0; p < 6; ++p) {
                Node* panel = scene.CreateNode("Panel" + std::to_string(p), canvas);
                // The second and fourth arguments add up to 1100 for each panel: p = 0 gives 0 and
                // 1100, p = 5 gives 900 and 200. Keep the two steps of 180 equal so that the sum
                // holds.
                panel->AddComponent<RectTransform>()->SetStretch(20, 180.0f * p, 20, 1100 - 180.0f * p);
                panel->AddComponent<CanvasGroup>();
                panel->AddComponent<Image>()->SetCornerRadius(16);
                for (int b = 0; b < 4; ++b) {
                    Node* btn = scene.CreateNode("Btn" + std::to_string(b), panel);
                    // The 140 step leaves 20 between buttons 120 wide: they start at 10, 150, 290
                    // and 430.
                    btn->AddComponent<RectTransform>()->SetFixed({0, 0}, {10 + 140.0f * b, 20}, {120, 120});
                    btn->AddComponent<Image>();
                    btn->AddComponent<ButtonBase>();
                    Node* label = scene.CreateNode("Label", btn);
                    label->AddComponent<RectTransform>()->SetStretch(4, 4, 4, 4);
                    Text* t = label->AddComponent<Text>();
                    t->SetText("Buy");
                    // The label is a child stretched over the button, so it is kept out of hit
                    // testing to let the press reach the button beneath.
                    t->SetRaycastTarget(false);
                }
                Node* icon = scene.CreateNode("Icon", panel);
                icon->AddComponent<RectTransform>()->SetFixed({1, 0}, {-10, 10}, {60, 60});
                icon->AddComponent<Image>()->SetFillAmount(0.5f);
                if (p == 5) panel->SetActive(false);
            }
        }
    }
};

// Runs a full layout before each pick, so the reported time is the sum of both and not the cost of
// the hit test alone.
void BM_UiLayoutAndHitTest(benchmark::State& state) {
    Ui ui;
    UiLayout layout;
    const glm::vec2 screen{1080, 2340};
    glm::vec2 p{200, 300};
    for (auto _ : state) {
        layout.Run(ui.scene, screen);
        const UiElement* hit = layout.Pick(p);
        benchmark::DoNotOptimize(hit);
        // Sweeps the point across the screen at a fixed height so that picks do not all land on
        // one widget: 200, 237 and so on up to 1014, then back to 10.
        p.x = p.x > 1000 ? 10 : p.x + 37;
    }
    state.counters["elements"] = static_cast<double>(layout.Elements().size());
}
BENCHMARK(BM_UiLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

// The event system's whole frame: layout, hit test and a press routed to a button.
void BM_UiEventSystemFrame(benchmark::State& state) {
    Ui ui;
    // Press and release alternate at the same point, so two iterations make one click and the
    // reported time is the average of both kinds of frame.
    bool down = true;
    for (auto _ : state) {
        // The order matters: the frame is opened, then the pointer event is fed, then Process runs
        // and handles it.
        Input::BeginFrame();
        if (down)
            Input::FeedPointerDown({300, 400});
        else
            Input::FeedPointerUp({300, 400});
        down = !down;
        ui.events->Process();
    }
    // Input is shared by the whole process, and an odd number of iterations ends with the pointer
    // still down; the reset keeps that press out of later runs.
    Input::Reset();
}
BENCHMARK(BM_UiEventSystemFrame)->Unit(benchmark::kMicrosecond);

void BM_UiDrawList(benchmark::State& state) {
    Ui ui;
    UiLayout layout;
    // Laid out once outside the loop, so only the building of the draw list is timed. The items
    // vector is also declared outside, which lets its storage be reused between passes.
    layout.Run(ui.scene, {1080, 2340});
    std::vector<UiDrawItem> items;
    for (auto _ : state) {
        BuildUiDrawList(layout, items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

// The buttons' own per-frame work (state and colour transition) for the 120 shown buttons.
void BM_UiButtonsUpdate(benchmark::State& state) {
    Ui ui;
    for (auto _ : state) ui.scene.Update();
    // Read after the loop as a measure of scale, so it adds nothing to the timed updates.
    state.counters["components"] = static_cast<double>(ui.scene.OrderedComponentCount());
}
BENCHMARK(BM_UiButtonsUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
