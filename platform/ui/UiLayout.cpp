/*
 * Lays out canvas trees incrementally and answers which graphics lie under a point. Run refreshes
 * the list of root canvases when the structure changed, walks the roots whose change stamp or
 * screen size makes them out of date, then rebuilds the drawing order. A walk passes a Frame down
 * the tree and appends elements to groups, one for the root and one for each nested canvas that
 * overrides sorting. Those groups are the kept result: picking reads them back to front in
 * reverse, while Elements joins them into one list on demand. The pass counter and the self-check
 * callback are shared by all layout objects.
 */
#include "platform/ui/UiLayout.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Shared by every layout object so a RectTransform can tell whether its rect is current.
uint64_t sPassCounter = 0;
std::function<void(const std::string&)> sSelfCheck;

// A node's local map into its parent's rect space. A positive z rotation turns the rect
// counter-clockwise on screen, as it would in the y-up world.
UiAffine LocalMap(const Node& node, glm::vec2 translation) {
    const glm::quat& q = node.LocalRotation();
    const glm::vec3& s = node.LocalScale();
    float angle = 0.0f;
    // An identity rotation has w = 1 and skips the trigonometry. Otherwise the angle is read from
    // where the x axis lands, negated because y points down: a +90 degree turn sends x to (0, 1)
    // and yields -90 degrees here.
    if (q.w < 1.0f) {
        const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
        angle = -std::atan2(x.y, x.x);
    }
    if (angle == 0.0f) return {{s.x, 0.0f}, {0.0f, s.y}, translation};
    return UiAffine::TRS(translation, angle, {s.x, s.y});
}

// Axis-aligned box around the four mapped corners. For a rotated rect it is larger than the rect
// itself: a 10 by 10 square turned 45 degrees gets a box about 14.1 wide, and a mask clips to that
// box.
UiRect ScreenBounds(const UiAffine& m, const UiRect& r) {
    const glm::vec2 c[4] = {m.Apply(r.min), m.Apply({r.max.x, r.min.y}), m.Apply(r.max), m.Apply({r.min.x, r.max.y})};
    UiRect b{c[0], c[0]};
    for (const auto& p : c) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// The clip is tested in screen pixels, the rect in its own local space, so rotated graphics are
// hit exactly. The first line must stay first, as fromScreen only holds a usable inverse for
// invertible raycast targets.
bool Hits(const UiElement& e, glm::vec2 point) {
    if (!e.graphic->RaycastTarget() || !e.blocksRaycasts || !e.invertible) return false;
    if (e.clipped && !e.clip.Contains(point)) return false;
    return e.rect.Contains(e.fromScreen.Apply(point));
}

bool SameAffine(const UiAffine& x, const UiAffine& y) { return x.a == y.a && x.b == y.b && x.t == y.t; }

bool SameElement(const UiElement& x, const UiElement& y) {
    // Walk fills in the inverse only for raycast targets, so for other graphics those fields say
    // nothing and are not compared.
    const bool hittable = x.graphic && x.graphic->RaycastTarget();
    return x.node == y.node && x.graphic == y.graphic && x.rect == y.rect && SameAffine(x.toScreen, y.toScreen) &&
           (!hittable || (x.invertible == y.invertible && (!x.invertible || SameAffine(x.fromScreen, y.fromScreen)))) &&
           x.clipped == y.clipped && (!x.clipped || x.clip == y.clip) && x.groupAlpha == y.groupAlpha &&
           x.blocksRaycasts == y.blocksRaycasts && x.canvasScale == y.canvasScale;
}
}  // namespace

void UiLayout::SetSelfCheck(std::function<void(const std::string&)> report) { sSelfCheck = std::move(report); }

// The group and canvas orders must go together with mRoots, because mGroupOrder points into the
// groups the roots own.
void UiLayout::Invalidate() {
    mRoots.clear();
    mRootsKnown = false;
    mGroupOrder.clear();
    mCanvasOrder.clear();
    mElements.clear();
    mElementsStale = true;
}

