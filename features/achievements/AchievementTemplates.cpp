/*
 * Builds the JSON templates of the achievement list, its row and the claim confirmation. One
 * ListDialogShape feeds both list templates and their paths, which keeps the two in agreement. The
 * node names are a contract with the Bind methods in AchievementV2Window.cpp, which look them up
 * by the same strings, so a rename has to be made in both places.
 */
#include "features/FeatureIcons.h"
#include "features/achievements/AchievementFeature.h"
#include "ui/ListDialogTemplate.h"

using namespace UiTpl;
using namespace UiStyle;

namespace {

constexpr glm::vec2 kListSize{600.0f, 900.0f};

const ListDialogShape kShape{.stem = "Achievement",
                           .title = "Achievements",
                           .titleTerm = "Achievements",
                           .height = 1080.0f,
                           .listTop = 140.0f,
                           .listSize = kListSize,
                           .rowHeight = 182.0f,
                           .padding = 8.0f};

// Relies on Text() placing the component that takes the alignment second, at index 1.
Json Left(Json text) {
    text["components"][1]["alignment"] = "MiddleLeft";
    return text;
}

Json RowTpl() {
    // The cup, the goal (two lines), its reward and progress, and Claim or the tick.
    constexpr float kText = 100.0f;
    constexpr float kButton = 150.0f;
    // What the cup column and the button leave over: 600 - 100 - 150 - 28 = 322. The text bands
    // below end at 90, 132 and 170, inside the row height of 182.
    constexpr float kTextWidth = kListSize.x - kText - kButton - 28.0f;
    std::vector<Json> kids;
    kids.push_back(FeatureIcons::Trophy("Trophy", {0.0f, 0.5f}, {12, 0}, 80, kTextLight));
    kids.push_back(Left(Text("txtDesc", {0.0f, 0.0f}, {kText, 6}, {kTextWidth, 84}, "", kFontBody, kTextDark)));
    kids.push_back(Left(Text("txtReward", {0.0f, 0.0f}, {kText, 92}, {kTextWidth, 40}, "", kFontSmall, kPrimary)));
    // Bar, fill and numbers share one rectangle and are added back to front, so the count stays
    // readable over the fill.
    kids.push_back(Shape("FillBack", {0.0f, 0.0f}, {kText, 138}, {kTextWidth, 32}, kBar, 16.0f));
    Json fill = Image(kCoin, 16.0f, false);
    fill["fillAmount"] = 0.0;
    kids.push_back(Node("imgFill", RectAt({0.0f, 0.0f}, {kText, 138}, {kTextWidth, 32}), {std::move(fill)}));
    kids.push_back(Text("txtFill", {0.0f, 0.0f}, {kText, 138}, {kTextWidth, 32}, "0/0", kFontSmall, kTextLight));
    Json claim = StyledButton("btnComplete", ButtonLook::Primary, {1.0f, 0.5f}, {-16, 0}, "Claim", "Claim",
                              {kButton, 100});
    // Dims the button while the goal is not reached.
    Json dim = Node("unActive", RectStretch(), {Image(kPanel, kRadiusButton, false)});
    dim["components"][1]["color"] = Hex({kPanel.r, kPanel.g, kPanel.b, 0.55f});
    // Starts hidden; the row's Refresh switches it on for a goal not yet reached.
    dim["active"] = false;
    claim["children"].push_back(std::move(dim));
    kids.push_back(std::move(claim));
    // Takes the place of the button after the claim: both are centred 91 from the right edge, 43 +
    // 96 / 2 for the tick and 16 + 150 / 2 for the button.
    kids.push_back(FeatureIcons::Tick("imgComplete", {1.0f, 0.5f}, {-43, 0}, 96, false));
    return ListRow(kShape, std::move(kids));
}

Json MainTpl() { return ListDialog(kShape, {}, {}); }

Json CompleteTpl() {
    WindowSpec desc = ModalSpec("AchievementCompleteWindow", "AchievementCompleteArtWin");
    Json body = Dialog("bg", 640, "txtTitle", "Goal reached!", {}, "Ach_Reached");
    // A reference into body, so the children must be added before body is moved into the window.
    auto& k = body["children"];
    k.push_back(FeatureIcons::Trophy("Trophy", {0.5f, 0.0f}, {0, 140}, 190));
    k.push_back(Text("txtTip", {0.5f, 0.0f}, {0, 340}, {580, 130}, "", kFontBody, kTextDark));
    k.push_back(StyledButton("btnOK", ButtonLook::Primary, {0.5f, 1.0f}, {0, -36}, "OK", "O K"));
    Json win = UiTpl::Window(desc, {std::move(body)});
    // Finds the component by its type name rather than by position;
    // AchievementCompleteArtWin::Read takes the field under this same key.
    for (auto& c : win["components"])
        if (c["type"] == "AchievementCompleteArtWin") c["mTipFormat"] = "Ach_TipFormat";
    return win;
}

}  // namespace

void AddAchievementTemplates(std::vector<TemplateSpec>& out) {
    out.push_back({ListDialogPath(kShape), MainTpl});
    out.push_back({ListRowPath(kShape), RowTpl});
    out.push_back({"Stackworks/UI/Win_AchievementCompleteWindow", CompleteTpl});
}
