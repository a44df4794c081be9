/*
 * Registers this folder's window and view classes by type name and builds, as Json, the layouts
 * that refer to them. The button builders return parts that other windows place in their own
 * templates, while the window builders are gathered by AddAdTemplates. The layouts are tied to the
 * code by strings: component names must match the registered ones, and node names must match those
 * the views bind. Several builders adjust finished parts by index, so they depend on the order in
 * which components and children were added.
 */
#include "ads/AdComponents.h"

#include "ads/AdButtonViews.h"
#include "ads/AdHintWindow.h"
#include "ads/LanguagesWindow.h"
#include "ads/RateWindow.h"
#include "ads/SettingsWindow.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/Icons.h"

using namespace UiTpl;
using UiStyle::ButtonLook;
using UiTpl::Currency;

// The names passed to ViewRoot, ModalSpec and DialogWindow are looked up as strings, so a class
// renamed here has to be renamed in those calls too.
void RegisterAdComponents() {
    auto& reg = platform::ComponentRegistry::Instance();
    reg.Register<AdHintWindow>("AdHintWindow");
    reg.Register<AdHintArtWin>("AdHintArtWin");
    reg.Register<FreeBtnArtView>("FreeBtnArtView");
    reg.Register<ConditionBtnArtView>("ConditionBtnArtView");
    reg.Register<AdTicketBtnArtView>("AdTicketBtnArtView");
    reg.Register<SettingsWindow>("SettingsWindow");
    reg.Register<SettingsArtWin>("SettingsArtWin");
    reg.Register<LanguagesWindow>("LanguagesWindow");
    reg.Register<LanguagesArtWin>("LanguagesArtWin");
    reg.Register<RateWindow>("RateWindow");
    reg.Register<RateArtWin>("RateArtWin");
}

namespace {
// Wraps a button's parts in a root that carries the art view, so the view binds against the nodes
// below it.
Json ViewRoot(const std::string& name, const std::string& art, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
              std::vector<Json> kids) {
    return Node(name, RectAt(anchor, pos, size), {Component(art)}, std::move(kids));
}

// The ad version of a cost row: an ad-coloured pill over the row, the ad mark and what the
// ad pays, so the caption above keeps its place and nothing is drawn twice.
Json AdRow(const std::string& name, glm::vec2 size, const std::string& textName) {
    // Half of the button's height after 14 units of padding: a button 110 high gives 48, and the
    // pill below becomes 52.
    const float h = (size.y - 14.0f) * 0.5f;
    std::vector<Json> kids = {AdMark("AdMark", {0.0f, 0.5f}, {6, 0}, h * 0.95f)};
    // An empty textName leaves the mark alone. On a 300 by 110 button the text starts at 62 and is
    // 192 wide, so it ends at 254, inside the pill's 272.
    if (!textName.empty())
        kids.push_back(Text(textName, {0.0f, 0.5f}, {h + 14, 0}, {size.x - h - 60, h}, "", UiStyle::kFontButton,
                            UiStyle::kTextLight));
    // A corner radius of half the height gives the pill fully round ends.
    Json row = Node(name, RectAt({0.5f, 1.0f}, {0, -8}, {size.x - 28, h + 4}),
                    {ShadedImage(UiStyle::kAd, (h + 4) * 0.5f, "Flat", false)}, std::move(kids));
    // The row starts inactive, so a button shows its plain cost until its owner switches the offer
    // on.
    row["active"] = false;
    return row;
}
}  // namespace

