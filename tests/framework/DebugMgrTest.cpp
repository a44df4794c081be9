// The developer menu: off in the shipped configuration; in debug mode the status box, the
// button grid, keyboard shortcuts, F1, the frame-rate read-out and the triangle overlay,
// drawn through a recording DebugGui.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/DebugMgr.h"
#include "framework/DynamicFrameMgr.h"
#include "platform/App.h"
#include "platform/DebugGui.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshCounts.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"

namespace {

// Records what is drawn; the buttons named in `press` report a click.
class RecordingGui : public platform::DebugGui {
public:
    // One drawn element. Buttons and text boxes fill `rect`, labels fill `center`, `fontSize` and
    // `color`; the rest keeps its defaults.
    struct Item {
        std::string kind, text;
        platform::DebugRect rect;
        glm::vec2 center{0.0f};
        float fontSize = 0.0f;
        glm::vec4 color{0.0f};
    };
    std::vector<Item> items;
    std::set<std::string> press;

    // Records the button even when it reports a click, so a pressed button still shows up in
    // Buttons().
    bool Button(const platform::DebugRect& rect, std::string_view label) override {
        items.push_back({"button", std::string(label), rect});
        return press.contains(std::string(label));
    }
    void TextBox(const platform::DebugRect& rect, std::string_view text) override {
        items.push_back({"text", std::string(text), rect});
    }
    void Label(glm::vec2 center, std::string_view text, float fontSize, const glm::vec4& color) override {
        items.push_back({"label", std::string(text), {}, center, fontSize, color});
    }
    std::vector<std::string> Buttons() const {
        std::vector<std::string> out;
        for (const Item& i : items)
            if (i.kind == "button") out.push_back(i.text);
        return out;
    }
    // Returns a copy of the first match in drawing order, or nullopt if nothing with that kind and
    // text was drawn.
    std::optional<Item> Find(const std::string& kind, const std::string& text) const {
        for (const Item& i : items)
            if (i.kind == kind && i.text == text) return i;
        return std::nullopt;
    }
};

class DebugMenu : public testing::Test {
protected:
    void SetUp() override {
        DebugMgr::Reset();
        platform::Time::Reset();
        // The tests rely on this size: a width of 450 gives two button columns, and 450 x 800 puts
        // the screen centre at (225, 400).
        platform::Screen::SetSize(450, 800);
        // Feeds the key left by Press() as a key-down during a step, then clears it, so one
        // Press() gives one key-down however many frames follow.
        app.SetEventPump([this](platform::App&) {
            if (mKey != platform::Key::Unknown) platform::Input::FeedKeyDown(mKey);
            mKey = platform::Key::Unknown;
        });
    }
    void TearDown() override {
        DebugMgr::Reset();
        // Drops the query that TriangleOverlay installs, so it can't reach later tests.
        platform::SetMeshCountQuery({});
        platform::Screen::SetSize(750, 1334);
        platform::Time::Reset();
        platform::Input::Reset();
    }
    // Starts the menu the way the game does, in debug mode or not.
    DebugMgr& Start(bool debug) {
        DebugMgr::SetDebug(debug);
        DebugMgr* menu = DebugMgr::Instance();
        DynamicFrameMgr::Instance();
        return *menu;
    }
    // Each frame lasts 1/60 s, so 30 frames are half a second and 60 are one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step(1.0f / 60.0f);
    }
    void Press(platform::Key key) {
        mKey = key;
        Frames(1);
        // Without the key-up the key would stay held, and a second Press() of the same key would
        // not be a fresh press.
        platform::Input::FeedKeyUp(key);
    }
    // Draws one pass through the registered drawer, clicking the buttons named in `press`. With no
    // drawer registered the recording stays empty.
    RecordingGui Draw(std::set<std::string> press = {}) {
        RecordingGui gui;
        gui.press = std::move(press);
        if (const platform::DebugGuiDrawer& drawer = platform::GetDebugGuiDrawer()) drawer(gui);
        return gui;
    }

    platform::App app;
    platform::Key mKey = platform::Key::Unknown;
};

TEST_F(DebugMenu, ShippedConfigurationRegistersButShowsAndRunsNothing) {
    DebugMgr& menu = Start(false);
    int runs = 0;
    DebugMgr::AddDebugMenu("飞行-T", "T", [&] { ++runs; });
    std::vector<std::string> names;
    for (const DebugMgr::Menu& m : DebugMgr::Menus()) names.push_back(m.name + "/" + m.key);
    EXPECT_EQ(names, (std::vector<std::string>{"60FPS/none", "Dynamic/none", "飞行-T/T"}));

    Press(platform::Key::T);
    Press(platform::Key::F1);
    Frames(60);
    EXPECT_EQ(runs, 0) << "no shortcuts";
    EXPECT_FALSE(menu.IsHidden());
    EXPECT_EQ(menu.Fps(), 0.0f) << "no read-out";
    EXPECT_FALSE(platform::GetDebugGuiDrawer()) << "nothing to draw";
    menu.SetShowTriangleNum(true);
    EXPECT_FALSE(DebugMgr::IsShowTriangleNum());
    // No drawer is registered here, so OnGUI is called directly to show that it draws nothing by
    // itself either.
    RecordingGui gui;
    menu.OnGUI(gui);
    EXPECT_TRUE(gui.items.empty());
}

