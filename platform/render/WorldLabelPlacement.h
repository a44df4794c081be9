#pragma once
// Where the world's labels (floating numbers) land on screen this frame. They are drawn
// under the interface, and a label that a panel of the interface covers is left out: the
// cards are a little see-through, and a number showing through their text reads as a smudge.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

struct PlacedWorldLabel {
    std::string text;
    glm::vec4 color{1.0f};
    float fontSize = 0.0f;  // pixels
    UiRect box;             // the box the text is centred in
    UiRect ink;             // about where its glyphs fall
};

// `interfaceItems` is the interface's draw list for the same frame (screen pixels, y down).
std::vector<PlacedWorldLabel> PlaceWorldLabels(glm::vec2 screenSize, const std::vector<UiDrawItem>& interfaceItems);

}  // namespace platform
