// The mission window and its row, built from the shared style.
#include "ads/AdComponents.h"
#include "features/missions/MissionFeature.h"
#include "ui/ListDialogTemplate.h"

using namespace UiTpl;
using namespace UiStyle;

namespace {

constexpr float kListWidth = kDialogWidth - 2 * 24.0f;
constexpr float kRowHeight = 300.0f;
constexpr float kRowSpacing = 16.0f;
constexpr int kRowsShown = 3;
// Three rows of 300 and two gaps of 16 give 932, and the window height below follows as 144 + 932
// + 32 = 1108, so changing a row figure resizes both.
constexpr float kListHeight = kRowsShown * kRowHeight + (kRowsShown - 1) * kRowSpacing;
constexpr float kListTop = 144.0f;

const ListDialogShape kShape{.stem = "Mission",
                           .title = "Missions",
                           .titleTerm = "Missions",
                           .height = kListTop + kListHeight + 32,
                           .listTop = kListTop,
                           .listSize = {kListWidth, kListHeight},
                           .rowHeight = kRowHeight,
                           .spacing = kRowSpacing,
                           .movement = "Clamped",
                           .shadedList = false,
                           .cardRows = false};

Json LeftLabel(const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, int font,
               const glm::vec4& color) {
    return Node(name, RectAt(anchor, pos, size), {Label("", font, color, "MiddleLeft")});
}

Json FillImage(const glm::vec4& color, float radius) {
    Json img = Image(color, radius, false);
    // Starts at zero so that a new row shows an empty bar until its progress is set.
    img["fillAmount"] = 0.0;
    return img;
}

// The claim button: the shared advertisement-capable button laid out across the row's foot,
// the reward (icon and amount) on the left and the button itself on the right, so the caption
// (Claim, or Skip beside the advertisement badge) has the button's width to itself.
Json ClaimButton(float width) {
    constexpr float kButtonWidth = 340.0f;
    Json root = ConditionBtnViewNode("btnComplete", {0.0f, 1.0f}, {28, -18}, "Claim");
    // Widens the rectangle to the whole content width at the same anchor and offset. This and the
    // edits below rely on component 0 of a node being its rectangle.
    root["components"][0] = RectAt({0.0f, 1.0f}, {28, -18}, {width, kButtonSize.y});
    Json main;
    std::vector<Json> reward;
    // Only btnMain is carried over; the other children of the shared button are dropped when the
    // list is replaced at the end.
    for (Json& child : root["children"]) {
        if (child["name"] != "btnMain") continue;
        child["components"][0] = RectAt({1.0f, 0.5f}, {0, 0}, {kButtonWidth, kButtonSize.y});
        Json kept = Json::array();
        for (Json& part : child["children"]) {
            const std::string name = part["name"];
            // The icon and amount leave btnMain and become its siblings, so they are placed
            // against the full width rather than the button's 340.
            if (name == "imgRewardType" || name == "txtReward") {
                reward.push_back(part);
                continue;
            }
            if (name == "Text") {
                part["name"] = "txtCaption";
                part["components"][0] = RectStretch(96, 0, 12, 0);
                for (Json& c : part["components"])
                    if (c["type"] == "Text") c["term"] = "Claim";
            }
            kept.push_back(part);
        }
        child["children"] = kept;
        // Copied only once the rectangle and children are final, since a Json assignment takes a
        // value and later edits to child would not reach main.
        main = child;
    }
    Json children = Json::array();
    for (Json& part : reward) {
        if (part["name"] == "imgRewardType") {
            // Anchor and pivot both go to the left middle, so the offset of 8 runs from the
            // parent's left edge to the icon's own.
            part["components"][0]["anchorMin"] = part["components"][0]["anchorMax"] = part["components"][0]["pivot"] =
                Json::array({0.0f, 0.5f});
            part["components"][0]["anchoredPosition"] = Json::array({8.0f, 0.0f});
        } else {
            // The width leaves 16 between amount and button: 64 + (width - 420) + 16 + 340 =
            // width. It is positive only while width exceeds 420.
            part["components"][0] = RectAt({0.0f, 0.5f}, {64, 0}, {width - kButtonWidth - 80, 64});
            for (Json& c : part["components"])
                if (c["type"] == "Text") c["alignment"] = "MiddleLeft";
        }
        children.push_back(part);
    }
    children.push_back(main);
    root["children"] = children;
    return root;
}

Json MissionItem() {
    // Takes 28 off each side, matching the x offsets below. Measured down from the top, the
    // description covers 12 to 100 and the bar 108 to 144, while the button ends at 282 of 300.
    const float inner = kListWidth - 56;
    Json bg = Node("bg", RectStretch(), {Image(kBar, kRadiusButton, false)},
                   // Room for two lines of description: the longer translations wrap.
                   {LeftLabel("txtDesc", {0.0f, 0.0f}, {28, 12}, {inner, 88}, kFontBody, kTextLight),
                    Shape("FillBack", {0.0f, 0.0f}, {28, 108}, {inner, 36}, kSecondary, 18.0f),
                    Node("imgFill", RectAt({0.0f, 0.0f}, {28, 108}, {inner, 36}), {FillImage(kPrimary, 18.0f)}),
                    Text("txtProfress", {0.0f, 0.0f}, {28, 108}, {inner, 36}, "0/0", kFontSmall, kTextLight),
                    ClaimButton(inner)});
    return ListRow(kShape, {std::move(bg)});
}

Json MissionWindow() {
    Json empty = Text("goEmpty", {0.5f, 0.0f}, {0, kListTop + 80}, {kListWidth, 80}, "No missions right now",
                      kFontBody, kTextMuted, "No missions right now");
    // Hidden at first; the window's Fill turns it on when there are no items.
    empty["active"] = false;
    return ListDialog(kShape, {}, {std::move(empty)});
}

}  // namespace

// Registers the builder functions without calling them; each path comes from the same shape as the
// tree it names.
void AddMissionTemplates(std::vector<TemplateSpec>& out) {
    out.push_back({ListDialogPath(kShape), MissionWindow});
    out.push_back({ListRowPath(kShape), MissionItem});
}
