// The virtualised list: few views, recycled while scrolling, drag with inertia and bounds.
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiEventSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// An adapter whose rows show their item model's text; it counts what the list asks of it.
class WordList : public ScrollList {
public:
    // Counts views that were really made. CreateViewsHolder returns before the increment when fail
    // is set, so a refused request leaves the count alone, and the tests can read the count as the
    // size of the pool.
    int created = 0;
    bool fail = false;
    std::vector<int> updates;
    // Bound to this list on construction. Filling it through ResetItems makes the list create and
    // bind its views at once, which is why tests check created and VisibleHolders straight after
    // it without running a frame.
    ScrollListData<std::string> data{*this};

    std::unique_ptr<ScrollViewsHolder> CreateViewsHolder(int itemIndex) override {
        if (fail) return nullptr;
        ++created;
        Node* row = Content()->CreateChild("Row");
        row->AddComponent<RectTransform>()->SetSizeDelta({0, 100});
        row->AddComponent<Image>();
        auto h = std::make_unique<ScrollViewsHolder>();
        h->Init(row, itemIndex);
        return h;
    }
    // Records each bind in call order, so a test can tell which rows were refreshed and which were
    // left as they were. The count is checked before data is indexed: with three items, index 3
    // gives the name "?" instead of a read past the end.
    void UpdateViewsHolder(ScrollViewsHolder& h) override {
        updates.push_back(h.ItemIndex());
        h.Root()->SetName(data.Count() > size_t(h.ItemIndex()) ? data[h.ItemIndex()] : "?");
    }
};

std::vector<std::string> Words(int n) {
    std::vector<std::string> w;
    for (int i = 0; i < n; ++i) w.push_back('w' + std::to_string(i));
    return w;
}

// A 750 x 500 list 100 units below the top of a 750 x 1334 screen.
class ScrollListTest : public testing::Test {
protected:
    // Screen, Input and Time are global state, so they are put into a known condition before the
    // scene is built. The raw pointers kept here belong to nodes of the scene member and are valid
    // as long as it lives.
    ScrollListTest() {
        Screen::SetSize(750, 1334);
        Input::Reset();
        Time::Reset();
        events = scene.CreateNode("EventSystem")->AddComponent<UiEventSystem>();
        Node* canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        Node* n = scene.CreateNode("List", canvas);
        // The list covers y 100 to 600 on the screen. Pointer positions in the drag tests have to
        // lie in that band and between x 0 and 750, or the press would miss the list.
        n->AddComponent<RectTransform>()->SetFixed({0, 0}, {0, 100}, {750, 500});
        n->AddComponent<Image>();  // catches drags between rows
        list = n->AddComponent<WordList>();
        list->SetItemSize(100);
        // Gives the list its 500 unit height before a test fills it, because the number of views
        // follows from that height divided by the row pitch.
        events->Relayout();
    }
    ~ScrollListTest() override { Input::Reset(); }

    // The order matters: the clock moves first, then the input frame opens, then feed adds its
    // pointer events, and the scene update comes last so that it sees both the new time step and
    // the new events.
    void Frame(std::function<void()> feed = {}) {
        Time::Advance(1.0f / 60.0f);
        Input::BeginFrame();
        if (feed) feed();
        scene.Update();
    }
    // Keeps the order in which the list hands out its holders. Comparing with Range therefore also
    // checks that recycled views come back sorted by item.
    std::vector<int> Visible() const {
        std::vector<int> out;
        for (auto* h : list->VisibleHolders()) out.push_back(h->ItemIndex());
        return out;
    }
    // Half open: Range(50, 56) holds 50 to 55, six rows.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i < to; ++i) out.push_back(i);
        return out;
    }
    // Drags the pointer vertically from y0 to y1 over `frames` frames and releases.
    void DragY(float y0, float y1, int frames) {
        // The press gets a frame of its own, and so does the release, so a drag takes frames + 2
        // updates. DragY(550, 250, 10) moves 30 units per frame through 520, 490 and so on, and
        // the last move lands exactly on y1, so the release adds no distance.
        Frame([y0] { Input::FeedPointerDown({300, y0}); });
        for (int i = 1; i <= frames; ++i) {
            const float y = y0 + (y1 - y0) * i / frames;
            Frame([y] { Input::FeedPointerMove({300, y}); });
        }
        Frame([y1] { Input::FeedPointerUp({300, y1}); });
    }

    Scene scene;
    UiEventSystem* events;
    WordList* list;
};

