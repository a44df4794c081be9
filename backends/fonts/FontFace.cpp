/*
 * Loads up to four font files with stb_truetype and measures characters at a height of one pixel,
 * so a caller multiplies by its text size. FaceOf picks the face for a code point, and Advance
 * measures with that face and caches the result. Info and Data expose the same faces raw; their
 * pointers hold only until a Load replaces the faces.
 */
#include "backends/fonts/FontFace.h"

#include <stb/stb_truetype.h>

#include <fstream>

#include "platform/Log.h"

namespace backends {

FontFiles GameFontFiles(const std::string& assetsRoot) {
    return {assetsRoot + "/Fonts/Dosis-ExtraBold.otf", assetsRoot + "/Fonts/wqy-microhei.ttc",
            assetsRoot + "/Fonts/DejaVuSans-Bold.ttf", assetsRoot + "/Fonts/fontawesome-webfont.ttf"};
}

struct FontFace::Face {
    // stbtt_fontinfo points into this buffer, so it must neither move nor be freed while `info` is
    // in use.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.0f;  // font units -> one pixel of height

    bool Open(const std::string& path) {
        // One read: the fallback font is megabytes, and a stream iterator takes a byte at a time.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        // The stream was opened at its end, so the position is the file size. An unopened or empty
        // file leaves `data` empty, and Open returns false.
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        data.clear();
        if (size > 0) {
            data.resize(static_cast<size_t>(size));
            in.seekg(0);
            if (!in.read(reinterpret_cast<char*>(data.data()), size)) data.clear();
        }
        // Index 0 selects the first font of a collection such as a .ttc file. The empty check must
        // come first, because stb reads the header without knowing the buffer's length.
        if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) return false;
        scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
        return true;
    }
    bool Has(uint32_t cp) const { return stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) != 0; }
    float AdvanceOf(uint32_t cp) const {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &bearing);
        return static_cast<float>(advance) * scale;
    }
};

FontFace::FontFace() = default;
FontFace::~FontFace() = default;

bool FontFace::Load(const FontFiles& files) {
    // Cached widths depend on which faces are loaded. If the main font then fails to open, the
    // previous faces stay in place.
    mAdvances.clear();
    auto main = std::make_unique<Face>();
    if (!main->Open(files.main)) {
        platform::Log::Error("Cannot read font " + files.main);
        return false;
    }
    mMain = std::move(main);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&mMain->info, &ascent, &descent, &gap);
    mAscent = static_cast<float>(ascent) * mMain->scale;
    // `descent` is negative below the baseline, so subtracting it adds height. With ascent 800,
    // descent -200 and gap 100 the scale is 1/1000 and the line height 1.1.
    mLineHeight = static_cast<float>(ascent - descent + gap) * mMain->scale;
    mFallback.reset();
    if (!files.fallback.empty()) {
        auto fallback = std::make_unique<Face>();
        if (fallback->Open(files.fallback))
            mFallback = std::move(fallback);
        else
            platform::Log::Warning("No fallback font at " + files.fallback + ": Chinese texts will show as '?'");
    }
    auto open = [](const std::string& path, const char* what) -> std::unique_ptr<Face> {
        if (path.empty()) return nullptr;
        auto f = std::make_unique<Face>();
        if (f->Open(path)) return f;
        platform::Log::Warning("Cannot read font " + path + ": " + what + " will show as '?'");
        return nullptr;
    };
    mCover = open(files.cover, "symbols the display face lacks");
    mIcons = open(files.icons, "icons");
    return true;
}

int FontFace::FaceOf(uint32_t cp) const {
    // The icon font's glyphs live in the private use area, where no text face has any.
    if (cp >= 0xF000 && cp <= 0xF8FF) return mIcons && mIcons->Has(cp) ? kIcons : -1;
    // The order is the preference: the cover face is asked before the fallback, although its
    // constant is higher.
    if (mMain && mMain->Has(cp)) return kMain;
    if (mCover && mCover->Has(cp)) return kCover;
    if (mFallback && mFallback->Has(cp)) return kFallback;
    return -1;
}

const FontFace::Face* FontFace::FaceAt(int face) const {
    switch (face) {
        case kMain: return mMain.get();
        case kFallback: return mFallback.get();
        case kCover: return mCover.get();
        case kIcons: return mIcons.get();
        default: return nullptr;
    }
}

float FontFace::Advance(uint32_t cp) const {
    if (!mMain) return 0.5f;
    auto it = mAdvances.find(cp);
    if (it != mAdvances.end()) return it->second;
    const int face = FaceOf(cp);
    const Face* f = FaceAt(face);
    // A character without a face is as wide as the main face's '?', which is shown in its place.
    const float advance = f ? f->AdvanceOf(cp) : mMain->AdvanceOf('?');
    // This const method writes the mutable cache, so concurrent calls need outside locking.
    mAdvances.emplace(cp, advance);
    return advance;
}

const stbtt_fontinfo* FontFace::Info(int face) const {
    const Face* f = FaceAt(face);
    return f ? &f->info : nullptr;
}

const unsigned char* FontFace::Data(int face) const {
    const Face* f = FaceAt(face);
    return f ? f->data.data() : nullptr;
}

}  // namespace backends