Json FreeBtnViewNode(const std::string& name, glm::vec2 anchor, glm::vec2 pos, const std::string& caption,
                     glm::vec2 size) {
    // Only the width is tested: the default {0, 0} selects kButtonSize, and a height given with a
    // zero width is dropped as well.
    const glm::vec2 sz = size.x > 0 ? size : UiStyle::kButtonSize;
    Json btn = CostButton("btnMain", ButtonLook::Primary, {0.5f, 0.5f}, {0, 0}, caption, {}, "txtCost",
                          Currency::Coin, sz);
    // An optional third line; hidden by the button model, kept clear of the other two.
    Json sub = Text("txtSubDesc", {0.5f, 0.0f}, {0, -30}, {sz.x - 40, 30}, "", UiStyle::kFontSmall, UiStyle::kTextLight);
    sub["active"] = false;
    btn["children"].push_back(std::move(sub));
    // The ad offer is a button of its own standing on top of the buy button, never the buy
    // button changing role under a finger that is tapping it.
    Json ad = AdRow("goADInfo", sz, "txtAdDesc");
    // This repeats the pill height from AdRow, 52 for a button 110 high, and must change together
    // with it. The row's vertical offset then becomes 62 in place of the -8 AdRow gave it.
    const float rowH = (sz.y - 14.0f) * 0.5f + 4.0f;
    ad["components"][0]["anchoredPosition"] = Json::array({0.0f, rowH + 10.0f});
    ad["components"].push_back(Button());
    // Component 0 is the rect and 1 the pill image, in the order AdRow built them. The image
    // becomes a raycast target so that the row can be tapped by itself.
    ad["components"][1]["raycastTarget"] = true;
    return ViewRoot(name, "FreeBtnArtView", anchor, pos, sz, {std::move(btn), std::move(ad)});
}

Json ConditionBtnViewNode(const std::string& name, glm::vec2 anchor, glm::vec2 pos, const std::string& caption,
                          glm::vec2 size) {
    const glm::vec2 sz = size.x > 0 ? size : UiStyle::kButtonSize;
    // Currency::None because imgRewardType, added below, takes the place of a fixed currency icon.
    Json btn = CostButton("btnMain", ButtonLook::Primary, {0.5f, 0.5f}, {0, 0}, caption, {}, "txtReward",
                          Currency::None, sz);
    // The reward's currency: a shaded disc the button model tints or gives a sprite, left of
    // the amount.
    const float h = (sz.y - 14.0f) * 0.5f * 0.86f;
    // The amount starts after the disc and a gap of 8. With a height of 110 the disc is 41.28
    // wide, so the text moves to 67.28, and the badge loop below takes it on to 131.28.
    for (Json& k : btn["children"])
        if (k["name"] == "txtReward") k["components"][0]["anchoredPosition"] = Json::array({18.0f + h + 8.0f, -10.0f});
    // The extra vertical offset centres the disc on the amount's row: for a row of 48 and a disc
    // of 41.28 it is 3.36, giving -13.36.
    btn["children"].push_back(Node("imgRewardType", RectAt({0.0f, 1.0f}, {18.0f, -10.0f - ((sz.y - 14.0f) * 0.5f - h) * 0.5f}, {h, h}),
                                   {ShadedImage(UiStyle::kDiamond, h * 0.5f, "Dome", false)}));
    // The ad version is marked by a badge at the left; caption and reward make room for it.
    constexpr float kBadge = 64.0f;
    // Shifts each positioned child right by the badge width and narrows it by as much, so its
    // right edge stays put: a text 300 wide becomes 236. Children without both a position and a
    // size are left as they are. The disc keeps its size, or it would no longer be round.
    for (Json& k : btn["children"]) {
        Json& rect = k["components"][0];
        if (!rect.contains("anchoredPosition") || !rect.contains("size")) continue;
        rect["anchoredPosition"][0] = rect["anchoredPosition"][0].get<float>() + kBadge;
        if (k["name"] != "imgRewardType") rect["size"][0] = rect["size"][0].get<float>() - kBadge;
    }
    // Added after the loop, so the badge itself is not shifted.
    btn["children"].push_back(Group("goADInfo", {0.0f, 0.5f}, {14, 0}, {kBadge, kBadge},
                                    {AdMark("AdMark", {0.5f, 0.5f}, {0, 0}, kBadge)}, false));
    return ViewRoot(name, "ConditionBtnArtView", anchor, pos, sz, {std::move(btn)});
}

Json AdTicketBtnViewNode(const std::string& name, glm::vec2 anchor, glm::vec2 pos, const std::string& caption,
                         glm::vec2 size) {
    const glm::vec2 sz = size.x > 0 ? size : UiStyle::kButtonSize;
    Json btn = StyledButton("mBtnMain", ButtonLook::Secondary, {0.5f, 0.5f}, {0, 0}, caption, {}, sz);
    // Caption in the middle, the ad mark (no ticket left) or the ticket count at the sides.
    btn["children"][0]["components"][0] = RectStretch(80, 6, 120, 10);
    btn["children"].push_back(Group("mGoADInfo", {0.0f, 0.5f}, {12, 0}, {60, 56},
                                    {AdMark("AdMark", {0.5f, 0.5f}, {0, 0}, 60.0f)}, false));
    btn["children"].push_back(Group("mGoTicketInfo", {1.0f, 0.5f}, {-16, 0}, {100, 64},
                                    {Text("mTxtTicket", {0.5f, 0.5f}, {0, 0}, {100, 64}, "1/1", UiStyle::kFontButton,
                                          UiStyle::kTextLight)}));
    return ViewRoot(name, "AdTicketBtnArtView", anchor, pos, sz, {std::move(btn)});
}

