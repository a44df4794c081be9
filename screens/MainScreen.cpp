/*
 * Registers the main screen's component types, connects the dialogs that the world and the economy
 * ask for, and describes six windows as JSON node trees. AddMainScreenTemplates hands out builder
 * functions under a path; each builder composes a WindowSpec and child nodes from the UiTpl
 * helpers and returns the tree. Component names written in a tree have to match the strings they
 * are registered under, and nodes are bound by name, so renaming either here needs the same change
 * on the other side. InstallMainScreen opens a window at once, so types and templates come before
 * it.
 */
#include "screens/MainScreen.h"

#include "ads/AdComponents.h"
#include "economy/EconomySeams.h"
#include "platform/assets/ComponentRegistry.h"
#include "screens/MainWindow.h"
#include "screens/NewFloorWindow.h"
#include "screens/NewWorldWindow.h"
#include "screens/OfflineWindow.h"
#include "screens/ResetFloorWindow.h"
#include "screens/WorldPanelWindow.h"
#include "platform/ui/Icons.h"
#include "ui/WindowMgr.h"
#include "world/WorldDialogs.h"

using namespace UiTpl;
using UiTpl::Currency;
using namespace UiStyle;
namespace icons = platform::icons;

void RegisterMainScreenComponents() {
    auto& reg = platform::ComponentRegistry::Instance();
    reg.Register<MainWindow>("MainWindow");
    reg.Register<FactoryMainArtWin>("FactoryMainArtWin");
    reg.Register<TimeBuffArtView>("TimeBuffArtView");
    reg.Register<TimeBtnArtView>("TimeBtnArtView");
    reg.Register<WorldPanelWindow>("WorldPanelWindow");
    reg.Register<FloorArtView>("FloorArtView");
    reg.Register<FactoryUnlockArtView>("FactoryUnlockArtView");
    reg.Register<NewFloorWindow>("NewFloorWindow");
    reg.Register<NewFloorArtWin>("NewFloorArtWin");
    // The three types registered with a Read function take data from their templates: here the
    // turning settings of NewFloor, further down mLevelSprites from ResetFloor and diamondCost
    // from Offline. A new data field needs both a value there and handling in Read.
    reg.Register<ModelShowArtView>("ModelShowArtView", &ModelShowArtView::Read);
    reg.Register<NewWorldWindow>("NewWorldWindow");
    reg.Register<NewWorldArtWin>("NewWorldArtWin");
    reg.Register<ResetFloorWindow>("ResetFloorWindow");
    reg.Register<ResetFloorArtWin>("ResetFloorArtWin", &ResetFloorArtWin::Read);
    reg.Register<OfflineWindow>("OfflineWindow");
    reg.Register<OfflineArtWin>("OfflineArtWin", &OfflineArtWin::Read);
}

namespace {
// The dialogs the world and the economy ask for.
class MainScreenDialogs : public WorldDialogs, public EconomyDialogs {
public:
    void OpenNewWorld(double unlockCost) override { NewWorldWindow::OpenWindow(unlockCost); }
    void CloseNewWorld() override {
        if (WindowMgr::Instance().IsOpen(NewWorldWindow::kTypeName)) NewWorldWindow::CloseWindowOf();
    }
    void OpenNewFloorWindow(const std::string& prefabPath, bool showAD) override {
        NewFloorWindow::OpenWindow(prefabPath, showAD);
    }
    void OpenOfflineWindow(float offlineTime, float maxSecs) override { OfflineWindow::OpenWindow(offlineTime, maxSecs); }
};
// One object serves both seams. They are given its address, so it has static lifetime instead of
// living inside InstallMainScreen.
MainScreenDialogs gDialogs;
}  // namespace

void InstallMainScreen() {
    Seam<WorldDialogs>::Install(&gDialogs);
    Seam<EconomyDialogs>::Install(&gDialogs);
    if (!WindowMgr::Instance().IsOpen(WorldPanelWindow::kTypeName)) WorldPanelWindow::OpenWindow();
}

// ---- templates ----

