// Layout of anchored rects under a scaled canvas: the manual of RectTransform and CanvasScaler.
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/assets/Template.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/WindowSettings.h"

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>

using namespace platform;

namespace {

// Runs UiLayout over small scenes and checks the resulting rects in screen pixels, with y growing
// downwards. A scene holds nodes, a canvas root with a scaler turns the screen size into a scale
// and a size in canvas units, and a layout pass resolves anchors, pivots and node transforms into
// the rects that ScreenRect, Covers and Pick report. Later tests count how many canvases a pass
// lays out again, so a change must come before the pass that is to see it. The last test builds
// components from JSON and checks values and logged errors. This helper allows 0.01 pixel of
// rounding per edge.
void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.max.x, max.x, 0.01f) << what;
    EXPECT_NEAR(r.max.y, max.y, 0.01f) << what;
}

// A portrait canvas at the 750 x 1334 reference, matching width.
class UiLayoutTest : public testing::Test {
protected:
    // The scaler keeps its default match of 0, so width alone sets the scale: a screen 1500 pixels
    // wide gives 1500 / 750 = 2 whatever its height.
    UiLayoutTest() {
        canvasNode = scene.CreateNode("Canvas");
        canvasNode->AddComponent<RectTransform>();
        canvas = canvasNode->AddComponent<Canvas>();
        scaler = canvasNode->AddComponent<CanvasScaler>();
    }
    // Without a parent the widget hangs directly under the canvas. The scene's tree owns the node,
    // so the returned pointer is good only while that node lives.
    RectTransform* Widget(const std::string& name, Node* parent = nullptr) {
        return scene.CreateNode(name, parent ? parent : canvasNode)->AddComponent<RectTransform>();
    }
    // Setters on a RectTransform do not refresh its screen rect here; each test calls this again
    // after a change and before reading rects.
    void Layout(float w, float h) { layout.Run(scene, {w, h}); }

    Scene scene;
    // Not owned: these three point into the scene and are set in the constructor body.
    Node* canvasNode;
    Canvas* canvas;
    CanvasScaler* scaler;
    // Declared after the scene, so it is destroyed first, while the nodes its kept results point
    // to still exist.
    UiLayout layout;
};

