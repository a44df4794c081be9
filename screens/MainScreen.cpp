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
#include "ui/WindowMgr.h"
#include "world/WorldDialogs.h"

using namespace UiTpl;
using namespace UiStyle;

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

// A round chip button with an icon letter and a time text below (fly buttons, buff indicators).
Json TimeChip(const std::string& name, const std::string& art, glm::vec2 anchor, glm::vec2 pos, const glm::vec4& color,
              const std::string& glyph, bool button) {
    std::vector<Json> kids;
    if (button) {
        kids.push_back(Node("btnMain", RectAt({0.5f, 0.0f}, {0, 0}, {kTouchMin, kTouchMin}),
                            {Image(color, kTouchMin / 2), Button()},
                            {Text("Glyph", {0.5f, 0.5f}, {0, 0}, {kTouchMin, kTouchMin}, glyph, kFontTitle, kTextDark)}));
    } else {
        kids.push_back(Node("Badge", RectAt({0.5f, 0.0f}, {0, 0}, {96, 96}), {Image(color, 48.0f, false)},
                            {Text("Glyph", {0.5f, 0.5f}, {0, 0}, {96, 96}, glyph, kFontButton, kTextDark)}));
    }
    kids.push_back(Node("TimeBack", RectAt({0.5f, 1.0f}, {0, 0}, {150, 46}), {Image(kBar, 23.0f, false)},
                        {Text("txtLeftTime", {0.5f, 0.5f}, {0, 0}, {150, 46}, "00:00", kFontSmall, kTextLight)}));
    Json n = Node(name, RectAt(anchor, pos, {150, 170}), {Component(art)}, std::move(kids));
    return n;
}

// A bottom-bar entry with its caption and an optional red dot.
Json EntryButton(const std::string& name, float x, const std::string& caption, const std::string& hint) {
    Json b = StyledButton(name, ButtonLook::Chip, {0.0f, 1.0f}, {x, -28}, caption, {}, {128, 128});
    if (!hint.empty()) b["children"].push_back(Shape(hint, {1.0f, 0.0f}, {4, -4}, {34, 34}, kDanger, 17.0f));
    return b;
}

