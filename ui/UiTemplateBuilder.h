#pragma once
// Builds window and widget templates (the JSON the template loader reads) from UiStyle, so
// every window is made of the same parts. The committed files under
// assets/Stackworks/UI/ are written from these builders (scripts/make-ui-templates) and a
// test checks that they are still in step.
//
// Positions are reference canvas units, y down; `anchor` is both the anchor and the pivot
// (0,0 top-left .. 1,1 bottom-right of the parent).
//
// Texts: a caption with words is a localization term of its own (the English text is the
// key, in assets/Stackworks/Localization/Terms.tsv); pass `term` when the key differs
// ("O K" for "OK"). Numbers, times and symbols need none. Texts filled by code start empty.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "ui/UiStyle.h"

namespace UiTpl {

using Json = nlohmann::json;

// ---- Components -------------------------------------------------------------------------------
Json RectAt(glm::vec2 anchor, glm::vec2 pos, glm::vec2 size);
Json RectStretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
// A band across the whole width along the top (or bottom) edge, `height` high.
Json RectBand(bool top, float height, float offset = 0.0f);
Json Image(const glm::vec4& color, float radius = 0.0f, bool raycast = true, const std::string& sprite = {});
// A drawn shape with light and shade: "Bevel" (buttons, panels) or "Dome" (coins, gems).
Json ShadedImage(const glm::vec4& color, float radius, const std::string& shade, bool raycast = true);
Json Label(const std::string& text, int fontSize, const glm::vec4& color, const std::string& align = "MiddleCenter",
           const std::string& term = {});
Json Button();
Json Component(const std::string& type, Json fields = Json::object());

// ---- Nodes ------------------------------------------------------------------------------------
Json Node(const std::string& name, Json rect, std::vector<Json> components = {}, std::vector<Json> children = {});
// A node (no drawing) holding others, e.g. a row of widgets or an "ad" badge.
Json Group(const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, std::vector<Json> children = {},
           bool active = true);
Json Text(const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, const std::string& text,
          int fontSize = UiStyle::kFontBody, const glm::vec4& color = UiStyle::kTextDark,
          const std::string& term = {});
Json Shape(const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, const glm::vec4& color,
           float radius = 0.0f, bool raycast = false);
// A glyph of the icon set (platform/ui/Icons.h) filling a square box of `size`.
Json Icon(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size, const char* glyph,
          const glm::vec4& color = UiStyle::kTextLight);
// A styled button: a shaded rounded face + KxButton, its caption in a child "Text" (term
// optional). Ad buttons carry the ad mark ("AdMark", top left, the caption moved clear of
// it); Close buttons are a round icon in a dialog header's corner and ignore the caption.
Json StyledButton(const std::string& name, UiStyle::ButtonLook look, glm::vec2 anchor, glm::vec2 pos,
                  const std::string& caption, const std::string& term = {}, glm::vec2 size = {0, 0});
// A button that shows what it costs: the caption ("Text") on the upper half, the currency
// icon and the cost (a text named `costName`) on the lower half, so they never overlap.
enum class Currency { Coin, Diamond, None };
Json CostButton(const std::string& name, UiStyle::ButtonLook look, glm::vec2 anchor, glm::vec2 pos,
                const std::string& caption, const std::string& term, const std::string& costName,
                Currency currency = Currency::Coin, glm::vec2 size = {0, 0});
// A round button with one icon (side buttons, world switching).
Json IconButton(const std::string& name, UiStyle::ButtonLook look, glm::vec2 anchor, glm::vec2 pos, float size,
                const char* glyph, const glm::vec4& face = UiStyle::kBar);
// The ad mark: a small badge with a video glyph; every button that plays an ad carries one.
Json AdMark(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size = 58.0f);
// Coin / diamond icons: a shaded gold coin with its mark, a faceted gem.
Json CoinIcon(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size);
// The game's mark: three floors stacked into a tower under a star, on a round badge.
Json GameMark(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size);
Json DiamondIcon(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size);

// ---- Windows ----------------------------------------------------------------------------------
struct WindowSpec {
    std::string windowClass;  // registered component type of the window ("CoinWindow")
    std::string artClass;     // its binding ("CoinArtWin")
    std::string windowType = "Normal";
    std::string openAnim = "None";
    std::string closeAnim = "None";
    float animTime = 0.3f;
    bool blockCtrl = true;
    int group = 0;
    bool backdrop = false;    // a dimmed full-screen image that also catches taps
};
Json Window(const WindowSpec& desc, std::vector<Json> children);
// What every modal dialog shares: it scales in and fades out over a dimmed backdrop.
WindowSpec ModalSpec(const std::string& windowClass, const std::string& artClass);
// A centred dialog body: a paper panel with a coloured header strip and a title text named
// `titleName`. A closable dialog puts a Close StyledButton in it (named "btnClose").
Json Dialog(const std::string& name, float height, const std::string& titleName, const std::string& title,
            std::vector<Json> children = {}, const std::string& titleTerm = {});

// ---- Catalogue --------------------------------------------------------------------------------
// A generated template: resource path (under assets/, no extension) and its builder. Each
// folder lists its own (AddAdTemplates, AddScreenTemplates, AddFlyTemplates).
struct TemplateSpec {
    std::string path;
    std::function<Json()> build;
};

// Registers each window template of `descs` ("<folder>/Win_<Name>") with the window manager
// under <Name>, loaded from its committed file; other templates in the list are skipped.
void RegisterWindowTemplates(const std::vector<TemplateSpec>& descs);

// The text written to disk for a template (pretty JSON, trailing newline).
std::string Dump(const Json& j);

}  // namespace UiTpl
