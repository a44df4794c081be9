// The list-window builder: one stem names the window, its binding, its list and its row, so
// the built dialog binds with ListArtWin, its list reads the shape's numbers and rows come
// from the row template named after the same stem.
#include "tests/ui/WindowFixture.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/ListDialog.h"
#include "ui/ListDialogTemplate.h"
#include "ui/ListPattern.h"

namespace {

// The row data can stay empty because no test here hands the list any rows; they check only the
// binding, the list's settings and the row template.
struct Row {};
class ProbeItemArtView : public BaseArtView {
protected:
    // There are no widgets to bind, so a row built around nothing but a plain group is complete
    // for this view.
    void Bind(ArtBinder&) override {}
};
using ProbeVM = ListItemVM<Row>;
class ProbeVH : public ListItemVH<ProbeItemArtView, Row> {};
class ProbeListAdapter : public ListAdapter<ProbeVM, ProbeVH> {};

class ProbeArtWin : public ListArtWin<ProbeListAdapter> {
public:
    platform::Node* goEmpty = nullptr;
    int extraBinds = 0;

protected:
    // Counts its calls as well as binding goEmpty, so the test can tell that the window's extra
    // widgets were bound exactly once.
    void BindMore(ArtBinder& b) override {
        ++extraBinds;
        b.Get("goEmpty", goEmpty);
    }
};
PROBE_WINDOW(ProbeV2Window);

class ListDialogTest : public WindowFixture {
protected:
    // Templates name their components by string, so these names have to be registered before Build
    // instantiates anything. They all carry the stem Probe that Shape() sets; changing one side
    // without the other breaks the match.
    ListDialogTest() {
        auto& reg = platform::ComponentRegistry::Instance();
        reg.Register<ProbeV2Window>("ProbeV2Window");
        reg.Register<ProbeArtWin>("ProbeArtWin");
        reg.Register<ProbeItemArtView>("ProbeItemArtView");
        RegisterListAdapter<ProbeListAdapter>("ProbeListAdapter");
    }

    // Height, spacing and padding all differ, so a number that lands in the wrong list setting
    // shows up. The single padding of 6 is expected at both the top and the bottom.
    static UiTpl::ListDialogShape Shape() {
        return {.stem = "Probe", .title = "Probes", .titleTerm = "Probes", .height = 900, .listTop = 200, .listSize = {500, 600},
                .rowHeight = 150, .spacing = 20, .padding = 6, .movement = "Clamped"};
    }

    // Instantiates a template with the errors and warnings it logs counted.
    platform::Node* Build(const UiTpl::Json& json, const std::string& path) {
        platform::LogCapture log;
        // The fixture owns each template until the test ends, so none is destroyed while the nodes
        // made from it are still being examined.
        mTemplates.push_back(std::make_unique<platform::Template>(path, json));
        platform::Node* root = mTemplates.back()->Instantiate(&mScene.Root());
        // The count adds up over calls: in a test that builds twice, a zero after the second build
        // covers the first one too.
        mProblems += log.Count(platform::LogLevel::Error) + log.Count(platform::LogLevel::Warning);
        return root;
    }

    platform::Scene mScene;
    std::vector<std::unique_ptr<platform::Template>> mTemplates;
    int mProblems = 0;
};

TEST_F(ListDialogTest, TheDialogBindsItsCloseButtonListAndOwnWidgetsAndTheListReadsTheShape) {
    const UiTpl::ListDialogShape shape = Shape();
    const UiTpl::Json before = UiTpl::Shape("Tabs", {0.5f, 0.0f}, {0, 140}, {400, 50}, UiStyle::kBar);
    const UiTpl::Json after = UiTpl::Group("goEmpty", {0.5f, 0.0f}, {0, 200}, {500, 600});
    EXPECT_EQ(UiTpl::ListDialogPath(shape), "Stackworks/UI/Win_ProbeV2Window");
    platform::Node* root = Build(UiTpl::ListDialog(shape, {before}, {after}), UiTpl::ListDialogPath(shape));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(mProblems, 0);
    ASSERT_NE(root->GetComponent<ProbeV2Window>(), nullptr);

    auto* art = root->GetComponent<ProbeArtWin>();
    ASSERT_NE(art, nullptr);
    // Binding has to be done before the widget pointers below are read.
    art->EnsureBound();
    EXPECT_EQ(art->MissingWidgets(), 0);
    EXPECT_NE(art->btnClose, nullptr);
    EXPECT_NE(art->goEmpty, nullptr);
    EXPECT_EQ(art->extraBinds, 1);
    ASSERT_NE(art->mListView, nullptr);
    const ProbeListAdapter& list = *art->mListView;
    EXPECT_EQ(list.ItemTemplate(), UiTpl::ListRowPath(shape));
    EXPECT_FLOAT_EQ(list.ItemSize(), 150.0f);
    EXPECT_FLOAT_EQ(list.Spacing(), 20.0f);
    EXPECT_FLOAT_EQ(list.PaddingTop(), 6.0f);
    EXPECT_FLOAT_EQ(list.PaddingBottom(), 6.0f);

    // The window's own widgets keep their side of the list: tabs under it, the empty state over it.
    const platform::Node& body = *root->Find("bg");
    // Sibling order decides what is drawn over what, so the names are collected in child order and
    // compared by position.
    std::vector<std::string> order;
    for (const auto& child : body.Children()) order.push_back(child->Name());
    // A missing name gives order.size(). The checks below form a rising chain that ends at size -
    // 1, so they also prove that all four children exist.
    const auto at = [&](const char* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(at("btnClose"), at("Tabs"));
    EXPECT_LT(at("Tabs"), at("mListView"));
    EXPECT_LT(at("mListView"), at("goEmpty"));
    EXPECT_EQ(at("goEmpty"), static_cast<long>(order.size()) - 1);
}

TEST_F(ListDialogTest, ARowIsAsWideAsTheListAndWearsACardOnlyWhenAsked) {
    for (const bool card : {true, false}) {
        SCOPED_TRACE(card ? "card" : "bare");
        UiTpl::ListDialogShape shape = Shape();
        shape.cardRows = card;
        // The row's path comes from the stem alone, so it is the same with and without a card.
        EXPECT_EQ(UiTpl::ListRowPath(shape), "Stackworks/UI/ProbeItem");
        platform::Node* row = Build(UiTpl::ListRow(shape, {UiTpl::Group("Inside", {0, 0}, {0, 0}, {10, 10})}),
                                    UiTpl::ListRowPath(shape));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(mProblems, 0);
        EXPECT_EQ(row->Name(), "ProbeItem");
        EXPECT_NE(row->GetComponent<ProbeItemArtView>(), nullptr);
        EXPECT_NE(row->Find("Inside"), nullptr);
        // Checks both directions at once: an Image must be there when card is true and must be
        // absent when it is false.
        EXPECT_EQ(row->GetComponent<platform::Image>() != nullptr, card);
        ASSERT_NE(row->GetComponent<platform::RectTransform>(), nullptr);
        // The width of 500 is the x of listSize and the height of 150 is rowHeight, so a row fills
        // the list's width without a size of its own.
        EXPECT_FLOAT_EQ(row->GetComponent<platform::RectTransform>()->SizeDelta().x, 500.0f);
        EXPECT_FLOAT_EQ(row->GetComponent<platform::RectTransform>()->SizeDelta().y, 150.0f);
    }
}

}  // namespace
