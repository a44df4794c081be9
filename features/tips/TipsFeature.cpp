/*
 * Makes the tips available to the rest of the UI: it registers the component types by name, hands
 * MainEntries a factory for the main window's tip buttons, and lists the template builders. The
 * templates name their components by the same strings that are registered, and the Bind methods of
 * the art windows look widgets up by node name, so a rename has to be made on both sides. In the
 * window templates the parts hang on the top or bottom edge of the dialog, with y growing
 * downwards.
 */
#include "features/tips/TipsFeature.h"

#include "features/MainEntries.h"
#include "features/guide/TipGuideWindow.h"
#include "features/tips/TipBtnView.h"
#include "features/tips/TipWindows.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/Icons.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

using namespace UiTpl;
using namespace UiStyle;

void RegisterTipComponents() {
    auto& reg = platform::ComponentRegistry::Instance();
    reg.Register<TipBtnArtView>("TipBtnArtView");
    reg.Register<TipGiftWindow>("TipGiftWindow");
    reg.Register<TipGiftArtWin>("TipGiftArtWin");
    reg.Register<TipGoldItemWindow>("TipGoldItemWindow");
    reg.Register<TipGoldItemArtWin>("TipGoldItemArtWin");
    reg.Register<TipNewsWindow>("TipNewsWindow");
    reg.Register<TipNewsArtWin>("TipNewsArtWin");
    reg.Register<TipGuideWindow>("TipGuideWindow");
    reg.Register<TipGuideArtWin>("TipGuideArtWin");
}

namespace {
// A tip button where the main window's placeholder stands, the next ones beside it.
std::unique_ptr<MainTipView> MakeTipView(platform::Node& parent, const platform::Node& placeholder, int index) {
    platform::Node* node = platform::Resources::Instantiate(TipBtnView::kTemplate, &parent);
    if (!node) return nullptr;
    auto* rect = node->GetComponent<platform::RectTransform>();
    const auto* at = placeholder.GetComponent<platform::RectTransform>();
    // The button copies the placeholder's anchors, pivot and size, so it follows the same layout
    // as the placeholder. When either rect is missing it stays where its template puts it.
    if (rect && at) {
        rect->SetAnchors(at->AnchorMin(), at->AnchorMax());
        rect->SetPivot(at->Pivot());
        rect->SetSizeDelta(at->SizeDelta());
        // Buttons step sideways by one width plus a gap of 16: at a width of 120, index 0 sits on
        // the placeholder and index 2 is 272 further along.
        rect->SetAnchoredPosition(at->AnchoredPosition() + glm::vec2((at->SizeDelta().x + 16.0f) * index, 0.0f));
    }
    return std::make_unique<TipBtnView>(node->GetComponent<TipBtnArtView>());
}
}  // namespace

// Hands over the function itself; no button is made at this point.
void InstallTips() { MainEntries::SetTipViews(&MakeTipView); }

// ---- templates ----

