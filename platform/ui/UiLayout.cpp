#include "platform/ui/UiLayout.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Shared by every layout object so a RectTransform can tell whether its rect is current.
uint64_t sPassCounter = 0;

// A node's local map into its parent's rect space. A positive z rotation turns the rect
// counter-clockwise on screen, as it would in the y-up world.
UiAffine LocalMap(const Node& node, glm::vec2 translation) {
    const glm::quat& q = node.LocalRotation();
    const glm::vec3& s = node.LocalScale();
    float angle = 0.0f;
    if (q.w < 1.0f) {
        const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
        angle = -std::atan2(x.y, x.x);
    }
    if (angle == 0.0f) return {{s.x, 0.0f}, {0.0f, s.y}, translation};
    return UiAffine::TRS(translation, angle, {s.x, s.y});
}

UiRect ScreenBounds(const UiAffine& m, const UiRect& r) {
    const glm::vec2 c[4] = {m.Apply(r.min), m.Apply({r.max.x, r.min.y}), m.Apply(r.max), m.Apply({r.min.x, r.max.y})};
    UiRect b{c[0], c[0]};
    for (const auto& p : c) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}
}  // namespace

void UiLayout::Begin(glm::vec2 screen) {
    mScreen = screen;
    mPass = ++sPassCounter;
    for (auto& g : mGroups) g.elements.clear();
    mUsedGroups = 0;
    mElements.clear();
    mCanvasOrder.clear();
}

void UiLayout::Run(Scene& scene, glm::vec2 screen) {
    Begin(screen);
    // The root canvases of this scene in scene order (depth first, children in order): live,
    // with no live canvas above them. Found from the canvas registry, so the rest of the
    // world is never walked.
    mRoots.clear();
    for (Canvas* c : Canvas::All()) {
        if (!c->Enabled() || !c->node() || !c->node()->ActiveInHierarchy()) continue;
        Root r{c, {}};
        bool nested = false;
        const Node* n = c->node();
        for (; n->Parent(); n = n->Parent()) {
            if (n != c->node()) {
                const Canvas* above = n->GetComponent<Canvas>();
                if (above && above->Enabled()) {
                    nested = true;
                    break;
                }
            }
            r.path.push_back(n->SiblingIndex());
        }
        if (nested || n != &scene.Root()) continue;
        std::reverse(r.path.begin(), r.path.end());
        mRoots.push_back(std::move(r));
    }
    std::sort(mRoots.begin(), mRoots.end(), [](const Root& a, const Root& b) { return a.path < b.path; });
    for (const Root& r : mRoots) LayoutRootCanvas(*r.canvas);
    Finish();
}

int UiLayout::NewGroup(Canvas* canvas) {
    if (mUsedGroups == mGroups.size()) mGroups.emplace_back();
    Group& g = mGroups[mUsedGroups];
    g.sortOrder = canvas->SortOrder();
    g.seq = static_cast<int>(mUsedGroups);
    g.canvas = canvas;
    return static_cast<int>(mUsedGroups++);
}

void UiLayout::LayoutRootCanvas(Canvas& canvas) {
    const CanvasScaler* scaler = canvas.node()->GetComponent<CanvasScaler>();
    const float scale = scaler && scaler->Enabled() ? scaler->ScaleFor(mScreen) : 1.0f;
    canvas.mScaleFactor = scale;
    canvas.mSize = mScreen / scale;

    Frame f;
    f.rect = {{0.0f, 0.0f}, canvas.mSize};
    f.toScreen = UiAffine::Scale({scale, scale});
    f.clip = {{0.0f, 0.0f}, mScreen};
    f.clipped = false;
    f.alpha = 1.0f;
    f.blocks = true;
    f.scale = scale;
    f.group = NewGroup(&canvas);
    Walk(*canvas.node(), f, true);
}