TEST_F(DebugMenu, DrawsTheStatusBoxAndTheRegisteredActionsAsAGrid) {
    DebugMgr& menu = Start(true);
    DebugMgr::DebugForever([] { return std::string("X1"); }, false);
    DebugMgr::AddDebugMenu("加钱", [] {});
    Frames(31);  // past the first read-out

    const RecordingGui gui = Draw();
    EXPECT_EQ(gui.Buttons(), (std::vector<std::string>{"Close", "Triangles: off", "Count: triangles", "60FPS",
                                                       "Dynamic", "加钱"}));
    // 410 / 200 is 2.05, rounded down to 2 whole columns.
    ASSERT_EQ(menu.Columns(), 2) << "(450 - 40) / 200";
    const auto status = gui.Find("text", menu.StatusText());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->rect, (platform::DebugRect{40, 0, 400, 70}));
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the text open.
    EXPECT_EQ(menu.StatusText().rfind("FPS:60.0  X1\n Resolution:", 0), 0u) << menu.StatusText();
    // Row-major after the status row: (x, y) -> (40 + 200x, 70y).
    const std::pair<const char*, platform::DebugRect> places[] = {
        {"Close", {40, 70, 200, 70}},  {"Triangles: off", {240, 70, 200, 70}}, {"Count: triangles", {40, 140, 200, 70}},
        {"60FPS", {240, 140, 200, 70}}, {"Dynamic", {40, 210, 200, 70}},       {"加钱", {240, 210, 200, 70}},
    };
    // For example "60FPS" has index 3: column 3 % 2 = 1 and row 3 / 2 = 1, so x = 40 + 200 = 240
    // and y = 70 + 70 = 140.
    for (const auto& [name, rect] : places) {
        const auto button = gui.Find("button", name);
        ASSERT_TRUE(button) << name;
        EXPECT_EQ(button->rect, rect) << name;
    }
}

TEST_F(DebugMenu, PressedButtonsRunTheirActions) {
    DebugMgr& menu = Start(true);
    int coins = 0;
    DebugMgr::AddDebugMenu("加钱", [&] { ++coins; });
    Frames(1);
    // Three clicks in a single pass: each button runs its own action, and one click does not
    // swallow the others.
    Draw({"加钱", "Dynamic", "60FPS"});
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(DynamicFrameMgr::Instance()->mForceDynamicType, DynamicType::High);
    EXPECT_EQ(app.TargetFrameRate(), 60);

    Draw({"Close"});
    EXPECT_FALSE(menu.IsOpen());
    // Needs a fresh pass, since the one that took the click had started with the menu open.
    EXPECT_EQ(Draw().Buttons(), (std::vector<std::string>{"Menu"})) << "closed: the status box and its toggle";
    Draw({"Menu"});
    EXPECT_TRUE(menu.IsOpen());
}

TEST_F(DebugMenu, KeysRunShortcutsAndF1HidesTheMenu) {
    DebugMgr& menu = Start(true);
    int flights = 0, upgrades = 0;
    DebugMgr::AddDebugMenu("飞行-T", "T", [&] { ++flights; });
    DebugMgr::AddDebugMenu("满级全部-V", "V", [&] { ++upgrades; });
    Press(platform::Key::T);
    Press(platform::Key::T);
    // No entry uses B, so this press must leave both counters alone.
    Press(platform::Key::B);
    EXPECT_EQ(flights, 2);
    EXPECT_EQ(upgrades, 0);

    Press(platform::Key::F1);
    EXPECT_TRUE(menu.IsHidden());
    // Hiding goes further than "Close": not even the status box or the "Menu" button is drawn.
    EXPECT_TRUE(Draw().items.empty());
    Press(platform::Key::V);
    EXPECT_EQ(upgrades, 1) << "shortcuts work while the menu is hidden";
    Press(platform::Key::F1);
    EXPECT_FALSE(Draw().items.empty());
}

TEST_F(DebugMenu, FrameRateIsReadOutEveryHalfSecond) {
    DebugMgr& menu = Start(true);
    // 29 frames are about 0.483 s, just short of the half second; the 30th completes it.
    Frames(29);
    EXPECT_EQ(menu.Fps(), 0.0f);
    Frames(1);
    EXPECT_NEAR(menu.Fps(), 60.0f, 0.01f);
    // 15 frames of 1/30 s fill the next half second: 15 / 0.5 = 30. An average since the start
    // would give 45 frames / 1 s = 45, so this shows that counting restarts after each read-out.
    for (int i = 0; i < 15; ++i) app.Step(1.0f / 30.0f);
    EXPECT_NEAR(menu.Fps(), 30.0f, 0.01f);
}

