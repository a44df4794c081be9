#include "ads/AdComponents.h"

#include "ads/AdButtonViews.h"
#include "ads/AdHintWindow.h"
#include "platform/assets/ComponentRegistry.h"

using namespace UiTpl;
using UiStyle::ButtonLook;

void RegisterAdComponents() {
    auto& reg = platform::ComponentRegistry::Instance();
    reg.Register<AdHintWindow>("AdHintWindow");
    reg.Register<AdHintArtWin>("AdHintArtWin");
    reg.Register<FreeBtnArtView>("FreeBtnArtView");
    reg.Register<ConditionBtnArtView>("ConditionBtnArtView");
    reg.Register<AdTicketBtnArtView>("AdTicketBtnArtView");
}

namespace {
// The "watch an ad" badge: a small orange play mark beside a button's caption.
Json AdBadge(const std::string& name, bool active) {
    Json badge = Group(name, {0.0f, 0.5f}, {18, 0}, {72, 72},
                       {Shape("AdMark", {0.5f, 0.5f}, {0, 0}, {72, 72}, UiStyle::kAd, 18.0f),
                        Text("AdLabel", {0.5f, 0.5f}, {0, 0}, {72, 72}, "AD", UiStyle::kFontSmall, UiStyle::kTextLight)},
                       active);
    return badge;
}

Json ViewRoot(const std::string& name, const std::string& art, glm::vec2 anchor, glm::vec2 pos, std::vector<Json> kids) {
    const glm::vec2 size = UiStyle::kButtonSize;
    return Node(name, RectAt(anchor, pos, size), {Component(art)}, std::move(kids));
}
}  // namespace

Json FreeBtnViewNode(const std::string& name, glm::vec2 anchor, glm::vec2 pos, const std::string& caption) {
    Json btn = StyledButton("btnMain", ButtonLook::Primary, {0.5f, 0.5f}, {0, 0}, caption);
    btn["children"].push_back(Text("txtCost", {1.0f, 0.5f}, {-24, 0}, {220, 64}, "0", UiStyle::kFontButton,
                                   UiStyle::kTextLight));
    btn["children"].push_back(Text("txtSubDesc", {0.5f, 1.0f}, {0, -6}, {380, 36}, "", UiStyle::kFontSmall,
                                   UiStyle::kTextLight));
    Json ad = AdBadge("goADInfo", false);
    ad["children"].push_back(Text("txtAdDesc", {0.0f, 0.5f}, {84, 0}, {160, 60}, "", UiStyle::kFontSmall,
                                  UiStyle::kTextLight));
    btn["children"].push_back(std::move(ad));
    return ViewRoot(name, "FreeBtnArtView", anchor, pos, {std::move(btn)});
}

Json ConditionBtnViewNode(const std::string& name, glm::vec2 anchor, glm::vec2 pos, const std::string& caption) {
    Json btn = StyledButton("btnMain", ButtonLook::Primary, {0.5f, 0.5f}, {0, 0}, caption);
    btn["children"].push_back(DiamondIcon("imgRewardType", {1.0f, 0.5f}, {-170, 0}, 56));
    btn["children"].push_back(Text("txtReward", {1.0f, 0.5f}, {-24, 0}, {130, 64}, "0", UiStyle::kFontButton,
                                   UiStyle::kTextLight));
    btn["children"].push_back(AdBadge("goADInfo", false));
    return ViewRoot(name, "ConditionBtnArtView", anchor, pos, {std::move(btn)});
}

Json AdTicketBtnViewNode(const std::string& name, glm::vec2 anchor, glm::vec2 pos, const std::string& caption) {
    Json btn = StyledButton("mBtnMain", ButtonLook::Ad, {0.5f, 0.5f}, {0, 0}, caption);
    btn["children"].push_back(AdBadge("mGoADInfo", false));
    btn["children"].push_back(Group("mGoTicketInfo", {1.0f, 0.5f}, {-24, 0}, {120, 64},
                                    {Text("mTxtTicket", {0.5f, 0.5f}, {0, 0}, {120, 64}, "1/1", UiStyle::kFontButton,
                                          UiStyle::kTextLight)}));
    return ViewRoot(name, "AdTicketBtnArtView", anchor, pos, {std::move(btn)});
}

void RegisterAdTemplates() {
    std::vector<TemplateSpec> descs;
    AddAdTemplates(descs);
    RegisterWindowTemplates(descs);
}

void AddAdTemplates(std::vector<TemplateSpec>& out) {
    out.push_back({"Stackworks/UI/Win_AdHintWindow", [] {
        WindowSpec desc;
        desc.windowClass = "AdHintWindow";
        desc.artClass = "AdHintArtWin";
        desc.windowType = "Modal";
        desc.openAnim = "ScaleAndAlpha";
        desc.closeAnim = "Alpha";
        desc.animTime = 0.25f;
        desc.backdrop = true;
        Json body = Dialog("Body", 560, "txtTitle", "Free Cash", {}, "Free Cash");
        body["children"].push_back(CoinIcon("imgCoin", {0.5f, 0.0f}, {-150, 190}, 96));
        body["children"].push_back(Text("mTxtReward", {0.5f, 0.0f}, {50, 190}, {300, 96}, "0", UiStyle::kFontHuge,
                                        UiStyle::kTextDark));
        body["children"].push_back(Text("txtHint", {0.5f, 0.0f}, {0, 300}, {560, 60}, "Watch a short ad to collect",
                                        UiStyle::kFontBody, UiStyle::kTextMuted));
        body["children"].push_back(StyledButton("mBtnClaim", ButtonLook::Ad, {0.5f, 1.0f}, {0, -40}, "Claim", "Claim"));
        return Window(desc, {std::move(body)});
    }});
}