Json Main() {
    WindowSpec desc{"MainWindow", "FactoryMainArtWin", "Normal"};
    desc.blockCtrl = false;
    std::vector<Json> kids;
    // World switching, below the currency bar.
    Json next = StyledButton("btnNext", ButtonLook::Chip, {1.0f, 0.0f}, {-24, 132}, ">", {}, {kTouchMin, kTouchMin});
    next["children"].push_back(Shape("NextRedPoint", {1.0f, 0.0f}, {4, -4}, {34, 34}, kDanger, 17.0f));
    kids.push_back(StyledButton("btnPre", ButtonLook::Chip, {0.0f, 0.0f}, {24, 132}, "<", {}, {kTouchMin, kTouchMin}));
    kids.push_back(std::move(next));
    // Settings, in the top bar's right corner.
    kids.push_back(Node("btnSetting", RectAt({1.0f, 0.0f}, {-24, 24}, {84, 84}), {Image(kBar, 42.0f), Button()},
                        {Text("Glyph", {0.5f, 0.5f}, {0, 0}, {84, 84}, "⚙", kFontHuge, kTextLight)}));
    kids.push_back(Node("mTopButton", RectAt({0.5f, 0.0f}, {0, 132}, {300, 80}), {}, {}));
    kids.push_back(Text("txtBossUlt", {0.5f, 0.0f}, {0, 220}, {400, 50}, "", kFontSmall, kTextLight));
    // Fly buttons down the left side, buff indicators down the right.
    kids.push_back(TimeChip("btnBoost", "TimeBtnArtView", {0.0f, 0.0f}, {16, 270}, kDanger, ">>", true));
    kids.push_back(TimeChip("btnCoins", "TimeBtnArtView", {0.0f, 0.0f}, {16, 450}, kCoin, "$", true));
    kids.push_back(TimeChip("btnProfit", "TimeBtnArtView", {0.0f, 0.0f}, {16, 630}, kBiz, "×2", true));
    kids.push_back(TimeChip("btnAutoCollect", "TimeBtnArtView", {0.0f, 0.0f}, {16, 810}, kPrimary, "↻", true));
    kids.push_back(TimeChip("mBoost", "TimeBuffArtView", {1.0f, 0.0f}, {-16, 270}, kDanger, ">>", false));
    kids.push_back(TimeChip("mAutoCollect", "TimeBuffArtView", {1.0f, 0.0f}, {-16, 450}, kPrimary, "↻", false));
    kids.push_back(TimeChip("mProfit", "TimeBuffArtView", {1.0f, 0.0f}, {-16, 630}, kBiz, "×2", false));
    kids.push_back(StyledButton("btnSpin", ButtonLook::Chip, {1.0f, 0.0f}, {-24, 820}, "Spin", {}, {128, 128}));
    kids.push_back(StyledButton("btnNoAd", ButtonLook::Chip, {1.0f, 0.0f}, {-24, 960}, "Remove Ads", "Remove AD", {128, 96}));
    kids.push_back(StyledButton("btnRefresh", ButtonLook::Chip, {0.0f, 0.0f}, {24, 960}, "↺", {}, {96, 96}));
    // The hidden tip button the tips are cloned from.
    Json tip = Node("mTipItemPrefab", RectAt({0.0f, 0.0f}, {180, 270}, {120, 120}), {Image(kAd, 60.0f), Button()},
                    {Text("Label", {0.5f, 0.5f}, {0, 0}, {120, 120}, "?", kFontTitle, kTextDark)});
    kids.push_back(std::move(tip));
    // The pot and Collect, above the bottom bar.
    Json pot = Node("Pot", RectAt({0.5f, 1.0f}, {0, -330}, {420, 84}), {Image(kBar, 42.0f, false)},
                    {CoinIcon("PotCoin", {0.0f, 0.5f}, {10, 0}, 64),
                     Node("txtAmount", RectAt({0.0f, 0.5f}, {86, 0}, {320, 70}),
                          {Label("0", kFontTitle, kTextLight, "MiddleLeft")})});
    kids.push_back(std::move(pot));
    Json collect = StyledButton("btnCollect", ButtonLook::Primary, {0.5f, 1.0f}, {0, -178}, "Collect", "Collect");
    collect["children"].push_back(Node("mCollectEffect", RectAt({0.5f, 0.5f}, {0, 0}, {10, 10}),
                                       {Component("ParticleEffect", {{"duration", 0.6}})}));
    Json finger = Shape("mGoFinger", {0.5f, 0.0f}, {120, -40}, {60, 90}, kTextLight, 30.0f);
    finger["active"] = false;
    collect["children"].push_back(std::move(finger));
    kids.push_back(std::move(collect));
    // Entries to the feature screens along the bottom.
    kids.push_back(EntryButton("btnShop", 20, "Shop", ""));
    kids.push_back(EntryButton("btnLabs", 166, "Labs", ""));
    kids.push_back(EntryButton("btnAchievement", 312, "Goals", "goAchievementHint"));
    kids.push_back(EntryButton("btnMission", 458, "Tasks", "goMissionHint"));
    return Window(desc, std::move(kids));
}