void UiLayout::Walk(Node& node, const Frame& parent, bool isCanvasRoot) {
    if (!node.ActiveSelf()) return;
    Frame f = parent;
    RectTransform* rt = node.GetComponent<RectTransform>();
    const UiParts* parts = nullptr;
    if (rt) {
        parts = &rt->Parts();
    } else {
        mScratch.Scan(node);  // rare: a plain node inside the interface
        parts = &mScratch;
    }
    if (!isCanvasRoot) {
        const glm::vec3& lp = node.LocalPosition();
        if (rt) {
            const AnchoredLayout l =
                LayoutAnchored(parent.rect, rt->AnchorMin(), rt->AnchorMax(), rt->Pivot(), {lp.x, lp.y}, rt->SizeDelta());
            f.rect = l.local;
            f.toScreen = parent.toScreen * LocalMap(node, l.pivotInParent);
        } else {
            f.toScreen = parent.toScreen * LocalMap(node, {lp.x, lp.y});
        }
        if (Canvas* c = parts->canvas; c && c->Enabled()) {
            c->mScaleFactor = parent.scale;
            c->mSize = f.rect.Size();
            if (c->OverrideSorting()) f.group = NewGroup(c);
        }
    }
    if (rt) {
        rt->mRect = f.rect;
        rt->mToScreen = f.toScreen;
        rt->mPass = mPass;
    }

    for (CanvasGroup* g : parts->groups) {
        if (!g->Enabled()) continue;
        if (g->IgnoreParentGroups()) {
            f.alpha = 1.0f;
            f.blocks = true;
        }
        f.alpha *= g->Alpha();
        f.blocks = f.blocks && g->BlocksRaycasts();
    }
    if (parts->mask && parts->mask->Enabled()) {
        f.clip = f.clip.Intersect(ScreenBounds(f.toScreen, f.rect));
        f.clipped = true;
    }
    if (!parts->graphics.empty()) {
        UiAffine inverse;
        const bool invertible = f.toScreen.Inverse(inverse);
        for (Graphic* g : parts->graphics) {
            if (!g->Enabled()) continue;
            UiElement& e = mGroups[f.group].elements.emplace_back();
            e.node = &node;
            e.graphic = g;
            e.rect = f.rect;
            e.toScreen = f.toScreen;
            e.fromScreen = inverse;
            e.invertible = invertible;
            e.clip = f.clip;
            e.clipped = f.clipped;
            e.groupAlpha = f.alpha;
            e.blocksRaycasts = f.blocks;
            e.canvasScale = f.scale;
        }
    }
    for (const auto& child : node.Children()) Walk(*child, f, false);
}

void UiLayout::Finish() {
    mOrder.resize(mUsedGroups);
    for (size_t i = 0; i < mUsedGroups; ++i) mOrder[i] = i;
    std::stable_sort(mOrder.begin(), mOrder.end(),
                     [this](size_t a, size_t b) { return mGroups[a].sortOrder < mGroups[b].sortOrder; });
    size_t total = 0;
    for (size_t i = 0; i < mUsedGroups; ++i) total += mGroups[i].elements.size();
    mElements.reserve(total);
    for (size_t idx : mOrder) {
        const Group& g = mGroups[idx];
        mCanvasOrder.push_back(g.canvas);
        mElements.insert(mElements.end(), g.elements.begin(), g.elements.end());
    }
}

namespace {
bool Hits(const UiElement& e, glm::vec2 point) {
    if (!e.graphic->RaycastTarget() || !e.blocksRaycasts || !e.invertible) return false;
    if (e.clipped && !e.clip.Contains(point)) return false;
    return e.rect.Contains(e.fromScreen.Apply(point));
}
}  // namespace

const UiElement* UiLayout::Pick(glm::vec2 point) const {
    for (auto it = mElements.rbegin(); it != mElements.rend(); ++it)
        if (Hits(*it, point)) return &*it;
    return nullptr;
}

void UiLayout::PickAll(glm::vec2 point, std::vector<const UiElement*>& out) const {
    out.clear();
    for (auto it = mElements.rbegin(); it != mElements.rend(); ++it)
        if (Hits(*it, point)) out.push_back(&*it);
}

}  // namespace platform