namespace {

// A bar that fills from the left, empty at first.
Json FillImage(const glm::vec4& color, float radius) {
    Json img = Image(color, radius, false);
    img["fillAmount"] = 0.0;
    return img;
}

// A side button with its time pill below (fly buttons, buff indicators). Fly buttons play
// an ad, so they carry the ad mark; indicators are not buttons.
Json TimeChip(const std::string& name, const std::string& art, glm::vec2 anchor, glm::vec2 pos, const glm::vec4& color,
              const char* glyph, bool button) {
    // The chip is 146 high: the 100 picture hangs from the top and the 42 pill sits on the bottom,
    // which leaves 4 between them. Changing one of these numbers means changing the 146 too.
    constexpr float kSize = 100.0f;
    std::vector<Json> kids;
    if (button) {
        Json b = IconButton("btnMain", ButtonLook::Chip, {0.5f, 0.0f}, {0, 0}, kSize, glyph, color);
        // The mark is added after the button is built, so it comes last among its children and
        // lies over the glyph; the offset pushes it 14 right and 8 up past the corner.
        b["children"].push_back(AdMark("AdMark", {1.0f, 0.0f}, {14, -8}, 46.0f));
        kids.push_back(std::move(b));
    } else {
        kids.push_back(Node("Badge", RectAt({0.5f, 0.0f}, {0, 0}, {kSize, kSize}), {ShadedImage(color, kSize / 2, "Dome", false)},
                            {Icon("Glyph", {0.5f, 0.5f}, {0, 0}, kSize, glyph)}));
    }
    kids.push_back(Node("TimeBack", RectAt({0.5f, 1.0f}, {0, 0}, {kSideColumn, 42}), {Image(kBar, 21.0f, false)},
                        {Text("txtLeftTime", {0.5f, 0.5f}, {0, 0}, {kSideColumn - 10, 40}, "00:00", kFontSmall, kTextLight)}));
    return Node(name, RectAt(anchor, pos, {kSideColumn, 146}), {Component(art)}, std::move(kids));
}

// A dock entry: an icon over its caption, and an optional red dot.
Json EntryButton(const std::string& name, float x, const char* glyph, const glm::vec4& tint, const std::string& caption,
                 const std::string& hint) {
    // Entries are 136 wide, and Main places five of them 148 apart, so 12 is left between
    // neighbours and the row spans 4 x 148 + 136 = 728. A sixth entry would need new widths.
    Json b = Node(name, RectAt({0.5f, 1.0f}, {x, -14}, {136, 124}), {ShadedImage(kBar, kRadiusButton, "Bevel"), Button()},
                  {Icon("Icon", {0.5f, 0.0f}, {0, 6}, 66, glyph, tint),
                   Text("Text", {0.5f, 1.0f}, {0, -8}, {128, 42}, caption, kFontSmall, kTextLight)});
    // An empty hint name means no dot node at all; in Main the Goals and Tasks entries pass one.
    if (!hint.empty()) b["children"].push_back(Shape(hint, {1.0f, 0.0f}, {6, -6}, {34, 34}, kDanger, 17.0f));
    return b;
}

Json Main() {
    WindowSpec desc{"MainWindow", "FactoryMainArtWin", "Normal"};
    desc.blockCtrl = false;
    std::vector<Json> kids;
    // The band across the top (the currency bar's chips stand on it) and the dock across the
    // bottom frame the scene: the battle stands between them.
    kids.push_back(Node("TopBar", RectBand(true, kTopBarHeight + 40, -40), {ShadedImage(kBar, kRadiusPanel, "Flat", false)}));
    kids.push_back(Node("TopBarEdge", RectBand(true, 4, kTopBarHeight - 2), {Image(kBarEdge, 2.0f, false)}));
    // The dock across the bottom: it frames the scene, the battle stands just above it.
    kids.push_back(Node("Dock", RectBand(false, kDockHeight + 40, -40), {ShadedImage(kBar, kRadiusPanel, "Flat", false)}));
    kids.push_back(Node("DockEdge", RectBand(false, 4, kDockHeight - 2), {Image(kBarEdge, 2.0f, false)}));
    // World switching, just below the currency bar at both edges.
    Json next = IconButton("btnNext", ButtonLook::Chip, {1.0f, 0.0f}, {-10, kTopBarHeight + 8}, kWorldButtonSize, icons::kRight);
    next["children"].push_back(Shape("NextRedPoint", {1.0f, 0.0f}, {6, -6}, {34, 34}, kDanger, 17.0f));
    kids.push_back(IconButton("btnPre", ButtonLook::Chip, {0.0f, 0.0f}, {10, kTopBarHeight + 8}, kWorldButtonSize, icons::kLeft));
    kids.push_back(std::move(next));
    // Settings, in the top bar's right corner.
    kids.push_back(IconButton("btnSetting", ButtonLook::Chip, {1.0f, 0.0f}, {-16, 22}, 92, icons::kSettings));
    kids.push_back(Node("mTopButton", RectAt({0.5f, 0.0f}, {0, kTopBarHeight}, {10, 10}), {}, {}));
    kids.push_back(Text("txtBossUlt", {0.5f, 0.0f}, {0, kTopBarHeight + 20}, {400, 50}, "", kFontSmall, kTextLight));
    // Fly buttons down the left side, buff indicators down the right.
    const float col0 = kTopBarHeight + 130, step = 156;
    kids.push_back(TimeChip("btnBoost", "TimeBtnArtView", {0.0f, 0.0f}, {6, col0}, kDanger, icons::kBolt, true));
    kids.push_back(TimeChip("btnCoins", "TimeBtnArtView", {0.0f, 0.0f}, {6, col0 + step}, kCoinDark, icons::kCoin, true));
    kids.push_back(TimeChip("btnProfit", "TimeBtnArtView", {0.0f, 0.0f}, {6, col0 + 2 * step}, kBiz, icons::kChart, true));
    kids.push_back(TimeChip("btnAutoCollect", "TimeBtnArtView", {0.0f, 0.0f}, {6, col0 + 3 * step}, kPrimary, icons::kMagnet,
                            true));
    // Colour and glyph tie an indicator to its fly button, not the row: auto collect is fourth on
    // the left but second here. Coins have no indicator, so the fourth row on this side is free
    // for btnNoAd, with btnRefresh 110 lower.
    kids.push_back(TimeChip("mBoost", "TimeBuffArtView", {1.0f, 0.0f}, {-6, col0}, kDanger, icons::kBolt, false));
    kids.push_back(TimeChip("mAutoCollect", "TimeBuffArtView", {1.0f, 0.0f}, {-6, col0 + step}, kPrimary, icons::kMagnet,
                            false));
    kids.push_back(TimeChip("mProfit", "TimeBuffArtView", {1.0f, 0.0f}, {-6, col0 + 2 * step}, kBiz, icons::kChart, false));
    kids.push_back(IconButton("btnNoAd", ButtonLook::Chip, {1.0f, 0.0f}, {-10, col0 + 3 * step}, 96, icons::kBan));
    kids.push_back(IconButton("btnRefresh", ButtonLook::Chip, {1.0f, 0.0f}, {-10, col0 + 3 * step + 110}, 96,
                              icons::kRefresh));
    // The hidden tip button the tips are cloned from, below the fly buttons.
    Json tip = Node("mTipItemPrefab", RectAt({0.0f, 0.0f}, {12, col0 + 4 * step}, {106, 106}),
                    {ShadedImage(kAd, 53.0f, "Dome"), Button()},
                    {Icon("Label", {0.5f, 0.5f}, {0, 0}, 106, icons::kGift)});
    kids.push_back(std::move(tip));
    // The pot and Collect side by side on the dock.
    const float row = -(kDockHeight - 18 - 116);
    Json pot = Node("Pot", RectAt({0.5f, 1.0f}, {-178, row}, {336, 116}), {ShadedImage({0.05f, 0.06f, 0.12f, 0.9f}, 30.0f, "Flat", false)},
                    {CoinIcon("PotCoin", {0.0f, 0.5f}, {14, 0}, 78),
                     Node("txtAmount", RectAt({0.0f, 0.5f}, {104, 0}, {220, 90}),
                          {Label("0", kFontTitle, kCoin, "MiddleLeft")})});
    kids.push_back(std::move(pot));
    // Pot and button are both 336 wide and centred at -178 and +178, so they reach from 10 to 346
    // on their side and keep 20 between them.
    Json collect = StyledButton("btnCollect", ButtonLook::Primary, {0.5f, 1.0f}, {178, row}, "Collect", "Collect", {336, 116});
    collect["children"].push_back(Node("mCollectEffect", RectAt({0.5f, 0.5f}, {0, 0}, {10, 10}),
                                       {Component("ParticleEffect", {{"duration", 0.6}})}));
    Json finger = Icon("mGoFinger", {0.5f, 0.0f}, {110, -70}, 96, icons::kHand);
    finger["active"] = false;
    collect["children"].push_back(std::move(finger));
    kids.push_back(std::move(collect));
    // Entries to the feature screens along the bottom of the dock.
    kids.push_back(EntryButton("btnShop", -296, icons::kShop, kCoin, "Shop", ""));
    kids.push_back(EntryButton("btnLabs", -148, icons::kLabs, kDiamond, "Labs", ""));
    kids.push_back(EntryButton("btnSpin", 0, icons::kSpin, kAd, "Spin", ""));
    kids.push_back(EntryButton("btnAchievement", 148, icons::kTrophy, kCoin, "Goals", "goAchievementHint"));
    kids.push_back(EntryButton("btnMission", 296, icons::kTasks, kPrimary, "Tasks", "goMissionHint"));
    return Window(desc, std::move(kids));
}

Json FloorPanel() {
    const float w = 600, h = kFloorPanelHeight;
    std::vector<Json> stars;
    // Stars are named Star1 to Star4 and stand at 0, 46, 92 and 138. The picture is a child named
    // On, apart from its holder, so it can be hidden without the place being lost.
    for (int i = 0; i < 4; ++i)
        stars.push_back(Group("Star" + std::to_string(i + 1), {0.0f, 0.5f}, {static_cast<float>(i) * 46, 0}, {44, 44},
                              {Icon("On", {0.5f, 0.5f}, {0, 0}, 50, icons::kStar, kCoin)}));
    // Back and fill have the same rectangle, 552 wide; the back comes first among the children so
    // that the fill is drawn over it. Move or resize both together.
    Json progressBack = Shape("StepBack", {0.5f, 0.0f}, {0, 124}, {w - 48, 24}, {0.02f, 0.03f, 0.08f, 0.8f}, 12.0f);
    Json progress = Node("mImgStepProgress", RectAt({0.5f, 0.0f}, {0, 124}, {w - 48, 24}), {FillImage(kPrimary, 12.0f)});
    // The upgrade button (caption over cost) and the bulk selector beside it.
    Json upgrade = FreeBtnViewNode("mBtnUpgrade", {0.0f, 1.0f}, {20, -18}, "Upgrade", {420, 120});
    Json bulk = Node("mBtnBulk", RectAt({1.0f, 1.0f}, {-20, -18}, {128, 120}), {ShadedImage(kSecondary, kRadiusButton, "Bevel"), Button()},
                     {Text("mTxtBulk", {0.5f, 0.0f}, {0, 8}, {116, 60}, "×1", kFontButton, kTextLight),
                      Text("mTxtUpgradeCount", {0.5f, 1.0f}, {0, -12}, {116, 40}, "×1", kFontSmall, kTextLight)});
    // Takes the same rectangle as mBtnUpgrade, so the two are alternatives: showing both would
    // stack one on the other.
    Json reset = StyledButton("mBtnReset", ButtonLook::Ad, {0.0f, 1.0f}, {20, -18}, "Reset", {}, {420, 120});
    Json resetIcon = Icon("mResetIcon", {1.0f, 0.0f}, {-24, 72}, 48, icons::kRefresh, kBiz);
    // The button shows the cost; this copy of it stays for the binding, not drawn.
    Json cost = Text("mTxtCost", {0.5f, 0.0f}, {0, 0}, {10, 10}, "0", kFontSmall, {0, 0, 0, 0});
    Json effect = Node("mUpgradeEffect", RectAt({0.5f, 0.5f}, {0, 0}, {10, 10}),
                       {Component("ParticleEffect", {{"duration", 0.5}})});
    Json finger = Icon("mGoFinger", {0.0f, 1.0f}, {300, 30}, 96, icons::kHand);
    finger["active"] = false;
    // Stands on its floor: the pivot is the bottom centre, placed at the floor's top.
    return Node("FloorPanel", RectAt({0.5f, 1.0f}, {0, 0}, {w, h}),
                {ShadedImage(kBar, kRadiusPanel, "Flat"), Component("CanvasGroup"), Component("FloorArtView")},
                {Node("Edge", RectStretch(3, 3, 3, 3), {Image({1, 1, 1, 0.06f}, kRadiusPanel - 3, false)}),
                 Text("mTxtLevel", {0.0f, 0.0f}, {26, 14}, {250, 64}, "", kFontTitle, kTextLight),
                 Group("mStars", {1.0f, 0.0f}, {-26, 24}, {180, 44}, std::move(stars)),
                 Text("mTxtPrice", {0.0f, 0.0f}, {26, 78}, {w - 120, 40}, "", kFontBody, kCoin),
                 std::move(progressBack), std::move(progress), std::move(cost), std::move(upgrade), std::move(bulk),
                 std::move(reset), std::move(resetIcon), std::move(effect), std::move(finger)});
}

Json UnlockPanel() {
    const float w = 480, h = kUnlockPanelHeight;
    // The three groups of this panel fill the same area, and the tree starts with this one active
    // and the other two switched off. Whoever activates another has to switch the current one off,
    // or they overlap.
    Json unlock = Group("mUnlockFloorGO", {0.5f, 0.5f}, {0, 0}, {w, h},
                        {Icon("Lock", {0.5f, 0.0f}, {0, 14}, 70, icons::kLock, kTextLight),
                         CostButton("mBtnUnlockFloor", ButtonLook::Primary, {0.5f, 1.0f}, {0, -20}, "Unlock", {},
                                    "mTxtUnlockFloorCost", Currency::Coin, {420, 128})});
    // The ad and diamond buttons use 250 and 186 of the 480 with margins of 16, so 12 is left
    // between them; a wider one must take its room from the other.
    Json skip = Group("mSkipGo", {0.5f, 0.5f}, {0, 0}, {w, h},
                      {Icon("Clock", {0.0f, 0.0f}, {40, 22}, 64, icons::kClock, kTextLight),
                       Text("mTxtTimeLeft", {0.0f, 0.0f}, {114, 18}, {320, 72}, "00:00", kFontTitle, kTextLight),
                       // The ad mark takes room from its caption: the ad button is the wider one.
                       StyledButton("mBtnSkipByAD", ButtonLook::Ad, {0.0f, 1.0f}, {16, -20}, "Skip", {}, {250, 120}),
                       CostButton("mBtnSkipByDiamond", ButtonLook::Secondary, {1.0f, 1.0f}, {-16, -20}, "Skip", {},
                                  "mTxtDiamonCost", Currency::Diamond, {186, 120})});
    skip["active"] = false;
    Json upgrade = Group("mUpgradeGO", {0.5f, 0.5f}, {0, 0}, {w, h},
                         {Icon("Factory", {0.0f, 0.0f}, {30, 22}, 64, icons::kIndustry, kTextLight),
                          Text("UpgradeTitle", {0.0f, 0.0f}, {104, 18}, {350, 72}, "Upgrade factory", kFontBody, kTextLight),
                          CostButton("mBtnUpgradeFactory", ButtonLook::Primary, {0.5f, 1.0f}, {0, -20}, "Upgrade", {},
                                     "mTxtUpgradeFactoryCost", Currency::Coin, {420, 128})});
    upgrade["active"] = false;
    Json finger = Icon("mGoFinger", {0.5f, 1.0f}, {150, 20}, 96, icons::kHand);
    finger["active"] = false;
    // Stands on the top floor like the floor panel: the pivot is the bottom centre.
    return Node("UnlockPanel", RectAt({0.5f, 1.0f}, {0, 0}, {w, h}),
                {ShadedImage(kBar, kRadiusPanel, "Flat", false), Component("CanvasGroup"), Component("FactoryUnlockArtView")},
                {std::move(unlock), std::move(skip), std::move(upgrade), std::move(finger)});
}

Json WorldPanels() {
    // No art component for the window itself: the second field is empty, and the two panels bring
    // their own view components.
    WindowSpec desc{"WorldPanelWindow", "", "Normal"};
    desc.blockCtrl = false;
    return Window(desc, {UnlockPanel(), FloorPanel()});
}

Json NewFloor() {
    WindowSpec desc = ModalSpec("NewFloorWindow", "NewFloorArtWin");
    // The product itself turns on a stand in a soft glow (drawn by the renderer over the dialog).
    Json view = Node("mModelShowView", RectAt({0.5f, 0.0f}, {0, 140}, {340, 320}),
                     {Component("ModelShowArtView", {{"mIsRotate", true}, {"mStartAngleY", 0.0}, {"mEndAngleY", 360.0},
                                                     {"mRotateTime", 4.0}, {"mModelLayer", 0}})},
                     {Shape("mSwatch", {0.5f, 0.5f}, {0, 0}, {300, 300}, {1.0f, 0.86f, 0.4f, 0.45f}, 150.0f),
                      Shape("Stand", {0.5f, 1.0f}, {0, -16}, {240, 44}, kSecondary, 22.0f),
                      Group("mModelRotateContainer", {0.5f, 0.5f}, {0, 0}, {300, 300}),
                      Group("mFinalSelectEffect", {0.5f, 0.5f}, {0, 0}, {320, 320},
                            {Shape("Glow", {0.5f, 0.5f}, {0, 0}, {320, 320}, {1, 1, 1, 0.2f}, 160.0f)}, false)});
    // Rows are placed by hand from the dialog's top: the view ends at 140 + 320 = 460, the name
    // runs from 468 to 540, the description from 546 to 602, and the button hangs from the bottom.
    // A taller row means moving those below it.
    Json body = Dialog("bg", 780, "txtTitle", "New floor!");
    body["children"].push_back(std::move(view));
    // The product's own name under it (filled when the window opens), then the line.
    body["children"].push_back(Text("txtName", {0.5f, 0.0f}, {0, 468}, {600, 72}, "", kFontTitle, kTextDark));
    body["children"].push_back(Text("txtDesc", {0.5f, 0.0f}, {0, 546}, {580, 56}, "A new product line is open",
                                    kFontBody, kTextDark));
    body["children"].push_back(StyledButton("btnOK", ButtonLook::Primary, {0.5f, 1.0f}, {0, -36}, "OK", "O K"));
    return Window(desc, {std::move(body)});
}

Json NewWorld() {
    WindowSpec desc{"NewWorldWindow", "NewWorldArtWin", "Normal"};
    desc.openAnim = "Alpha";
    desc.blockCtrl = false;
    // The panel is built by hand instead of with Dialog: it stands 80 below the centre, carries
    // its own header strip and has no close button. The title is narrower than the header by
    // kTouchMin on either side.
    Json body = Node("bg", RectAt({0.5f, 0.5f}, {0, 80}, {kDialogWidth, 460}), {Image(kPanel, kRadiusPanel)},
                     {Node("Header", RectAt({0.5f, 0.0f}, {0, 0}, {kDialogWidth, 120}),
                           {Image(kPanelHeader, kRadiusPanel, false)}),
                      Text("txtTitle", {0.5f, 0.0f}, {0, 18}, {kDialogWidth - 2 * kTouchMin, 84}, "New world",
                           kFontTitle, kTextLight),
                      Text("txtDesc", {0.5f, 0.0f}, {0, 150}, {580, 60}, "Unlock this world to build here",
                           kFontBody, kTextDark),
                      CoinIcon("CostCoin", {0.5f, 0.0f}, {-120, 230}, 64),
                      Text("mTextCost", {0.5f, 0.0f}, {40, 226}, {260, 72}, "0", kFontTitle, kTextDark),
                      StyledButton("mBtnEnter", ButtonLook::Primary, {0.5f, 1.0f}, {0, -32}, "Unlock")});
    return Window(desc, {std::move(body)});
}

Json ResetFloor() {
    WindowSpec desc = ModalSpec("ResetFloorWindow", "ResetFloorArtWin");
    Json body = Dialog("bg", 760, "txtTitle", "Prestige");
    // A shorthand into body; it must not be used once body is moved into the window.
    auto& k = body["children"];
    k.push_back(StyledButton("btnClose", ButtonLook::Close, {1.0f, 0.0f}, {-4, 4}, "×"));
    k.push_back(Node("imgIcon", RectAt({0.5f, 0.0f}, {0, 150}, {180, 180}), {ShadedImage(kBiz, 90.0f, "Dome", false)},
                     {Icon("Mark", {0.5f, 0.5f}, {0, 2}, 120, icons::kStar, kTextLight)}));
    k.push_back(Text("txtCurStage", {0.5f, 0.0f}, {0, 350}, {580, 60}, "", kFontBody, kTextMuted));
    k.push_back(Text("txtNextStage", {0.5f, 0.0f}, {0, 420}, {580, 70}, "", kFontTitle, kTextDark));
    k.push_back(Text("txtProfit", {0.5f, 0.0f}, {0, 500}, {580, 60}, "", kFontBody, kPrimary));
    k.push_back(StyledButton("btnReset", ButtonLook::Ad, {0.5f, 1.0f}, {0, -40}, "Reset"));
    // The window is made first because the art component appears in its component list only then;
    // the sprite list is written into it afterwards.
    Json win = Window(desc, {std::move(body)});
    std::vector<std::string> sprites;
    // Eleven paths, Stage_0 to Stage_10, so a position in the list equals the stage number in the
    // path.
    for (int i = 0; i <= 10; ++i) sprites.push_back("UI/Prestige/Stage_" + std::to_string(i));
    // The component is found by its type, so its position in the list doesn't matter. If the name
    // in ModalSpec and the one compared here differed, the sprites would be left out without any
    // error.
    for (auto& c : win["components"])
        if (c["type"] == "ResetFloorArtWin") c["mLevelSprites"] = sprites;
    return win;
}

Json Offline() {
    WindowSpec desc = ModalSpec("OfflineWindow", "OfflineArtWin");
    Json body = Dialog("bg", 820, "txtTitle", "Offline Earnings", {}, "OfflineTitle");
    auto& k = body["children"];
    k.push_back(StyledButton("btnClose", ButtonLook::Close, {1.0f, 0.0f}, {-4, 4}, "×"));
    k.push_back(Text("txtDesc", {0.5f, 0.0f}, {0, 140}, {580, 56}, "Your factory kept working", kFontBody, kTextMuted));
    k.push_back(CoinIcon("RewardCoin", {0.5f, 0.0f}, {-150, 226}, 84));
    k.push_back(Text("txtReward", {0.5f, 0.0f}, {40, 220}, {320, 96}, "0", kFontHuge, kTextDark));
    // Same pairing as in FloorPanel: the fill node repeats this rectangle, and txtProgress starts
    // 8 below it, at 360 + 36 + 8 = 404.
    k.push_back(Shape("ProgressBack", {0.5f, 0.0f}, {0, 360}, {520, 36}, kBar, 18.0f));
    k.push_back(Node("imgProgress", RectAt({0.5f, 0.0f}, {0, 360}, {520, 36}),
                     {FillImage(kPrimary, 18.0f)}));
    k.push_back(Text("txtProgress", {0.5f, 0.0f}, {0, 404}, {520, 48}, "", kFontSmall, kTextMuted));
    // Offsets count up from the dialog's bottom: the diamond button sits at 40 and this one at
    // 190, so it is 150 higher and its place doesn't change when the diamond button is hidden.
    k.push_back(StyledButton("btnAD", ButtonLook::Ad, {0.5f, 1.0f}, {0, -190}, "×2"));
    Json gem = Node("btnDiamond", RectAt({0.5f, 1.0f}, {0, -40}, kButtonSize), {Image(kDiamond, kRadiusButton), Button()},
                    {DiamondIcon("Gem", {0.0f, 0.5f}, {30, 0}, 56),
                     Text("Caption", {0.5f, 0.5f}, {0, 0}, {160, 80}, "×3", kFontButton, kTextDark),
                     Text("txtCost", {1.0f, 0.5f}, {-24, 0}, {120, 80}, "20", kFontButton, kTextDark)});
    gem["active"] = false;
    k.push_back(std::move(gem));
    Json win = Window(desc, {std::move(body)});
    // The cost 20 stands twice: here as data for OfflineArtWin::Read and above as the first text
    // of txtCost. Change both, or the label and the data disagree until the text is refreshed.
    for (auto& c : win["components"])
        if (c["type"] == "OfflineArtWin") c["diamondCost"] = 20;
    return win;
}

}  // namespace

// Stores the functions, not finished trees, so a tree is built when its function is called and
// each call gives a fresh one. Entries are appended; nothing already in the list is touched.
void AddMainScreenTemplates(std::vector<TemplateSpec>& out) {
    out.push_back({"Stackworks/UI/Win_MainWindow", Main});
    out.push_back({"Stackworks/UI/Win_WorldPanelWindow", WorldPanels});
    out.push_back({"Stackworks/UI/Win_NewFloorWindow", NewFloor});
    out.push_back({"Stackworks/UI/Win_NewWorldWindow", NewWorld});
    out.push_back({"Stackworks/UI/Win_ResetFloorWindow", ResetFloor});
    out.push_back({"Stackworks/UI/Win_OfflineWindow", Offline});
}