Json FloorPanel() {
    std::vector<Json> stars;
    for (int i = 0; i < 4; ++i)
        stars.push_back(Group("Star" + std::to_string(i + 1), {0.0f, 0.5f}, {static_cast<float>(i) * 44, 0}, {40, 40},
                              {Shape("On", {0.5f, 0.5f}, {0, 0}, {34, 34}, kCoin, 17.0f)}));
    Json progressBack = Shape("StepBack", {0.5f, 0.0f}, {0, 118}, {520, 22}, kBar, 11.0f);
    Json progress = Node("mImgStepProgress", RectAt({0.5f, 0.0f}, {0, 118}, {520, 22}),
                         {FillImage(kPrimary, 11.0f)});
    Json upgrade = FreeBtnViewNode("mBtnUpgrade", {0.0f, 1.0f}, {20, -20}, "Upgrade");
    // The bulk selector beside it: x1, x10 or Max levels a tap.
    Json bulk = StyledButton("mBtnBulk", ButtonLook::Chip, {1.0f, 1.0f}, {-20, -20}, "×1", {}, {kTouchMin, 128});
    bulk["children"][0]["name"] = "mTxtBulk";
    Json reset = StyledButton("mBtnReset", ButtonLook::Ad, {0.5f, 1.0f}, {0, -20}, "Reset");
    Json resetIcon = Shape("mResetIcon", {1.0f, 0.0f}, {-20, 20}, {44, 44}, kBiz, 22.0f);
    Json effect = Node("mUpgradeEffect", RectAt({0.5f, 0.5f}, {0, 0}, {10, 10}),
                       {Component("ParticleEffect", {{"duration", 0.5}})});
    Json finger = Shape("mGoFinger", {0.5f, 1.0f}, {150, -60}, {60, 90}, kTextLight, 30.0f);
    finger["active"] = false;
    return Node("FloorPanel", RectAt({0.5f, 0.5f}, {0, 0}, {580, 330}),
                {Image(kPanel, kRadiusPanel), Component("FloorArtView")},
                {Text("mTxtLevel", {0.0f, 0.0f}, {24, 16}, {220, 56}, "", kFontTitle, kTextDark),
                 Group("mStars", {1.0f, 0.0f}, {-24, 24}, {176, 40}, std::move(stars)),
                 Text("mTxtPrice", {0.0f, 0.0f}, {24, 74}, {452, 40}, "", kFontBody, kTextMuted),
                 std::move(progressBack), std::move(progress),
                 Text("mTxtUpgradeCount", {0.5f, 0.0f}, {-110, 146}, {100, 36}, "×1", kFontSmall, kTextMuted),
                 Text("mTxtCost", {0.5f, 0.0f}, {40, 146}, {220, 36}, "0", kFontSmall, kTextMuted),
                 std::move(upgrade), std::move(bulk), std::move(reset), std::move(resetIcon), std::move(effect),
                 std::move(finger)});
}

Json UnlockPanel() {
    Json unlock = Group("mUnlockFloorGO", {0.5f, 0.5f}, {0, 0}, {460, 180},
                        {StyledButton("mBtnUnlockFloor", ButtonLook::Primary, {0.5f, 0.0f}, {0, 0}, "Unlock"),
                         CoinIcon("UnlockCoin", {0.5f, 1.0f}, {-90, 0}, 44),
                         Text("mTxtUnlockFloorCost", {0.5f, 1.0f}, {30, 0}, {220, 48}, "FREE", kFontBody, kTextLight)});
    Json skip = Group("mSkipGo", {0.5f, 0.5f}, {0, 0}, {460, 260},
                      {Text("mTxtTimeLeft", {0.5f, 0.0f}, {0, 0}, {440, 60}, "00:00", kFontTitle, kTextLight),
                       StyledButton("mBtnSkipByAD", ButtonLook::Ad, {0.0f, 1.0f}, {0, 0}, "Skip", {}, {220, 128}),
                       Node("mBtnSkipByDiamond", RectAt({1.0f, 1.0f}, {0, 0}, {220, 128}),
                            {Image(kDiamond, kRadiusButton), Button()},
                            {DiamondIcon("SkipGem", {0.0f, 0.5f}, {20, 0}, 48),
                             Text("mTxtDiamonCost", {1.0f, 0.5f}, {-16, 0}, {130, 60}, "5", kFontButton, kTextDark)})});
    skip["active"] = false;
    Json upgrade = Group("mUpgradeGO", {0.5f, 0.5f}, {0, 0}, {460, 200},
                         {Text("UpgradeTitle", {0.5f, 0.0f}, {0, 0}, {440, 56}, "Upgrade factory", kFontBody, kTextLight),
                          StyledButton("mBtnUpgradeFactory", ButtonLook::Primary, {0.5f, 1.0f}, {0, -40}, "Upgrade"),
                          Text("mTxtUpgradeFactoryCost", {0.5f, 1.0f}, {0, 0}, {300, 40}, "0", kFontSmall, kTextLight)});
    upgrade["active"] = false;
    Json finger = Shape("mGoFinger", {0.5f, 1.0f}, {150, -40}, {60, 90}, kTextLight, 30.0f);
    finger["active"] = false;
    Json panel = Node("UnlockPanel", RectAt({0.5f, 1.0f}, {0, 0}, {480, 280}),
                      {Image(kBar, kRadiusPanel, false), Component("FactoryUnlockArtView")},
                      {std::move(unlock), std::move(skip), std::move(upgrade), std::move(finger)});
    return panel;
}

