#pragma once
// The interface as a flat list for a renderer: quads (images, raw images) and texts in
// drawing order (back to front), in screen pixels, y down. Colours already carry the tint
// of button transitions and the group opacity; fully transparent items are left out.
// A renderer only draws the list; this file knows nothing of OpenGL.

#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGeometry.h"

#include <array>
#include <string>
#include <vector>

namespace platform {

class UiLayout;

struct UiDrawItem {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    const Node* node = nullptr;

    // Unrotated rect around the item's centre; `rotation` (radians, counter-clockwise on
    // screen) turns it about that centre. `corners` are the exact corners: top-left,
    // top-right, bottom-right, bottom-left of the rect as laid out.
    UiRect rect;
    float rotation = 0.0f;
    std::array<glm::vec2, 4> corners{};
    glm::vec4 color{1.0f};
    UiRect clip;          // where the item may draw
    bool clipped = false;  // false: no clip beyond the screen

    // Quads.
    std::string sprite;   // sprite or texture resource path; empty: a plain shape
    bool rawTexture = false;
    float cornerRadius = 0.0f;  // pixels
    Image::Shade shade = Image::Shade::Flat;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;

    // Texts.
    std::string text;
    float fontSize = 0.0f;  // pixels
    float minFontSize = 0.0f;  // pixels: the text shrinks down to this to fit its rect
    bool wrap = true;
    TextAlign align = TextAlign::MiddleCenter;
};

// Fills `out` (cleared first) from a layout that was just run.
void BuildUiDrawList(const UiLayout& layout, std::vector<UiDrawItem>& out);

}  // namespace platform
