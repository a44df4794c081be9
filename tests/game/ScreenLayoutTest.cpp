// The screen as a player sees it, at the four window sizes (450x800, 450x975, 1080x1920,
// 800x800), measured with the game's own fonts:
// - every text of every window template fits its box (at most shrunk as the renderer
//   shrinks it), in each state a window can show (each hidden group shown in turn);
// - no two visible texts of one button overlap;
// - in the running game the HUD never covers the boss, its health bar or the heroes'
//   places, the world cards stay inside the safe area, and a selected floor is in view;
// - no floating number shows through a card's text, and windows end under what they show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdComponents.h"
#include "backends/fonts/FontFace.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "features/Features.h"
#include "features/tips/TipWindows.h"
#include "features/upgrades/UpgradeV2Window.h"
#include "launch/GameModules.h"
#include "platform/Input.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldLabel.h"
#include "platform/render/WorldLabelPlacement.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Icons.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"
#include "screens/FlyWrapperWindow.h"
#include "screens/MainScreen.h"
#include "screens/MsgTipWindow.h"
#include "screens/OfflineWindow.h"
#include "screens/ScreenComponents.h"
#include "screens/WorldPanelWindow.h"
#include "tests/game/GameFixture.h"
#include "ui/KxButton.h"
#include "ui/UiComponents.h"
#include "ui/UiStyle.h"
#include "ui/WindowMgr.h"
#include "world/CameraMgr.h"
#include "world/Factory.h"
#include "world/FlyComponents.h"
#include "world/FlyMgr.h"
#include "world/Floor.h"
#include "world/GameViewMgr.h"

namespace {

struct Size {
    int w, h;
};
const Size kSizes[] = {{450, 800}, {450, 975}, {1080, 1920}, {800, 800}};

std::string Name(const Size& s) { return std::to_string(s.w) + 'x' + std::to_string(s.h); }

// The face the renderer lays texts out with (the atlas draws what LayoutText returns).
const backends::FontFace& Face() {
    static backends::FontFace face;
    static const bool loaded = face.Load(backends::GameFontFiles(platform::Resources::Root()));
    (void)loaded;
    return face;
}

// The ink box of a text item as the renderer places it (pixels).
platform::UiRect InkOf(const platform::UiDrawItem& it, const platform::TextLayoutResult& fit) {
    const int h = static_cast<int>(it.align) % 3, v = static_cast<int>(it.align) / 3;
    const float x = it.rect.min.x + (h == 0 ? 0.0f : h == 1 ? (it.rect.Width() - fit.width) * 0.5f : it.rect.Width() - fit.width);
    const float y = it.rect.min.y + (v == 0 ? 0.0f : v == 1 ? (it.rect.Height() - fit.height) * 0.5f : it.rect.Height() - fit.height);
    // The line box is taller than the letters: keep the middle of it.
    const float trim = fit.height * 0.18f;
    return {{x, y + trim}, {x + fit.width, y + fit.height - trim}};
}

const platform::Node* ButtonOf(const platform::Node* n) {
    for (; n; n = n->Parent())
        if (n->GetComponent<KxButton>()) return n;
    return nullptr;
}

bool Under(const platform::Node* n, const platform::Node* root) {
    for (; n; n = n->Parent())
        if (n == root) return true;
    return false;
}

// A text is hidden when an opaque shape drawn after it covers its ink.
bool Hidden(const std::vector<platform::UiDrawItem>& items, size_t i, const platform::UiRect& ink) {
    for (size_t j = i + 1; j < items.size(); ++j) {
        const platform::UiDrawItem& o = items[j];
        if (o.kind != platform::UiDrawItem::Kind::Quad || o.color.a < 0.99f) continue;
        if (o.rect.min.x <= ink.min.x && o.rect.min.y <= ink.min.y && o.rect.max.x >= ink.max.x && o.rect.max.y >= ink.max.y)
            return true;
    }
    return false;
}

// Checks the texts of one laid-out state; returns a description of each fault.
std::vector<std::string> TextFaults(const std::vector<platform::UiDrawItem>& items) {
    std::vector<std::string> faults;
    struct Shown {
        const platform::Node* button;
        platform::UiRect ink;
        std::string text;
        bool icon;  // a glyph of the icon font: layered icons may overlap each other
    };
    std::vector<Shown> shown;
    for (size_t i = 0; i < items.size(); ++i) {
        const platform::UiDrawItem& it = items[i];
        if (it.kind != platform::UiDrawItem::Kind::Text || it.text.empty()) continue;
        const platform::TextLayoutResult fit = platform::LayoutText(
            Face(), it.text, it.fontSize, {it.rect.Width(), it.rect.Height()}, {it.wrap, it.minFontSize});
        if (!fit.fits)
            faults.push_back("\"" + it.text + "\" (" + it.node->Name() + ") overflows its " +
                             std::to_string(static_cast<int>(it.rect.Width())) + 'x' +
                             std::to_string(static_cast<int>(it.rect.Height())) + " box");
        const platform::UiRect ink = InkOf(it, fit);
        const bool icon = static_cast<unsigned char>(it.text[0]) == 0xEF;  // U+F000..U+FFFF
        if (const platform::Node* b = ButtonOf(it.node); b && !Hidden(items, i, ink))
            shown.push_back({b, ink, it.text, icon});
    }
    for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b)
            if (shown[a].button == shown[b].button && !(shown[a].icon && shown[b].icon) &&
                !shown[a].ink.Intersect(shown[b].ink).Empty())
                faults.push_back("\"" + shown[a].text + "\" and \"" + shown[b].text + "\" overlap on " +
                                 shown[a].button->Name());
    return faults;
}