void UiLayout::FindRoots(Scene& scene) {
    // The root canvases of this scene in scene order (depth first, children in order): live,
    // with no live canvas above them. Found from the canvas registry, so the rest of the
    // world is never walked. Results already kept for a canvas stay with it.
    std::swap(mOldRoots, mRoots);
    mRoots.clear();
    for (Canvas* c : Canvas::All()) {
        if (!c->Enabled() || !c->node() || !c->node()->ActiveInHierarchy()) continue;
        Root r;
        r.canvas = c;
        bool nested = false;
        const Node* n = c->node();
        // Climbs to the top of the tree, noting the sibling index at each level. The canvas's own
        // node is exempt from the nesting test, or every canvas would count as nested in itself.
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
        // A climb that ends at some other top node means the canvas does not belong to this scene.
        if (nested || n != &scene.Root()) continue;
        // Root-first paths compare in walk order: {0, 2} sorts before {1}, and a parent's {0}
        // before its child's {0, 2}.
        std::reverse(r.path.begin(), r.path.end());
        for (Root& old : mOldRoots)
            if (old.canvas == c) {
                r.laidOut = old.laidOut;
                r.epoch = old.epoch;
                r.pass = old.pass;
                // Moving the vector hands over the kept elements without copying them; a root that
                // finds no old entry starts with laidOut false and is walked in this Run.
                r.groups = std::move(old.groups);
                r.usedGroups = old.usedGroups;
                old.canvas = nullptr;
                break;
            }
        mRoots.push_back(std::move(r));
    }
    mOldRoots.clear();
    std::sort(mRoots.begin(), mRoots.end(), [](const Root& a, const Root& b) { return a.path < b.path; });
    if (!mDryRun)
        for (Root& r : mRoots) r.canvas->node()->TrackChanges();
}

void UiLayout::Run(Scene& scene, glm::vec2 screen, bool picking) {
    // A destroyed canvas may leave kept elements pointing at destroyed nodes: start over.
    if (mScene != &scene || mCanvasVersion != Canvas::RegistryVersion()) Invalidate();
    bool reorder = false;
    if (!mRootsKnown || mStructureVersion != scene.StructureVersion()) {
        FindRoots(scene);
        mScene = &scene;
        mStructureVersion = scene.StructureVersion();
        mCanvasVersion = Canvas::RegistryVersion();
        mRootsKnown = true;
        reorder = true;
    }
    // After TrackChanges: the epoch this pass reads the tree in.
    const uint64_t epoch = Node::BeginChangeEpoch();
    const bool resized = screen != mScreen;
    mScreen = screen;
    mPass = ++sPassCounter;
    mLastRelaid = 0;
    mPicking = picking;
    bool dropped = false;
    for (Root& r : mRoots) {
        // A touchless canvas gives up its groups in a picking pass. Setting usedGroups to 0 hides
        // them from OrderGroups but keeps their storage for the next full pass.
        if (picking && r.canvas->Touchless()) {
            ScaleCanvas(*r.canvas);  // its scale stays current: points are converted with it
            if (r.laidOut || r.usedGroups > 0) dropped = true;
            r.laidOut = false;
            r.usedGroups = 0;
            continue;
        }
        // The stamp must be strictly below the epoch of the last layout: after a layout in epoch
        // 7, a stamp of 6 keeps the result and a stamp of 7 lays the canvas out again.
        if (r.laidOut && !resized && r.canvas->node()->ChangeStamp() < r.epoch) continue;
        LayoutRootCanvas(r);
        r.laidOut = true;
        r.epoch = epoch;
        r.pass = mPass;
        ++mLastRelaid;
    }
    // Needed after any new layout, not only for changed sort orders: adding groups can reallocate
    // a root's vector, and FindRoots discards old roots, either of which leaves mGroupOrder
    // pointing at freed groups.
    if (reorder || dropped || mLastRelaid > 0) OrderGroups();
    // Comes last because it reads the finished order. The dry-run test also ends the recursion,
    // since the check itself calls Run on a second layout.
    if (sSelfCheck && !mDryRun) SelfCheck(scene);
}

// Reuses a group left from an earlier layout when there is one, so its element storage is kept.
// Returns an index rather than a reference because a later emplace_back may move the groups.
size_t UiLayout::NewGroup(Root& root, Canvas* canvas) {
    if (root.usedGroups == root.groups.size()) root.groups.emplace_back();
    Group& g = root.groups[root.usedGroups];
    g.sortOrder = canvas->SortOrder();
    g.canvas = canvas;
    g.elements.clear();
    return root.usedGroups++;
}