TEST_F(ScrollListTest, CreatesViewsOnlyForTheRowsInViewPlusOne) {
    struct Case {
        int count;
        float spacing;
        int columns;
        int views;
    } cases[] = {
        {1000, 0, 1, 6},    // 5 rows in view + 1
        {3, 0, 1, 3},       // fewer items than fit
        {0, 0, 1, 0},
        {1000, 25, 1, 5},   // 125 per row: 4 in view + 1
        {1000, 0, 3, 18},   // a grid: 6 rows of 3
        {16, 0, 3, 16},
    };
    for (const Case& c : cases) {
        // A new scene per case starts created at zero and leaves no pooled views from the case
        // before. It has no event system, so the layout is run by hand below.
        Scene s;
        Node* canvas = s.CreateNode("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        Node* n = s.CreateNode("List", canvas);
        n->AddComponent<RectTransform>()->SetFixed({0, 0}, {0, 0}, {750, 500});
        WordList* l = n->AddComponent<WordList>();
        l->SetItemSize(100);
        l->SetSpacing(c.spacing);
        l->SetColumns(c.columns);
        UiLayout layout;
        // Has to come before ResetItems, since the view count is worked out from the laid out
        // height when the items arrive.
        layout.Run(s, {750, 1334});
        l->data.ResetItems(Words(c.count));
        EXPECT_EQ(l->created, c.views) << c.count << " items, spacing " << c.spacing << ", " << c.columns << " columns";
        EXPECT_EQ(l->VisibleHolders().size(), size_t(c.views));
    }
}

TEST_F(ScrollListTest, RowsSitUnderEachOtherInTheContent) {
    list->SetSpacing(10);
    list->SetPadding(20, 0);
    list->data.ResetItems(Words(10));
    // The rows were created after the fixture's layout pass, so they need another pass before
    // their screen rects can be read.
    events->Relayout();
    const auto rows = list->VisibleHolders();
    ASSERT_EQ(rows.size(), 6u);  // 110 per row: 5 in view + 1
    for (size_t i = 0; i < rows.size(); ++i) {
        const UiRect r = rows[i]->Root()->GetComponent<RectTransform>()->ScreenRect();
        // The list's top at 100, the padding of 20, then a pitch of 110 (100 of row, 10 of
        // spacing): row 1 starts at 230.
        EXPECT_FLOAT_EQ(r.min.y, 100 + 20 + 110.0f * i) << i;
        EXPECT_FLOAT_EQ(r.Height(), 100);
        EXPECT_FLOAT_EQ(r.Width(), 750);
        EXPECT_EQ(rows[i]->Root()->Name(), 'w' + std::to_string(i));
    }
}

TEST_F(ScrollListTest, ScrollingRecyclesViewsInsteadOfMakingNewOnes) {
    list->data.ResetItems(Words(1000));
    EXPECT_EQ(Visible(), Range(0, 6));
    list->updates.clear();

    list->ScrollTo(50);
    EXPECT_EQ(Visible(), Range(50, 56));
    EXPECT_EQ(list->created, 6);
    EXPECT_EQ(list->HolderCount(), 6u);
    std::vector<int> updated = list->updates;
    // The order in which views are rebound is not part of the contract. What counts is that each
    // of the six rows is bound exactly once.
    std::sort(updated.begin(), updated.end());
    EXPECT_EQ(updated, Range(50, 56));

    // Half a row further only swaps the row that left for the one that came in.
    list->updates.clear();
    // From 5000 to 5150. Row 50 ends at 5100 and has left, while the lower edge at 5650 now cuts
    // row 56, so one view changes its item and the other five are not touched.
    list->Motion().JumpTo(list->ScrollOffset() + 150);
    // The jump was made on the motion object directly, so the list is told to bring its rows in
    // line without waiting for a frame.
    list->UpdateVisible();
    EXPECT_EQ(Visible(), Range(51, 57));
    EXPECT_EQ(list->updates, std::vector<int>{56});

    // The end: the offset stops where the last row meets the bottom edge.
    list->ScrollTo(998);
    // Row 998 cannot reach the top edge: the content is 100000 high and the view 500, so the
    // offset is held at 99500. Just five rows are visible there, and the sixth holder stays in the
    // pool unused.
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 1000 * 100 - 500);
    EXPECT_EQ(Visible(), Range(995, 1000));
    EXPECT_EQ(list->HolderCount(), 6u);
    EXPECT_EQ(list->Content()->GetComponent<RectTransform>()->AnchoredPosition().y, -(1000 * 100 - 500));
}

TEST_F(ScrollListTest, ReplacingTheItemsRefillsRowsAndAnEmptySetClearsThem) {
    list->data.ResetItems(Words(1000));
    list->ScrollTo(900);
    list->data.ResetItems({"a", "b", "c"});
    // Three rows are 300 high and fit into the 500 of the view, so the old offset of 90000 has no
    // valid place left and falls back to zero.
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
    EXPECT_EQ(Visible(), Range(0, 3));
    EXPECT_EQ(list->VisibleHolders()[1]->Root()->Name(), "b");
    list->data.ResetItems({});
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(list->HolderCount(), 6u);  // kept for later, inactive
    for (const auto& child : list->Content()->Children()) EXPECT_FALSE(child->ActiveSelf());
}