std::vector<UiTpl::TemplateSpec> AllTemplates() {
    std::vector<UiTpl::TemplateSpec> all;
    AddAdTemplates(all);
    AddScreenTemplates(all);
    AddFlyTemplates(all);
    AddMainScreenTemplates(all);
    AddFeatureTemplates(all);
    return all;
}

void Collect(platform::Node* n, std::vector<platform::Node*>& hidden) {
    for (const auto& c : n->Children()) {
        if (!c->ActiveSelf()) hidden.push_back(c.get());
        Collect(c.get(), hidden);
    }
}

class WindowTemplateLayout : public testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        RegisterGameComponents();
        ASSERT_TRUE(Face().Loaded());
    }
};

TEST_P(WindowTemplateLayout, TextsFitAndButtonTextsNeverOverlap) {
    const Size size = GetParam();
    for (const auto& desc : AllTemplates()) {
        SCOPED_TRACE(desc.path + " at " + Name(size));
        platform::Scene scene;
        platform::Node* canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>()->SetExpand(true);
        platform::Template tpl(desc.path, desc.build());
        platform::Node* root = tpl.Instantiate(canvas);
        ASSERT_NE(root, nullptr);
        root->SetActive(true);
        std::vector<platform::Node*> hidden;
        Collect(root, hidden);
        // The shown state, then each hidden group shown in turn (the other states).
        for (size_t k = 0; k <= hidden.size(); ++k) {
            if (k > 0) hidden[k - 1]->SetActive(true);
            platform::UiLayout layout;
            layout.Run(scene, {static_cast<float>(size.w), static_cast<float>(size.h)});
            std::vector<platform::UiDrawItem> items;
            platform::BuildUiDrawList(layout, items);
            for (const std::string& f : TextFaults(items))
                ADD_FAILURE() << f << (k > 0 ? " (with " + hidden[k - 1]->Name() + " shown)" : std::string());
            if (k > 0) hidden[k - 1]->SetActive(false);
        }
    }
}