// The blend is geometric, not a plain average: 1500 x 1334 is twice the reference width and
// exactly its height, so match 0.5 gives the square root of 2 * 1 = 1.41421, where an average
// would give 1.5. A zero or negative screen side falls back to scale 1, which keeps later
// divisions by the scale finite.
TEST(CanvasScaler, ScaleFactorMatchesWidthHeightOrBlend) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{750, 1334}, 0.0f, 1.0f},      {{1500, 2668}, 0.0f, 2.0f},     {{1080, 2340}, 0.0f, 1.44f},
        {{1080, 2340}, 1.0f, 2340.0f / 1334.0f}, {{1500, 1334}, 0.5f, 1.41421f}, {{1500, 1334}, 1.0f, 1.0f},
        {{0, 1334}, 0.0f, 1.0f},        {{750, -5}, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaleFactor(c.screen, CanvasScaler::kReferencePortrait, c.match), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// SetFixed takes the anchor, the position and the size, and uses the anchor as pivot too. For the
// bottom-right widget the far corner is thus 750 - 10 = 740 by 1334 - 10 = 1324, and its size of
// 200 x 80 reaches back to 540, 1244.
TEST_F(UiLayoutTest, AnchoredRectsFollowTheScreenAtTwoSizes) {
    RectTransform* topLeft = Widget("TopLeft");
    topLeft->SetFixed({0, 0}, {20, 30}, {100, 50});
    RectTransform* bottomRight = Widget("BottomRight");
    bottomRight->SetFixed({1, 1}, {-10, -10}, {200, 80});
    RectTransform* centre = Widget("Centre");
    centre->SetFixed({0.5f, 0.5f}, {0, 0}, {300, 300});
    RectTransform* bar = Widget("TopBar");  // full width, 120 tall, along the top edge
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    // Size delta is added to the span between the anchors. Across, 750 - 40 = 710, centred by the
    // pivot into 20..730; down, the anchors coincide, so the height is 0 + 120.
    bar->SetSizeDelta({-40, 120});

    struct Case {
        glm::vec2 screen;
        RectTransform* rt;
        glm::vec2 min, max;
    } cases[] = {
        {{750, 1334}, topLeft, {20, 30}, {120, 80}},
        {{750, 1334}, bottomRight, {540, 1244}, {740, 1324}},
        {{750, 1334}, centre, {225, 517}, {525, 817}},
        {{750, 1334}, bar, {20, 0}, {730, 120}},
        // Twice the pixels: everything scales by two, anchors keep their edges.
        {{1500, 2668}, topLeft, {40, 60}, {240, 160}},
        {{1500, 2668}, bottomRight, {1080, 2488}, {1480, 2648}},
        {{1500, 2668}, centre, {450, 1034}, {1050, 1634}},
        {{1500, 2668}, bar, {40, 0}, {1460, 240}},
        // A taller phone, width matched (scale 1.44): the bottom-right rect follows the bottom.
        {{1080, 2340}, bottomRight, {777.6f, 2210.4f}, {1065.6f, 2325.6f}},
        {{1080, 2340}, centre, {324, 954}, {756, 1386}},
    };
    // One layout object serves every row, so the screen size changes between passes and old
    // results must give way to new ones.
    for (const Case& c : cases) {
        Layout(c.screen.x, c.screen.y);
        ExpectRect(c.rt->ScreenRect(), c.min, c.max, c.rt->node()->Name() + " at " + std::to_string(int(c.screen.x)));
    }
    // The last row's screen is still in force: 2340 / 1.44 = 1625 canvas units, taller than the
    // reference because only the width is matched. That is why the bottom-right rect ends at (1625
    // - 10) * 1.44 = 2325.6.
    EXPECT_NEAR(canvas->Size().y, 2340.0f / 1.44f, 0.01f);
}

TEST_F(UiLayoutTest, StretchAnchorsKeepMarginsInsideAParent) {
    RectTransform* panel = Widget("Panel");
    panel->SetFixed({0.5f, 0.5f}, {0, 0}, {400, 600});
    RectTransform* inner = Widget("Inner", panel->node());
    // The margins go left, top, right, bottom. Within the panel's 175..575 by 367..967 they give
    // 185..545 by 387..927.
    inner->SetStretch(10, 20, 30, 40);
    RectTransform* leftHalf = Widget("LeftHalf", panel->node());
    leftHalf->SetAnchors({0, 0}, {0.5f, 1});
    // With no size delta the rect is exactly the anchored span, so the child takes half of the
    // panel's 400 units.
    leftHalf->SetSizeDelta({0, 0});

    Layout(750, 1334);
    ExpectRect(panel->ScreenRect(), {175, 367}, {575, 967}, "panel");
    ExpectRect(inner->ScreenRect(), {185, 387}, {545, 927}, "inner");
    EXPECT_NEAR(inner->Size().x, 360, 0.01f);
    ExpectRect(leftHalf->ScreenRect(), {175, 367}, {375, 967}, "left half");

    // Resizing the parent moves the stretched child's edges with it.
    panel->SetSizeDelta({200, 100});
    // The panel is now 275..475 by 617..717 about the same centre. The inner margins are
    // unchanged, which leaves 160 x 40.
    Layout(750, 1334);
    ExpectRect(inner->ScreenRect(), {285, 637}, {445, 677}, "inner after resize");
}

TEST_F(UiLayoutTest, PivotIsThePointAtTheAnchoredPositionAndTheCentreOfScaleAndRotation) {
    struct Case {
        glm::vec2 pivot;
        glm::vec2 min, max;
    } cases[] = {
        {{0, 0}, {375, 667}, {475, 717}},
        {{1, 1}, {275, 617}, {375, 667}},
        {{0.5f, 0.5f}, {325, 642}, {425, 692}},
        {{0, 1}, {375, 617}, {475, 667}},
    };
    RectTransform* rt = Widget("W");
    for (const Case& c : cases) {
        // Position and size are set afresh for each row. SetFixed also moves the pivot to the
        // anchor, so SetPivot has to follow it or the row's pivot would be lost.
        rt->SetFixed({0.5f, 0.5f}, {0, 0}, {100, 50});
        rt->SetPivot(c.pivot);
        Layout(750, 1334);
        ExpectRect(rt->ScreenRect(), c.min, c.max, "pivot " + std::to_string(c.pivot.x) + "," + std::to_string(c.pivot.y));
    }

    // Scale shrinks towards the pivot: the top-left pivot corner stays put.
    rt->SetPivot({0, 0});
    // Half of 100 x 50 is 50 x 25, measured from the pivot at 375, 667.
    rt->node()->SetLocalScale({0.5f, 0.5f, 1});
    Layout(750, 1334);
    ExpectRect(rt->ScreenRect(), {375, 667}, {425, 692}, "scaled");

    // A quarter turn about the centre swaps width and height around the same centre, and
    // a positive angle turns counter-clockwise on screen: the top-left corner goes down-left.
    rt->node()->SetLocalScale({1, 1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->node()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    Layout(750, 1334);
    // ScreenRect is the box around the turned corners: 50 wide and 100 tall about 375, 667.
    ExpectRect(rt->ScreenRect(), {350, 617}, {400, 717}, "rotated");
    const auto corners = rt->ScreenCorners();
    // Corner 0 is the widget's own top-left, not that of the box, so it shows the direction of the
    // turn. It starts 50 left and 25 above the centre and ends 25 left and 50 below. A turn the
    // other way would give the same box but put this corner at 400, 617.
    EXPECT_NEAR(corners[0].x, 350, 0.01f);
    EXPECT_NEAR(corners[0].y, 717, 0.01f);
}

TEST_F(UiLayoutTest, AnchoredPositionIsTheNodePositionSoMovingTheNodeMovesTheRect) {
    RectTransform* rt = Widget("W");
    rt->SetFixed({0, 0}, {10, 10}, {50, 50});
    // Read before any layout pass: both names reach the same value, so neither can lag behind the
    // other. The node's z of 5 below has no part in the anchored position.
    EXPECT_EQ(rt->node()->LocalPosition(), glm::vec3(10, 10, 0));
    rt->node()->SetLocalPosition({100, 200, 5});
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(100, 200));
    Layout(750, 1334);
    ExpectRect(rt->ScreenRect(), {100, 200}, {150, 250}, "moved");
}

TEST_F(UiLayoutTest, NodesWithoutRectTransformPassTheirParentRectOnMoved) {
    Node* plain = scene.CreateNode("Plain", canvasNode);
    plain->SetLocalPosition({0, 100, 0});
    RectTransform* child = Widget("Child", plain);
    child->SetStretch();
    Layout(750, 1334);
    // The plain node hands down the canvas rect of 750 x 1334 shifted by its own 100 units. The
    // child runs past the bottom of the screen to 1434; layout does not clip it.
    ExpectRect(child->ScreenRect(), {0, 100}, {750, 1434}, "child of a plain node");
}

TEST_F(UiLayoutTest, OnlyActiveNodesUnderEnabledCanvasesAreLaidOut) {
    RectTransform* shown = Widget("Shown");
    RectTransform* hidden = Widget("Hidden");
    hidden->node()->SetActive(false);
    // Made without a parent, so no canvas lies above it and its RectTransform gets no layout.
    Node* loose = scene.CreateNode("NoCanvas");
    RectTransform* outside = loose->AddComponent<RectTransform>();
    Layout(750, 1334);
    EXPECT_TRUE(layout.Covers(*shown));
    EXPECT_FALSE(layout.Covers(*hidden));
    EXPECT_FALSE(layout.Covers(*outside));

    // Covers speaks for the latest pass, so each switch below is followed by a Layout before it is
    // asked again.
    canvas->SetEnabled(false);
    Layout(750, 1334);
    EXPECT_FALSE(layout.Covers(*shown));
    canvas->SetEnabled(true);
    Layout(750, 1334);
    EXPECT_TRUE(layout.Covers(*shown));
    hidden->node()->SetActive(true);
    shown->node()->SetActive(false);
    Layout(750, 1334);
    EXPECT_TRUE(layout.Covers(*hidden));
    EXPECT_FALSE(layout.Covers(*shown));
}

// Two root canvases; each change below touches the first one only. The layout keeps the
// other canvas's results and lays out again only where something changed, and what it
// keeps matches a fresh pass (every Run in the tests is also checked against one).
struct TwoCanvases {
    TwoCanvases() {
        for (Node** n : {&firstNode, &otherNode}) {
            *n = scene.CreateNode(n == &firstNode ? "First" : "Other");
            (*n)->AddComponent<RectTransform>();
            (*n)->AddComponent<CanvasScaler>();
        }
        first = firstNode->AddComponent<Canvas>();
        other = otherNode->AddComponent<Canvas>();
        // Puts the other canvas after the first in the order of Canvases() and on top when
        // picking.
        other->SetSortOrder(1);
        scaler = firstNode->GetComponent<CanvasScaler>();
        // Four images in all, one element each: Far on the other canvas, and Back, Panel and Child
        // on the first. The counts expected below start from these four. Child sits under Panel
        // and so follows whatever happens to it.
        Widget("Far", otherNode)->node()->AddComponent<Image>();
        Widget("Back", firstNode)->node()->AddComponent<Image>();
        panel = Widget("Panel", firstNode);
        panel->SetFixed({0, 0}, {10, 10}, {100, 100});
        panel->node()->AddComponent<Image>();
        Widget("Child", panel->node())->node()->AddComponent<Image>();
    }
    RectTransform* Widget(const std::string& name, Node* parent) {
        return scene.CreateNode(name, parent)->AddComponent<RectTransform>();
    }
    void Layout(float w = 750, float h = 1334) { layout.Run(scene, {w, h}); }
    int Elements() const { return static_cast<int>(layout.Elements().size()); }
    Node* Panel() const { return panel->node(); }

    Scene scene;
    Node* firstNode = nullptr;
    Node* otherNode = nullptr;
    Canvas* first = nullptr;
    Canvas* other = nullptr;
    CanvasScaler* scaler = nullptr;
    RectTransform* panel = nullptr;
    UiLayout layout;
};

TEST(UiLayoutKeep, OnlyTheCanvasWhoseContentChangedIsLaidOutAgain) {
    struct Case {
        const char* name;
        std::function<void(TwoCanvases&)> change;
        // Canvases the next pass must lay out again, out of two.
        int relaid;
        // Elements left over both canvases, including those kept from the earlier pass.
        int elements;
    };
    // Hiding Panel takes Child with it, leaving 2, while switching off its image removes just that
    // one, leaving 3. Setting an equal position is no change. A new match value counts as one even
    // though the scale at 750 x 1334 stays 1. Moving Panel across touches the canvas it leaves and
    // the one it enters. The screen size row runs a pass of its own at 1500 x 2668, so the loop's
    // return to 750 x 1334 is what lays both out again.
    const Case cases[] = {
        {"nothing", [](TwoCanvases&) {}, 0, 4},
        {"the same position again", [](TwoCanvases& t) { t.panel->SetAnchoredPosition({10, 10}); }, 0, 4},
        {"moved", [](TwoCanvases& t) { t.Panel()->SetLocalPosition({40, 10, 0}); }, 1, 4},
        {"scaled", [](TwoCanvases& t) { t.Panel()->SetLocalScale({2, 2, 1}); }, 1, 4},
        {"turned", [](TwoCanvases& t) { t.Panel()->SetLocalEulerAngles({0, 0, 30}); }, 1, 4},
        {"resized", [](TwoCanvases& t) { t.panel->SetSizeDelta({50, 60}); }, 1, 4},
        {"re-anchored", [](TwoCanvases& t) { t.panel->SetAnchors({0, 0}, {1, 1}); }, 1, 4},
        {"hidden", [](TwoCanvases& t) { t.Panel()->SetActive(false); }, 1, 2},
        {"graphic off", [](TwoCanvases& t) { t.Panel()->GetComponent<Image>()->SetEnabled(false); }, 1, 3},
        {"graphic added", [](TwoCanvases& t) { t.Panel()->AddComponent<Text>(); }, 1, 5},
        {"child added", [](TwoCanvases& t) { t.Widget("New", t.Panel())->node()->AddComponent<Image>(); }, 1, 5},
        {"children reordered", [](TwoCanvases& t) { t.Panel()->SetAsFirstSibling(); }, 1, 4},
        {"faded", [](TwoCanvases& t) { t.Panel()->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }, 1, 4},
        {"masked", [](TwoCanvases& t) { t.Panel()->AddComponent<RectMask>(); }, 1, 4},
        {"deep child moved", [](TwoCanvases& t) { t.Panel()->Child(0)->SetLocalPosition({5, 5, 0}); }, 1, 4},
        {"sort order", [](TwoCanvases& t) { t.first->SetSortOrder(2); }, 1, 4},
        {"scaler", [](TwoCanvases& t) { t.scaler->SetMatchWidthOrHeight(1.0f); }, 1, 4},
        {"moved to the other canvas", [](TwoCanvases& t) { t.Panel()->SetParent(t.otherNode, false); }, 2, 4},
        {"screen size", [](TwoCanvases& t) { t.Layout(1500, 2668); }, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoCanvases t;
        t.Layout();
        // The first pass has nothing to keep. Without this baseline a count of 1 or 0 later would
        // prove little.
        ASSERT_EQ(t.layout.LastRelaidCanvases(), 2);
        c.change(t);
        t.Layout();
        EXPECT_EQ(t.layout.LastRelaidCanvases(), c.relaid);
        EXPECT_EQ(t.Elements(), c.elements);
        t.Layout();
        EXPECT_EQ(t.layout.LastRelaidCanvases(), 0) << "a second pass with no change keeps everything";
    }
}

// A touchless canvas (icons in flight) is left out of a pass for picking, though its scale
// stays current, and the next full pass (drawing) lays it out again.
TEST(UiLayoutKeep, APickingPassLeavesTouchlessCanvasesOutUntilAFullPass) {
    TwoCanvases t;
    t.other->SetTouchless(true);
    t.otherNode->Child(0)->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});  // over the whole screen
    // The last argument asks for a picking pass. The three elements left are the first canvas's
    // Back, Panel and Child.
    t.layout.Run(t.scene, {1500, 2668}, true);
    EXPECT_EQ(t.layout.LastRelaidCanvases(), 1);
    EXPECT_EQ(t.Elements(), 3);
    EXPECT_EQ(t.layout.Canvases(), std::vector<Canvas*>{t.first});
    // The skipped canvas still gets 1500 / 750 = 2, so code that reads its scale between full
    // passes sees the current screen.
    EXPECT_FLOAT_EQ(t.other->ScaleFactor(), t.first->ScaleFactor());
    EXPECT_FLOAT_EQ(t.other->ScaleFactor(), 2.0f);

    t.Layout(1500, 2668);
    EXPECT_EQ(t.layout.LastRelaidCanvases(), 1) << "only the touchless canvas";
    EXPECT_EQ(t.Elements(), 4);
    EXPECT_EQ(t.layout.Canvases(), (std::vector<Canvas*>{t.first, t.other}));
    const Node* far = t.otherNode->Child(0);
    // At scale 2 Panel covers 20..220 both ways, so the point lies on both canvases and the later
    // one wins. Pick itself does not pass over touchless canvases; it is the picking pass that
    // leaves them out.
    ASSERT_NE(t.layout.Pick({20, 20}), nullptr);
    EXPECT_EQ(t.layout.Pick({20, 20})->node, far);

    t.layout.Run(t.scene, {1500, 2668}, true);
    // Dropping a canvas is not counted as laying it out, and the first one is unchanged since the
    // last pass.
    EXPECT_EQ(t.layout.LastRelaidCanvases(), 0);
    EXPECT_EQ(t.Elements(), 3);
    ASSERT_NE(t.layout.Pick({20, 20}), nullptr);
    EXPECT_NE(t.layout.Pick({20, 20})->node, far) << "nothing kept of the dropped canvas is picked";
}

TEST(UiLayoutKeep, KeptResultsFollowLaterChangesAndDestroyedCanvases) {
    TwoCanvases t;
    t.Layout();
    t.Panel()->SetLocalPosition({200, 300, 0});
    t.Layout();
    ExpectRect(t.panel->ScreenRect(), {200, 300}, {300, 400}, "moved after a kept pass");
    ASSERT_NE(t.layout.Pick({250, 350}), nullptr);
    // The point is the middle of Panel. Child comes after its parent in the element order and is
    // therefore hit first.
    EXPECT_EQ(t.layout.Pick({250, 350})->node, t.Panel()->Child(0));

    // A change inside a hidden part, then showing it: the canvas notices both.
    t.Panel()->SetActive(false);
    t.Layout();
    // Moved while its parent is inactive and has no elements in the pass; showing the parent must
    // not bring back the old result.
    t.Panel()->Child(0)->SetLocalPosition({30, 0, 0});
    t.Panel()->SetActive(true);
    t.Layout();
    EXPECT_EQ(t.Elements(), 4);

    // The other canvas goes away with its nodes; nothing kept refers to them.
    std::unique_ptr<Node> gone = t.otherNode->Detach();
    gone.reset();
    t.Layout();
    EXPECT_EQ(t.Elements(), 3);
    EXPECT_EQ(t.layout.Canvases(), std::vector<Canvas*>{t.first});
}

TEST_F(UiLayoutTest, NestedCanvasTakesItsRectAndTheRootScale) {
    RectTransform* panel = Widget("Panel");
    panel->SetFixed({0, 0}, {0, 0}, {300, 200});
    // This canvas has no scaler and sits below another canvas, so it takes the root's factor of
    // 1500 / 750 = 2. Its size stays in canvas units, 300 x 200, not the 600 x 400 pixels it
    // covers.
    Canvas* nested = panel->node()->AddComponent<Canvas>();
    Layout(1500, 2668);
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_TRUE(canvas->IsRootCanvas());
    EXPECT_FLOAT_EQ(nested->ScaleFactor(), 2.0f);
    EXPECT_EQ(nested->Size(), glm::vec2(300, 200));
    EXPECT_EQ(canvas->Size(), glm::vec2(750, 1334));
}

TEST(UiTemplate, ReadsUiComponentsAndNamesBadFields) {
    // Comes before Build, which has to find the component types that the JSON names.
    RegisterUiComponents();
    const nlohmann::json json = nlohmann::json::parse(R"({
      "name": "Win_Test",
      "components": [ {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false},
                      {"type": "WindowSettings", "mBlockCtrl": false, "windowType": "Tips", "openAnimType": 4,
                       "animTime": 0.5, "openPos": [0, 10, 0], "group": 2} ],
      "children": [
        {"name": "Icon", "position": [5, 6, 0],
         "components": [ {"type": "RectTransform", "size": [64, 32], "pivot": [0, 0]},
                         {"type": "Image", "color": "#FF000080", "sprite": "UI/coin", "fillMethod": "Radial360",
                          "fillAmount": 0.25, "cornerRadius": 8, "raycastTarget": false} ]},
        {"name": "Label",
         "components": [ {"type": "RectTransform"},
                         {"type": "Text", "text": "Hi", "term": "Hello", "fontSize": -3, "alignment": "UpperLeft"} ]},
        {"name": "Scaler", "components": [ {"type": "CanvasScaler", "matchWidthOrHeight": 2} ]}
      ]})");
    Template t("UI/Win_Test", json);
    // Set up before Build so that the errors logged while reading fields are caught.
    LogCapture log;
    std::unique_ptr<Node> root = t.Build();
    // Bad fields do not stop the build: each is logged and leaves its default, and the rest of the
    // component is still read.
    ASSERT_TRUE(root);

    auto* ws = root->GetComponent<WindowSettings>();
    ASSERT_TRUE(ws);
    EXPECT_FALSE(ws->mBlockCtrl);
    // The JSON gives the name "Tips", which is read as its number; openAnimType is given as a
    // number directly.
    EXPECT_EQ(ws->windowType, 4);
    EXPECT_EQ(ws->openAnimType, 4);
    // Absent from the JSON, so the default stands.
    EXPECT_EQ(ws->closeAnimType, 0);
    EXPECT_FLOAT_EQ(ws->animTime, 0.5f);
    EXPECT_EQ(ws->openPos, glm::vec3(0, 10, 0));
    EXPECT_EQ(ws->group, 2);
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_FALSE(root->GetComponent<CanvasGroup>()->BlocksRaycasts());

    Node* icon = root->Find("Icon");
    auto* rt = icon->GetComponent<RectTransform>();
    EXPECT_EQ(rt->SizeDelta(), glm::vec2(64, 32));
    // Taken from the node's "position", since the anchored position and the node's position are
    // one value.
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(5, 6));
    auto* img = icon->GetComponent<Image>();
    EXPECT_EQ(img->Sprite(), "UI/coin");
    EXPECT_EQ(img->Method(), FillMethod::Radial360);
    EXPECT_FLOAT_EQ(img->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(img->CornerRadius(), 8.0f);
    EXPECT_FALSE(img->RaycastTarget());
    // The last two hex digits are the alpha: 0x80 is 128 of 255, about 0.502.
    EXPECT_NEAR(img->Color().a, 128.0f / 255.0f, 1e-3f);

    auto* text = root->Find("Label")->GetComponent<Text>();
    EXPECT_EQ(text->Term(), "Hello");
    EXPECT_EQ(text->FontSize(), 28);  // the bad size kept the default
    EXPECT_EQ(text->Alignment(), TextAlign::UpperLeft);
    EXPECT_FLOAT_EQ(root->Find("Scaler")->GetComponent<CanvasScaler>()->MatchWidthOrHeight(), 0.0f);

    // The path counts from zero: child 1 is Label and its component 1 is the Text. A message thus
    // leads to the exact field in the template.
    EXPECT_TRUE(log.Has(LogLevel::Error, "UI/Win_Test.json: /children/1/components/1/fontSize: must be positive"))
        << testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "UI/Win_Test.json: /children/2/components/0/matchWidthOrHeight: must be between 0 and 1"))
        << testing::PrintToString(log.Texts());
}

}  // namespace