// Without an enabled scaler the scale is 1. The canvas size is the screen in canvas units: 1920 by
// 1080 at scale 1.5 gives 1280 by 720.
float UiLayout::ScaleCanvas(Canvas& canvas) const {
    const CanvasScaler* scaler = canvas.node()->GetComponent<CanvasScaler>();
    const float scale = scaler && scaler->Enabled() ? scaler->ScaleFor(mScreen) : 1.0f;
    if (!mDryRun) {
        canvas.mScaleFactor = scale;
        canvas.mSize = mScreen / scale;
    }
    return scale;
}

void UiLayout::LayoutRootCanvas(Root& root) {
    Canvas& canvas = *root.canvas;
    const float scale = ScaleCanvas(canvas);
    root.usedGroups = 0;

    Frame f;
    f.rect = {{0.0f, 0.0f}, mScreen / scale};
    f.toScreen = UiAffine::Scale({scale, scale});
    // The clip starts as the whole screen so that the first mask has something to intersect with;
    // clipped stays false until then, and Hits skips the test.
    f.clip = {{0.0f, 0.0f}, mScreen};
    f.clipped = false;
    f.alpha = 1.0f;
    f.blocks = true;
    f.scale = scale;
    f.group = NewGroup(root, &canvas);
    Walk(*canvas.node(), f, true, root);
}

// Visits a node before its children, which gives the back-to-front order. The frame is copied per
// node, so what one child changes reaches its descendants but not its siblings.
void UiLayout::Walk(Node& node, const Frame& parent, bool isCanvasRoot, Root& root) {
    if (!node.ActiveSelf()) return;
    Frame f = parent;
    RectTransform* rt = RectTransform::Of(node);
    const UiParts* parts = nullptr;
    if (rt) {
        parts = &rt->Parts();
    } else {
        mScratch.Scan(node);  // rare: a plain node inside the interface
        parts = &mScratch;
    }
    // A root canvas ignores its own position, rotation and scale: its frame already spans the
    // screen.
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
        // A nested canvas takes the scale handed down from its root; a scaler on it is not
        // consulted. Overriding sorting moves its subtree to a new group, but clip, alpha and
        // blocking still carry over from above.
        if (Canvas* c = parts->canvas; c && c->Enabled()) {
            if (!mDryRun) {
                c->mScaleFactor = parent.scale;
                c->mSize = f.rect.Size();
            }
            if (c->OverrideSorting()) f.group = NewGroup(root, c);
        }
    }
    if (rt && !mDryRun) {
        rt->mRect = f.rect;
        rt->mToScreen = f.toScreen;
        // Covers compares this stamp to tell rects reached by the walk from leftovers.
        rt->mPass = mPass;
    }

    for (CanvasGroup* g : parts->groups) {
        if (!g->Enabled()) continue;
        // The reset comes before the group's own values are applied: under a parent alpha of 0.5,
        // a group of 0.8 gives 0.4, or 0.8 if it ignores its parents.
        if (g->IgnoreParentGroups()) {
            f.alpha = 1.0f;
            f.blocks = true;
        }
        f.alpha *= g->Alpha();
        f.blocks = f.blocks && g->BlocksRaycasts();
    }
    // Done before the graphics are listed, so a mask clips its own node's graphics as well as its
    // descendants.
    if (parts->mask && parts->mask->Enabled()) {
        f.clip = f.clip.Intersect(ScreenBounds(f.toScreen, f.rect));
        f.clipped = true;
    }
    if (!parts->graphics.empty()) {
        // The way back from the screen is needed only by what can be hit.
        UiAffine inverse;
        int invertible = -1;  // not worked out yet
        for (Graphic* g : parts->graphics) {
            if (!g->Enabled()) continue;
            UiElement& e = root.groups[f.group].elements.emplace_back();
            e.node = &node;
            e.graphic = g;
            e.rect = f.rect;
            e.toScreen = f.toScreen;
            if (g->RaycastTarget()) {
                // Worked out once and shared by all graphics on the node. A collapsed map leaves
                // invertible at 0, and Hits then rejects the element.
                if (invertible < 0) invertible = f.toScreen.Inverse(inverse) ? 1 : 0;
                e.fromScreen = inverse;
                e.invertible = invertible == 1;
            }
            e.clip = f.clip;
            e.clipped = f.clipped;
            e.groupAlpha = f.alpha;
            e.blocksRaycasts = f.blocks;
            e.canvasScale = f.scale;
        }
    }
    // Must stay the last step: parts may point at mScratch, which a descendant without a
    // RectTransform overwrites.
    for (const auto& child : node.Children()) Walk(*child, f, false, root);
}

