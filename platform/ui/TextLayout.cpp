/*
 * Decodes the text once into units with their advance at one pixel, then breaks and measures those
 * units at smaller and smaller sizes until the result fits or the minimum size is reached. Because
 * the advances scale with the size, the font is asked only once per character and each try just
 * divides the box width by the size. Line ranges refer to bytes of the original text, so the
 * caller must keep that text to draw from.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace platform {

// Needs i < s.size(). The lead byte gives the number of bytes that follow and the mask for its own
// bits: C3 A9 has one extra byte, so 0xC3 & 0x1F = 3 and (3 << 6) | 0x29 = 0xE9. A byte that does
// not continue the sequence is left unread, so the next call starts at it and a broken sequence
// does not swallow a good character.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

namespace {

constexpr float kShrinkStep = 0.94f;
constexpr float kSlack = 0.5f;  // pixels of rounding a fit may exceed its rect by

bool IsWide(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Punctuation that must not start a line.
bool IsClosing(uint32_t cp) {
    switch (cp) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B: case 0xFF09:
        case 0x300D: case 0x300F: case 0x3011: case 0x2026: case '!': case '?': case ',': case '.': case ':':
        case ';': case ')': case '%':
            return true;
        default:
            return false;
    }
}

// Punctuation that must not end a line.
bool IsOpening(uint32_t cp) { return cp == 0xFF08 || cp == 0x300C || cp == 0x300E || cp == 0x3010 || cp == '('; }

struct Unit {
    size_t begin, end;  // bytes
    uint32_t cp;
    float advance;      // at one pixel
};

// A line may start at `cur` when it follows a space, or when either side is a wide
// character, except before closing and after opening punctuation.
bool CanBreakBefore(const Unit& prev, const Unit& cur) {
    // A run of spaces stays with the line before it, where emit trims it, so a wrapped line does
    // not begin with a space.
    if (cur.cp == ' ') return false;
    if (prev.cp == ' ') return true;
    return (IsWide(prev.cp) || IsWide(cur.cp)) && !IsClosing(cur.cp) && !IsOpening(prev.cp);
}

// Lines of `units` no wider than maxWidth (one-pixel units) where a break is allowed;
// maxWidth <= 0 breaks only at '\n'.
void BreakLines(const std::vector<Unit>& units, float maxWidth, std::vector<TextLine>& out) {
    out.clear();
    auto emit = [&](size_t from, size_t to) {
        size_t last = to;
        while (last > from && units[last - 1].cp == ' ') --last;
        TextLine line;
        // With from at the end of the units, as for an empty text or after a final '\n', the line
        // is empty and sits at the end of the text. An empty text therefore still gives one line,
        // and "a\n" gives two.
        line.begin = from < units.size() ? units[from].begin : (units.empty() ? 0 : units.back().end);
        line.end = last > from ? units[last - 1].end : line.begin;
        for (size_t k = from; k < last; ++k) line.width += units[k].advance;
        out.push_back(line);
    };
    size_t lineStart = 0;
    size_t breakAt = SIZE_MAX;  // where the current line may end, SIZE_MAX: nowhere yet
    float width = 0.0f;         // units lineStart..i
    for (size_t i = 0; i < units.size(); ++i) {
        const Unit& u = units[i];
        if (u.cp == '\n') {
            emit(lineStart, i);
            lineStart = i + 1;
            breakAt = SIZE_MAX;
            width = 0.0f;
            continue;
        }
        width += u.advance;
        if (maxWidth <= 0.0f) continue;
        if (i > lineStart && CanBreakBefore(units[i - 1], u)) breakAt = i;
        // A space may hang over the edge, since it is trimmed. With advances of 1 and a width of
        // 4, "ab cd" reaches 5 at 'd'; the break noted before 'c' ends the first line as "ab", and
        // "cd" starts the next. Without a noted break the line grows past the width, and
        // LayoutText shrinks the text instead.
        if (u.cp == ' ' || width <= maxWidth || breakAt == SIZE_MAX) continue;
        emit(lineStart, breakAt);
        lineStart = breakAt;
        breakAt = SIZE_MAX;
        width = 0.0f;
        // The units from the break up to i already belong to the new line, so its width is summed
        // again from its start.
        for (size_t k = lineStart; k <= i; ++k) {
            width += units[k].advance;
            if (k > lineStart && CanBreakBefore(units[k - 1], units[k])) breakAt = k;
        }
    }
    emit(lineStart, units.size());
}

}  // namespace

TextLayoutResult LayoutText(const FontMetrics& metrics, std::string_view text, float fontSize, glm::vec2 box,
                            const TextFit& fit) {
    std::vector<Unit> units;
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t begin = i;
        const uint32_t cp = NextCodepoint(text, i);
        units.push_back({begin, i, cp, cp == '\n' ? 0.0f : metrics.Advance(cp)});
    }
    const float unitLine = metrics.LineHeight();
    // A minimum of 0 or not below the font size becomes the font size itself, so the loop below
    // runs once and does not shrink.
    const float minSize = fit.minFontSize > 0.0f && fit.minFontSize < fontSize ? fit.minFontSize : fontSize;

    TextLayoutResult r;
    float size = fontSize;
    while (true) {
        r.fontSize = size;
        r.lineHeight = unitLine * size;
        // Lines are broken again at each size, because smaller text fits more on a line: a box 200
        // wide holds 5 one-pixel units at size 40 and 10 at size 20.
        BreakLines(units, fit.wrap && box.x > 0.0f ? box.x / size : 0.0f, r.lines);
        float widest = 0.0f;
        for (TextLine& line : r.lines) {
            line.width *= size;
            widest = std::max(widest, line.width);
        }
        r.width = widest;
        r.height = r.lineHeight * static_cast<float>(r.lines.size());
        r.fits = r.width <= box.x + kSlack && r.height <= box.y + kSlack;
        if (r.fits || size <= minSize) break;
        // From 40 the sizes go 37.6, 35.3 and so on. Clamping makes the last try land exactly on
        // minSize, which ends the loop.
        size = std::max(minSize, size * kShrinkStep);
    }
    return r;
}

}  // namespace platform