// The checks catch what they should: a caption too long for its button, two labels on one
// button on top of each other.
TEST_P(WindowTemplateLayout, FaultsAreFound) {
    const Size size = GetParam();
    platform::Scene scene;
    platform::Node* canvas = scene.CreateNode("Canvas");
    canvas->AddComponent<platform::RectTransform>();
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::CanvasScaler>()->SetExpand(true);
    using namespace UiTpl;
    Json bad = StyledButton("btnLong", UiStyle::ButtonLook::Primary, {0.5f, 0.5f}, {0, 0},
                            "A caption far too long for any button of this little game at all", {}, {180, 60});
    bad["children"].push_back(Text("Cost", {0.5f, 0.5f}, {0, 0}, {180, 80}, "612K", UiStyle::kFontButton));
    platform::Template tpl("test/bad", bad);
    ASSERT_NE(tpl.Instantiate(canvas), nullptr);
    platform::UiLayout layout;
    layout.Run(scene, {static_cast<float>(size.w), static_cast<float>(size.h)});
    std::vector<platform::UiDrawItem> items;
    platform::BuildUiDrawList(layout, items);
    const std::vector<std::string> faults = TextFaults(items);
    ASSERT_EQ(faults.size(), 2u) << (faults.empty() ? std::string() : faults[0]);
    EXPECT_NE(faults[0].find("overflows"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("overlap"), std::string::npos) << faults[1];
}

INSTANTIATE_TEST_SUITE_P(FourSizes, WindowTemplateLayout, testing::ValuesIn(kSizes),
                         [](const auto& info) { return Name(info.param); });

// ---- the running game ----

class GameFraming : public GameFixture, public testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::Screen::SetSize(GetParam().w, GetParam().h);
    }
    void TearDown() override {
        GameFixture::TearDown();
        platform::Screen::SetSize(750, 1334);
    }
    void Grow(int floors) {
        Store().SetString("Global_Coin", "5E+12");
        Store().SetInt("Global_GuideLevel", 6);
        Store().SetInt("Fac_1_Unlocked", 1);
        for (int f = 1; f <= floors; ++f) Store().SetInt("Fac_1_Floor_" + std::to_string(f) + "_LV", 8);
    }
    glm::vec2 ScreenSize() const { return {static_cast<float>(GetParam().w), static_cast<float>(GetParam().h)}; }
    // Lays the interface out (the world cards place themselves on the last layout).
    void Layout() {
        for (int i = 0; i < 2; ++i) {
            mLayout.Run(*platform::Scene::Current(), ScreenSize());
            if (auto* panels = WorldPanelWindow::Instance()) panels->PlacePanels();
        }
        mLayout.Run(*platform::Scene::Current(), ScreenSize());
        platform::BuildUiDrawList(mLayout, mItems);
    }
    platform::UiRect ScreenRectOfMeshes(const platform::Node* root) const {
        platform::Camera* cam = CameraMgr::Instance()->MainCamera();
        std::vector<platform::MeshRenderer*> meshes;
        root->GetComponentsInChildren(meshes, false);
        platform::UiRect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const platform::MeshRenderer* m : meshes) {
            if (!m->IsActiveAndEnabled()) continue;
            const glm::mat4 w = m->node()->WorldMatrix();
            for (int c = 0; c < 8; ++c) {
                const glm::vec3 corner((c & 1 ? 0.5f : -0.5f), (c & 2 ? 0.5f : -0.5f), (c & 4 ? 0.5f : -0.5f));
                const glm::vec3 p = glm::vec3(w * glm::vec4(m->Center() + corner * m->Size(), 1.0f));
                const glm::vec3 s = cam->WorldToScreenPoint(p, ScreenSize());
                r.min = glm::min(r.min, glm::vec2(s));
                r.max = glm::max(r.max, glm::vec2(s));
            }
        }
        return r;
    }
    // Drawn pieces of the HUD (currency bar and main window) that cover `r`.
    std::vector<std::string> HudOver(const platform::UiRect& r) const {
        std::vector<std::string> out;
        const platform::Node* hud[] = {WindowMgr::Instance().FindWindow("MainWindow")->node(),
                                       WindowMgr::Instance().FindWindow("CoinWindow")->node()};
        for (const platform::UiDrawItem& it : mItems)
            for (const platform::Node* h : hud)
                if (Under(it.node, h) && it.color.a > 0.05f && !it.rect.Intersect(r).Empty()) out.push_back(it.node->Name());
        return out;
    }
    platform::UiRect SafeAreaPixels() const {
        const float scale = std::min(ScreenSize().x / 750.0f, ScreenSize().y / 1334.0f);
        const platform::UiRect safe = WorldPanelWindow::SafeArea(ScreenSize() / scale);
        return {safe.min * scale - 1.0f, safe.max * scale + 1.0f};
    }
    static bool Inside(const platform::UiRect& inner, const platform::UiRect& outer) {
        return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
               inner.max.y <= outer.max.y;
    }
    platform::UiLayout mLayout;
    std::vector<platform::UiDrawItem> mItems;
};

TEST_P(GameFraming, TheHudLeavesTheBattleInViewAndCardsStayInTheSafeArea) {
    Grow(3);
    ASSERT_TRUE(Boot());
    AdvanceSeconds(1.0);
    Layout();
    Factory* view = GameViewMgr::Instance()->mCurFacView;
    ASSERT_NE(view, nullptr);
    const platform::UiRect boss = ScreenRectOfMeshes(view->mBossBorn);
    ASSERT_FALSE(boss.Empty());
    EXPECT_TRUE(Inside(boss, {{0, 0}, ScreenSize()})) << "the boss and its bar are on screen";
    for (const std::string& n : HudOver(boss)) ADD_FAILURE() << n << " covers the boss";
    for (const auto& p : view->mHeroBattlePoints->Children()) {
        const glm::vec2 s = CameraMgr::Instance()->MainCamera()->WorldToScreenPoint(p->Position(), ScreenSize());
        for (const std::string& n : HudOver({s - 4.0f, s + 4.0f})) ADD_FAILURE() << n << " covers " << p->Name();
    }
    auto* panels = WorldPanelWindow::Instance();
    ASSERT_NE(panels, nullptr);
    ASSERT_TRUE(panels->mUnlockPanel && panels->mUnlockPanel->ActiveInHierarchy());
    EXPECT_TRUE(Inside(panels->mUnlockPanel->GetComponent<platform::RectTransform>()->ScreenRect(), SafeAreaPixels()))
        << "the unlock card";

    // A selected floor comes into view with its panel inside the safe area.
    for (int floorNum : {1, 3}) {
        SCOPED_TRACE("floor " + std::to_string(floorNum));
        Floor* floor = nullptr;
        for (Floor* f : view->mFloorViews)
            if (f->FloorNum() == floorNum) floor = f;
        ASSERT_NE(floor, nullptr);
        GameViewMgr::Instance()->SelectFloor(floor);
        AdvanceSeconds(1.0);
        Layout();
        ASSERT_TRUE(panels->mFloorPanel->ActiveInHierarchy());
        const platform::UiRect panel = panels->mFloorPanel->GetComponent<platform::RectTransform>()->ScreenRect();
        EXPECT_TRUE(Inside(panel, SafeAreaPixels())) << "the floor panel";
        const glm::vec3 mid = floor->node()->TransformPoint({0.0f, 1.4f, 1.0f});
        const glm::vec2 s = CameraMgr::Instance()->MainCamera()->WorldToScreenPoint(mid, ScreenSize());
        EXPECT_TRUE(SafeAreaPixels().Contains(s)) << "the selected floor is in view";
        EXPECT_TRUE(panel.Intersect({s - 2.0f, s + 2.0f}).Empty()) << "the panel leaves its floor visible";
    }
}

