/*
 * Registers the pop-up windows by type name, routes the model's tips and flash-text requests to
 * their windows, and builds the window templates as Json trees. The type names in each WindowSpec
 * are those given to RegisterScreenComponents, so a rename has to be made in both places.
 * Registration, installation and templates are separate entry points because start-up needs them
 * at different moments. The builders only describe the starting look; texts left empty or "0" and
 * nodes made inactive wait for later code to set them.
 */
#include "screens/ScreenComponents.h"

#include "framework/EventManager.h"
#include "framework/MessageTips.h"
#include "platform/Log.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/Icons.h"
#include "screens/CoinWindow.h"
#include "screens/FlashTxtWindow.h"
#include "screens/FlyRewardWindow.h"
#include "screens/FlyWrapperWindow.h"
#include "screens/LoadingWindow.h"
#include "screens/MsgTipWindow.h"
#include "screens/ScreenEvents.h"

using namespace UiTpl;
using namespace UiStyle;
namespace icons = platform::icons;

void RegisterScreenComponents() {
    auto& reg = platform::ComponentRegistry::Instance();
    reg.Register<CoinWindow>("CoinWindow");
    reg.Register<CoinArtWin>("CoinArtWin");
    reg.Register<FlyWrapperWindow>("FlyWrapperWindow");
    reg.Register<FlyWrapperArtWin>("FlyWrapperArtWin");
    reg.Register<FlyRewardWindow>("FlyRewardWindow");
    // The one art window here registered with a reader, which takes its own fields from the
    // template data.
    reg.Register<FlyRewardArtWin>("FlyRewardArtWin", &FlyRewardArtWin::Read);
    reg.Register<MsgTipWindow>("MsgTipWindow");
    reg.Register<MsgTipArtWin>("MsgTipArtWin");
    reg.Register<FlashTxtWindow>("FlashTxtWindow");
    reg.Register<FlashTxtArtWin>("FlashTxtArtWin");
    reg.Register<LoadingWindow>("LoadingWindow");
}

namespace {
// The model's messages reach the player through the message-tip window.
class MsgTipSink : public MessageTips {
public:
    void ShowTip(const std::string& text) override { MsgTipWindow::ShowTip(text); }
    // Logs the term and then passes it on as if it were the text; no translation is done in this
    // class.
    void ShowTipTerm(const std::string& term) override {
        platform::Log::Info("Tip " + term);
        MsgTipWindow::ShowTip(term);
    }
};
// Lives as long as the program, because InstallScreens hands out its address; a repeated install
// passes the same object.
MsgTipSink gMsgTips;
}  // namespace

void InstallScreens() {
    Seam<MessageTips>::Install(&gMsgTips);
    EventManager::AddListener(&FlashTxtWindow::OnFlashTxtRequest);
}

