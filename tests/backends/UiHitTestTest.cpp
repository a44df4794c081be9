// Hit testing and pointer routing: which widget a tap reaches, and what it is told.
#include <gtest/gtest.h>

#include "backends/headless/HeadlessBackend.h"
#include "platform/App.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ButtonBase.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Records every pointer event it gets, as "Name:Event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IDragHandler {
public:
    // Borrowed from the test and dereferenced without a check, so it must be set before the first
    // pointer event reaches the node.
    std::vector<std::string>* log = nullptr;
    bool handleClicks = true;
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    // The click count becomes part of the entry, so a first tap reads "Click1" and a quick second
    // one "Click2".
    void OnPointerClick(PointerEventData& e) override { Add("Click" + std::to_string(e.clickCount)); }
    void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Add("Drag"); }
    void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }

private:
    void Add(const std::string& what) { log->push_back(node()->Name() + ":" + what); }
};

// Gives each test a fresh scene with one event system and a root canvas of sort order 0. Frames
// are driven by hand: Frame moves the clock, feeds input and calls Process on the event system,
// but it does not update the scene. A test that depends on a component's own Update has to call
// scene.Update() itself. Screen, Input and Time are static state, so the constructor sets them up
// before any widget is made.
class UiHitTest : public testing::Test {
protected:
    UiHitTest() {
        // At this width one canvas unit is one screen pixel, so tests can use the numbers given to
        // SetFixed directly as tap points.
        Screen::SetSize(750, 1334);
        Input::Reset();
        Time::Reset();
        events = scene.CreateNode("EventSystem")->AddComponent<UiEventSystem>();
        root = MakeCanvas("Canvas", 0);
    }
    // The fed pointer state outlives the scene, so it is cleared here as well to keep it out of
    // whatever test runs next.
    ~UiHitTest() override { Input::Reset(); }

    Node* MakeCanvas(const std::string& name, int sortOrder) {
        Node* n = scene.CreateNode(name);
        n->AddComponent<RectTransform>();
        n->AddComponent<Canvas>()->SetSortOrder(sortOrder);
        n->AddComponent<CanvasScaler>();
        return n;
    }
    // A 200 x 100 button whose top-left corner is at `pos` (canvas units), counting clicks.
    ButtonBase* Button(const std::string& name, Node* parent, glm::vec2 pos) {
        Node* n = scene.CreateNode(name, parent);
        // The anchor {0, 0} is the top-left corner and y grows downwards, so pos {100, 100} covers
        // x 100 to 300 and y 100 to 200.
        n->AddComponent<RectTransform>()->SetFixed({0, 0}, pos, {200, 100});
        n->AddComponent<Image>();
        ButtonBase* b = n->AddComponent<ButtonBase>();
        // The name is captured by value because the parameter is gone by the time a click arrives.
        // Two buttons with the same name leave identical entries in clicks.
        b->OnClick().AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // Runs one frame of 1/60 s. Input is fed after BeginFrame and before Process, so what feed
    // sends belongs to the frame that Process then handles. An empty feed just lets time pass.
    void Frame(std::function<void()> feed) {
        Time::Advance(1.0f / 60.0f);
        Input::BeginFrame();
        feed();
        events->Process();
    }
    // Press and release go into separate frames, so a tap takes two frames, or 1/30 s.
    void TapAt(glm::vec2 p) {
        Frame([p] { Input::FeedPointerDown(p); });
        Frame([p] { Input::FeedPointerUp(p); });
    }

    // Owns the nodes and components; events and root below are plain pointers into it.
    Scene scene;
    UiEventSystem* events;
    Node* root;
    std::vector<std::string> clicks;
};

TEST_F(UiHitTest, LaterSiblingAndHigherCanvasAreOnTop) {
    Button("A", root, {100, 100});
    Button("B", root, {150, 120});  // overlaps A, added later
    TapAt({200, 150});              // inside both
    TapAt({110, 110});              // only A
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A"}));

    // A canvas with a higher sort order wins even though it comes first in the scene; a
    // nested canvas that overrides sorting joins the root canvases by its own order.
    clicks.clear();
    Node* popup = MakeCanvas("Popup", 5);
    // Being first among the siblings would put the popup at the bottom, so only its sort order of
    // 5 against 0 can bring P above B.
    popup->SetAsFirstSibling();
    // P covers x 180 to 380 and y 130 to 230, so the tap at (200, 150) lies inside A, B and P at
    // once.
    Button("P", popup, {180, 130});
    TapAt({200, 150});
    Node* panel = scene.CreateNode("Panel", root);
    panel->AddComponent<RectTransform>()->SetStretch();
    Canvas* over = panel->AddComponent<Canvas>();
    over->SetOverrideSorting(true);
    // 9 beats the popup's 5, although the panel itself sits inside the root canvas of order 0.
    over->SetSortOrder(9);
    Button("Q", panel, {190, 140});
    TapAt({200, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"P", "Q"}));
}