// At rest a tall tower reads as a tower: three floors or more above the whole battle, and no
// card over a floor's front or the world button; deselecting a floor brings that view back.
TEST_P(GameFraming, AtRestThreeFloorsAndTheBattleShowAndDeselectingComesBackThere) {
    Grow(6);
    ASSERT_TRUE(Boot());
    AdvanceSeconds(1.0);
    Layout();
    Factory* view = GameViewMgr::Instance()->mCurFacView;
    ASSERT_NE(view, nullptr);
    platform::Camera* cam = CameraMgr::Instance()->MainCamera();
    auto* panels = WorldPanelWindow::Instance();
    const platform::UiRect card = panels->mUnlockPanel->GetComponent<platform::RectTransform>()->ScreenRect();
    const bool cardShown = panels->mUnlockPanel->GetComponent<platform::CanvasGroup>()->Alpha() > 0.0f;
    auto fronts = [&] {
        std::vector<glm::vec2> out;
        for (Floor* f : view->mFloorViews)
            out.push_back(cam->WorldToScreenPoint(f->node()->TransformPoint({0.0f, 1.4f, 1.0f}), ScreenSize()));
        return out;
    };
    int inView = 0;
    for (const glm::vec2 s : fronts()) {
        if (!SafeAreaPixels().Contains(s) || !HudOver({s - 2.0f, s + 2.0f}).empty()) continue;
        ++inView;
        if (cardShown) {
            EXPECT_FALSE(card.Contains(s)) << "the unlock card covers a floor's front";
        }
    }
    EXPECT_GE(inView, 3) << "floors in view at rest";
    const float rest = CameraMgr::Instance()->CameraFollow()->LocalPosition().y;
    auto battleInView = [&] {
        Layout();
        const platform::UiRect boss = ScreenRectOfMeshes(view->mBossBorn);
        EXPECT_TRUE(Inside(boss, {{0, 0}, ScreenSize()}));
        for (const std::string& n : HudOver(boss)) ADD_FAILURE() << n << " covers the boss";
    };
    battleInView();

    Floor* fifth = nullptr;
    for (Floor* f : view->mFloorViews)
        if (f->FloorNum() == 5) fifth = f;
    ASSERT_NE(fifth, nullptr);
    GameViewMgr::Instance()->SelectFloor(fifth);
    AdvanceSeconds(1.0);
    GameViewMgr::Instance()->SelectFloor(nullptr);
    AdvanceSeconds(1.5);
    EXPECT_FLOAT_EQ(CameraMgr::Instance()->CameraFollow()->LocalPosition().y, rest);
    battleInView();
}

TEST_P(GameFraming, TheUnlockCardStandsAboveTheTopFloorClearOfTheWorldButton) {
    Grow(2);
    ASSERT_TRUE(Boot());
    AdvanceSeconds(1.0);
    Layout();
    Factory* view = GameViewMgr::Instance()->mCurFacView;
    auto* panels = WorldPanelWindow::Instance();
    const platform::UiRect card = panels->mUnlockPanel->GetComponent<platform::RectTransform>()->ScreenRect();
    ASSERT_GT(panels->mUnlockPanel->GetComponent<platform::CanvasGroup>()->Alpha(), 0.0f);
    platform::Camera* cam = CameraMgr::Instance()->MainCamera();
    for (Floor* f : view->mFloorViews) {
        const glm::vec2 s = cam->WorldToScreenPoint(f->node()->TransformPoint({0.0f, 1.4f, 1.0f}), ScreenSize());
        EXPECT_FALSE(card.Contains(s)) << "the card covers floor " << f->FloorNum();
    }
    platform::Node* next = WindowMgr::Instance().FindWindow("MainWindow")->node()->FindInDescendants("btnNext");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(card.Intersect(next->GetComponent<platform::RectTransform>()->ScreenRect()).Empty())
        << "the card covers the world button";
}

TEST_P(GameFraming, AFloorBoughtWithAWaitComesIntoView) {
    Grow(6);
    ASSERT_TRUE(Boot());
    AdvanceSeconds(1.0);
    FactoryInfo* fac = FactoryDataMgr::Instance()->CurFactoryInfo();
    FloorInfo* next = fac->mFirstUnlockedFloor();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->TryUnlock());
    ASSERT_EQ(next->mState(), FloorState::WaitCutDown) << "floor 7 waits before it opens";
    AdvanceSeconds(1.0);
    Layout();
    auto* panels = WorldPanelWindow::Instance();
    const platform::UiRect card = panels->mUnlockPanel->GetComponent<platform::RectTransform>()->ScreenRect();
    EXPECT_TRUE(Inside(card, SafeAreaPixels()));
    // Not merely pulled inside: the camera moved so the card stands on its own floor's slot.
    Factory* view = GameViewMgr::Instance()->mCurFacView;
    const glm::vec3 slot = view->floorParent(next->mFloorNum())->Position() + glm::vec3(0.0f, 1.5f, 2.0f);
    const glm::vec2 s = CameraMgr::Instance()->MainCamera()->WorldToScreenPoint(slot, ScreenSize());
    EXPECT_TRUE(card.Contains(s)) << "the waiting floor's card is over its floor";
}

