#pragma once
// Glyphs of the interface font (backends/fonts/FontFace) baked once into an alpha atlas;
// text of any size is drawn by scaling the baked quads. The line breaks and the size a text
// is drawn at come from platform::LayoutText over the same face, so drawing and the fit
// checks agree. No OpenGL here: the renderer uploads Pixels().

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backends/fonts/FontFace.h"
#include "platform/ui/TextLayout.h"

namespace sdl {

struct Glyph {
    float x0, y0, x1, y1;  // quad relative to the pen on the baseline, at the baked size
    float u0, v0, u1, v1;  // atlas coordinates
    float advance;
};

struct PlacedGlyph {
    float x0, y0, x1, y1;  // pixels, y down, relative to the text rect's top-left
    float u0, v0, u1, v1;
};

class GlyphAtlas {
public:
    // Bakes Latin and common symbols at `bakePx`. Logs and returns false when the file is unusable.
    // `fallbackPath` (optional, e.g. a CJK font) supplies every code point of `fallbackText`
    // the main font lacks, so the game's translated texts show in every language.
    bool Load(const std::string& ttfPath, float bakePx = 48.0f, const std::string& fallbackPath = {},
              std::string_view fallbackText = {});
    // The same with the whole chain of faces (backends/fonts/FontFace.h): the cover face's
    // symbols and the icon set's glyphs (platform/ui/Icons.h) are baked too.
    bool Load(const backends::FontFiles& files, float bakePx, std::string_view fallbackText);
    bool Loaded() const { return mLoaded; }

    const Glyph* Find(uint32_t codepoint) const;
    const platform::FontMetrics& Metrics() const { return mFace; }
    // Width of the widest line of text at `px`.
    float Measure(std::string_view utf8, float px) const;
    float LineHeight(float px) const { return mFace.LineHeight() * px; }
    // Lays `utf8` out in a box (wrapping and shrinking as LayoutText decides) and places its
    // glyphs, each line aligned on its own: alignH 0 left, 1 centre, 2 right; alignV 0 top,
    // 1 middle, 2 bottom.
    std::vector<PlacedGlyph> Layout(std::string_view utf8, float px, glm::vec2 box, const platform::TextFit& fit,
                                    int alignH = 0, int alignV = 0, platform::TextLayoutResult* outLayout = nullptr) const;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    const std::vector<uint8_t>& Pixels() const { return mPixels; }
    // Frees the pixels once a texture holds them (megabytes); glyphs and layout stay usable.
    void ReleasePixels() { std::vector<uint8_t>().swap(mPixels); }

    // ---- Kept on disk -------------------------------------------------------------------
    // Baking reads megabytes of fonts and packs hundreds of glyphs; a start can load the
    // result instead. The key names what the atlas is baked from (files with their sizes
    // and times, the size, the fallback text), so a changed font or translation bakes
    // afresh. `mips` are the renderer's smaller levels (level 1 down), kept alongside.
    static std::string CacheKey(const backends::FontFiles& files, float bakePx, std::string_view fallbackText);
    static std::string CacheKey(const std::string& ttfPath, float bakePx, const std::string& fallbackPath,
                                std::string_view fallbackText);
    bool SaveCache(const std::string& file, const std::string& key, const std::vector<std::vector<uint8_t>>& mips) const;
    // False (and no atlas taken) when the file is missing, damaged or for another key. The
    // faces are loaded for measuring, as Load does (the fallback only when there is fallback text).
    bool LoadCache(const std::string& file, const std::string& key, const backends::FontFiles& faces,
                   std::vector<std::vector<uint8_t>>& mips);

private:
    backends::FontFace mFace;
    std::vector<uint8_t> mPixels;
    bool mLoaded = false;
    int mWidth = 0, mHeight = 0;
    float mBakePx = 48.0f;
    std::unordered_map<uint32_t, Glyph> mGlyphs;
};

// Next code point of UTF-8 text starting at `i`; advances `i`. Bad bytes give U+FFFD.
inline uint32_t NextCodepoint(std::string_view s, size_t& i) { return platform::NextCodepoint(s, i); }

}  // namespace sdl
