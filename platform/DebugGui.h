#pragma once
// Immediate-mode drawing for developer tools, over everything else in the frame.
//
// A tool installs one drawer; a backend that can draw developer tools (the desktop one, with
// Dear ImGui) calls it once a frame with its DebugGui. Headless runs never call it. Every
// call describes this frame only: a button drawn this frame and pressed this frame returns
// true; what is not drawn again disappears. Rectangles and points are screen pixels with the
// origin top-left, as platform::Screen and platform::Input measure them.

#include <functional>
#include <string_view>

#include <glm/glm.hpp>

namespace platform {

struct DebugRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool operator==(const DebugRect&) const = default;
};

class DebugGui {
public:
    virtual ~DebugGui() = default;
    // True on the frame the button is clicked.
    virtual bool Button(const DebugRect& rect, std::string_view label) = 0;
    // Text wrapped inside a dark panel.
    virtual void TextBox(const DebugRect& rect, std::string_view text) = 0;
    // A line of text centred on a point (labels that follow objects on the screen).
    virtual void Label(glm::vec2 center, std::string_view text, float fontSize, const glm::vec4& color) = 0;
};

using DebugGuiDrawer = std::function<void(DebugGui&)>;

// One drawer at a time; installing replaces the previous one, an empty function removes it.
void SetDebugGuiDrawer(DebugGuiDrawer drawer);
const DebugGuiDrawer& GetDebugGuiDrawer();

}  // namespace platform
