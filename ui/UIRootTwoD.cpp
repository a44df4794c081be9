/*
 * Builds and hands out the single interface root and maps between window types, layer canvases and
 * screen points. EnsureInstance returns the registered root, else one found in the current scene,
 * else a freshly built one. The shared state is sInstance, which Awake, EnsureInstance and
 * BuildDefault set and the destructor clears. SortWindow relies on CanvasOf to turn a window type
 * into its canvas.
 */
#include "ui/UIRootTwoD.h"

#include "platform/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"

namespace {
platform::Node* MakeCanvas(platform::Node* root, const char* name, int order) {
    platform::Node* n = root->CreateChild(name);
    n->AddComponent<platform::RectTransform>();
    auto* c = n->AddComponent<platform::Canvas>();
    c->SetSortOrder(order);
    // The whole 750 x 1334 reference always fits: a square or wide window gets a wider
    // canvas, so the top bar and the dock keep their size and the scene stays between them.
    n->AddComponent<platform::CanvasScaler>()->SetExpand(true);
    return n;
}
}  // namespace

UIRootTwoD::~UIRootTwoD() {
    // A duplicate that switched itself off can be destroyed without unregistering the real root.
    if (sInstance == this) sInstance = nullptr;
}

void UIRootTwoD::Awake() {
    if (sInstance && sInstance != this) {
        platform::Log::Info(" UIRoot2D Already Awaked !!! ");
        SetEnabled(false);
        node()->SetActive(false);
        return;
    }
    sInstance = this;
}

UIRootTwoD* UIRootTwoD::EnsureInstance() {
    if (sInstance) return sInstance;
    platform::Scene* scene = platform::Scene::Current();
    if (!scene) return nullptr;
    // Covers a root that is in the scene but has not registered itself through Awake.
    if (UIRootTwoD* found = scene->FindComponent<UIRootTwoD>()) {
        sInstance = found;
        return found;
    }
    BuildDefault(*scene);
    return sInstance;
}

platform::Node* UIRootTwoD::BuildDefault(platform::Scene& scene) {
    if (!platform::UiEventSystem::Current() && !scene.FindComponent<platform::UiEventSystem>(true))
        scene.CreateNode("EventSystem")->AddComponent<platform::UiEventSystem>();
    // Built detached so the root is complete before it wakes.
    auto rootOwned = std::make_unique<platform::Node>("UIRoot");
    // Kept because rootOwned is empty once AddNode has taken the node.
    platform::Node* root = rootOwned.get();
    auto* ui = root->AddComponent<UIRootTwoD>();
    ui->normalCanvas = MakeCanvas(root, "NormalCanvas", kLayerOrders[0]);
    ui->modalCanvas = MakeCanvas(root, "ModalCanvas", kLayerOrders[1]);
    ui->coinCanvas = MakeCanvas(root, "CoinCanvas", kLayerOrders[2]);
    // Order 25 puts it above the coin canvas at 20 and below the next one at 30.
    ui->flyLayer = MakeCanvas(root, "FlyLayer", kFlyLayerOrder);
    // Coins in flight are drawn, never touched: the event system need not lay them out.
    ui->flyLayer->GetComponent<platform::Canvas>()->SetTouchless(true);
    ui->modelUpCoinCanvas = MakeCanvas(root, "ModalUpCoinCanvas", kLayerOrders[3]);
    ui->tipCanvas = MakeCanvas(root, "TipCanvas", kLayerOrders[4]);
    ui->systemCanvas = MakeCanvas(root, "SystemCanvas", kLayerOrders[5]);
    scene.AddNode(std::move(rootOwned));
    // Awake may have registered the root while it was being added; if not, this does, because
    // EnsureInstance returns sInstance right after.
    if (!sInstance) sInstance = ui;
    return root;
}

bool UIRootTwoD::IsOverOpenedWindow(glm::vec2 screenPoint) const {
    platform::UiEventSystem* events = platform::UiEventSystem::Current();
    platform::Node* hit = events ? events->Pick(screenPoint) : nullptr;
    // Climbs from the hit widget towards its layer canvas. A hit under the normal, coin or fly
    // canvas, no hit and no event system all give false.
    for (platform::Node* n = hit; n; n = n->Parent())
        if (n == modalCanvas || n == modelUpCoinCanvas || n == tipCanvas || n == systemCanvas) return true;
    return false;
}

platform::Node* UIRootTwoD::CanvasOf(WindowType winType) const {
    switch (winType) {
        case WindowType::Normal: return normalCanvas;
        case WindowType::Modal: return modalCanvas;
        case WindowType::Coins: return coinCanvas;
        case WindowType::ModalUpCoins: return modelUpCoinCanvas;
        case WindowType::Tips: return tipCanvas;
        case WindowType::System: return systemCanvas;
    }
    return nullptr;
}

void UIRootTwoD::SortWindow(platform::Node* winTransform, WindowType winType) {
    platform::Node* canvas = CanvasOf(winType);
    // With no node or no canvas for the type, the window stays under its present parent.
    if (!winTransform || !canvas) return;
    winTransform->SetParent(canvas, false);
}

glm::vec3 UIRootTwoD::WidgetPoint(const platform::Node* widget) const {
    if (!widget) return glm::vec3(0.0f);
    auto* rt = widget->GetComponent<platform::RectTransform>();
    auto* canvas = flyLayer ? flyLayer->GetComponent<platform::Canvas>() : nullptr;
    if (!rt) return glm::vec3(0.0f);
    // A missing canvas or a scale of zero counts as 1, which avoids dividing by zero. At scale 2,
    // a centre at pixel (300, 800) becomes (150, 400, 0).
    const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    const glm::vec2 c = rt->ScreenRect().Center() / scale;
    return glm::vec3(c.x, c.y, 0.0f);
}

glm::vec2 UIRootTwoD::ScreenPointOf(const glm::vec3& flyPoint) const {
    auto* canvas = flyLayer ? flyLayer->GetComponent<platform::Canvas>() : nullptr;
    // Uses the same fallback as WidgetPoint so the two stay inverse: at scale 2, (150, 400, 0)
    // gives (300, 800) again.
    const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    return glm::vec2(flyPoint.x, flyPoint.y) * scale;
}
