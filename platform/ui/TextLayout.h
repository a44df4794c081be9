#pragma once
// How a text fits its rect: line breaks and the font size, from the advances of a font.
// The renderer draws what this returns and the tests check it, so both agree on what
// fits. No font files here: a FontMetrics gives the advances (the desktop backend's font
// face, or a fake in tests).
//
//   TextLayoutResult r = LayoutText(metrics, "Einstellungen", 40, {200, 50}, {});
//   r.fontSize  // <= 40: the size it was drawn at
//   r.lines     // byte ranges of each line, with their widths at that size
//   r.fits      // false when even the smallest size overflows the rect
//
// Breaking: at '\n' always; with wrap, after spaces (which are dropped at the line's end)
// and around Chinese, Japanese and Korean characters, but never before closing or after
// opening punctuation ("，", "！", "（"). A word wider than the rect is not split; the
// text shrinks instead, step by step down to the minimum size.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // At a font size of one pixel.
    virtual float Advance(uint32_t codepoint) const = 0;
    virtual float LineHeight() const = 0;
};

struct TextFit {
    bool wrap = true;
    float minFontSize = 0.0f;  // 0 or above the font size: never shrink
};

struct TextLine {
    size_t begin = 0, end = 0;  // bytes of the text, trailing spaces excluded
    float width = 0.0f;         // pixels at the result's font size
};

struct TextLayoutResult {
    float fontSize = 0.0f;
    float lineHeight = 0.0f;  // pixels
    std::vector<TextLine> lines;
    float width = 0.0f, height = 0.0f;
    bool fits = true;
};

TextLayoutResult LayoutText(const FontMetrics& metrics, std::string_view utf8, float fontSize, glm::vec2 box,
                            const TextFit& fit);

// Next code point of UTF-8 text starting at `i`; advances `i`. Bad bytes give U+FFFD.
uint32_t NextCodepoint(std::string_view s, size_t& i);

}  // namespace platform