// The flying reward keeps to its lane through a whole flight: never over Collect, the floor
// panel, the cards or the world buttons, on a short tower (the unlock card wants the lane's
// height) and a tall one, with a floor selected.
TEST_P(GameFraming, TheFlyingRewardNeverCoversWhatATapAimsAt) {
    for (const int floors : {2, 6}) {
        SCOPED_TRACE(std::to_string(floors) + " floors");
        TearDown();
        SetUp();
        Grow(floors);
        ASSERT_TRUE(Boot());
        AdvanceSeconds(1.0);
        Factory* view = GameViewMgr::Instance()->mCurFacView;
        ASSERT_NE(view, nullptr);
        GameViewMgr::Instance()->SelectFloor(view->mFloorViews.front());
        FlyMgr::Instance()->OpenFly();
        auto* fly = FlyWrapperWindow::Instance();
        ASSERT_NE(fly, nullptr);
        auto* panels = WorldPanelWindow::Instance();
        platform::Node* main = WindowMgr::Instance().FindWindow("MainWindow")->node();
        const auto rectOf = [](const platform::Node* n) { return n->GetComponent<platform::RectTransform>()->ScreenRect(); };
        const auto shown = [](const platform::Node* n) {
            const auto* group = n->GetComponent<platform::CanvasGroup>();
            return n->ActiveInHierarchy() && (!group || group->Alpha() > 0.0f);
        };
        int sampled = 0;
        for (double t = 0.0; t < FlyWrapperWindow::kStayFor; t += 0.25) {
            AdvanceSeconds(0.25);
            Layout();
            if (!fly->IsShowing()) break;
            const platform::Node* bubble = fly->mFlyWrapperArtWin->mBtnReward->node();
            const platform::UiRect r = rectOf(bubble);
            ASSERT_FALSE(r.Empty());
            ++sampled;
            const std::pair<const char*, const platform::Node*> targets[] = {
                {"Collect", main->FindInDescendants("btnCollect")}, {"the world button", main->FindInDescendants("btnNext")},
                {"the other world button", main->FindInDescendants("btnPre")}, {"the floor panel", panels->mFloorPanel},
                {"the unlock card", panels->mUnlockPanel}};
            for (const auto& [what, node] : targets)
                if (node && shown(node) && !r.Intersect(rectOf(node)).Empty()) {
                    ADD_FAILURE() << "the flying reward covers " << what << " at " << t << " s (canvas "
                                  << fly->CanvasSize().x << "x" << fly->CanvasSize().y << ")";
                    return;
                }
        }
        EXPECT_GT(sampled, 100) << "the reward stayed up for its flight";
    }
}

// A floating number never shows through a card's text: one rising behind the floor panel's or
// the factory card's text is left out, one over the open tower still shows.
TEST_P(GameFraming, FloatingNumbersStayOffTheCardsText) {
    Grow(10);
    ASSERT_TRUE(Boot());
    AdvanceSeconds(1.0);
    Factory* view = GameViewMgr::Instance()->mCurFacView;
    ASSERT_NE(view, nullptr);
    Floor* first = view->mFloorViews.front();
    GameViewMgr::Instance()->SelectFloor(first);
    AdvanceSeconds(1.0);
    Layout();
    auto* panels = WorldPanelWindow::Instance();
    ASSERT_TRUE(panels->mFloorPanel->ActiveInHierarchy());
    std::vector<platform::UiRect> cardTexts;
    for (const platform::UiDrawItem& it : mItems)
        if (it.kind == platform::UiDrawItem::Kind::Text && !it.text.empty() &&
            (Under(it.node, panels->mFloorPanel) || Under(it.node, panels->mUnlockPanel)))
            cardTexts.push_back(it.rect);
    ASSERT_GE(cardTexts.size(), 3u) << "the cards show their texts";

    for (size_t i = 0; i <= cardTexts.size(); ++i) view->ShowEarn(first->node()->Position(), 216e9);
    AdvanceSeconds(0.05);
    std::vector<platform::WorldLabel*> labels;
    for (platform::WorldLabel* l : platform::WorldLabel::All())
        if (l->IsActiveAndEnabled() && l->node()->GetComponent<platform::Text>() &&
            !l->node()->GetComponent<platform::Text>()->DisplayText().empty())
            labels.push_back(l);
    ASSERT_GT(labels.size(), cardTexts.size());
    // Each card text gets a number right behind it; the last stands at the selected floor's
    // front, which the panel leaves in view.
    platform::Camera* cam = CameraMgr::Instance()->MainCamera();
    const glm::vec3 front = first->node()->TransformPoint({0.0f, 1.4f, 1.0f});
    const float depth = cam->WorldToScreenPoint(front, ScreenSize()).z;
    for (size_t i = 0; i < cardTexts.size(); ++i) {
        const glm::vec2 c = cardTexts[i].Center();
        labels[i]->node()->SetPosition(cam->ScreenToWorldPoint({c.x, c.y, depth}, ScreenSize()));
    }
    labels[cardTexts.size()]->node()->SetPosition(front);
    Layout();
    const std::vector<platform::PlacedWorldLabel> placed = platform::PlaceWorldLabels(ScreenSize(), mItems);
    bool frontShown = false;
    const glm::vec2 frontPx = cam->WorldToScreenPoint(front, ScreenSize());
    for (const platform::PlacedWorldLabel& l : placed) {
        if (l.ink.Contains(frontPx)) frontShown = true;
        for (const platform::UiRect& t : cardTexts)
            if (!l.ink.Intersect(t).Empty()) ADD_FAILURE() << '"' << l.text << "\" shows through a card's text";
    }
    EXPECT_TRUE(frontShown) << "the number over the open tower is drawn";
}

