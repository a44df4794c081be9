// The list pattern: the adapter fills only visible rows from its item models, each holder
// gets its row's model and binding, and replacing the models replaces the rows.
#include "tests/ui/WindowFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/BaseArtWin.h"
#include "ui/ListPattern.h"

namespace {

// The item model of the tests. `refreshes` counts how often a row has drawn this model, so a test
// can tell whether it was ever bound.
struct Mission {
    std::string name;
    int refreshes = 0;
};

class RowArtView : public BaseArtView {
public:
    platform::Text* txtName = nullptr;

protected:
    // The name must match the text node in the row template that the fixture writes, or the
    // pointer is not bound to it.
    void Bind(ArtBinder& b) override { b.Get("txtName", txtName); }
};

class RowVH : public ListItemVH<RowArtView, Mission> {
public:
    // Uses both the model and the bound view, so both must be set before a refresh. The count goes
    // up in the model, not in the holder, because holders can be given other models.
    void Refresh() override {
        ++mData->refreshes;
        mItemView->txtName->SetText(mData->name);
    }
};

using RowVM = ListItemVM<Mission>;
class RowAdapter : public ListAdapter<RowVM, RowVH> {};

class ListPatternTest : public WindowFixture {
protected:
    ListPatternTest() {
        // The template names its view component by this string, so the type is registered before a
        // row can be built from it.
        platform::ComponentRegistry::Instance().Register<RowArtView>("RowArtView");
        const UiTpl::Json row = UiTpl::Node("Row", UiTpl::RectAt({0, 0}, {0, 0}, {750, 100}),
                                            {UiTpl::Component("RowArtView")},
                                            {UiTpl::Text("txtName", {0.5f, 0.5f}, {0, 0}, {700, 90}, "")});
        // The list builds its rows from a template file; a temporary assets folder holds it.
        mRoot = std::filesystem::temp_directory_path() / ("sw_list_" + std::to_string(::getpid()));
        std::filesystem::create_directories(mRoot / "UI");
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before anything loads it.
        std::ofstream(mRoot / "UI" / "Row.json") << UiTpl::Dump(row);
        platform::Resources::SetRoot(mRoot.string());
        app.GetScene().CreateNode("EventSystem")->AddComponent<platform::UiEventSystem>();
        platform::Node* canvas = app.GetScene().CreateNode("Canvas");
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>();
        platform::Node* n = app.GetScene().CreateNode("List", canvas);
        n->AddComponent<platform::RectTransform>()->SetFixed({0, 0}, {0, 0}, {750, 500});
        n->AddComponent<platform::Image>();
        list = n->AddComponent<RowAdapter>();
        // Matches the 100 high row template. With the 500 high list, five whole rows fit.
        list->SetItemSize(100);
        list->SetItemTemplate("UI/Row");
        run->Step(1);  // a layout pass gives the list its viewport
    }
    // Reads the text back from the row widgets, not from the models, so it shows what was really
    // bound. The cast holds because RowAdapter is declared with RowVH as its holder type.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (auto* h : list->VisibleHolders())
            out.push_back(static_cast<RowVH*>(h)->mItemView->txtName->String());
        return out;
    }
    // The view models are given the addresses of the caller's elements, so that vector must stay
    // alive and must not be resized while the list shows it.
    void Fill(std::vector<Mission>& models) {
        std::vector<RowVM> vms;
        for (Mission& m : models) vms.push_back({&m});
        list->Data().ResetItems(std::move(vms));
        // Gives the list a frame to rebuild its rows before a test looks at them.
        run->Step(1);
    }

    // The resource root is global state, so it is set back before the folder it points to is
    // removed.
    ~ListPatternTest() override {
        platform::Resources::SetRoot("");
        std::filesystem::remove_all(mRoot);
    }

    std::filesystem::path mRoot;
    RowAdapter* list;
};

TEST_F(ListPatternTest, RowsShowTheirModelsAndOnlyVisibleRowsAreMade) {
    std::vector<Mission> models;
    for (int i = 0; i < 40; ++i) models.push_back({'m' + std::to_string(i)});
    Fill(models);
    const std::vector<std::string> shown = Shown();
    ASSERT_GE(shown.size(), 5u);
    // Five rows fill the viewport. The limit leaves room for two more, far below the 40 models.
    EXPECT_LE(list->HolderCount(), 7u);
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], 'm' + std::to_string(i));
    // Row 30 would start 3000 down in a 500 high list, so its model must never have been drawn.
    EXPECT_EQ(models[30].refreshes, 0);
}

TEST_F(ListPatternTest, ReplacingTheModelsReplacesTheRowsAndAnEmptySetClearsThem) {
    std::vector<Mission> first{{"a"}, {"b"}, {"c"}};
    Fill(first);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b", "c"}));
    std::vector<Mission> second{{"x"}, {"y"}};
    // Fewer models than before, so the third row has to disappear and not keep showing "c".
    Fill(second);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"x", "y"}));
    std::vector<Mission> none;
    Fill(none);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(list->Data().Count(), 0u);
}

TEST_F(ListPatternTest, SetDataRefreshesTheHolderWithTheNewModel) {
    std::vector<Mission> models{{"a"}};
    Fill(models);
    auto* holder = static_cast<RowVH*>(list->VisibleHolders().at(0));
    Mission other{"z"};
    // No frame follows: SetData itself must refresh the row, once, which the text and the new
    // model's count both show.
    holder->SetData(&other);
    EXPECT_EQ(holder->mItemView->txtName->String(), "z");
    EXPECT_EQ(other.refreshes, 1);
}

}  // namespace