// Top and Bottom share one rectangle, and each case changes Top or its parent before a single tap.
// Changes that take away the hit target let the tap fall through to Bottom. Changes that only stop
// the button from acting leave its image in the way, so nobody is clicked.
TEST_F(UiHitTest, TapPassesThroughWhatCannotBeHitAndIsBlockedByWhatCannotAct) {
    struct Case {
        const char* what;
        std::function<void(ButtonBase& top)> change;
        const char* clicked;  // nullptr: nobody
        // True in every row, because either Top or the Bottom underneath it still stops the
        // pointer.
        bool overUi;
    } cases[] = {
        {"visible and interactable", [](ButtonBase&) {}, "Top", true},
        {"hidden node", [](ButtonBase& b) { b.node()->SetActive(false); }, "Bottom", true},
        {"hidden parent", [](ButtonBase& b) { b.node()->Parent()->SetActive(false); }, "Bottom", true},
        {"not a raycast target", [](ButtonBase& b) { b.GetComponent<Image>()->SetRaycastTarget(false); }, "Bottom", true},
        {"graphic disabled", [](ButtonBase& b) { b.GetComponent<Image>()->SetEnabled(false); }, "Bottom", true},
        {"group not blocking",
         [](ButtonBase& b) { b.node()->Parent()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, "Bottom", true},
        {"clipped away",
         [](ButtonBase& b) {
             // The mask needs a small rectangle to clip with: the holder shrinks to 10 x 10 at the
             // origin, while Top stays at (100, 100), wholly outside it. The tap at (150, 150)
             // must then miss Top even though its own rectangle contains the point.
             b.node()->Parent()->AddComponent<RectMask>();
             b.node()->Parent()->GetComponent<RectTransform>()->SetFixed({0, 0}, {0, 0}, {10, 10});
         },
         "Bottom", true},
        {"not interactable", [](ButtonBase& b) { b.SetInteractable(false); }, nullptr, true},
        {"group not interactable",
         [](ButtonBase& b) { b.node()->Parent()->AddComponent<CanvasGroup>()->SetInteractable(false); }, nullptr, true},
        {"button disabled but image blocks", [](ButtonBase& b) { b.SetEnabled(false); }, nullptr, true},
        {"zero scale (a window before its open animation)",
         [](ButtonBase& b) { b.node()->Parent()->SetLocalScale({0, 0, 0}); }, "Bottom", true},
    };
    for (const Case& c : cases) {
        Scene fresh;  // each case on its own tree
        Screen::SetSize(750, 1334);
        UiEventSystem* es = fresh.CreateNode("EventSystem")->AddComponent<UiEventSystem>();
        Node* canvasNode = fresh.CreateNode("Canvas");
        canvasNode->AddComponent<RectTransform>();
        canvasNode->AddComponent<Canvas>();
        std::vector<std::string> got;
        auto make = [&](const char* name, Node* parent) {
            Node* n = fresh.CreateNode(name, parent);
            n->AddComponent<RectTransform>()->SetFixed({0, 0}, {100, 100}, {200, 100});
            n->AddComponent<Image>();
            auto* b = n->AddComponent<ButtonBase>();
            b->OnClick().AddListener([&got, name] { got.push_back(name); });
            return b;
        };
        make("Bottom", canvasNode);
        // The holder is created after Bottom, which puts Top above it. It also gives the parent
        // cases a node to hide, clip, scale or group without touching Bottom.
        Node* holder = fresh.CreateNode("Holder", canvasNode);
        holder->AddComponent<RectTransform>()->SetStretch();
        ButtonBase* top = make("Top", holder);
        c.change(*top);

        Input::BeginFrame();
        Input::FeedPointerDown({150, 150});
        es->Process();
        // Read between press and release, so it reports on the pointer while it is held down.
        EXPECT_EQ(Input::IsPointerOverUi(), c.overUi) << c.what;
        Input::BeginFrame();
        Input::FeedPointerUp({150, 150});
        es->Process();
        // A null name stands for an empty click list, which also catches a tap that wrongly
        // reached Bottom.
        EXPECT_EQ(got, c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{}) << c.what;
    }
}

// A widget keeps what the groups above it allow between frames; each way that answer can
// change reaches it, and a tap acts on the current answer.
TEST_F(UiHitTest, GroupInteractabilityFollowsEveryChangeAboveTheWidget) {
    struct Case {
        const char* name;
        // panel is the button's parent and has a group that allows interaction. other is its
        // sibling with a group that forbids it, ready to have things moved under it.
        std::function<void(Node& panel, Node& other, ButtonBase& b)> change;
        bool interactable;
    };
    const Case cases[] = {
        {"nothing", [](Node&, Node&, ButtonBase&) {}, true},
        {"group off", [](Node& p, Node&, ButtonBase&) { p.GetComponent<CanvasGroup>()->SetInteractable(false); }, false},
        {"group off, then on", [](Node& p, Node&, ButtonBase&) {
             p.GetComponent<CanvasGroup>()->SetInteractable(false);
             p.GetComponent<CanvasGroup>()->SetInteractable(true);
         }, true},
        {"blocking group disabled", [](Node&, Node& o, ButtonBase& b) {
             // The button first has to come under the blocking group; switching that group off
             // must then free it again.
             b.node()->SetParent(&o, false);
             o.GetComponent<CanvasGroup>()->SetEnabled(false);
         }, true},
        {"moved under a blocking group", [](Node&, Node& o, ButtonBase& b) { b.node()->SetParent(&o, false); }, false},
        {"its panel moved under a blocking group", [](Node& p, Node& o, ButtonBase&) { p.SetParent(&o, false); }, false},
        {"a blocking group added above", [](Node& p, Node&, ButtonBase&) {
             // This is a second group on a node that already has a permitting one, so a single
             // refusal among the groups of one node is enough.
             p.AddComponent<CanvasGroup>()->SetInteractable(false);
         }, false},
        {"ignores the blocking groups above", [](Node& p, Node& o, ButtonBase&) {
             p.SetParent(&o, false);
             // The panel's own group still counts and allows interaction; the flag cuts off the
             // blocking group of the new parent.
             p.GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         }, true},
        {"group off while hidden", [](Node& p, Node&, ButtonBase&) {
             // The group changes while the subtree is inactive, so the button must have the new
             // answer once it is shown again.
             p.SetActive(false);
             p.GetComponent<CanvasGroup>()->SetInteractable(false);
             p.SetActive(true);
         }, false},
        {"group disabled while hidden", [](Node&, Node& o, ButtonBase& b) {
             b.node()->SetParent(&o, false);
             o.SetActive(false);
             o.GetComponent<CanvasGroup>()->SetEnabled(false);
             o.SetActive(true);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        Node* canvas = MakeCanvas(c.name, 1);  // over the cases before, which are hidden
        Node* panel = scene.CreateNode("Panel", canvas);
        panel->AddComponent<RectTransform>()->SetStretch();
        panel->AddComponent<CanvasGroup>();
        Node* other = scene.CreateNode("Other", canvas);
        // Stretched just like the panel, so a button moved here with its local position kept stays
        // under the tap point (200, 150).
        other->AddComponent<RectTransform>()->SetStretch();
        other->AddComponent<CanvasGroup>()->SetInteractable(false);
        ButtonBase* b = Button("Btn", panel, {100, 100});
        // Asking before the change gives the button an answer to hold on to, so the check
        // afterwards fails if that answer goes stale.
        ASSERT_TRUE(b->IsInteractable());
        c.change(*panel, *other, *b);
        // No frame runs between the change and this question, so the new answer has to be there at
        // once.
        EXPECT_EQ(b->IsInteractable(), c.interactable);
        TapAt({200, 150});
        EXPECT_EQ(clicks.size(), c.interactable ? 1u : 0u);
        canvas->SetActive(false);
    }
}

// Checks the hover query at points on a button, on empty canvas and on an image that takes no
// raycasts. The last two points pin down the edge: A ends at (300, 200), where (299.5, 199.5) is
// still inside and (300, 200) itself is already outside.
TEST_F(UiHitTest, PointerOverUiOnlyOverBlockingTargets) {
    Button("A", root, {100, 100});
    Node* passive = scene.CreateNode("Passive", root);
    passive->AddComponent<RectTransform>()->SetFixed({0, 0}, {400, 400}, {100, 100});
    passive->AddComponent<Image>()->SetRaycastTarget(false);

    struct Case {
        glm::vec2 point;
        bool over;
    } cases[] = {{{150, 150}, true}, {{50, 50}, false}, {{450, 450}, false}, {{299.5f, 199.5f}, true}, {{300, 200}, false}};
    for (const Case& c : cases) {
        Input::BeginFrame();
        Input::FeedPointerMove(c.point);
        // Process is not called in this loop, so the query has to work from the current pointer
        // position and not from the last processed frame.
        EXPECT_EQ(events->IsPointerOverUI(), c.over) << c.point.x << "," << c.point.y;
        EXPECT_EQ(Input::IsPointerOverUi(), c.over);
    }

    // The query belongs to the live event system only.
    events->SetEnabled(false);
    // The point lies on A, so the false answer below comes from the disabled event system and not
    // from a miss.
    Input::FeedPointerMove({150, 150});
    EXPECT_FALSE(Input::IsPointerOverUi());
}

// Covers three endings of a press: a plain tap, a release outside the pressed widget, and a press
// whose drag is taken over by a parent. List and Item both record, so the log also shows which of
// the two was passed over.
TEST_F(UiHitTest, ReleaseElsewhereOrADragCancelsTheClick) {
    std::vector<std::string> log;
    Node* list = scene.CreateNode("List", root);
    list->AddComponent<RectTransform>()->SetFixed({0, 0}, {0, 0}, {750, 600});
    list->AddComponent<Image>();
    list->AddComponent<Recorder>()->log = &log;
    Node* item = scene.CreateNode("Item", list);
    item->AddComponent<RectTransform>()->SetFixed({0, 0}, {0, 0}, {750, 100});
    item->AddComponent<Image>();
    item->AddComponent<Recorder>()->log = &log;
    Node* label = scene.CreateNode("Label", item);  // taps on the label bubble to the item
    label->AddComponent<RectTransform>()->SetStretch();
    label->AddComponent<Image>();

    // The label has no handlers, so the press climbs to the nearest ancestor that has them. Item
    // takes it, and List above it hears nothing.
    TapAt({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Item:Down", "Item:Up", "Item:Click1"}));

    log.clear();  // released off the item: up, no click
    Frame([] { Input::FeedPointerDown({50, 50}); });
    // Move and release fall in one frame, 300 units below the press. The drag still begins and
    // moves before it ends, and Up comes ahead of EndDrag.
    Frame([] { Input::FeedPointerMove({55, 350}); Input::FeedPointerUp({55, 350}); });
    EXPECT_EQ(log, (std::vector<std::string>{"Item:Down", "Item:BeginDrag", "Item:Drag", "Item:Up", "Item:EndDrag"}))
        << "the item also drags, so it keeps the press";

    // Only the list drags: the item lets go when the drag starts and gets no click.
    log.clear();
    Node* button = scene.CreateNode("Button", list);
    button->AddComponent<RectTransform>()->SetFixed({0, 0}, {0, 200}, {750, 100});
    button->AddComponent<Image>();
    ButtonBase* b = button->AddComponent<ButtonBase>();
    b->OnClick().AddListener([&log] { log.push_back("Button:Click"); });
    Frame([] { Input::FeedPointerDown({50, 250}); });
    EXPECT_TRUE(b->IsPointerDown());
    // 5 units from the press point, so no drag starts and the button keeps its press.
    Frame([] { Input::FeedPointerMove({50, 245}); });  // under the drag threshold
    // 20 units from the press point. The drag begins and reports its first movement in this same
    // frame, and the button is released because the list is the one that drags.
    Frame([] { Input::FeedPointerMove({50, 230}); });
    EXPECT_FALSE(b->IsPointerDown());
    Frame([] { Input::FeedPointerMove({50, 200}); });
    Frame([] { Input::FeedPointerUp({50, 200}); });
    // The list gets no Down or Up, because the button had taken the press; it enters the story
    // only with the drag.
    EXPECT_EQ(log, (std::vector<std::string>{"List:BeginDrag", "List:Drag", "List:Drag", "List:EndDrag"}));
}

// A repeated tap raises the click count while it comes soon enough after the one before, and a
// pause starts the count again at one.
TEST_F(UiHitTest, SecondTapWithinTheDoubleClickTimeCountsTwo) {
    std::vector<std::string> log;
    Node* n = scene.CreateNode("W", root);
    n->AddComponent<RectTransform>()->SetFixed({0, 0}, {0, 0}, {100, 100});
    n->AddComponent<Image>();
    n->AddComponent<Recorder>()->log = &log;
    TapAt({50, 50});
    TapAt({50, 50});  // 2 frames later
    for (int i = 0; i < 30; ++i) Frame([] {});
    TapAt({50, 50});  // half a second later: a new first click
    std::vector<std::string> clicksSeen;
    // Keeps the entries that begin with "W:Click" and drops the Down and Up entries around them.
    for (const auto& e : log)
        if (e.rfind("W:Click", 0) == 0) clicksSeen.push_back(e);
    EXPECT_EQ(clicksSeen, (std::vector<std::string>{"W:Click1", "W:Click2", "W:Click1"}));
}

TEST_F(UiHitTest, TapByNameGoesThroughLayoutAndHitTesting) {
    Node* win = scene.CreateNode("Win_Shop", root);
    win->AddComponent<RectTransform>()->SetStretch();
    Button("BtnClose", win, {500, 50});
    // This window lies above Win_Shop but has no image of its own, so it does not cover BtnBuy
    // beneath it.
    Node* other = scene.CreateNode("Win_Settings", root);
    other->AddComponent<RectTransform>()->SetStretch();
    Button("BtnClose", other, {20, 50});
    Button("BtnBuy", win, {100, 600});

    LogCapture log;
    // Tap carries out the whole press and release before it returns, so no Frame call is needed
    // around it.
    EXPECT_TRUE(events->Tap("BtnBuy"));
    EXPECT_TRUE(events->Tap("BtnClose"));           // the topmost of the two: Win_Settings
    EXPECT_TRUE(events->Tap("Win_Shop/BtnClose"));  // a path end picks one
    EXPECT_EQ(clicks, (std::vector<std::string>{"BtnBuy", "BtnClose", "BtnClose"}));
    glm::vec2 p;
    ASSERT_TRUE(events->TapPoint("Win_Shop/BtnClose", p));
    // The centre of the button: 500 + 200 / 2 across and 50 + 100 / 2 down. This also proves which
    // BtnClose the path chose, since the click log shows the same name for both.
    EXPECT_EQ(p, glm::vec2(600, 100));

    // Covered, hidden and unknown widgets are refused with a reason.
    Node* cover = scene.CreateNode("Cover", root);
    cover->AddComponent<RectTransform>()->SetStretch();
    cover->AddComponent<Image>();
    clicks.clear();
    EXPECT_FALSE(events->Tap("BtnBuy"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "UI tap: 'Canvas/Win_Shop/BtnBuy' is covered by 'Canvas/Cover'; not tapped"))
        << testing::PrintToString(log.Texts());
    cover->SetActive(false);
    // With the cover gone, the hidden window is the one reason left for BtnBuy to be refused.
    win->SetActive(false);
    EXPECT_FALSE(events->Tap("BtnBuy"));
    EXPECT_FALSE(events->Tap("Nope"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "UI tap: no active widget named 'Nope'; nothing tapped"));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiHitTest, PressedButtonIsTintedAndLeavingItReleasesThePressedLook) {
    ButtonBase* b = Button("A", root, {0, 0});
    Image* img = b->GetComponent<Image>();
    Frame([] { Input::FeedPointerDown({50, 50}); });
    EXPECT_EQ(b->CurrentState(), SelectionState::Pressed);
    // Lets 1/6 s pass on the clock while the pointer stays down, so that the fade has finished by
    // the update below.
    for (int i = 0; i < 10; ++i) Frame([] {});
    scene.Update();  // the button's own Update advances the fade
    EXPECT_EQ(img->Tint(), b->Colors().pressed);

    Frame([] { Input::FeedPointerMove({500, 500}); });  // still held, off the button
    // Leaving the button drops the pressed look at once, although the pointer is still down; the
    // later release outside then gives no click.
    EXPECT_EQ(b->CurrentState(), SelectionState::Normal);
    Frame([] { Input::FeedPointerUp({500, 500}); });
    EXPECT_TRUE(clicks.empty());

    b->SetInteractable(false);
    scene.Update();
    EXPECT_EQ(b->CurrentState(), SelectionState::Disabled);
    // A confirm on a disabled button must do nothing, just like a tap.
    b->OnSubmit();
    EXPECT_TRUE(clicks.empty());
    b->SetInteractable(true);
    b->OnSubmit();  // a keyboard confirm clicks and flashes the pressed colour
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    EXPECT_EQ(b->CurrentState(), SelectionState::Pressed);
    // No pointer is involved in this flash, so the loop updates the scene instead of calling
    // Frame. After 10 frames, or 1/6 s, the button must be back to normal without any release.
    for (int i = 0; i < 10; ++i) {
        Time::Advance(1.0f / 60.0f);
        scene.Update();
    }
    EXPECT_EQ(b->CurrentState(), SelectionState::Normal);
}

}  // namespace

namespace {

// Each kind of event looks for its own receiver up the tree. The trigger on the cell is skipped
// for kinds it has no entry for, and the list behind it gets those instead. Adding an entry later
// changes the routing from the next press on.
TEST_F(UiHitTest, TriggerTakesOnlyTheEventsItHasEntriesFor) {
    std::vector<std::string> log;
    Node* list = scene.CreateNode("List", root);
    list->AddComponent<RectTransform>()->SetFixed({0, 0}, {0, 0}, {750, 600});
    list->AddComponent<Image>();
    list->AddComponent<Recorder>()->log = &log;
    Node* cell = scene.CreateNode("Cell", list);
    cell->AddComponent<RectTransform>()->SetFixed({0, 0}, {0, 0}, {750, 100});
    cell->AddComponent<Image>();
    EventTrigger* t = cell->AddComponent<EventTrigger>();
    // The listener takes no arguments, so it reads the click count from the trigger's last event.
    t->Entry(PointerEventType::PointerClick).AddListener([&] { log.push_back("Cell:Click" + std::to_string(t->LastEvent().clickCount)); });

    // A tap: the list tracks the press, the trigger still gets the click.
    TapAt({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"List:Down", "List:Up", "Cell:Click1"}));
    // A drag starting on the cell goes to the list, and cancels the click.
    log.clear();
    Frame([] { Input::FeedPointerDown({50, 50}); });
    // Three moves, to y 60, 80 and 100. The first is 10 units from the press, which is enough to
    // start the drag, so the list logs BeginDrag once and Drag three times.
    for (float y = 60; y <= 100; y += 20) Frame([y] { Input::FeedPointerMove({50, y}); });
    Frame([] { Input::FeedPointerUp({50, 100}); });
    EXPECT_EQ(log, (std::vector<std::string>{"List:Down", "List:BeginDrag", "List:Drag", "List:Drag", "List:Drag",
                                             "List:Up", "List:EndDrag"}));
    // With a drag entry the trigger takes the drag itself.
    log.clear();
    // The cell now takes the drag while the list still holds the press. The list therefore gets
    // its Up when the drag starts, before the first Cell:Drag, and nothing more at the release.
    t->Entry(PointerEventType::Drag).AddListener([&] { log.push_back("Cell:Drag"); });
    Frame([] { Input::FeedPointerDown({50, 50}); });
    for (float y = 60; y <= 100; y += 20) Frame([y] { Input::FeedPointerMove({50, y}); });
    Frame([] { Input::FeedPointerUp({50, 100}); });
    EXPECT_EQ(log, (std::vector<std::string>{"List:Down", "List:Up", "Cell:Drag", "Cell:Drag", "Cell:Drag"}));

    std::vector<Node*> under;
    events->PickAll({50, 50}, under);
    // The result runs from front to back, so the cell comes before the list that contains it.
    EXPECT_EQ(under, (std::vector<Node*>{cell, list}));
}

// The real frame loop: the event system is a scene component, the headless backend feeds
// the pointer, and the tap point comes from the layout.
TEST(UiHeadless, TapByNameThroughTheAppFrameLoop) {
    // This test does not use the fixture, so it clears the static input state itself, here and at
    // the end.
    Input::Reset();
    App app;
    HeadlessBackend run(app);
    run.SetScreenSize(1080, 2340);
    Scene& scene = app.GetScene();
    UiEventSystem* events = scene.CreateNode("EventSystem")->AddComponent<UiEventSystem>();
    Node* canvas = scene.CreateNode("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    Node* btn = scene.CreateNode("BtnCollect", canvas);
    // Anchored to the middle of the bottom edge with its lower side 100 units above it, so the
    // centre is 100 + 120 / 2 = 160 units up.
    btn->AddComponent<RectTransform>()->SetFixed({0.5f, 1}, {0, -100}, {300, 120});
    btn->AddComponent<Image>();
    int clicks = 0;
    btn->AddComponent<ButtonBase>()->OnClick().AddListener([&] { ++clicks; });
    // Runs one frame before the tap point is asked for.
    run.Step();

    glm::vec2 p;
    ASSERT_TRUE(events->TapPoint("BtnCollect", p));
    EXPECT_NEAR(p.x, 540, 0.01f);
    // The canvas is scaled by 1080 / 750 = 1.44, so 160 units become 230.4 pixels and the point
    // lies at y 2109.6.
    EXPECT_NEAR(p.y, 2340 - 160 * 1.44f, 0.01f);
    run.Tap(p);
    run.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Input::IsPointerOverUi());  // the pointer stays where it was lifted
    Input::Reset();
}

}  // namespace