// A list window is as tall as its rows: a short list leaves no empty band of paper under its
// last row, and a list longer than the window keeps the window's height and its last row
// inside it.
TEST_P(GameFraming, TheUpgradesWindowShrinksToItsRows) {
    Grow(5);
    ASSERT_TRUE(Boot());
    AdvanceSeconds(1.0);
    WindowMgr::Instance().OpenWindow("UpgradeV2Window");
    AdvanceSeconds(1.0);
    auto* win = UpgradeV2Window::Instance();
    ASSERT_TRUE(win && win->mUpgradeArtWin && win->mUpgradeListAdapter);
    const auto rectOf = [](const platform::Node* n) { return n->GetComponent<platform::RectTransform>()->ScreenRect(); };
    const platform::Node* dialog = win->node()->FindInDescendants("bg");
    ASSERT_NE(dialog, nullptr);
    const float scale = std::min(ScreenSize().x / 750.0f, ScreenSize().y / 1334.0f);
    for (const bool epic : {false, true, false}) {
        SCOPED_TRACE(epic ? "epic" : "common");
        if (epic) win->OnEpicClick();
        else win->OnCommonClick();
        AdvanceSeconds(0.5);
        Layout();
        const int rows = win->mUpgradeListAdapter->ItemCount();
        if (rows == 0) continue;
        const platform::UiRect paper = rectOf(dialog->FindChild("Paper"));
        const platform::UiRect list = rectOf(win->mUpgradeListAdapter->node());
        EXPECT_TRUE(Inside(list, paper)) << "the list stands inside the window";
        EXPECT_TRUE(Inside(rectOf(dialog), {{0, 0}, ScreenSize()})) << "the window is on screen";
        // The rows the list shows: those starting inside its room.
        float lastBottom = 0.0f;
        for (const auto& row : win->mUpgradeListAdapter->Content()->Children()) {
            const platform::UiRect r = rectOf(row.get());
            if (row->ActiveInHierarchy() && r.min.y < list.max.y) lastBottom = std::max(lastBottom, r.max.y);
        }
        ASSERT_GT(lastBottom, 0.0f);
        const float rowsHeight = static_cast<float>(rows) * win->mUpgradeListAdapter->ItemSize() * scale;
        if (rowsHeight < list.Height()) {
            EXPECT_LE(paper.max.y - lastBottom, 60.0f * scale) << rows << " rows leave an empty band under them";
        } else {
            EXPECT_GE(list.Height(), 2.5f * win->mUpgradeListAdapter->ItemSize() * scale) << "a long list keeps its room";
        }
    }
}

// The offline window ends under its last button: with the diamond offer hidden the ad
// button takes its place, and no empty band stays where it would sit.
TEST_P(GameFraming, TheOfflineWindowEndsUnderItsLastButton) {
    for (const bool diamonds : {false, true, false}) {
        SCOPED_TRACE(diamonds ? "with the diamond offer" : "without the diamond offer");
        TearDown();
        SetUp();
        Grow(3);
        ASSERT_TRUE(Boot());
        AdvanceSeconds(1.0);
        Data()->mEnableDiamond = diamonds;
        OfflineWindow::OpenWindow(3600.0f, 7200.0f);
        AdvanceSeconds(1.0);
        Layout();
        OfflineArtWin* art = OfflineWindow::Instance()->mArt;
        ASSERT_TRUE(art && art->btnAD && art->btnDiamond);
        ASSERT_EQ(art->btnDiamond->node()->ActiveInHierarchy(), diamonds);
        const auto rectOf = [](const platform::Node* n) { return n->GetComponent<platform::RectTransform>()->ScreenRect(); };
        const platform::UiRect paper = rectOf(OfflineWindow::Instance()->node()->FindInDescendants("bg")->FindChild("Paper"));
        const platform::UiRect ad = rectOf(art->btnAD->node());
        const float last = diamonds ? rectOf(art->btnDiamond->node()).max.y : ad.max.y;
        const float scale = std::min(ScreenSize().x / 750.0f, ScreenSize().y / 1334.0f);
        EXPECT_TRUE(Inside(ad, paper)) << "the ad button stands in the window";
        EXPECT_LE(paper.max.y - last, 60.0f * scale) << "an empty band under the last button";
        const platform::UiRect progress = rectOf(art->txtProgress->node());
        EXPECT_GT(ad.min.y, progress.max.y) << "the ad button stays under the away time";
    }
}

