// The mission window and its row, built from the shared style.
#include "ads/AdComponents.h"
#include "features/missions/MissionFeature.h"

using namespace UiTpl;
using namespace UiStyle;

namespace {

constexpr float kListWidth = kDialogWidth - 2 * 24.0f;
constexpr float kRowHeight = 272.0f;
constexpr float kRowSpacing = 16.0f;
constexpr int kRowsShown = 3;
constexpr float kListHeight = kRowsShown * kRowHeight + (kRowsShown - 1) * kRowSpacing;
constexpr float kListTop = 144.0f;

Json LeftLabel(const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, int font,
               const glm::vec4& color) {
    return Node(name, RectAt(anchor, pos, size), {Label("", font, color, "MiddleLeft")});
}

Json FillImage(const glm::vec4& color, float radius) {
    Json img = Image(color, radius, false);
    img["fillAmount"] = 0.0;
    return img;
}

// The claim button: the shared advertisement-capable button, its caption kept clear of the
// advertisement badge on its left and of the reward on its right.
Json ClaimButton() {
    Json btn = ConditionBtnViewNode("btnComplete", {1.0f, 1.0f}, {-20, -18}, "Claim");
    for (Json& main : btn["children"]) {
        if (main["name"] != "btnMain") continue;
        for (Json& child : main["children"]) {
            if (child["name"] != "Text") continue;
            child["name"] = "txtCaption";
            for (Json& c : child["components"]) {
                if (c["type"] == "RectTransform") c = RectStretch(96, 0, 200, 0);
                if (c["type"] == "Text") c["term"] = "Claim";
            }
        }
    }
    return btn;
}

Json MissionItem() {
    const float inner = kListWidth - 56;
    Json bg = Node("bg", RectStretch(), {Image(kBar, kRadiusButton, false)},
                   {LeftLabel("txtDesc", {0.0f, 0.0f}, {28, 16}, {inner, 60}, kFontBody, kTextLight),
                    Shape("FillBack", {0.0f, 0.0f}, {28, 88}, {inner, 36}, kSecondary, 18.0f),
                    Node("imgFill", RectAt({0.0f, 0.0f}, {28, 88}, {inner, 36}), {FillImage(kPrimary, 18.0f)}),
                    Text("txtProfress", {0.0f, 0.0f}, {28, 88}, {inner, 36}, "0/0", kFontSmall, kTextLight),
                    ClaimButton()});
    return Node("MissionItem", RectAt({0.5f, 0.0f}, {0, 0}, {kListWidth, kRowHeight}),
                {Component("MissionItemArtView")}, {std::move(bg)});
}

Json MissionWindow() {
    WindowSpec desc{"MissionV2Window", "MissionArtWin", "Modal"};
    desc.openAnim = "ScaleAndAlpha";
    desc.closeAnim = "Alpha";
    desc.animTime = 0.25f;
    desc.backdrop = true;
    const float height = kListTop + kListHeight + 32;
    Json body = Dialog("bg", height, "txtTitle", "Missions", {}, "Missions");
    auto& kids = body["children"];
    kids.push_back(StyledButton("btnClose", ButtonLook::Close, {1.0f, 0.0f}, {-4, 4}, "X"));
    kids.push_back(Node("mListView", RectAt({0.5f, 0.0f}, {0, kListTop}, {kListWidth, kListHeight}),
                        {Component("MissionListAdapter", {{"itemTemplate", "Stackworks/UI/MissionItem"},
                                                          {"itemSize", kRowHeight},
                                                          {"spacing", kRowSpacing},
                                                          {"movementType", "Clamped"}})}));
    Json empty = Text("goEmpty", {0.5f, 0.0f}, {0, kListTop + 80}, {kListWidth, 80}, "No missions right now",
                      kFontBody, kTextMuted, "No missions right now");
    empty["active"] = false;
    kids.push_back(std::move(empty));
    return Window(desc, {std::move(body)});
}

}  // namespace

void AddMissionTemplates(std::vector<TemplateSpec>& out) {
    out.push_back({"Stackworks/UI/Win_MissionV2Window", MissionWindow});
    out.push_back({"Stackworks/UI/MissionItem", MissionItem});
}
