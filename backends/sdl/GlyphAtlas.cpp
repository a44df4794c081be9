#include "backends/sdl/GlyphAtlas.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/Log.h"

namespace sdl {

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

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

bool GlyphAtlas::Load(const std::string& ttfPath, float bakePx, const std::string& fallbackPath,
                      std::string_view fallbackText) {
    std::vector<unsigned char> ttf = ReadFile(ttfPath);
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        platform::Log::Error("Cannot read font " + ttfPath);
        return false;
    }
    mBakePx = bakePx;
    mWidth = 2048;
    mHeight = 2048;
    mPixels.assign(static_cast<size_t>(mWidth) * mHeight, 0);
    stbtt_pack_context pc;
    stbtt_PackBegin(&pc, mPixels.data(), mWidth, mHeight, 0, 2, nullptr);
    stbtt_PackSetOversampling(&pc, 1, 1);
    auto keep = [&](uint32_t cp, const stbtt_packedchar& p) {
        mGlyphs[cp] = Glyph{p.xoff, p.yoff, p.xoff2, p.yoff2, p.x0 / float(mWidth), p.y0 / float(mHeight),
                            p.x1 / float(mWidth), p.y1 / float(mHeight), p.xadvance};
    };

    // Basic Latin, Latin-1, general punctuation, arrows and a few symbols the windows use.
    struct Range { int first, count; };
    const Range ranges[] = {{32, 95}, {160, 96}, {0x2010, 0x30}, {0x2190, 0x10}, {0x2600, 0x20}, {0x25A0, 0x60}};
    for (const Range& r : ranges) {
        std::vector<stbtt_packedchar> chars(static_cast<size_t>(r.count));
        stbtt_PackFontRange(&pc, ttf.data(), 0, bakePx, r.first, r.count, chars.data());
        for (int k = 0; k < r.count; ++k)
            if (stbtt_FindGlyphIndex(&info, r.first + k) != 0) keep(static_cast<uint32_t>(r.first + k), chars[size_t(k)]);
    }

    // Code points of the fallback text that the main font does not have.
    std::vector<int> missing;
    for (size_t i = 0; i < fallbackText.size();) {
        const uint32_t cp = NextCodepoint(fallbackText, i);
        if (cp >= 0x80 && !mGlyphs.count(cp) && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0)
            missing.push_back(static_cast<int>(cp));
    }
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    std::vector<unsigned char> fallback = missing.empty() ? std::vector<unsigned char>() : ReadFile(fallbackPath);
    if (!missing.empty() && fallback.empty()) {
        platform::Log::Warning("No fallback font at " + fallbackPath + ": " + std::to_string(missing.size()) +
                               " characters of the translations will show as '?'");
    } else if (!missing.empty()) {
        std::vector<stbtt_packedchar> chars(missing.size());
        stbtt_pack_range range{};
        range.font_size = bakePx;
        range.array_of_unicode_codepoints = missing.data();
        range.num_chars = static_cast<int>(missing.size());
        range.chardata_for_range = chars.data();
        stbtt_PackFontRanges(&pc, fallback.data(), 0, &range, 1);
        for (size_t k = 0; k < missing.size(); ++k)
            if (chars[k].x1 > chars[k].x0 || chars[k].xadvance > 0.0f) keep(static_cast<uint32_t>(missing[k]), chars[k]);
    }
    stbtt_PackEnd(&pc);

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, bakePx);
    mAscent = ascent * scale;
    mLineGap = (ascent - descent + gap) * scale;
    return true;
}

const Glyph* GlyphAtlas::Find(uint32_t cp) const {
    auto it = mGlyphs.find(cp);
    if (it != mGlyphs.end()) return &it->second;
    it = mGlyphs.find('?');
    return it != mGlyphs.end() ? &it->second : nullptr;
}

float GlyphAtlas::Measure(std::string_view s, float px) const {
    float w = 0.0f, best = 0.0f;
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = NextCodepoint(s, i);
        if (cp == '\n') {
            best = std::max(best, w);
            w = 0.0f;
            continue;
        }
        if (const Glyph* g = Find(cp)) w += g->advance;
    }
    return std::max(best, w) * px / mBakePx;
}

std::vector<PlacedGlyph> GlyphAtlas::Layout(std::string_view s, float px, float maxWidth, float* outWidth,
                                            float* outHeight) const {
    std::vector<PlacedGlyph> out;
    const float k = px / mBakePx;
    float penX = 0.0f, lineTop = 0.0f, widest = 0.0f;
    size_t lineStart = 0;  // index into out of the current line's first glyph
    size_t lastSpaceOut = SIZE_MAX;
    float spacePen = 0.0f;  // pen position just after the last space
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = NextCodepoint(s, i);
        if (cp == '\n') {
            widest = std::max(widest, penX);
            penX = 0.0f;
            lineTop += LineHeight(px);
            lineStart = out.size();
            lastSpaceOut = SIZE_MAX;
            continue;
        }
        const Glyph* g = Find(cp);
        if (!g) continue;
        if (maxWidth > 0.0f && penX + g->advance * k > maxWidth && cp != ' ' && lastSpaceOut != SIZE_MAX &&
            lastSpaceOut >= lineStart) {
            // Move the word after the last space to a new line.
            const float shift = spacePen;
            widest = std::max(widest, shift);
            lineTop += LineHeight(px);
            for (size_t j = lastSpaceOut; j < out.size(); ++j) {
                out[j].x0 -= shift;
                out[j].x1 -= shift;
                out[j].y0 += LineHeight(px);
                out[j].y1 += LineHeight(px);
            }
            penX -= shift;
            lineStart = lastSpaceOut;
            lastSpaceOut = SIZE_MAX;
        }
        if (cp == ' ') {
            penX += g->advance * k;
            lastSpaceOut = out.size();
            spacePen = penX;
            continue;
        }
        const float base = lineTop + mAscent * k;
        out.push_back({penX + g->x0 * k, base + g->y0 * k, penX + g->x1 * k, base + g->y1 * k, g->u0, g->v0, g->u1, g->v1});
        penX += g->advance * k;
    }
    widest = std::max(widest, penX);
    if (outWidth) *outWidth = widest;
    if (outHeight) *outHeight = lineTop + LineHeight(px);
    return out;
}

}  // namespace sdl