// The gift window ends under its last button while Claim waits to appear, and Claim comes
// in below the ad button without moving it.
TEST_P(GameFraming, TheGiftWindowEndsUnderItsLastButtonAndClaimMovesNothing) {
    Grow(3);
    ASSERT_TRUE(Boot());
    AdvanceSeconds(1.0);
    TipGiftWindow::OpenWithTip(TipInfo{});  // a gift by default
    AdvanceSeconds(0.5);
    Layout();
    TipGiftArtWin* art = TipGiftWindow::Instance()->mArt;
    ASSERT_TRUE(art && art->btnAD && art->btnClaim);
    const auto rectOf = [](const platform::Node* n) { return n->GetComponent<platform::RectTransform>()->ScreenRect(); };
    const platform::Node* dialog = TipGiftWindow::Instance()->node()->FindInDescendants("bg");
    const float scale = std::min(ScreenSize().x / 750.0f, ScreenSize().y / 1334.0f);
    ASSERT_FALSE(art->btnClaim->node()->ActiveInHierarchy()) << "Claim waits";
    // The ad button shows or not as an ad is ready; measure from what is there.
    const bool adShown = art->btnAD->node()->ActiveInHierarchy();
    const platform::UiRect adBefore = rectOf(art->btnAD->node());
    const float topBefore = rectOf(dialog).min.y;
    if (adShown) {
        EXPECT_LE(rectOf(dialog->FindChild("Paper")).max.y - adBefore.max.y, 60.0f * scale)
            << "an empty band where Claim will sit";
    }
    AdvanceSeconds(TipGiftWindow::kClaimDelay + 0.5);
    Layout();
    ASSERT_TRUE(art->btnClaim->node()->ActiveInHierarchy());
    const platform::UiRect paper = rectOf(dialog->FindChild("Paper"));
    EXPECT_LE(paper.max.y - rectOf(art->btnClaim->node()).max.y, 60.0f * scale) << "an empty band under Claim";
    EXPECT_NEAR(rectOf(dialog).min.y, topBefore, 1.0f) << "the window keeps its top";
    if (adShown) {
        EXPECT_NEAR(rectOf(art->btnAD->node()).min.y, adBefore.min.y, 1.0f) << "the ad button moved when Claim came";
        EXPECT_TRUE(rectOf(art->btnAD->node()).Intersect(rectOf(art->btnClaim->node())).Empty());
    }
}

// A refusal's tip covers no button, the shop's rows and the main screen's alike, so the
// next tap aimed at one reaches it.
TEST_P(GameFraming, ATipCoversNoButton) {
    Grow(3);
    ASSERT_TRUE(Boot());
    AdvanceSeconds(1.0);
    WindowMgr::Instance().OpenWindow("ShopV2Window");
    AdvanceSeconds(1.0);
    MsgTipWindow::ShowTip("Come back tomorrow!");
    AdvanceSeconds(0.3);
    Layout();
    platform::Node* tip = WindowMgr::Instance().FindWindow("MsgTipWindow")->node();
    const platform::UiRect body = tip->FindInDescendants("Body")->GetComponent<platform::RectTransform>()->ScreenRect();
    ASSERT_FALSE(body.Empty());
    int buttons = 0;
    for (const char* win : {"ShopV2Window", "MainWindow"}) {
        std::vector<KxButton*> all;
        WindowMgr::Instance().FindWindow(win)->node()->GetComponentsInChildren(all, false);
        for (const KxButton* b : all) {
            if (!b->node()->ActiveInHierarchy()) continue;
            ++buttons;
            const platform::UiRect r = b->node()->GetComponent<platform::RectTransform>()->ScreenRect();
            EXPECT_TRUE(r.Intersect(body).Empty()) << "the tip covers " << win << "/" << b->node()->Name();
        }
    }
    EXPECT_GT(buttons, 10);
}

// The dock keeps every entry in its place whatever can be had: after the wheel's free spin
// with no ad to show, its entry waits disabled instead of leaving a hole.
TEST_P(GameFraming, TheDockHasNoHole) {
    Grow(3);
    Store().SetInt("Fac_SpinADFreeNum", 0);
    ASSERT_TRUE(Boot());
    Ads().SetRewardReady(false);
    AdvanceSeconds(1.0);
    Layout();
    platform::Node* main = WindowMgr::Instance().FindWindow("MainWindow")->node();
    float lastRight = -1.0f;
    for (const char* entry : {"btnShop", "btnLabs", "btnSpin", "btnAchievement", "btnMission"}) {
        SCOPED_TRACE(entry);
        platform::Node* n = main->FindInDescendants(entry);
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->ActiveInHierarchy()) << "a hole in the dock";
        const platform::UiRect r = n->GetComponent<platform::RectTransform>()->ScreenRect();
        EXPECT_GT(r.min.x, lastRight) << "in order, side by side";
        lastRight = r.max.x;
    }
}