void UiLayout::OrderGroups() {
    // Groups by sort order; equal orders keep scene order (roots in scene order, then the
    // nested sorting canvases of each root as they were met).
    mGroupOrder.clear();
    for (const Root& r : mRoots)
        for (size_t i = 0; i < r.usedGroups; ++i) mGroupOrder.push_back(&r.groups[i]);
    // The sort must be stable to keep ties in scene order: orders 0, 5, 0 come out as first,
    // third, second.
    std::stable_sort(mGroupOrder.begin(), mGroupOrder.end(),
                     [](const Group* a, const Group* b) { return a->sortOrder < b->sortOrder; });
    mCanvasOrder.clear();
    for (const Group* g : mGroupOrder) mCanvasOrder.push_back(g->canvas);
    mElementsStale = true;
}

// Joins copies of the groups' elements only when asked after a change; Pick and PickAll read the
// groups directly and do not need this list.
const std::vector<UiElement>& UiLayout::Elements() const {
    if (mElementsStale) {
        mElements.clear();
        for (const Group* g : mGroupOrder) mElements.insert(mElements.end(), g->elements.begin(), g->elements.end());
        mElementsStale = false;
    }
    return mElements;
}

// Climbs to the nearest known root and compares with that root's pass, not mPass, since an
// unchanged root keeps its older one. With the root laid out in pass 12 and the layout now at 15,
// a rect stamped 12 is covered and one stamped 9 is not.
bool UiLayout::Covers(const RectTransform& rt) const {
    for (const Node* n = rt.node(); n; n = n->Parent())
        for (const Root& r : mRoots)
            if (r.canvas->node() == n) return r.laidOut && rt.LaidOutPass() >= r.pass;
    return false;
}

// The first hit in reverse drawing order is the topmost. The result points into a group's storage,
// so it must not be held across the next Run or Invalidate.
const UiElement* UiLayout::Pick(glm::vec2 point) const {
    for (auto g = mGroupOrder.rbegin(); g != mGroupOrder.rend(); ++g)
        for (auto it = (*g)->elements.rbegin(); it != (*g)->elements.rend(); ++it)
            if (Hits(*it, point)) return &*it;
    return nullptr;
}

void UiLayout::PickAll(glm::vec2 point, std::vector<const UiElement*>& out) const {
    out.clear();
    for (auto g = mGroupOrder.rbegin(); g != mGroupOrder.rend(); ++g)
        for (auto it = (*g)->elements.rbegin(); it != (*g)->elements.rend(); ++it)
            if (Hits(*it, point)) out.push_back(&*it);
}

// Lays the scene out from nothing with the same screen and picking flag, then compares canvas
// order, element count and elements in turn. The count goes first so that indexing both lists
// together stays in range; only the first difference is reported.
void UiLayout::SelfCheck(Scene& scene) const {
    UiLayout fresh;
    fresh.mDryRun = true;
    fresh.Run(scene, mScreen, mPicking);
    const std::vector<UiElement>& want = fresh.Elements();
    const std::vector<UiElement>& got = Elements();
    std::string problem;
    if (fresh.mCanvasOrder != mCanvasOrder) {
        problem = "the canvas order differs";
    } else if (want.size() != got.size()) {
        problem = fmt::format("{} elements kept, {} laid out afresh", got.size(), want.size());
    } else {
        for (size_t i = 0; i < want.size() && problem.empty(); ++i)
            if (!SameElement(want[i], got[i]))
                problem = fmt::format("element {} ('{}') differs from a fresh layout", i,
                                      want[i].node ? want[i].node->Path() : std::string("?"));
    }
    if (!problem.empty()) sSelfCheck("UiLayout kept a stale result: " + problem);
}

}  // namespace platform
