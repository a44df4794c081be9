#include "ui/UiTemplateBuilder.h"

#include "framework/GameTexts.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "ui/WindowMgr.h"

namespace UiTpl {

namespace {
Json Vec(glm::vec2 v) { return Json::array({v.x, v.y}); }
}  // namespace

Json Component(const std::string& type, Json fields) {
    Json c = Json::object();
    c["type"] = type;
    for (auto it = fields.begin(); it != fields.end(); ++it) c[it.key()] = it.value();
    return c;
}

Json RectAt(glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    return Component("RectTransform", {{"anchorMin", Vec(anchor)},
                                       {"anchorMax", Vec(anchor)},
                                       {"pivot", Vec(anchor)},
                                       {"size", Vec(size)},
                                       {"anchoredPosition", Vec(pos)}});
}

Json RectStretch(float left, float top, float right, float bottom) {
    return Component("RectTransform", {{"anchorMin", Vec({0, 0})},
                                       {"anchorMax", Vec({1, 1})},
                                       {"pivot", Vec({0.5f, 0.5f})},
                                       {"sizeDelta", Vec({-(left + right), -(top + bottom)})},
                                       {"anchoredPosition", Vec({(left - right) * 0.5f, (top - bottom) * 0.5f})}});
}

Json Image(const glm::vec4& color, float radius, bool raycast, const std::string& sprite) {
    Json f = {{"color", UiStyle::Hex(color)}, {"raycastTarget", raycast}};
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
    if (!key.empty()) f["term"] = key;
    return Component("Text", f);
}

Json Button() { return Component("KxButton"); }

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

Json StyledButton(const std::string& name, UiStyle::ButtonLook look, glm::vec2 anchor, glm::vec2 pos,
                  const std::string& caption, const std::string& term, glm::vec2 size) {
    const UiStyle::ButtonStyle& s = UiStyle::Look(look);
    const glm::vec2 sz = size.x > 0 ? size : s.size;
    Json label = Node("Text", RectStretch(), {Label(caption, s.fontSize, s.text, "MiddleCenter", term)});
    return Node(name, RectAt(anchor, pos, sz), {Image(s.fill, std::min(s.radius, sz.y * 0.5f)), Button()},
                {std::move(label)});
}

Json CoinIcon(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size) {
    return Node(name, RectAt(anchor, pos, {size, size}), {Image(UiStyle::kCoin, size * 0.5f, false)});
}

Json DiamondIcon(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size) {
    Json n = Node(name, RectAt(anchor, pos, {size * 0.75f, size * 0.75f}),
                  {Image(UiStyle::kDiamond, UiStyle::kRadiusSmall * 0.5f, false)});
    n["rotation"] = Json::array({0, 0, 45});
    return n;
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
    if (!desc.windowClass.empty()) comps.push_back(Component(desc.windowClass));
    std::vector<Json> kids;
    if (desc.backdrop) kids.push_back(Node("Backdrop", RectStretch(), {Image(UiStyle::kBackdrop)}));
    for (Json& c : children) kids.push_back(std::move(c));
    return Node("Win_" + desc.windowClass, RectStretch(), std::move(comps), std::move(kids));
}

Json Dialog(const std::string& name, float height, const std::string& titleName, const std::string& title,
            std::vector<Json> children, const std::string& titleTerm) {
    using namespace UiStyle;
    const float w = kDialogWidth;
    std::vector<Json> kids;
    kids.push_back(Node("Header", RectAt({0.5f, 0.0f}, {0, 0}, {w, 120}), {Image(kPanelHeader, kRadiusPanel, false)}));
    // Clear of a close button in either top corner, however long the translation.
    kids.push_back(Text(titleName, {0.5f, 0.0f}, {0, 18}, {w - 2 * (kTouchMin + kMargin * 0.5f), 84}, title, kFontTitle,
                        kTextLight, titleTerm));
    for (Json& c : children) kids.push_back(std::move(c));
    return Node(name, RectAt({0.5f, 0.5f}, {0, 0}, {w, height}), {Image(kPanel, kRadiusPanel)}, std::move(kids));
}

std::string Dump(const Json& j) { return j.dump(2) + "\n"; }

void RegisterWindowTemplates(const std::vector<TemplateSpec>& descs) {
    for (const TemplateSpec& desc : descs) {
        const size_t at = desc.path.rfind("/Win_");
        if (at == std::string::npos) continue;
        if (auto tpl = platform::Resources::LoadTemplate(desc.path))
            WindowMgr::Instance().RegPrefab(desc.path.substr(at + 5), std::move(tpl));
    }
}

}  // namespace UiTpl