TEST_F(ScrollListTest, DragScrollsThenInertiaCoastsAndStops) {
    list->data.ResetItems(Words(1000));
    DragY(550, 250, 10);  // 300 px up in 10 frames: a flick
    const float released = list->ScrollOffset();
    EXPECT_GT(released, 250.0f);  // the drag threshold's first pixels do not scroll
    EXPECT_GT(list->Motion().Velocity(), 0.0f);

    int frames = 0;
    // The limit of 600 frames, ten seconds, turns inertia that does not end into a failed check
    // instead of a hanging test.
    while (list->Motion().Moving() && frames < 600) {
        Frame();
        ++frames;
    }
    EXPECT_LT(frames, 600) << "inertia never stopped";
    EXPECT_EQ(list->Motion().Velocity(), 0.0f);
    const float rest = list->ScrollOffset();
    EXPECT_GT(rest, released);
    // One more frame at rest shows that the list stays put once the velocity is zero.
    Frame();
    EXPECT_EQ(list->ScrollOffset(), rest);
    EXPECT_EQ(Visible().front(), int(rest / 100));
    EXPECT_EQ(list->created, 6);
}

TEST_F(ScrollListTest, PullingPastTheTopStretchesThenSpringsBackOrStopsWhenClamped) {
    list->data.ResetItems(Words(1000));
    // Dragging down from the first row asks for a negative offset. The pointer travels 300 units
    // in steps of 20, and the default movement lets the content follow with growing resistance.
    Frame([] { Input::FeedPointerDown({300, 200}); });
    for (int y = 220; y <= 500; y += 20) Frame([y] { Input::FeedPointerMove({300, float(y)}); });
    const float pulled = list->ScrollOffset();
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -290.0f);  // stretched less than the pointer moved
    Frame([] { Input::FeedPointerUp({300, 500}); });
    for (int i = 0; i < 120 && list->Motion().Moving(); ++i) Frame();
    EXPECT_FALSE(list->Motion().Moving());
    // Compared exactly: the spring has to land on the bound itself and not merely come close to
    // it.
    EXPECT_EQ(list->ScrollOffset(), 0.0f);

    list->Motion().SetMovement(ScrollMovement::Clamped);
    DragY(200, 500, 10);
    EXPECT_EQ(list->ScrollOffset(), 0.0f);
}

TEST_F(ScrollListTest, AnAdapterThatMakesNoViewIsReportedOnce) {
    LogCapture log;
    // Set before the items arrive, so that the very first request for a view fails. The extra
    // frames give the list further chances to ask, and the log must still hold a single error.
    list->fail = true;
    list->data.ResetItems(Words(10));
    Frame();
    Frame();
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "ScrollList 'Canvas/List': the adapter made no view for row 0"));
}

TEST(ScrollMotion, CoastingSlowsByTheDecelerationRateAndStopsBelowOneUnitPerSecond) {
    struct Case {
        ScrollMovement movement;
        float velocity;
    } cases[] = {{ScrollMovement::Elastic, 3000}, {ScrollMovement::Clamped, 3000}, {ScrollMovement::Unrestricted, -800}};
    for (const Case& c : cases) {
        ScrollMotion m;
        m.SetMovement(c.movement);
        // A view of 500 on content of a million units, starting in the middle, keeps both bounds
        // far away, so the elastic and clamped cases coast just as the unrestricted one does.
        m.SetExtents(500, 1e6f);
        m.JumpTo(5e5f);
        m.BeginDrag();
        // Build the release speed from steady drag frames.
        for (int i = 1; i <= 30; ++i) {
            // Drag takes the whole distance since BeginDrag, not the step of this frame. At 3000
            // units per second that is 50, 100 and so on up to 1500.
            m.Drag(c.velocity * i / 60.0f);
            m.Tick(1.0f / 60.0f);
        }
        m.EndDrag();
        // The release speed is an estimate built up over the drag frames, hence the tolerance of
        // ten percent.
        EXPECT_NEAR(m.Velocity(), c.velocity, std::fabs(c.velocity) * 0.1f);
        const float v0 = m.Velocity();
        // The rate is the share of speed kept per second, so one tick of a full second multiplies
        // the velocity by it exactly once.
        m.Tick(1.0f);
        EXPECT_NEAR(m.Velocity(), v0 * m.DecelerationRate(), 1e-2f);
        int ticks = 0;
        while (m.Moving() && ticks < 10000) {
            m.Tick(1.0f / 60.0f);
            ++ticks;
        }
        EXPECT_EQ(m.Velocity(), 0.0f);
        EXPECT_LT(ticks, 10000);
    }
}

TEST(ScrollMotion, BoundsFollowTheExtents) {
    ScrollMotion m;
    m.SetMovement(ScrollMovement::Clamped);
    m.SetExtents(500, 300);  // shorter than the view: nothing to scroll
    m.JumpTo(100);
    EXPECT_EQ(m.Offset(), 0.0f);
    m.SetExtents(500, 2000);
    m.JumpTo(5000);
    // The largest offset is content minus view: 2000 - 500 = 1500.
    EXPECT_EQ(m.Offset(), 1500.0f);
    m.SetExtents(500, 1000);  // items removed: pulled back inside
    // SetExtents applies the new bound at once, without a Tick: 1000 - 500 = 500.
    EXPECT_EQ(m.Offset(), 500.0f);
}

}  // namespace
