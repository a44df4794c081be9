#include "features/FeatureIcons.h"
#include "features/upgrades/UpgradeFeature.h"
#include "ui/ListDialogTemplate.h"

using namespace UiTpl;
using namespace UiStyle;

namespace {

// The diamond balance stands under the tabs, over the list.
constexpr float kBalanceTop = 246.0f, kBalanceHeight = 56.0f;
constexpr float kListTop = kBalanceTop + kBalanceHeight + 12.0f;
constexpr glm::vec2 kListSize{600.0f, 736.0f};

const ListDialogShape kShape{.stem = "Upgrade",
                           .title = "Upgrades",
                           .titleTerm = "Upgrades",
                           .height = 1080.0f,
                           .listTop = kListTop,
                           .listSize = kListSize,
                           .rowHeight = 220.0f,
                           .padding = 8.0f};

// A bar that fills from the left, empty at first.
Json FillBar(const std::string& name, glm::vec2 pos, glm::vec2 size, const glm::vec4& color) {
    // Half the height as radius rounds the ends fully: a 34 high bar gets 17, the same as FillBack
    // behind it.
    Json img = Image(color, size.y * 0.5f, false);
    img["fillAmount"] = 0.0;
    return Node(name, RectAt({0.0f, 0.0f}, pos, size), {std::move(img)});
}

// A tab: a button with its currency icon and a bright strip shown while it is the selected one.
Json Tab(const std::string& name, glm::vec2 anchor, glm::vec2 pos, const std::string& caption, bool diamond) {
    const glm::vec2 size{280, 100};
    Json b = StyledButton(name, ButtonLook::Secondary, anchor, pos, caption, caption, size);
    // Swaps the rect of the caption to make room for the icon. This relies on the caption being
    // the button's first child and the rect its first component.
    b["children"][0]["components"][0] = RectStretch(64, 0, 8, 0);
    // A turned square spins about its own centre, so it sits in a group.
    b["children"].push_back(diamond ? Group("Icon", {0.0f, 0.5f}, {18, 0}, {50, 50},
                                            {DiamondIcon("Gem", {0.5f, 0.5f}, {0, 0}, 54)})
                                    : CoinIcon("Icon", {0.0f, 0.5f}, {18, 0}, 50));
    Json mark = Shape("Selected", {0.5f, 1.0f}, {0, -8}, {200, 10}, kTextLight, 5.0f);
    mark["active"] = false;
    b["children"].push_back(std::move(mark));
    return b;
}

Json RowTpl() {
    // Icon and level on the left, name, effect and progress in the middle, buying on the right.
    constexpr float kText = 136.0f;
    constexpr float kButtons = 160.0f;
    constexpr float kTextWidth = kListSize.x - kText - kButtons - 28.0f;
    std::vector<Json> kids;
    kids.push_back(FeatureIcons::UpgradeIcons("imgIcon", {0.0f, 0.0f}, {16, 26}, 104));
    kids.push_back(Node("LvBack", RectAt({0.0f, 0.0f}, {20, 150}, {96, 40}), {Image(kBar, 20.0f, false)},
                        {Text("txtLv", {0.5f, 0.5f}, {0, 0}, {96, 40}, "", kFontSmall, kTextLight)}));
    Json name = Text("txtName", {0.0f, 0.0f}, {kText, 6}, {kTextWidth, 84}, "", kFontBody, kTextDark);
    name["components"][1]["alignment"] = "MiddleLeft";
    kids.push_back(std::move(name));
    Json desc = Text("txtDesc", {0.0f, 0.0f}, {kText, 90}, {kTextWidth, 76}, "", kFontSmall, kTextMuted);
    desc["components"][1]["alignment"] = "MiddleLeft";
    kids.push_back(std::move(desc));
    kids.push_back(Shape("FillBack", {0.0f, 0.0f}, {kText, 172}, {kTextWidth, 34}, kBar, 17.0f));
    kids.push_back(FillBar("imgFill", {kText, 172}, {kTextWidth, 34}, kPrimary));
    kids.push_back(Text("txtFill", {0.0f, 0.0f}, {kText, 172}, {kTextWidth, 34}, "", kFontSmall, kTextLight));

    // Buy: the price beside its currency.
    Json buy = StyledButton("btnUpgrade", ButtonLook::Primary, {1.0f, 0.0f}, {-16, 18}, "", {}, {kButtons, 96});
    buy["children"].push_back(Group("imgCost", {0.0f, 0.5f}, {10, 0}, {44, 44},
                                    {CoinIcon("Coin", {0.5f, 0.5f}, {0, 0}, 40),
                                     DiamondIcon("Diamond", {0.5f, 0.5f}, {0, 0}, 44)}));
    buy["children"].push_back(Text("txtCost", {1.0f, 0.5f}, {-8, 0}, {100, 80}, "0", kFontBody, kTextLight));
    kids.push_back(std::move(buy));

    // One level for an advertisement, while coins are short.
    Json free = StyledButton("btnFree", ButtonLook::Ad, {1.0f, 1.0f}, {-16, -18}, "", {}, {kButtons, 80});
    // The ad mark sits on the corner, so the caption has the whole button.
    free["children"].push_back(Text("txtFreeCount", {0.5f, 0.5f}, {8, 0}, {kButtons - 24, 64}, "", kFontSmall,
                                    kTextLight));
    free["children"].push_back(Group("AdMark", {0.0f, 0.0f}, {-10, -10}, {44, 44},
                                     {Shape("Badge", {0.5f, 0.5f}, {0, 0}, {44, 44}, kDanger, 12.0f),
                                      Text("AdText", {0.5f, 0.5f}, {0, 0}, {44, 44}, "▶", kFontSmall, kTextLight)}));
    free["active"] = false;
    kids.push_back(std::move(free));

    // The last level is bought: a stamp over the buying column.
    Json over = Node("imgOver", RectAt({1.0f, 0.5f}, {-16, 0}, {kButtons, 120}),
                     {Image(kPanelHeader, kRadiusButton, false)},
                     {Text("txtMax", {0.5f, 0.5f}, {0, 0}, {kButtons, 120}, "MAX", kFontTitle, kTextLight, "MAX")});
    over["active"] = false;
    kids.push_back(std::move(over));

    return ListRow(kShape, std::move(kids));
}

Json MainTpl() {
    std::vector<Json> over;
    over.push_back(Tab("btnCommon", {0.0f, 0.0f}, {28, 136}, "Common", false));
    over.push_back(Tab("btnEpic", {1.0f, 0.0f}, {-28, 136}, "Epic", true));
    Json epicBg = Shape("imgEpicBg", {0.5f, 0.0f}, {0, kListTop - 8}, {kListSize.x + 16, kListSize.y + 16},
                        {kDiamond.r, kDiamond.g, kDiamond.b, 0.35f}, kRadiusPanel);
    epicBg["active"] = false;
    over.push_back(std::move(epicBg));
    // What the player holds of the currency the Epic tab prices in.
    over.push_back(Node("DiamondChip", RectAt({1.0f, 0.0f}, {-(kDialogWidth - kListSize.x) * 0.5f, kBalanceTop}, {196, kBalanceHeight}),
                        {Image(kBar, kBalanceHeight * 0.5f, false)},
                        {DiamondIcon("Gem", {0.0f, 0.5f}, {16, 0}, 40),
                         Node("txtDiamond", RectAt({1.0f, 0.5f}, {-18, 0}, {124, 48}),
                              {Label("0", kFontBody, kTextLight, "MiddleRight")})}));
    Json empty = Group("mEmptyGO", {0.5f, 0.0f}, {0, kListTop}, kListSize,
                       {Text("txtEmpty", {0.5f, 0.0f}, {0, 300}, {560, 160}, "No upgrades in this world yet",
                             kFontTitle, kTextMuted, "Upgrade_Empty")});
    empty["active"] = false;
    return ListDialog(kShape, std::move(over), {std::move(empty)});
}

}  // namespace

void AddUpgradeTemplates(std::vector<TemplateSpec>& out) {
    out.push_back({ListDialogPath(kShape), MainTpl});
    out.push_back({ListRowPath(kShape), RowTpl});
}