Json WorldPanels() {
    WindowSpec desc{"WorldPanelWindow", "", "Normal"};
    desc.blockCtrl = false;
    return Window(desc, {UnlockPanel(), FloorPanel()});
}

Json NewFloor() {
    WindowSpec desc{"NewFloorWindow", "NewFloorArtWin", "Modal"};
    desc.openAnim = "ScaleAndAlpha";
    desc.closeAnim = "Alpha";
    desc.animTime = 0.25f;
    desc.backdrop = true;
    Json view = Node("mModelShowView", RectAt({0.5f, 0.0f}, {0, 150}, {320, 320}),
                     {Component("ModelShowArtView", {{"mIsRotate", true}, {"mStartAngleY", 0.0}, {"mEndAngleY", 360.0},
                                                     {"mRotateTime", 4.0}, {"mModelLayer", 0}})},
                     {Shape("Stand", {0.5f, 1.0f}, {0, 0}, {280, 40}, kSecondary, 20.0f),
                      Shape("mSwatch", {0.5f, 0.5f}, {0, -10}, {200, 200}, kCoin, 100.0f),
                      Group("mModelRotateContainer", {0.5f, 0.5f}, {0, 0}, {10, 10}),
                      Group("mFinalSelectEffect", {0.5f, 0.5f}, {0, 0}, {300, 300},
                            {Shape("Glow", {0.5f, 0.5f}, {0, 0}, {300, 300}, {1, 1, 1, 0.25f}, 150.0f)}, false)});
    Json body = Dialog("bg", 720, "txtTitle", "New floor!");
    body["children"].push_back(std::move(view));
    body["children"].push_back(Text("txtDesc", {0.5f, 0.0f}, {0, 490}, {580, 60}, "A new product line is open",
                                    kFontBody, kTextDark));
    body["children"].push_back(StyledButton("btnOK", ButtonLook::Primary, {0.5f, 1.0f}, {0, -40}, "OK", "O K"));
    return Window(desc, {std::move(body)});
}

Json NewWorld() {
    WindowSpec desc{"NewWorldWindow", "NewWorldArtWin", "Normal"};
    desc.openAnim = "Alpha";
    desc.blockCtrl = false;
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
    WindowSpec desc{"ResetFloorWindow", "ResetFloorArtWin", "Modal"};
    desc.openAnim = "ScaleAndAlpha";
    desc.closeAnim = "Alpha";
    desc.animTime = 0.25f;
    desc.backdrop = true;
    Json body = Dialog("bg", 760, "txtTitle", "Prestige");
    auto& k = body["children"];
    k.push_back(StyledButton("btnClose", ButtonLook::Close, {1.0f, 0.0f}, {-4, 4}, "×"));
    k.push_back(Shape("imgIcon", {0.5f, 0.0f}, {0, 150}, {180, 180}, kBiz, 90.0f));
    k.push_back(Text("txtCurStage", {0.5f, 0.0f}, {0, 350}, {580, 60}, "", kFontBody, kTextMuted));
    k.push_back(Text("txtNextStage", {0.5f, 0.0f}, {0, 420}, {580, 70}, "", kFontTitle, kTextDark));
    k.push_back(Text("txtProfit", {0.5f, 0.0f}, {0, 500}, {580, 60}, "", kFontBody, kPrimary));
    k.push_back(StyledButton("btnReset", ButtonLook::Ad, {0.5f, 1.0f}, {0, -40}, "Reset"));
    Json win = Window(desc, {std::move(body)});
    std::vector<std::string> sprites;
    for (int i = 0; i <= 10; ++i) sprites.push_back("UI/Prestige/Stage_" + std::to_string(i));
    for (auto& c : win["components"])
        if (c["type"] == "ResetFloorArtWin") c["mLevelSprites"] = sprites;
    return win;
}