// Adds fixed mesh counts and a main camera to the menu fixture, so label texts and screen
// positions can be worked out by hand.
class TriangleOverlay : public DebugMenu {
protected:
    void SetUp() override {
        DebugMenu::SetUp();
        // The first number is three per triangle: 36 gives 12 triangles and 6000 gives 2000. The
        // second is the vertex count. Other shapes report zero, which stands for a node without a
        // mesh.
        platform::SetMeshCountQuery([](platform::PrimitiveShape shape) {
            switch (shape) {
                case platform::PrimitiveShape::Box: return platform::MeshCounts{36, 24};
                case platform::PrimitiveShape::Cylinder: return platform::MeshCounts{6000, 1500};
                default: return platform::MeshCounts{};
            }
        });
        platform::Node* camNode = app.GetScene().CreateNode("Camera");
        camNode->SetLocalPosition({0, 0, -10});  // looks along +z at the origin
        camNode->AddComponent<platform::Camera>()->SetMain(true);
    }
    platform::Node* Mesh(const char* name, platform::PrimitiveShape shape, glm::vec3 pos) {
        platform::Node* n = app.GetScene().CreateNode(name);
        n->SetLocalPosition(pos);
        n->AddComponent<platform::MeshRenderer>()->SetShape(shape);
        return n;
    }
};

TEST_F(TriangleOverlay, LabelsEveryMeshWithItsCountSizeAndColour) {
    DebugMgr& menu = Start(true);
    platform::Node* crate = Mesh("Crate", platform::PrimitiveShape::Box, {0, 0, 0});
    platform::Node* tower = Mesh("Tower", platform::PrimitiveShape::Cylinder, {2, 0, 0});
    Mesh("Ball", platform::PrimitiveShape::Sphere, {-2, 0, 0});
    // Must exist before the overlay is switched on, so that it catches the messages of the first
    // count.
    platform::LogCapture log;
    menu.SetShowTriangleNum(true);
    EXPECT_TRUE(DebugMgr::IsShowTriangleNum());
    Frames(1);

    // Three nodes but two labels: the ball has zero counts, so it gets a warning instead.
    ASSERT_EQ(menu.Labels().size(), 2u);
    const DebugMgr::TriangleLabel& small = menu.Labels().at(crate);
    EXPECT_EQ(small.text, "12");
    // Exactly 30, so 12 triangles add nothing to the base size.
    EXPECT_EQ(small.fontSize, 30.0f);
    EXPECT_EQ(small.color, menu.mDefaultColor);
    const DebugMgr::TriangleLabel& big = menu.Labels().at(tower);
    EXPECT_EQ(big.text, "2K");
    EXPECT_EQ(big.fontSize, 32.0f) << "30 + 2000 / 1000";
    EXPECT_EQ(big.color, menu.mBigThanColor) << "2000 triangles and more";
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "ShowTriangles no mesh:Ball"));
    // 12 + 2000 = 2012; the ball counts neither as a mesh nor towards the sum.
    EXPECT_TRUE(log.Has(platform::LogLevel::Info, "ShowTriangles: 2 meshes, 2012 triangles"));

    const RecordingGui gui = Draw();
    const auto label = gui.Find("label", "12");
    ASSERT_TRUE(label);
    // The crate is at the origin, straight ahead of the camera, so it lands at half of 450 x 800.
    EXPECT_NEAR(label->center.x, 225.0f, 1.0f) << "the crate sits in the middle of the screen";
    EXPECT_NEAR(label->center.y, 400.0f, 1.0f);

    menu.SetShowVertex(true);
    // Recounts at once instead of waiting for the next periodic count.
    menu.ShowTriangles();
    // Now the vertex count of the box, no longer its 12 triangles.
    EXPECT_EQ(menu.Labels().at(crate).text, "24");
    menu.SetShowTriangleNum(false);
    EXPECT_TRUE(menu.Labels().empty());
    EXPECT_FALSE(Draw().Find("label", "24"));
}

TEST_F(TriangleOverlay, RecountsOncePerSecondAndDropsHiddenMeshes) {
    DebugMgr& menu = Start(true);
    platform::Node* crate = Mesh("Crate", platform::PrimitiveShape::Box, {0, 0, 0});
    platform::Node* other = Mesh("Other", platform::PrimitiveShape::Box, {1, 0, 0});
    menu.SetShowTriangleNum(true);
    Frames(1);
    ASSERT_EQ(menu.Labels().size(), 2u);
    // Both changes come after the first count. Labels keep the position read at the last count, so
    // neither the move nor the hiding shows until the next one.
    crate->SetLocalPosition({0, 3, 0});
    other->SetActive(false);
    Frames(30);
    EXPECT_EQ(menu.Labels().at(crate).position, glm::vec3(0, 0, 0)) << "half a second: not yet";
    // These 30 frames complete the second since the first count, which brings the recount.
    Frames(30);
    EXPECT_EQ(menu.Labels().at(crate).position, glm::vec3(0, 3, 0));
    EXPECT_FALSE(menu.Labels().contains(other));
    menu.ClearTriangleLabels();
    EXPECT_TRUE(menu.Labels().empty());
}

}  // namespace