namespace {
using namespace UiStyle;

WindowSpec DialogWindow(const std::string& windowClass, const std::string& artClass) {
    WindowSpec desc = ModalSpec(windowClass, artClass);
    return desc;
}

// An on/off switch: a track with its knob at the right (on) or the left (off).
Json Switch(const std::string& onName, const std::string& offName) {
    // A knob of 56 in a track 68 high leaves 6 above and below, the same gap as the 6 units
    // between the knob and the track's end.
    const glm::vec2 track{132, 68};
    // knobX is the knob's anchor and also picks the inset's sign: 1.0 gives -6 and 0.0 gives 6,
    // both pointing into the track.
    auto look = [&](const std::string& name, const glm::vec4& color, float knobX) {
        return Node(name, RectAt({0.5f, 0.5f}, {0, 0}, track), {Image(color, track.y * 0.5f, false)},
                    {Shape("Knob", {knobX, 0.5f}, {knobX < 0.5f ? 6.0f : -6.0f, 0}, {56, 56}, kTextLight, 28.0f)});
    };
    // The two looks lie on the same spot, so one of them has to be inactive for the switch to show
    // a state.
    return Group("Switch", {1.0f, 0.5f}, {-24, 0}, track, {look(onName, kPrimary, 1.0f), look(offName, kTextMuted, 0.0f)});
}

// A settings row: the whole row is the button; its label at the left.
Json Row(const std::string& name, float y, const std::string& label, Json right) {
    return Node(name, RectAt({0.5f, 0.0f}, {0, y}, {kDialogWidth - 2 * kMargin, kTouchMin}),
                {Image(kPanelRow, kRadiusButton), Button()},
                {Node("Label", RectAt({0.0f, 0.5f}, {28, 0}, {300, 80}), {Label(label, kFontButton, kTextDark, "MiddleLeft")}),
                 std::move(right)});
}

Json Settings() {
    // The height of 460 is meant for the rows at 150 and 290. The row at 430 would start 30 above
    // the lower edge and the one at 570 beyond it, so showing those needs a taller dialog.
    Json body = Dialog("bg", 460, "txtTitle", "Settings");
    auto& k = body["children"];
    k.push_back(StyledButton("mBtnClose", ButtonLook::Close, {1.0f, 0.0f}, {-4, 4}, "×"));
    k.push_back(Row("mBtnVibration", 150, "Vibration", Switch("mImgVibrationOn", "mImgVibrationOff")));
    k.push_back(Row("mBtnLanguage", 290, "Language",
                    Node("mTxtLanguage", RectAt({1.0f, 0.5f}, {-28, 0}, {250, 80}),
                         {Label("", kFontBody, kPrimary, "MiddleRight")})));
    // Sound and music are in the art but hidden by the window; the game plays both as stored.
    k.push_back(Row("mBtnSound", 430, "Sound", Switch("mImgSoundOn", "mImgSoundOff")));
    k.push_back(Row("mBtnMusic", 570, "Music", Switch("mImgMusicOn", "mImgMusicOff")));
    return Window(DialogWindow("SettingsWindow", "SettingsArtWin"), {std::move(body)});
}

// One button per shipped language, labelled by the window with the language's own name.
Json Languages() {
    constexpr int kSlots = 6;
    // Buttons 88 high at a step of 104 leave 16 between them.
    constexpr float kRowStep = 104.0f;
    std::vector<Json> buttons;
    for (int i = 0; i < kSlots; ++i) {
        // Slot names count from 1, so index 0 builds Lang1 and index 5 builds Lang6.
        Json b = StyledButton("Lang" + std::to_string(i + 1), ButtonLook::Secondary, {0.5f, 0.0f},
                              {0, static_cast<float>(i) * kRowStep}, "", {}, {kDialogWidth - 2 * kMargin, 88});
        Json check = Text("Check", {1.0f, 0.5f}, {-24, 0}, {60, 60}, "✓", kFontTitle, kTextLight);
        // All ticks start inactive, so the template itself marks no language as chosen.
        check["active"] = false;
        b["children"].push_back(std::move(check));
        buttons.push_back(std::move(b));
    }
    // 150 for the head, 6 * 104 = 624 for the slots and 20 below make 794. The container further
    // down starts at the same 150, so the two must change together.
    Json body = Dialog("bg", 150 + kSlots * kRowStep + 20, "txtTitle", "Language");
    auto& k = body["children"];
    k.push_back(StyledButton("mBtnClose", ButtonLook::Close, {1.0f, 0.0f}, {-4, 4}, "×"));
    k.push_back(Group("mBtnContainer", {0.5f, 0.0f}, {0, 150}, {kDialogWidth - 2 * kMargin, kSlots * kRowStep},
                      std::move(buttons)));
    return Window(DialogWindow("LanguagesWindow", "LanguagesArtWin"), {std::move(body)});
}

Json Rate() {
    Json body = Dialog("bg", 520, "txtTitle", "SUPPORT US");
    auto& k = body["children"];
    k.push_back(Icon("Heart", {0.5f, 0.0f}, {0, 140}, 140, platform::icons::kHeart, kDanger));
    k.push_back(Text("txtDesc", {0.5f, 0.0f}, {0, 290}, {kDialogWidth - 2 * kMargin, 70}, "Do you like this game?",
                     kFontTitle, kTextDark));
    // Three margins are taken off: left, right and the gap between the buttons. A dialog 640 wide
    // with margins of 40 would give two buttons of 260.
    const glm::vec2 half{(kDialogWidth - 3 * kMargin) * 0.5f, kButtonSize.y};
    k.push_back(StyledButton("btnNo", ButtonLook::Secondary, {0.0f, 1.0f}, {kMargin, -36}, "No", {}, half));
    k.push_back(StyledButton("btnYes", ButtonLook::Primary, {1.0f, 1.0f}, {-kMargin, -36}, "Yes", {}, half));
    return Window(DialogWindow("RateWindow", "RateArtWin"), {std::move(body)});
}
}  // namespace