Json Offline() {
    WindowSpec desc{"OfflineWindow", "OfflineArtWin", "Modal"};
    desc.openAnim = "ScaleAndAlpha";
    desc.closeAnim = "Alpha";
    desc.animTime = 0.25f;
    desc.backdrop = true;
    Json body = Dialog("bg", 820, "txtTitle", "Offline Earnings", {}, "OfflineTitle");
    auto& k = body["children"];
    k.push_back(StyledButton("btnClose", ButtonLook::Close, {1.0f, 0.0f}, {-4, 4}, "×"));
    k.push_back(Text("txtDesc", {0.5f, 0.0f}, {0, 140}, {580, 56}, "Your factory kept working", kFontBody, kTextMuted));
    k.push_back(CoinIcon("RewardCoin", {0.5f, 0.0f}, {-150, 226}, 84));
    k.push_back(Text("txtReward", {0.5f, 0.0f}, {40, 220}, {320, 96}, "0", kFontHuge, kTextDark));
    k.push_back(Shape("ProgressBack", {0.5f, 0.0f}, {0, 360}, {520, 36}, kBar, 18.0f));
    k.push_back(Node("imgProgress", RectAt({0.5f, 0.0f}, {0, 360}, {520, 36}),
                     {FillImage(kPrimary, 18.0f)}));
    k.push_back(Text("txtProgress", {0.5f, 0.0f}, {0, 404}, {520, 48}, "", kFontSmall, kTextMuted));
    k.push_back(StyledButton("btnAD", ButtonLook::Ad, {0.5f, 1.0f}, {0, -190}, "×2"));
    Json gem = Node("btnDiamond", RectAt({0.5f, 1.0f}, {0, -40}, kButtonSize), {Image(kDiamond, kRadiusButton), Button()},
                    {DiamondIcon("Gem", {0.0f, 0.5f}, {30, 0}, 56),
                     Text("Caption", {0.5f, 0.5f}, {0, 0}, {160, 80}, "×3", kFontButton, kTextDark),
                     Text("txtCost", {1.0f, 0.5f}, {-24, 0}, {120, 80}, "20", kFontButton, kTextDark)});
    gem["active"] = false;
    k.push_back(std::move(gem));
    Json win = Window(desc, {std::move(body)});
    for (auto& c : win["components"])
        if (c["type"] == "OfflineArtWin") c["diamondCost"] = 20;
    return win;
}

}  // namespace

void AddMainScreenTemplates(std::vector<TemplateSpec>& out) {
    out.push_back({"Stackworks/UI/Win_MainWindow", Main});
    out.push_back({"Stackworks/UI/Win_WorldPanelWindow", WorldPanels});
    out.push_back({"Stackworks/UI/Win_NewFloorWindow", NewFloor});
    out.push_back({"Stackworks/UI/Win_NewWorldWindow", NewWorld});
    out.push_back({"Stackworks/UI/Win_ResetFloorWindow", ResetFloor});
    out.push_back({"Stackworks/UI/Win_OfflineWindow", Offline});
}