namespace {

Json CoinBar() {
    WindowSpec desc{"CoinWindow", "CoinArtWin", "Coins"};
    desc.blockCtrl = false;
    // The chips stand on the main window's top band; the bar's body does not catch taps, so
    // the world and the main window stay reachable around them.
    Json coin = Node("CoinChip", RectAt({0.0f, 0.0f}, {18, 24}, {320, 88}), {Image({0.02f, 0.03f, 0.08f, 0.7f}, 44.0f, false)},
                     {CoinIcon("mImgCoin", {0.0f, 0.5f}, {6, 0}, 78),
                      Node("mTxtCoin", RectAt({0.0f, 0.5f}, {96, 0}, {214, 80}),
                           {Label("0", kFontTitle, kTextLight, "MiddleLeft")})});
    // The coin chip ends at 18 + 320 = 338, so starting at 356 leaves a gap of 18, the same as the
    // left margin. The corner radius of 44 is half the height of 88, which makes the ends round.
    Json diamond = Node("mGoDiamond", RectAt({0.0f, 0.0f}, {356, 24}, {250, 88}), {Image({0.02f, 0.03f, 0.08f, 0.7f}, 44.0f, false)},
                        {DiamondIcon("mImgDiamond", {0.0f, 0.5f}, {12, 0}, 70),
                         Node("mTxtDiamond", RectAt({0.0f, 0.5f}, {96, 0}, {146, 80}),
                              {Label("0", kFontTitle, kTextLight, "MiddleLeft")})});
    // Built hidden, so no diamond balance shows until code turns the chip on.
    diamond["active"] = false;
    // Under the bar, between the world buttons: the save notice (see CoinWindow).
    Json notice = Node("mGoSaveNotice", RectAt({0.5f, 0.0f}, {0, kTopBarHeight + 8}, {500, 104}),
                       {ShadedImage(kDanger, kRadiusButton, "Bevel", false)},
                       {Node("mTxtSaveNotice", RectAt({0.5f, 0.5f}, {0, 0}, {460, 96}),
                             {Label("", kFontSmall, kTextLight, "MiddleLeft")})});
    // Hidden from the start as well; the notice has no text of its own yet.
    notice["active"] = false;
    return Window(desc, {std::move(coin), std::move(diamond), std::move(notice)});
}

Json FlyWrapper() {
    WindowSpec desc{"FlyWrapperWindow", "FlyWrapperArtWin", "Modal"};
    desc.blockCtrl = false;
    std::vector<Json> models;
    const std::pair<const char*, FlyRewardType> kinds[] = {{"AddHero", FlyRewardType::AddHero},
                                                           {"AutoCollect", FlyRewardType::AutoCollect},
                                                           {"Boost", FlyRewardType::Boost},
                                                           {"Coin", FlyRewardType::Coin},
                                                           {"Profit", FlyRewardType::Profit}};
    // Builds one model per reward kind, named after it, with colour and glyph both taken from
    // LookOf, so a changed look needs no edit here. A radius of 42 on an 84 square makes a full
    // disc.
    for (const auto& [name, kind] : kinds) {
        const FlyRewardLook look = LookOf(kind);
        models.push_back(Node(name, RectAt({0.5f, 0.5f}, {0, 0}, {84, 84}), {ShadedImage(look.color, 42.0f, "Dome", false)},
                              {Icon("Label", {0.5f, 0.5f}, {0, 0}, 62, look.glyph, kTextLight)}));
    }
    // A balloon: a round body to tap, the reward model inside, a short string below.
    // It keeps to its lane under the bar, so it is no taller than the lane.
    const float disc = kFlyBubbleSize, tall = kFlyObjectHeight;
    // The string is 6 longer than the space under the disc, so its top end reaches into the disc
    // and no gap shows. With a disc of 120 in an object 160 tall it is 46 long. The Button sits on
    // the disc alone, so the string is no part of it.
    Json obj = Node("mFlyObj", RectAt({0.5f, 0.5f}, {0, 0}, {disc, tall}), {},
                    {Shape("String", {0.5f, 1.0f}, {0, 0}, {6, tall - disc + 6}, kTextLight),
                     Node("mBtnReward", RectAt({0.5f, 0.0f}, {0, 0}, {disc, disc}),
                          {Image(kPanel, disc * 0.5f), Button()},
                          {Group("mRewardModels", {0.5f, 0.5f}, {0, 0}, {84, 84}, std::move(models))})});
    // The balloon is absent until a reward is to fly.
    obj["active"] = false;
    return Window(desc, {std::move(obj)});
}

Json FlyReward() {
    WindowSpec desc = ModalSpec("FlyRewardWindow", "FlyRewardArtWin");
    Json body = Dialog("bg", 720, "txtTitle", "Free Cash");
    // A reference into body, so the nodes pushed below join those Dialog has already made. body
    // must not be moved away before the last push.
    auto& kids = body["children"];
    kids.push_back(StyledButton("btnClose", ButtonLook::Close, {1.0f, 0.0f}, {-4, 4}, "×"));
    // Shares its place with imgIcon below, 150 from the top, so the hero model and the picture
    // would overlap if both were shown.
    kids.push_back(Group("mContainerOfHeroModel", {0.5f, 0.0f}, {0, 150}, {220, 220}, {}, false));
    // Without a picture the kind's glyph on its disc (the window sets both).
    kids.push_back(Node("imgIcon", RectAt({0.5f, 0.0f}, {0, 150}, {200, 200}), {ShadedImage(kCoin, 100.0f, "Dome", false)},
                        {Icon("Mark", {0.5f, 0.5f}, {0, 0}, 130, icons::kCoin, kTextLight)}));
    kids.push_back(Text("txtDesc", {0.5f, 0.0f}, {0, 380}, {580, 110}, "", kFontTitle, kTextDark));
    // Has the same place and size as txtDesc, so a reward shows either a description or an amount
    // there; both at once would be unreadable.
    kids.push_back(Text("txtReward", {0.5f, 0.0f}, {0, 380}, {580, 110}, "0", kFontHuge, kTextDark));
    kids.push_back(Text("txtDiamondReward", {0.5f, 0.0f}, {200, 300}, {120, 60}, "5", kFontBody, kDiamond));
    kids.push_back(StyledButton("btnSumit", ButtonLook::Ad, {0.5f, 1.0f}, {0, -40}, "Claim"));
    return Window(desc, {std::move(body)});
}

Json MsgTip() {
    WindowSpec desc{"MsgTipWindow", "MsgTipArtWin", "Tips"};
    desc.blockCtrl = false;
    desc.openAnim = "Alpha";
    desc.animTime = 0.15f;
    // Over the currency band, clear of the settings button: a window's rows (the shop's
    // first one, the button the refusal answered) stay uncovered and take the next tap.
    const float w = 520, h = kTopBarHeight - 20;
    // The text gets 520 - 24 - 124 - 12 = 360 units: it starts at 24 and ends at 384, exactly
    // where the 124 wide button begins with its margin of 12 on the right. Changing the button's
    // width or margin means changing this sum too.
    Json body = Node("Body", RectAt({0.5f, 0.0f}, {0, 10}, {w, h}), {Image(kTipBack, kRadiusPanel, false)},
                     {Text("txtTitle", {0.0f, 0.5f}, {24, 0}, {w - 24 - 124 - 12, h - 8}, "", kFontBody, kTextLight),
                      StyledButton("btnClose", ButtonLook::Secondary, {1.0f, 0.5f}, {-12, 0}, "OK", "O K", {124, 92})});
    return Window(desc, {std::move(body)});
}

Json FlashTxt() {
    WindowSpec desc{"FlashTxtWindow", "FlashTxtArtWin", "Tips"};
    desc.blockCtrl = false;
    // The plate is 40 wider and 10 higher than the text box, which leaves a rim of 20 at the sides
    // and 5 above and below.
    Json parent = Node("mTxtParent", RectAt({0.5f, 0.5f}, {0, 0}, {660, 120}), {Image(kTipBack, kRadiusPanel, false)},
                       {Text("mTxt", {0.5f, 0.5f}, {0, 0}, {620, 110}, "", kFontTitle, kTextLight)});
    return Window(desc, {std::move(parent)});
}

Json Loading() {
    // The art window name is empty because LoadingWindow is registered without one.
    WindowSpec desc{"LoadingWindow", "", "System"};
    // The 0.3 second fade is asked for on closing only; the opening animation keeps the spec's
    // default.
    desc.closeAnim = "Alpha";
    desc.animTime = 0.3f;
    Json back = Node("Background", RectStretch(), {Image(kPanelHeader)});
    // Offsets count from the centre with negative values upward: the mark at -300, the name at
    // -80, the loading line at 60.
    return Window(desc, {std::move(back), GameMark("Mark", {0.5f, 0.5f}, {0, -300}, 220),
                         Text("txtName", {0.5f, 0.5f}, {0, -80}, {640, 120}, "Stackworks", kFontHuge, kTextLight, "App_Name"),
                         Text("txtLoading", {0.5f, 0.5f}, {0, 60}, {640, 80}, "Loading...", kFontBody, kTextLight)});
}

}  // namespace

// Goes through AddScreenTemplates so that the list of templates is kept in one place.
void RegisterScreenTemplates() {
    std::vector<TemplateSpec> descs;
    AddScreenTemplates(descs);
    RegisterWindowTemplates(descs);
}

// Appends to out and keeps what it already holds. Each path ends in "Win_" plus the window's
// registered type name, and each entry carries its builder function rather than a finished tree,
// so nothing is built here.
void AddScreenTemplates(std::vector<TemplateSpec>& out) {
    out.push_back({"Stackworks/UI/Win_CoinWindow", CoinBar});
    out.push_back({"Stackworks/UI/Win_FlyWrapperWindow", FlyWrapper});
    out.push_back({"Stackworks/UI/Win_FlyRewardWindow", FlyReward});
    out.push_back({"Stackworks/UI/Win_MsgTipWindow", MsgTip});
    out.push_back({"Stackworks/UI/Win_FlashTxtWindow", FlashTxt});
    out.push_back({"Stackworks/UI/Win_LoadingWindow", Loading});
}