namespace {

Json TipButton() {
    return Node("TipBtn", RectAt({0.0f, 0.0f}, {0, 0}, {120, 120}), {Component("TipBtnArtView")},
                {Node("btnMain", RectStretch(), {ShadedImage(kAd, 60.0f, "Dome"), Button()},
                      {Node("imgIcon", RectAt({0.5f, 0.5f}, {0, 0}, {84, 84}), {ShadedImage(kCoin, 42.0f, "Dome", false)},
                            {Icon("Mark", {0.5f, 0.5f}, {0, 2}, 56, platform::icons::kGift, kTextLight)}),
                       // How many tips wait on the button (shown from two).
                       Group("mCount", {1.0f, 0.0f}, {6, -6}, {50, 50},
                             {Shape("Back", {0.5f, 0.5f}, {0, 0}, {50, 50}, kDanger, 25.0f),
                              Text("txtCount", {0.5f, 0.5f}, {0, 0}, {46, 46}, "2", kFontSmall, kTextLight)},
                             false)})});
}

// The tip's picture when it ships one; until then its glyph on a shaded disc shows.
Json TipIcon(glm::vec2 pos, float size, const glm::vec4& color, const char* glyph) {
    // A corner radius of half the size turns the square into a disc: a size of 150 gives a radius
    // of 75 and a glyph of 99.
    return Node("imgIcon", RectAt({0.5f, 0.0f}, pos, {size, size}), {ShadedImage(color, size * 0.5f, "Dome", false)},
                {Icon("Mark", {0.5f, 0.5f}, {0, 2}, size * 0.66f, glyph, kTextLight)});
}

WindowSpec Popup(const std::string& cls, const std::string& art) {
    WindowSpec desc = ModalSpec(cls, art);
    return desc;
}

// Claim and the ad button hang on the bottom edge 140 apart, and ShowClaim reads that distance to
// cut the dialog while Claim is hidden. Moving either button therefore changes the cut as well.
Json Gift() {
    Json body = Dialog("bg", 720, "txtTitle", "A gift for you!", {}, "Tip_GiftTitle");
    // This refers into body, so body may be moved out only after the last push_back.
    auto& k = body["children"];
    k.push_back(TipIcon({0, 150}, 150, kCoin, platform::icons::kGift));
    k.push_back(CoinIcon("RewardCoin", {0.5f, 0.0f}, {-130, 330}, 72));
    k.push_back(Text("txtReward", {0.5f, 0.0f}, {30, 322}, {300, 88}, "0", kFontHuge, kTextDark));
    // The label is left empty because three children fill the button: multiplier, coin and amount.
    // OpenWithTip overwrites both texts.
    Json ad = StyledButton("btnAD", ButtonLook::Ad, {0.5f, 1.0f}, {0, -180}, "", {});
    // Clear of the ad mark at the left end.
    ad["children"].push_back(Text("txtAdMul", {0.0f, 0.5f}, {64, 0}, {96, 72}, "×10", kFontButton, kTextLight));
    ad["children"].push_back(CoinIcon("AdCoin", {0.5f, 0.5f}, {-20, 0}, 56));
    ad["children"].push_back(Text("txtAdReward", {1.0f, 0.5f}, {-24, 0}, {170, 72}, "0", kFontButton, kTextLight));
    k.push_back(std::move(ad));
    Json claim = StyledButton("btnClaim", ButtonLook::Secondary, {0.5f, 1.0f}, {0, -40}, "Claim", "Claim");
    // Starts inactive; DelayClaim shows it once the window has been open for kClaimDelay seconds.
    claim["active"] = false;
    k.push_back(std::move(claim));
    return Window(Popup("TipGiftWindow", "TipGiftArtWin"), {std::move(body)});
}

Json GoldItem() {
    Json body = Dialog("bg", 680, "txtTitle", "Golden product", {}, "Tip_GoldTitle");
    auto& k = body["children"];
    k.push_back(TipIcon({0, 150}, 170, kCoin, platform::icons::kCube));
    k.push_back(Text("txtDesc", {0.5f, 0.0f}, {0, 340}, {580, 56}, "A trader offers to buy it", kFontBody, kTextMuted,
                     "Tip_GoldDesc"));
    k.push_back(CoinIcon("RewardCoin", {0.5f, 0.0f}, {-130, 410}, 72));
    // Filled with the gift's full worth on opening; the same widget is where the flying coins
    // start.
    k.push_back(Text("txtCount", {0.5f, 0.0f}, {30, 402}, {300, 88}, "0", kFontHuge, kTextDark));
    k.push_back(StyledButton("btnSell", ButtonLook::Primary, {0.5f, 1.0f}, {0, -40}, "Sell", "Tip_Sell"));
    return Window(Popup("TipGoldItemWindow", "TipGoldItemArtWin"), {std::move(body)});
}

Json News() {
    // The title term given here is replaced by the news row's own Title when the window opens with
    // one.
    Json body = Dialog("bg", 620, "txtTitle", "News", {}, "News_Welcome_Title");
    auto& k = body["children"];
    k.push_back(StyledButton("btnClose", ButtonLook::Close, {1.0f, 0.0f}, {-4, 4}, "×"));
    k.push_back(TipIcon({0, 150}, 140, kSecondary, platform::icons::kInfo));
    k.push_back(Text("txtDesc", {0.5f, 0.0f}, {0, 320}, {580, 150}, "", kFontBody, kTextDark));
    return Window(Popup("TipNewsWindow", "TipNewsArtWin"), {std::move(body)});
}

Json Guide() {
    Json body = Dialog("bg", 640, "txtTitle", "Did you know?", {}, "Tip_GuideTitle");
    auto& k = body["children"];
    k.push_back(StyledButton("btnClose", ButtonLook::Close, {1.0f, 0.0f}, {-4, 4}, "×"));
    k.push_back(TipIcon({0, 150}, 150, kSecondary, platform::icons::kInfo));
    k.push_back(Text("txtDesc", {0.5f, 0.0f}, {0, 330}, {580, 110}, "", kFontBody, kTextDark));
    Json ok = StyledButton("btnOK", ButtonLook::Primary, {0.5f, 1.0f}, {0, -40}, "GO", "GO");
    // Renames the first child StyledButton made, so this depends on the order in which that helper
    // adds children.
    ok["children"][0]["name"] = "txtBtn";
    k.push_back(std::move(ok));
    return Window(Popup("TipGuideWindow", "TipGuideArtWin"), {std::move(body)});
}

}  // namespace

void AddTipTemplates(std::vector<TemplateSpec>& out) {
    out.push_back({TipBtnView::kTemplate, TipButton});
    // The builder functions are stored here, not finished templates.
    out.push_back({"Stackworks/UI/Win_TipGiftWindow", Gift});
    out.push_back({"Stackworks/UI/Win_TipGoldItemWindow", GoldItem});
    out.push_back({"Stackworks/UI/Win_TipNewsWindow", News});
    out.push_back({"Stackworks/UI/Win_TipGuideWindow", Guide});
}
