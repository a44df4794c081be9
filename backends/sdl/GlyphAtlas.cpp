/*
 * Rasterises characters from a chain of font faces into one 8-bit image and keeps, per code point,
 * a quad and its place in that image. Load does the baking; SaveCache writes the result to disk
 * and LoadCache can take its place when the key from CacheKey matches. mFace decides which face
 * supplies a character and also measures text, so it is loaded on both routes. Layout lets
 * platform::LayoutText break the lines and choose the size, then scales the baked quads to it.
 * SaveCache needs the pixels, so it has to run before ReleasePixels.
 */
#include "backends/sdl/GlyphAtlas.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/ui/Icons.h"

namespace sdl {

// Without fallback text there is nothing to take from the fallback font, so its path is dropped.
// The cover and icon faces stay empty.
bool GlyphAtlas::Load(const std::string& ttfPath, float bakePx, const std::string& fallbackPath,
                      std::string_view fallbackText) {
    return Load(backends::FontFiles{ttfPath, fallbackText.empty() ? std::string() : fallbackPath, {}, {}}, bakePx,
                fallbackText);
}

// Bakes in rounds: the fixed ranges from the main face, then cover and icon characters, then what
// the fallback text still lacks. If the faces do not load, it returns before the old glyphs and
// pixels are cleared, but Loaded() is already false.
bool GlyphAtlas::Load(const backends::FontFiles& files, float bakePx, std::string_view fallbackText) {
    mLoaded = false;
    const std::string& fallbackPath = files.fallback;
    if (!mFace.Load(files)) return false;
    mBakePx = bakePx;
    mWidth = 2048;
    mHeight = 2048;
    mPixels.assign(static_cast<size_t>(mWidth) * mHeight, 0);
    mGlyphs.clear();
    stbtt_pack_context pc;
    // A stride of 0 means tightly packed rows. The 2 pixels of padding keep neighbours from
    // bleeding into a glyph when the texture is filtered.
    stbtt_PackBegin(&pc, mPixels.data(), mWidth, mHeight, 0, 2, nullptr);
    stbtt_PackSetOversampling(&pc, 1, 1);
    // Turns packed pixel positions into texture coordinates: x0 = 512 in the 2048 wide atlas
    // becomes u0 = 0.25.
    auto keep = [&](uint32_t cp, const stbtt_packedchar& p) {
        // Advances come from the face, the same numbers the layout measures with.
        mGlyphs[cp] = Glyph{p.xoff, p.yoff, p.xoff2, p.yoff2, p.x0 / float(mWidth), p.y0 / float(mHeight),
                            p.x1 / float(mWidth), p.y1 / float(mHeight), mFace.Advance(cp) * bakePx};
    };

    // Basic Latin, Latin-1, general punctuation, arrows, shapes and the symbols and dingbats
    // the windows use as icons (the gear, the tick).
    struct Range { int first, count; };
    // Pairs of first code point and count: {32, 95} covers 32 to 126, and {160, 96} covers 160 to
    // 255, leaving out the control codes between them.
    const Range ranges[] = {{32, 95}, {160, 96}, {0x2010, 0x30}, {0x2190, 0x70}, {0x25A0, 0x60}, {0x2600, 0x100}, {0x2700, 0xC0}};
    const unsigned char* mainData = mFace.Data(0);
    for (const Range& r : ranges) {
        std::vector<stbtt_packedchar> chars(static_cast<size_t>(r.count));
        // The whole range is packed, and for a character the font lacks stb_truetype uses the
        // font's missing-character glyph. Hence the FaceOf test below, which keeps only what
        // really belongs to face 0.
        stbtt_PackFontRange(&pc, mainData, 0, bakePx, r.first, r.count, chars.data());
        for (int k = 0; k < r.count; ++k)
            if (mFace.FaceOf(static_cast<uint32_t>(r.first + k)) == 0) keep(static_cast<uint32_t>(r.first + k), chars[size_t(k)]);
    }
    // A list of code points from one face of the chain.
    auto packList = [&](int face, std::vector<int>& cps) {
        // An empty list or a face that is not there is simply passed over.
        if (cps.empty() || !mFace.Data(face)) return;
        std::vector<stbtt_packedchar> chars(cps.size());
        stbtt_pack_range range{};
        range.font_size = bakePx;
        range.array_of_unicode_codepoints = cps.data();
        range.num_chars = static_cast<int>(cps.size());
        range.chardata_for_range = chars.data();
        stbtt_PackFontRanges(&pc, mFace.Data(face), 0, &range, 1);
        // A space has no area but does have an advance, so it is kept. An entry left at zero, such
        // as a character that found no room, is not recorded, and Find answers with '?' for it.
        for (size_t k = 0; k < cps.size(); ++k)
            if (chars[k].x1 > chars[k].x0 || chars[k].xadvance > 0.0f) keep(static_cast<uint32_t>(cps[k]), chars[k]);
    };
    // What the display face lacks among those, and among the translations' characters, from
    // the cover face; the icons from the icon font.
    std::vector<int> fromCover, fromIcons;
    for (const Range& r : ranges)
        for (int k = 0; k < r.count; ++k)
            if (mFace.FaceOf(static_cast<uint32_t>(r.first + k)) == backends::FontFace::kCover) fromCover.push_back(r.first + k);
    for (size_t i = 0; i < fallbackText.size();) {
        const uint32_t cp = NextCodepoint(fallbackText, i);
        // Range characters meant for the cover face are not in mGlyphs yet, so they can be added a
        // second time here; the sort and unique below remove them.
        if (!mGlyphs.count(cp) && mFace.FaceOf(cp) == backends::FontFace::kCover) fromCover.push_back(static_cast<int>(cp));
    }
    const std::string icons = platform::icons::All();
    for (size_t i = 0; i < icons.size();) {
        const uint32_t cp = NextCodepoint(icons, i);
        if (mFace.FaceOf(cp) == backends::FontFace::kIcons) fromIcons.push_back(static_cast<int>(cp));
    }
    // Texts repeat characters; without this step each repeat would take up atlas space of its own.
    for (std::vector<int>* v : {&fromCover, &fromIcons}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    packList(backends::FontFace::kCover, fromCover);
    packList(backends::FontFace::kIcons, fromIcons);

    // Code points of the fallback text that the main font does not have.
    std::vector<int> missing;
    // Counts occurrences, so a character used five times adds five.
    int unavailable = 0;
    for (size_t i = 0; i < fallbackText.size();) {
        const uint32_t cp = NextCodepoint(fallbackText, i);
        // Skips ASCII, line breaks included, and whatever the earlier rounds have baked. This loop
        // must therefore run after both packList calls.
        if (cp < 0x80 || mGlyphs.count(cp)) continue;
        const int face = mFace.FaceOf(cp);
        if (face == 1) missing.push_back(static_cast<int>(cp));
        else if (face < 0) ++unavailable;
    }
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    // The warning is given only when face 1 is not loaded; with a fallback present, characters
    // that no face has pass silently.
    if (unavailable > 0 && !mFace.Info(1)) {
        platform::Log::Warning("No fallback font at " + fallbackPath + ": " + std::to_string(unavailable) +
                               " characters of the translations will show as '?'");
    }
    if (!missing.empty()) {
        std::vector<stbtt_packedchar> chars(missing.size());
        stbtt_pack_range range{};
        range.font_size = bakePx;
        range.array_of_unicode_codepoints = missing.data();
        range.num_chars = static_cast<int>(missing.size());
        range.chardata_for_range = chars.data();
        stbtt_PackFontRanges(&pc, mFace.Data(1), 0, &range, 1);
        for (size_t k = 0; k < missing.size(); ++k)
            if (chars[k].x1 > chars[k].x0 || chars[k].xadvance > 0.0f) keep(static_cast<uint32_t>(missing[k]), chars[k]);
    }
    // Frees the packer's working memory only; the image belongs to mPixels.
    stbtt_PackEnd(&pc);
    mLoaded = true;
    return true;
}

// ---- Kept on disk -----------------------------------------------------------------------

namespace {

// Eight bytes with no terminator. The cache key says nothing about the file layout, so a change to
// Glyph or to the order of the fields needs a new value here, or old files would be misread.
constexpr char kCacheMagic[8] = {'S', 'W', 'G', 'L', 'Y', 'P', 'H', '2'};

// Path, size and write time, as in "a.ttf:1200:987". A missing file gets a stamp of its own, so
// the key changes once the file appears. If only the time cannot be read, 0 stands in for it.
std::string FileStamp(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return path + ":missing";
    const auto time = std::filesystem::last_write_time(path, ec).time_since_epoch().count();
    return path + ":" + std::to_string(size) + ":" + std::to_string(ec ? 0 : time);
}

// Xors in a byte, then multiplies, wrapping at 64 bits. Reading through unsigned char keeps bytes
// above 127 from being sign-extended. The result is stored in cache keys, so changing the
// constants makes existing caches stale.
uint64_t Fnv1a(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Copies the raw bytes in the machine's own order and padding, so T must be trivially copyable and
// the file suits only builds with the same layout.
template <class T> void Put(std::string& out, const T& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

}  // namespace

// Empty paths leave empty fields, so each file keeps its position. With a main font alone the key
// looks like "a.ttf:1200:987||||48.000000|" followed by the text's hash.
std::string GlyphAtlas::CacheKey(const backends::FontFiles& files, float bakePx, std::string_view fallbackText) {
    auto stamp = [](const std::string& path) { return path.empty() ? std::string() : FileStamp(path); };
    return stamp(files.main) + "|" + stamp(files.fallback) + "|" + stamp(files.cover) + "|" + stamp(files.icons) + "|" +
           std::to_string(bakePx) + "|" + std::to_string(Fnv1a(fallbackText));
}

std::string GlyphAtlas::CacheKey(const std::string& ttfPath, float bakePx, const std::string& fallbackPath,
                                 std::string_view fallbackText) {
    return CacheKey(backends::FontFiles{ttfPath, fallbackPath, {}, {}}, bakePx, fallbackText);
}

// Writes magic, key length, key, bake size, width, height, glyph count, glyphs, pixels, level
// count, and each level behind its length. LoadCache reads in exactly this order, so the two must
// change together. Returns false once the pixels are released.
bool GlyphAtlas::SaveCache(const std::string& file, const std::string& key,
                           const std::vector<std::vector<uint8_t>>& mips) const {
    if (!Loaded() || mPixels.empty()) return false;
    std::string out(kCacheMagic, sizeof kCacheMagic);
    Put(out, static_cast<uint32_t>(key.size()));
    out += key;
    Put(out, mBakePx);
    Put(out, static_cast<int32_t>(mWidth));
    Put(out, static_cast<int32_t>(mHeight));
    Put(out, static_cast<uint32_t>(mGlyphs.size()));
    for (const auto& [cp, g] : mGlyphs) {
        Put(out, cp);
        Put(out, g);
    }
    // No length is stored for the pixels; the reader works it out from width times height.
    out.append(reinterpret_cast<const char*>(mPixels.data()), mPixels.size());
    Put(out, static_cast<uint32_t>(mips.size()));
    for (const auto& level : mips) {
        Put(out, static_cast<uint64_t>(level.size()));
        out.append(reinterpret_cast<const char*>(level.data()), level.size());
    }
    // Written aside and renamed, so a reader never sees half a file.
    std::error_code ec;
    // An error here is not checked on its own: without the directory, opening the temporary file
    // fails and the write below reports it.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    const std::string temp = file + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f.write(out.data(), static_cast<std::streamsize>(out.size()))) {
            platform::Log::Warning("Cannot keep the glyph atlas in " + file);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) platform::Log::Warning("Cannot keep the glyph atlas in " + file + ": " + ec.message());
    return !ec;
}

// Everything is read into locals and handed over at the end, so a damaged file leaves the current
// glyphs, pixels and `mips` as they were.
bool GlyphAtlas::LoadCache(const std::string& file, const std::string& key, const backends::FontFiles& faces,
                           std::vector<std::vector<uint8_t>>& mips) {
    // Read piece by piece straight into place: the pixels are megabytes.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // The file was opened at its end, so the position is its size.
    const std::streamoff size = in.tellg();
    in.seekg(0);
    std::streamoff left = size;
    // Checks each length against the bytes left before reading, so a wrong length in the file is
    // refused instead of running past the end.
    auto take = [&](void* dst, std::streamoff n) {
        if (n < 0 || n > left || !in.read(static_cast<char*>(dst), n)) return false;
        left -= n;
        return true;
    };
    auto get = [&](auto& v) { return take(&v, static_cast<std::streamoff>(sizeof v)); };
    char magic[sizeof kCacheMagic];
    uint32_t keySize = 0;
    // The key length is compared first, so the string below is sized by the expected key and not
    // by a number from the file.
    if (!take(magic, sizeof magic) || std::memcmp(magic, kCacheMagic, sizeof magic) != 0 || !get(keySize) ||
        keySize != key.size())
        return false;
    std::string stored(keySize, '\0');
    if (!take(stored.data(), keySize) || stored != key) return false;
    float bakePx = 0;
    int32_t width = 0, height = 0;
    uint32_t count = 0;
    if (!get(bakePx) || !get(width) || !get(height) || !get(count)) return false;
    // Bounds the sizes before memory is set aside for them; the largest image accepted is 8192 x
    // 8192, about 67 million bytes.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || count > 1000000) return false;
    std::unordered_map<uint32_t, Glyph> glyphs;
    glyphs.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t cp = 0;
        Glyph g{};
        if (!get(cp) || !get(g)) return false;
        glyphs[cp] = g;
    }
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> image(pixels);
    uint32_t levels = 0;
    if (!take(image.data(), static_cast<std::streamoff>(pixels)) || !get(levels) || levels > 32) return false;
    std::vector<std::vector<uint8_t>> loaded(levels);
    for (auto& level : loaded) {
        uint64_t bytes = 0;
        // The stored levels are smaller than the base image, so a longer one means damage and is
        // refused before the resize.
        if (!get(bytes) || bytes > pixels) return false;
        level.resize(static_cast<size_t>(bytes));
        if (!take(level.data(), static_cast<std::streamoff>(bytes))) return false;
    }
    // Bytes left over mean the file does not have the expected layout.
    if (left != 0) return false;
    // The layout measures with the faces themselves, so they are read either way (one read
    // each); only the packing and the rasterising are skipped.
    if (!mFace.Load(faces)) return false;
    // Nothing from here on can fail, so the atlas changes as a whole.
    mBakePx = bakePx;
    mWidth = width;
    mHeight = height;
    mGlyphs = std::move(glyphs);
    mPixels = std::move(image);
    mLoaded = true;
    mips = std::move(loaded);
    return true;
}

// Falls back to '?', and to null if even that was not baked. The pointer goes into mGlyphs and
// lasts until the next Load or LoadCache replaces the map.
const Glyph* GlyphAtlas::Find(uint32_t cp) const {
    auto it = mGlyphs.find(cp);
    if (it != mGlyphs.end()) return &it->second;
    it = mGlyphs.find('?');
    return it != mGlyphs.end() ? &it->second : nullptr;
}

// Works from the face alone, so it does not need the atlas pixels.
float GlyphAtlas::Measure(std::string_view s, float px) const {
    return platform::LayoutText(mFace, s, px, {0.0f, 0.0f}, platform::TextFit{false, 0.0f}).width;
}

std::vector<PlacedGlyph> GlyphAtlas::Layout(std::string_view s, float px, glm::vec2 box, const platform::TextFit& fit,
                                            int alignH, int alignV, platform::TextLayoutResult* outLayout) const {
    std::vector<PlacedGlyph> out;
    const platform::TextLayoutResult layout = platform::LayoutText(mFace, s, px, box, fit);
    // The layout may have shrunk the text, so the scale uses its size and not `px`: 24 from a bake
    // at 48 gives 0.5.
    const float k = layout.fontSize / mBakePx;
    const float ascent = mFace.Ascent() * layout.fontSize;
    // Text taller than the box sticks out instead of being clipped: height 30 in a box of 20
    // starts at -5 when centred and at -10 when aligned to the bottom.
    const float top = alignV == 0 ? 0.0f : alignV == 1 ? (box.y - layout.height) * 0.5f : box.y - layout.height;
    float lineTop = top;
    for (const platform::TextLine& line : layout.lines) {
        // Uses each line's own width: 120 in a box of 200 starts at 40 when centred and at 80 when
        // aligned right.
        float penX = alignH == 0 ? 0.0f : alignH == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
        // Glyph quads are relative to the baseline, so the ascent is added to the top of the line.
        const float base = lineTop + ascent;
        for (size_t i = line.begin; i < line.end;) {
            const uint32_t cp = NextCodepoint(s, i);
            const Glyph* g = Find(cp);
            if (!g) continue;
            // A space needs no quad, but the pen still moves past it below.
            if (cp != ' ')
                out.push_back({penX + g->x0 * k, base + g->y0 * k, penX + g->x1 * k, base + g->y1 * k, g->u0, g->v0,
                               g->u1, g->v1});
            // Glyphs stand in for missing ones ('?'), so the pen moves as the layout measured.
            penX += mFace.Advance(cp) * layout.fontSize;
        }
        lineTop += layout.lineHeight;
    }
    if (outLayout) *outLayout = layout;
    return out;
}

}  // namespace sdl