// The bulk button reads as one caption when the count would repeat the setting: the
// setting alone stands in the middle of the button, not high over an empty space.
TEST_P(GameFraming, TheBulkCaptionAloneStandsInTheMiddle) {
    Grow(3);
    ASSERT_TRUE(Boot());
    AdvanceSeconds(1.0);
    Factory* view = GameViewMgr::Instance()->mCurFacView;
    GameViewMgr::Instance()->SelectFloor(view->mFloorViews.front());
    AdvanceSeconds(1.0);
    Layout();
    platform::Node* panel = WorldPanelWindow::Instance()->mFloorPanel;
    platform::Node* bulk = panel->FindInDescendants("mBtnBulk");
    platform::Node* caption = panel->FindInDescendants("mTxtBulk");
    platform::Node* count = panel->FindInDescendants("mTxtUpgradeCount");
    ASSERT_TRUE(bulk && caption && count);
    ASSERT_FALSE(count->ActiveInHierarchy()) << "×1 of ×1: the count is hidden";
    const auto rectOf = [](const platform::Node* n) { return n->GetComponent<platform::RectTransform>()->ScreenRect(); };
    EXPECT_NEAR(rectOf(caption).Center().y, rectOf(bulk).Center().y, 2.0f) << "the caption sits in the middle";
}

// The wheel's amounts keep clear of their prize icons on every segment (the amounts stand
// upright, so the side segments put them beside their icons).
TEST_P(GameFraming, TheWheelsAmountsKeepClearOfTheirIcons) {
    ASSERT_TRUE(Face().Loaded());
    Grow(3);
    ASSERT_TRUE(Boot());
    AdvanceSeconds(1.0);
    WindowMgr::Instance().OpenWindow("SpinWindow");
    AdvanceSeconds(1.0);
    Layout();
    const platform::Node* spin = WindowMgr::Instance().FindWindow("SpinWindow")->node();
    int checked = 0;
    for (const platform::UiDrawItem& it : mItems) {
        if (it.kind != platform::UiDrawItem::Kind::Text || it.node->Name() != "txtCount" || !Under(it.node, spin) ||
            it.text.empty())
            continue;
        const platform::Node* icon = it.node->Parent()->FindChild("imgIcon");
        if (!icon) continue;
        const platform::TextLayoutResult fit = platform::LayoutText(
            Face(), it.text, it.fontSize, {it.rect.Width(), it.rect.Height()}, {it.wrap, it.minFontSize});
        const platform::UiRect ink = InkOf(it, fit);
        const platform::UiRect iconRect = icon->GetComponent<platform::RectTransform>()->ScreenRect();
        ++checked;
        EXPECT_TRUE(ink.Intersect(iconRect).Empty()) << "\"" << it.text << "\" runs into its icon on " << it.node->Parent()->Name();
    }
    EXPECT_EQ(checked, 8) << "every segment";
}

// A floor's wait offers two Skip buttons; their caption stays readable in every language
// (German "Überspringen" must not shrink to a fraction of the other captions).
TEST_P(GameFraming, TheWaitsSkipCaptionsStayReadableInEveryLanguage) {
    ASSERT_TRUE(Face().Loaded());
    for (const char* language : {"English", "简体中文", "Español", "Français", "Deutsch", "Português (Brasil)"}) {
        SCOPED_TRACE(language);
        TearDown();
        SetUp();
        Grow(6);
        Store().SetString("Global_Lauguage", language);
        ASSERT_TRUE(Boot());
        AdvanceSeconds(1.0);
        FloorInfo* next = FactoryDataMgr::Instance()->CurFactoryInfo()->mFirstUnlockedFloor();
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(next->TryUnlock());
        AdvanceSeconds(1.0);
        Layout();
        int checked = 0;
        for (const platform::UiDrawItem& it : mItems) {
            if (it.kind != platform::UiDrawItem::Kind::Text || it.text.empty() || it.node->Name() != "Text") continue;
            const platform::Node* b = ButtonOf(it.node);
            if (!b || (b->Name() != "mBtnSkipByAD" && b->Name() != "mBtnSkipByDiamond")) continue;
            const platform::TextLayoutResult fit = platform::LayoutText(
                Face(), it.text, it.fontSize, {it.rect.Width(), it.rect.Height()}, {it.wrap, it.minFontSize});
            ++checked;
            EXPECT_GE(fit.fontSize, 0.7f * it.fontSize) << "\"" << it.text << "\" on " << b->Name() << " at " << fit.fontSize << " of " << it.fontSize;
        }
        EXPECT_EQ(checked, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(FourSizes, GameFraming, testing::ValuesIn(kSizes),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