// Collects into a list of its own and registers it; code that gathers templates for another use
// calls AddAdTemplates directly.
void RegisterAdTemplates() {
    std::vector<TemplateSpec> descs;
    AddAdTemplates(descs);
    RegisterWindowTemplates(descs);
}

// Appends to the list and leaves entries already in it alone. Each entry holds a builder function,
// not a finished layout.
void AddAdTemplates(std::vector<TemplateSpec>& out) {
    out.push_back({"Stackworks/UI/Win_AdHintWindow", [] {
        WindowSpec desc = ModalSpec("AdHintWindow", "AdHintArtWin");
        Json body = Dialog("Body", 520, "txtTitle", "Free Cash", {}, "Free Cash");
        body["children"].push_back(Shape("Well", {0.5f, 0.0f}, {0, 150}, {560, 130}, UiStyle::kPanelInset, 30.0f));
        body["children"].push_back(CoinIcon("imgCoin", {0.5f, 0.0f}, {-170, 170}, 90));
        // AdHintArtWin binds mTxtReward and mBtnClaim by these names; the "0" is replaced by the
        // gift's value in OnPreOpen.
        body["children"].push_back(Text("mTxtReward", {0.5f, 0.0f}, {50, 168}, {330, 96}, "0", UiStyle::kFontHuge,
                                        UiStyle::kTextDark));
        body["children"].push_back(Text("txtHint", {0.5f, 0.0f}, {0, 296}, {560, 50}, "Watch a short ad to collect",
                                        UiStyle::kFontBody, UiStyle::kTextMuted));
        body["children"].push_back(StyledButton("mBtnClaim", ButtonLook::Ad, {0.5f, 1.0f}, {0, -36}, "Claim", "Claim"));
        return Window(desc, {std::move(body)});
    }});
    out.push_back({"Stackworks/UI/Win_SettingsWindow", Settings});
    out.push_back({"Stackworks/UI/Win_LanguagesWindow", Languages});
    out.push_back({"Stackworks/UI/Win_RateWindow", Rate});
}
