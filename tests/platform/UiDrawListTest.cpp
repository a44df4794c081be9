// What a renderer gets: the interface as an ordered list of quads and texts.
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Tests fill the scene, call Build to lay it out and turn the result into draw items, then read
// those items by position or by name. A change made after a Build shows up only in the next one.
class UiDrawListTest : public testing::Test {
protected:
    // The node has no parent, so its canvas is a root, and with the CanvasScaler a 1500 x 2668
    // screen gives a scale of 2.
    Node* MakeCanvas(const std::string& name, int sortOrder) {
        Node* n = scene.CreateNode(name);
        n->AddComponent<RectTransform>();
        n->AddComponent<Canvas>()->SetSortOrder(sortOrder);
        n->AddComponent<CanvasScaler>();
        return n;
    }
    // Anchors the widget to its parent's top-left corner, so pos runs right and down from there in
    // canvas units. It returns the graphic, and callers go through node() to nest more under it.
    template <class G = Image> G* Widget(const std::string& name, Node* parent, glm::vec2 pos = {0, 0},
                                         glm::vec2 size = {100, 100}) {
        Node* n = scene.CreateNode(name, parent);
        n->AddComponent<RectTransform>()->SetFixed({0, 0}, pos, size);
        return n->AddComponent<G>();
    }
    // The layout has to run first because the draw list is made from its results. The new list
    // replaces the old contents of items, and the returned reference is to that member, so the
    // next Build overwrites what the caller sees.
    std::vector<UiDrawItem>& Build(glm::vec2 screen = {750, 1334}) {
        layout.Run(scene, screen);
        BuildUiDrawList(layout, items);
        return items;
    }
    // Rebuilds at the default screen before listing, so earlier changes are included and Item can
    // be used straight afterwards.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& i : Build()) out.push_back(i.node->Name());
        return out;
    }
    // Searches the last built list without rebuilding it. An unknown name records a failure and
    // yields an empty item so that the test can run on; with duplicate names the first match wins.
    const UiDrawItem& Item(const std::string& name) {
        for (const auto& i : items)
            if (i.node->Name() == name) return i;
        static UiDrawItem none;
        ADD_FAILURE() << "no item " << name;
        return none;
    }

    // Declared first and so destroyed last: the draw items point at nodes that live in it.
    Scene scene;
    UiLayout layout;
    std::vector<UiDrawItem> items;
};

// Roots come in ascending sort order, 0, 1, 3, although TopLayer is created first. Inside a canvas
// a parent precedes its children, and siblings keep their creation order.
TEST_F(UiDrawListTest, ItemsComeBackToFrontByCanvasOrderThenTreeOrder) {
    Node* top = MakeCanvas("TopLayer", 3);
    Widget("TopBg", top);
    Node* normal = MakeCanvas("Normal", 0);
    Image* panel = Widget("Panel", normal);
    Widget("PanelIcon", panel->node());
    Widget<Text>("PanelLabel", panel->node())->SetText("Shop");
    Widget("Sibling", normal);
    Widget("Hidden", normal)->node()->SetActive(false);
    Widget("Off", normal)->SetEnabled(false);
    Widget<Text>("EmptyLabel", normal);  // nothing to draw
    Node* pop = Widget("Pop", normal)->node();
    Canvas* popCanvas = pop->AddComponent<Canvas>();  // nested: sorted with its parent...
    Widget("PopChild", pop);
    Node* tips = MakeCanvas("Tips", 1);
    Widget("Tip", tips);

    EXPECT_EQ(Names(), (std::vector<std::string>{"Panel", "PanelIcon", "PanelLabel", "Sibling", "Pop", "PopChild",
                                                 "Tip", "TopBg"}));
    popCanvas->SetOverrideSorting(true);  // ...unless it sorts itself among the roots
    // Order 2 falls between Tips (1) and TopLayer (3), and PopChild moves along with its canvas.
    popCanvas->SetSortOrder(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Panel", "PanelIcon", "PanelLabel", "Sibling", "Tip", "Pop",
                                                 "PopChild", "TopBg"}));
    EXPECT_EQ(Item("PanelLabel").kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(Item("PanelLabel").text, "Shop");
    EXPECT_EQ(Item("Panel").kind, UiDrawItem::Kind::Quad);
}

