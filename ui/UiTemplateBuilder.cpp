/*
 * Composes UI templates as plain JSON values, with nothing drawn or instantiated here. The rect
 * helpers and the component helpers return single component objects, Node joins them with children
 * into a tree, and the widget, dialog and window builders nest such nodes. Colours, fonts and
 * button measures come from UiStyle, so a change there reaches the widgets that read it. Dump
 * turns a finished tree into text, while RegisterWindowTemplates goes the other way and hands
 * loaded templates to WindowMgr. No state is kept between calls, but the order of components and
 * children matters.
 */
#include "ui/UiTemplateBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "framework/GameTexts.h"
#include "platform/assets/Resources.h"
#include "platform/ui/Icons.h"
#include "platform/assets/Template.h"
#include "ui/WindowMgr.h"

namespace UiTpl {

namespace {
Json Vec(glm::vec2 v) { return Json::array({v.x, v.y}); }
}  // namespace

// The fields are copied after the type is set, so a field that is itself called "type" would
// replace it.
Json Component(const std::string& type, Json fields) {
    Json c = Json::object();
    c["type"] = type;
    for (auto it = fields.begin(); it != fields.end(); ++it) c[it.key()] = it.value();
    return c;
}

// Both anchors and the pivot are the same point, so the position is the offset between that point
// of the parent and the same point of the box. Anchor {1, 0} with position {-14, 14} puts the top
// right corner 14 units in from the right edge and 14 down.
Json RectAt(glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    return Component("RectTransform", {{"anchorMin", Vec(anchor)},
                                       {"anchorMax", Vec(anchor)},
                                       {"pivot", Vec(anchor)},
                                       {"size", Vec(size)},
                                       {"anchoredPosition", Vec(pos)}});
}

// The arguments are insets from the parent's edges. The size shrinks by their sum and the centre
// moves by half their difference. Left 62 and right 18 in a parent 280 wide give a width of 200
// centred at 162, which is 62 to 262.
Json RectStretch(float left, float top, float right, float bottom) {
    return Component("RectTransform", {{"anchorMin", Vec({0, 0})},
                                       {"anchorMax", Vec({1, 1})},
                                       {"pivot", Vec({0.5f, 0.5f})},
                                       {"sizeDelta", Vec({-(left + right), -(top + bottom)})},
                                       {"anchoredPosition", Vec({(left - right) * 0.5f, (top - bottom) * 0.5f})}});
}

// A positive offset moves the band inwards from either edge. As y runs down, that means adding it
// at the top and negating it at the bottom.
Json RectBand(bool top, float height, float offset) {
    const float y = top ? 0.0f : 1.0f;
    return Component("RectTransform", {{"anchorMin", Vec({0, y})},
                                       {"anchorMax", Vec({1, y})},
                                       {"pivot", Vec({0.5f, y})},
                                       {"sizeDelta", Vec({0, height})},
                                       {"anchoredPosition", Vec({0, top ? offset : -offset})}});
}

Json Image(const glm::vec4& color, float radius, bool raycast, const std::string& sprite) {
    Json f = {{"color", UiStyle::Hex(color)}, {"raycastTarget", raycast}};
    // A radius of zero or less and an empty sprite leave their keys out altogether, which keeps
    // plain images short in the file.
    if (radius > 0.0f) f["cornerRadius"] = radius;
    if (!sprite.empty()) f["sprite"] = sprite;
    return Component("Image", f);
}

Json Label(const std::string& text, int fontSize, const glm::vec4& color, const std::string& align,
           const std::string& term) {
    Json f = {{"text", text},
              {"fontSize", fontSize},
              {"color", UiStyle::Hex(color)},
              {"alignment", align},
              {"raycastTarget", false}};
    // A caption with words is its own term unless another is named; numbers need none.
    const std::string key = !term.empty() ? term : GameTexts::IsWordless(text) ? std::string() : text;
    // An explicit term is written even when the text is wordless. An empty text without one gets
    // no term whichever way IsWordless answers, since the text itself would be the key.
    if (!key.empty()) f["term"] = key;
    return Component("Text", f);
}

Json Button() { return Component("KxButton"); }

// The rect always becomes components[0] and the given components follow in order. IconButton
// reaches for components[1] by number, so this order must hold.
Json Node(const std::string& name, Json rect, std::vector<Json> components, std::vector<Json> children) {
    Json n = Json::object();
    n["name"] = name;
    Json comps = Json::array();
    comps.push_back(std::move(rect));
    for (Json& c : components) comps.push_back(std::move(c));
    n["components"] = std::move(comps);
    if (!children.empty()) n["children"] = Json(std::move(children));
    return n;
}

Json Group(const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, std::vector<Json> children,
           bool active) {
    Json n = Node(name, RectAt(anchor, pos, size), {}, std::move(children));
    // The key is written only for a group that starts hidden; an active one carries no "active"
    // entry.
    if (!active) n["active"] = false;
    return n;
}

Json Text(const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, const std::string& text,
          int fontSize, const glm::vec4& color, const std::string& term) {
    return Node(name, RectAt(anchor, pos, size), {Label(text, fontSize, color, "MiddleCenter", term)});
}

Json Shape(const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, const glm::vec4& color,
           float radius, bool raycast) {
    return Node(name, RectAt(anchor, pos, size), {Image(color, radius, raycast)});
}

Json ShadedImage(const glm::vec4& color, float radius, const std::string& shade, bool raycast) {
    Json img = Image(color, radius, raycast);
    img["shade"] = shade;
    return img;
}

Json Icon(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size, const char* glyph,
          const glm::vec4& color) {
    // The glyph is text underneath, so Label does the work: the box size times kIconScale, rounded
    // to a whole font size. The type is then changed to "Icon", the other fields staying as they
    // are.
    Json label = Label(glyph, static_cast<int>(std::lround(size * UiStyle::kIconScale)), color);
    label["type"] = "Icon";
    label.erase("term");  // a glyph reads the same in every language
    return Node(name, RectAt(anchor, pos, {size, size}), {std::move(label)});
}

// Everything scales with size. At 50 the badge is 50 by 41 with a corner radius of 12, and the
// glyph sits in a box of 41, raised by one unit.
Json AdMark(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size) {
    return Node(name, RectAt(anchor, pos, {size, size * 0.82f}),
                {ShadedImage(UiStyle::kAdMark, size * 0.24f, "Bevel", false)},
                {Icon("Glyph", {0.5f, 0.5f}, {0, -1}, size * 0.82f, platform::icons::kAdVideo)});
}

namespace {

const glm::vec4& FaceOf(UiStyle::ButtonLook look) { return UiStyle::Look(look).fill; }

// The face every styled button shares: a shaded rounded rectangle that takes the press.
Json Face(const std::string& name, UiStyle::ButtonLook look, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
          std::vector<Json> children) {
    const UiStyle::ButtonStyle& s = UiStyle::Look(look);
    const bool flat = look == UiStyle::ButtonLook::Close;
    // Capping the radius at half the height stops the corners from growing past a full half circle
    // on low buttons: a height of 60 allows at most 30. The Close look gets a plain image, the
    // others a "Bevel" shade.
    Json img = flat ? Image(s.fill, std::min(s.radius, size.y * 0.5f)) : ShadedImage(FaceOf(look), std::min(s.radius, size.y * 0.5f), "Bevel");
    // The image goes in ahead of the button component, which makes it components[1] of the node.
    // Its raycastTarget stays at the default true, so the face can receive the press.
    return Node(name, RectAt(anchor, pos, size), {std::move(img), Button()}, std::move(children));
}

}  // namespace

Json StyledButton(const std::string& name, UiStyle::ButtonLook look, glm::vec2 anchor, glm::vec2 pos,
                  const std::string& caption, const std::string& term, glm::vec2 size) {
    using UiStyle::ButtonLook;
    const UiStyle::ButtonStyle& s = UiStyle::Look(look);
    // Only the width decides. Zero or less takes the whole size from the look, while a positive
    // width uses the given height too, whatever it is.
    const glm::vec2 sz = size.x > 0 ? size : s.size;
    // The given size, caption and term play no part for this look. The position counts only when
    // the anchor is not the top right corner.
    if (look == ButtonLook::Close) {
        // Always the same place: inside the header's right end.
        const glm::vec2 at = anchor == glm::vec2(1.0f, 0.0f) ? glm::vec2(-14.0f, 14.0f) : pos;
        const glm::vec2 closeSize{96.0f, 96.0f};
        return Face(name, look, anchor, at, closeSize,
                    {Icon("Icon", {0.5f, 0.5f}, {0, 0}, closeSize.x, platform::icons::kClose)});
    }
    std::vector<Json> kids;
    const bool ad = look == ButtonLook::Ad;
    // Padding keeps the caption off the rounded ends (and clear of the ad mark).
    const float padLeft = ad ? 62.0f : 18.0f, padRight = 18.0f;
    // The bottom inset is 4 units larger than the top one, so the caption sits 2 units above the
    // middle.
    kids.push_back(Node("Text", RectStretch(padLeft, 6, padRight, 10), {Label(caption, s.fontSize, s.text, "MiddleCenter", term)}));
    // The mark covers 10 to 60 from the left edge, just inside the 62 units of padding. Change its
    // size or position together with padLeft.
    if (ad) kids.push_back(AdMark("AdMark", {0.0f, 0.5f}, {10, -2}, 50.0f));
    return Face(name, look, anchor, pos, sz, std::move(kids));
}

Json CostButton(const std::string& name, UiStyle::ButtonLook look, glm::vec2 anchor, glm::vec2 pos,
                const std::string& caption, const std::string& term, const std::string& costName, Currency currency,
                glm::vec2 size) {
    using namespace UiStyle;
    const ButtonStyle& s = Look(look);
    const glm::vec2 sz = size.x > 0 ? size : s.size;
    const bool ad = look == ButtonLook::Ad;
    const float padLeft = ad ? 62.0f : 18.0f;
    // Both rows get the same height, half of what is left after 14 units: a button 114 high has
    // rows of 50.
    const float half = (sz.y - 14.0f) * 0.5f;
    std::vector<Json> kids;
    // The box is centred, so it has to move by half the difference of the paddings. With 62 and 18
    // on a button 300 wide, it is 220 wide and shifted by 22, covering 62 to 282. Without the ad
    // mark the shift is 0.
    kids.push_back(Node("Text", RectAt({0.5f, 0.0f}, {padLeft * 0.5f - 9.0f, 6.0f}, {sz.x - padLeft - 18.0f, half}),
                        {Label(caption, static_cast<int>(s.fontSize * 0.86f), s.text, "MiddleCenter", term)}));
    // The cost row: the currency icon and the amount side by side under the caption.
    const float icon = half * 0.86f;
    // The row ends 10 units above the bottom edge, and the icon is centred in it. With rows of 50
    // the icon is 43, which leaves 3.5 above and below it, so rowY is -13.5.
    const float rowY = -10.0f - (half - icon) * 0.5f;
    float textLeft = padLeft;
    if (currency == Currency::Coin) kids.push_back(CoinIcon("CostIcon", {0.0f, 1.0f}, {padLeft, rowY}, icon));
    if (currency == Currency::Diamond) kids.push_back(DiamondIcon("CostIcon", {0.0f, 1.0f}, {padLeft, rowY}, icon));
    // The amount starts 8 units after the icon, for example at 18 + 43 + 8 = 69. Without a
    // currency it starts at the padding itself.
    if (currency != Currency::None) textLeft += icon + 8.0f;
    // The "0" is only the starting text. Left alignment keeps the amount next to the icon however
    // many digits it has.
    kids.push_back(Node(costName, RectAt({0.0f, 1.0f}, {textLeft, -10.0f}, {sz.x - textLeft - 18.0f, half}),
                        {Label("0", s.fontSize, s.text, "MiddleLeft")}));
    if (ad) kids.push_back(AdMark("AdMark", {0.0f, 0.5f}, {10, -2}, 50.0f));
    return Face(name, look, anchor, pos, sz, std::move(kids));
}

Json IconButton(const std::string& name, UiStyle::ButtonLook look, glm::vec2 anchor, glm::vec2 pos, float size,
                const char* glyph, const glm::vec4& face) {
    Json b = Face(name, look, anchor, pos, {size, size}, {Icon("Icon", {0.5f, 0.5f}, {0, 0}, size, glyph)});
    // The look's fill and radius are replaced on the face image, and half the size as radius makes
    // it a circle. The index relies on Node placing the rect first and Face placing the image
    // next; a component inserted before the image would receive these keys instead.
    b["components"][1]["color"] = UiStyle::Hex(face);
    b["components"][1]["cornerRadius"] = size * 0.5f;
    return b;
}

Json GameMark(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size) {
    using namespace UiStyle;
    const float s = size;
    // Offsets and sizes are fractions of the badge. At size 100 the bars are 17 high with centres
    // 19 apart, so gaps of 2 remain. Larger y is lower, which makes the widest bar, Floor_1, the
    // bottom one.
    auto floorBar = [s](const char* n, float y, float w, const glm::vec4& c) {
        return Node(n, RectAt({0.5f, 0.5f}, {0, y * s}, {w * s, 0.17f * s}), {ShadedImage(c, 0.05f * s, "Bevel", false)});
    };
    return Node(name, RectAt(anchor, pos, {s, s}), {ShadedImage(kPanelHeader, s * 0.5f, "Dome", false)},
                {Node("Ring", RectAt({0.5f, 0.5f}, {0, 0}, {s * 0.88f, s * 0.88f}),
                      {ShadedImage(kBar, s * 0.44f, "Flat", false)}),
                 floorBar("Floor_1", 0.22f, 0.56f, kSecondary), floorBar("Floor_2", 0.03f, 0.44f, kPrimary),
                 floorBar("Floor_3", -0.16f, 0.32f, kAd),
                 Icon("Star", {0.5f, 0.5f}, {0, -0.33f * s}, 0.22f * s, platform::icons::kStar, kCoin)});
}

Json CoinIcon(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size) {
    using namespace UiStyle;
    // A radius of half the size turns the square into a disc. The rim repeats this at 0.7 of the
    // size, in a colour 35% of the way from kCoin to kCoinDark, and the mark comes last, on top.
    return Node(name, RectAt(anchor, pos, {size, size}), {ShadedImage(kCoin, size * 0.5f, "Dome", false)},
                {Node("Rim", RectAt({0.5f, 0.5f}, {0, 0}, {size * 0.7f, size * 0.7f}),
                      {ShadedImage(glm::mix(kCoin, kCoinDark, 0.35f), size * 0.35f, "Flat", false)}),
                 Icon("Mark", {0.5f, 0.5f}, {0, 0}, size * 0.78f, platform::icons::kCoin, kCoinDark)});
}

// The glyph boxes are 8% larger than the node's own box, so they reach slightly beyond it. The
// shade's drop of 3 units is fixed and does not grow with size.
Json DiamondIcon(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size) {
    using namespace UiStyle;
    // The root image is invisible: the gem is its glyph, a darker one under it for depth.
    return Node(name, RectAt(anchor, pos, {size, size}), {Image({1, 1, 1, 0}, 0.0f, false)},
                {Icon("Shade", {0.5f, 0.5f}, {0, 3}, size * 1.08f, platform::icons::kDiamond, kDiamondDark),
                 Icon("Gem", {0.5f, 0.5f}, {0, 0}, size * 1.08f, platform::icons::kDiamond, kDiamond)});
}

WindowSpec ModalSpec(const std::string& windowClass, const std::string& artClass) {
    // The other fields keep their defaults, so a modal blocks world control and belongs to group
    // 0, the value for which OpenWindow closes nothing. A caller can still change the returned
    // spec before passing it to Window.
    WindowSpec desc{windowClass, artClass, "Modal"};
    desc.openAnim = "ScaleAndAlpha";
    desc.closeAnim = "Alpha";
    desc.animTime = 0.25f;
    desc.backdrop = true;
    return desc;
}

Json Window(const WindowSpec& desc, std::vector<Json> children) {
    std::vector<Json> comps;
    comps.push_back(Component("WindowInfo", {{"mBlockCtrl", desc.blockCtrl},
                                             {"windowType", desc.windowType},
                                             {"openAnimType", desc.openAnim},
                                             {"closeAnimType", desc.closeAnim},
                                             {"animTime", desc.animTime},
                                             {"group", desc.group}}));
    comps.push_back(Component("CanvasGroup"));
    if (!desc.artClass.empty()) comps.push_back(Component(desc.artClass));
    // With an empty window class the template has no window component of its own, and WindowMgr
    // then has to create one from a registered class.
    if (!desc.windowClass.empty()) comps.push_back(Component(desc.windowClass));
    std::vector<Json> kids;
    // The backdrop is the first child so that it lies behind the rest of the window's content.
    if (desc.backdrop) kids.push_back(Node("Backdrop", RectStretch(), {Image(UiStyle::kBackdrop)}));
    for (Json& c : children) kids.push_back(std::move(c));
    return Node("Win_" + desc.windowClass, RectStretch(), std::move(comps), std::move(kids));
}

Json Dialog(const std::string& name, float height, const std::string& titleName, const std::string& title,
            std::vector<Json> children, const std::string& titleTerm) {
    using namespace UiStyle;
    const float w = kDialogWidth;
    std::vector<Json> kids;
    // The paper inside a darker edge; the header's lower corners are square where it meets it.
    kids.push_back(Node("Paper", RectStretch(6, 6, 6, 6), {ShadedImage(kPanel, kRadiusPanel - 6, "Bevel", false)}));
    kids.push_back(Node("Header", RectAt({0.5f, 0.0f}, {0, 6}, {w - 12, kHeaderHeight}),
                        {ShadedImage(kPanelHeader, kRadiusPanel - 6, "Flat", false)}));
    // This square-cornered strip covers the lower half of the header in the same colour and hides
    // its rounded bottom corners. Both end at 6 + kHeaderHeight.
    kids.push_back(Node("HeaderFoot", RectAt({0.5f, 0.0f}, {0, 6 + kHeaderHeight * 0.5f}, {w - 12, kHeaderHeight * 0.5f}),
                        {Image(kPanelHeader, 0.0f, false)}));
    // Clear of a close button in either top corner, however long the translation.
    kids.push_back(Text(titleName, {0.5f, 0.0f}, {0, 20}, {w - 2 * (kTouchMin + kMargin * 0.5f), 96}, title, kFontTitle, kTextLight,
                        titleTerm));
    // The caller's children come after the paper, header and title, so they are drawn above them.
    for (Json& c : children) kids.push_back(std::move(c));
    // The root image is the darker edge. It is also the part that takes raycasts, as the layers
    // added above it have them turned off, so a tap on the paper stops at the dialog.
    return Node(name, RectAt({0.5f, 0.5f}, {0, 0}, {w, height}), {Image(glm::mix(kPanelHeader, kTextDark, 0.5f), kRadiusPanel)},
                std::move(kids));
}

// The JSON type keeps object keys sorted, so the text does not depend on the order in which the
// builders set them. That makes it fit for comparison with a stored file.
std::string Dump(const Json& j) { return j.dump(2) + "\n"; }

void RegisterWindowTemplates(const std::vector<TemplateSpec>& descs) {
    for (const TemplateSpec& desc : descs) {
        // The name is what follows the last "/Win_", five characters long: "shop/Win_CoinWindow"
        // registers "CoinWindow". A path without a folder in front has no slash to match and is
        // skipped.
        const size_t at = desc.path.rfind("/Win_");
        if (at == std::string::npos) continue;
        // A template that fails to load is not registered, so WindowMgr still tries its own paths
        // for that name. The spec's build function is not called here.
        if (auto tpl = platform::Resources::LoadTemplate(desc.path))
            WindowMgr::Instance().RegPrefab(desc.path.substr(at + 5), std::move(tpl));
    }
}

}  // namespace UiTpl
