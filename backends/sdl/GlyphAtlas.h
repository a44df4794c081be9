#pragma once
// Glyphs of one TrueType font baked once into an alpha atlas; text of any size is drawn by
// scaling the baked quads. No OpenGL here: the renderer uploads Pixels().

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sdl {

struct Glyph {
    float x0, y0, x1, y1;  // quad relative to the pen on the baseline, at the baked size
    float u0, v0, u1, v1;  // atlas coordinates
    float advance;
};

struct PlacedGlyph {
    float x0, y0, x1, y1;  // pixels, y down, relative to the text's top-left
    float u0, v0, u1, v1;
};

class GlyphAtlas {
public:
    // Bakes Latin and common symbols at `bakePx`. Logs and returns false when the file is unusable.
    // `fallbackPath` (optional, e.g. a CJK font) supplies every code point of `fallbackText`
    // the main font lacks, so the game's translated texts show in every language.
    bool Load(const std::string& ttfPath, float bakePx = 48.0f, const std::string& fallbackPath = {},
              std::string_view fallbackText = {});
    bool Loaded() const { return !mPixels.empty(); }

    const Glyph* Find(uint32_t codepoint) const;
    // Width of one line of text at `px`.
    float Measure(std::string_view utf8, float px) const;
    float LineHeight(float px) const { return mLineGap * px / mBakePx; }
    // Lays out `utf8` on one or more lines (split at '\n', wrapped at maxWidth when > 0).
    std::vector<PlacedGlyph> Layout(std::string_view utf8, float px, float maxWidth, float* outWidth,
                                    float* outHeight) const;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    const std::vector<uint8_t>& Pixels() const { return mPixels; }

private:
    std::vector<uint8_t> mPixels;
    int mWidth = 0, mHeight = 0;
    float mBakePx = 48.0f, mAscent = 0.0f, mLineGap = 0.0f;
    std::unordered_map<uint32_t, Glyph> mGlyphs;
};

// Next code point of UTF-8 text starting at `i`; advances `i`. Bad bytes give U+FFFD.
uint32_t NextCodepoint(std::string_view s, size_t& i);

}  // namespace sdl