TEST_F(UiDrawListTest, AlphaMultipliesColourTintAndEveryGroupAbove) {
    struct Case {
        const char* what;
        float outer, inner;
        // Drops the outer group from the product: 0.5 outside and 0.4 inside give 0.4 instead of
        // 0.2.
        bool innerIgnoresParents;
        float colourAlpha, tintAlpha;
        float expected;  // < 0: not drawn
    } cases[] = {
        {"no groups", 1, 1, false, 1, 1, 1},
        {"colour alpha only", 1, 1, false, 0.8f, 1, 0.8f},
        {"two groups", 0.5f, 0.5f, false, 0.8f, 1, 0.2f},
        {"inner ignores outer", 0.5f, 0.4f, true, 1, 1, 0.4f},
        {"disabled-look tint", 1, 0.5f, false, 1, 0.5f, 0.25f},
        {"fully faded window", 0, 1, false, 1, 1, -1},
    };
    Node* canvas = MakeCanvas("Canvas", 0);
    // Outer and Inner have no RectTransform, which shows that groups on plain nodes count too.
    Node* outer = scene.CreateNode("Outer", canvas);
    CanvasGroup* og = outer->AddComponent<CanvasGroup>();
    Node* inner = scene.CreateNode("Inner", outer);
    CanvasGroup* ig = inner->AddComponent<CanvasGroup>();
    Image* img = Widget("Img", inner);
    // The cases share one set of nodes, so each turn sets all the inputs again; otherwise a value
    // from the previous case would carry over.
    for (const Case& c : cases) {
        og->SetAlpha(c.outer);
        ig->SetAlpha(c.inner);
        ig->SetIgnoreParentGroups(c.innerIgnoresParents);
        img->SetColor({1, 0.5f, 0.25f, c.colourAlpha});
        img->SetTint({1, 1, 1, c.tintAlpha});
        Build();
        // A fully transparent graphic is left out of the list, so there is no items[0] to inspect.
        if (c.expected < 0) {
            EXPECT_TRUE(items.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(items.size(), 1u) << c.what;
        EXPECT_NEAR(items[0].color.a, c.expected, 1e-5f) << c.what;
        // Fading touches the alpha channel alone; green keeps its 0.5 and is not multiplied by
        // alpha.
        EXPECT_NEAR(items[0].color.g, 0.5f, 1e-5f) << c.what;
    }
}

TEST_F(UiDrawListTest, GeometryIsInScreenPixelsWithClipRotationAndScaledSizes) {
    Node* canvas = MakeCanvas("Canvas", 0);
    // At scale 2 this mask covers x 100 to 700 and y 200 to 600, which becomes the clip of the
    // items below it.
    Image* view = Widget("View", canvas, {50, 100}, {300, 200});
    view->node()->AddComponent<RectMask>();
    // Starts at (50 + 10, 100 + 150) = (60, 250) in canvas units, so (120, 500) in pixels. Its
    // bottom at 700 hangs below the mask's 600, yet the item keeps its full rect and carries the
    // clip separately.
    Image* card = Widget("Card", view->node(), {10, 150}, {100, 100});
    card->SetSprite("UI/card");
    card->SetCornerRadius(12);
    card->SetFillAmount(0.5f);
    card->SetFillMethod(FillMethod::Vertical);
    Text* label = Widget<Text>("Label", view->node());
    label->SetText("x");
    label->SetFontSize(30);
    Image* spin = Widget("Spin", canvas, {400, 400}, {200, 100});
    // Set after SetFixed, which makes the anchor the pivot as well. With the pivot in the middle,
    // position 400 is the centre and lands on pixel 800.
    spin->node()->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    spin->node()->SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    // A graphic filled to nothing gives no item, which leaves View, Card, Label and Spin.
    Widget("Empty", canvas)->SetFillAmount(0.0f);

    Build({1500, 2668});  // twice the reference
    ASSERT_EQ(items.size(), 4u);
    const UiDrawItem& c = Item("Card");
    EXPECT_EQ(c.rect, (UiRect{{120, 500}, {320, 700}}));
    EXPECT_TRUE(c.clipped);
    EXPECT_EQ(c.clip, (UiRect{{100, 200}, {700, 600}}));
    EXPECT_FLOAT_EQ(c.cornerRadius, 24);
    EXPECT_EQ(c.sprite, "UI/card");
    EXPECT_EQ(c.fillMethod, FillMethod::Vertical);
    EXPECT_FLOAT_EQ(c.fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(Item("Label").fontSize, 60);

    const UiDrawItem& s = Item("Spin");
    EXPECT_NEAR(s.rotation, glm::radians(30.0f), 1e-5f);
    EXPECT_NEAR(s.rect.Center().x, 800, 1e-3f);
    EXPECT_NEAR(s.rect.Center().y, 800, 1e-3f);
    // The rect is the unturned one, 200 * 2 = 400 wide; a box around the turned shape would be
    // about 446. The turn is in rotation and corners.
    EXPECT_NEAR(s.rect.Width(), 400, 1e-3f);
    EXPECT_LT(s.corners[1].y, s.corners[0].y);  // counter-clockwise: the right end rises
}

// Lives outside the tests so that the plain function LookUp can reach it; each test using it
// assigns the whole table first.
std::map<std::string, std::string> gTerms;
// Returning false leaves out untouched and tells the label that the term has no translation. The
// view is copied to a string because this map cannot be searched by string_view.
bool LookUp(std::string_view term, std::string& out) {
    auto it = gTerms.find(std::string(term));
    if (it == gTerms.end()) return false;
    out = it->second;
    return true;
}

TEST_F(UiDrawListTest, TextShowsItsTermsTranslationThroughTheHook) {
    gTerms = {{"Shop", "商店"}};
    // The hook is static and shared by all labels, so the test has to take it down again at its
    // end or later tests would translate through it.
    Text::SetTermLookup(&LookUp);
    Node* canvas = MakeCanvas("Canvas", 0);
    Text* t = Widget<Text>("Label", canvas);
    t->SetText("fallback");
    t->SetTerm("Shop");
    EXPECT_EQ(t->DisplayText(), "商店");
    Build();
    EXPECT_EQ(Item("Label").text, "商店");

    gTerms["Shop"] = "Shop";  // a language change reaches labels once announced
    // The label still shows the text it resolved earlier; editing the table alone does not refresh
    // it.
    EXPECT_EQ(t->DisplayText(), "商店");
    Text::TermsChanged();
    EXPECT_EQ(t->DisplayText(), "Shop");

    // A term without a translation falls back to the text set before, which SetTerm has left in
    // place.
    t->SetTerm("Unknown");
    EXPECT_EQ(t->DisplayText(), "fallback");
    t->SetTerm("Shop");
    t->SetText("by code");  // code takes the label over
    EXPECT_TRUE(t->Term().empty());
    EXPECT_EQ(t->DisplayText(), "by code");
    Text::SetTermLookup(nullptr);
}

TEST_F(UiDrawListTest, TermArgumentsAreFilledInAndFollowTheLanguage) {
    gTerms = {{"LV {0}", "{0}级"}, {"Stage {0} - {1}", "第{0}阶 - {1}"}, {"MAX", "满级"}};
    Text::SetTermLookup(&LookUp);
    Node* canvas = MakeCanvas("Canvas", 0);
    Text* level = Widget<Text>("Level", canvas);
    Text* stage = Widget<Text>("Stage", canvas);
    level->SetTerm("LV {0}", {"3"});
    // A plain string such as "2" is inserted as it is, while TextArg::Term marks an argument that
    // is looked up itself.
    stage->SetTerm("Stage {0} - {1}", {"2", TextArg::Term("MAX")});
    EXPECT_EQ(level->DisplayText(), "3级");
    EXPECT_EQ(stage->DisplayText(), "第2阶 - 满级") << "an argument may itself be a term";
    Build();
    EXPECT_EQ(Item("Stage").text, "第2阶 - 满级");

    gTerms = {{"LV {0}", "NIV. {0}"}, {"Stage {0} - {1}", "Palier {0} - {1}"}, {"MAX", "MAX"}};
    Text::TermsChanged();
    EXPECT_EQ(level->DisplayText(), "NIV. 3") << "the arguments are kept across a language change";
    EXPECT_EQ(stage->DisplayText(), "Palier 2 - MAX");

    // Removing the hook refreshes the labels without a call to TermsChanged.
    Text::SetTermLookup(nullptr);
    EXPECT_EQ(level->DisplayText(), "LV 3") << "without translations the term itself, filled in";
    EXPECT_EQ(stage->DisplayText(), "Stage 2 - MAX");
    EXPECT_EQ(Text::Format("{0}/{1} {2}", {"a", "b"}), "a/b {2}") << "a missing argument stays as written";
}

TEST_F(UiDrawListTest, TextCarriesItsFitToTheRenderer) {
    Node* canvas = MakeCanvas("Canvas", 0);
    Text* t = Widget<Text>("Label", canvas);
    t->SetText("Einstellungen");
    t->SetFontSize(40);
    t->SetWrap(false);
    Build({750, 1334});
    EXPECT_FLOAT_EQ(Item("Label").fontSize, 40.0f);
    EXPECT_FLOAT_EQ(Item("Label").minFontSize, 24.0f) << "60% of the size unless the template says otherwise";
    EXPECT_FALSE(Item("Label").wrap);
    // An explicit minimum replaces the 60% rule. At 375 wide the scale is 0.5, so 30 becomes 15,
    // where 60% of the scaled 20 would have been 12.
    t->SetMinFontSize(30);
    Build({375, 667});
    EXPECT_FLOAT_EQ(Item("Label").fontSize, 20.0f) << "both scale with the canvas";
    EXPECT_FLOAT_EQ(Item("Label").minFontSize, 15.0f);
}

}  // namespace
