#pragma once
// The game's interface font as metrics: the main face (a rounded bold display face), a cover
// face for the symbols and accents it lacks, a fallback face (Chinese) for the rest, and the
// icon font for the icon glyphs (platform/ui/Icons.h). The glyph atlas draws with these advances and the
// text-fit checks measure with them, so what fits in a test fits on screen.
//
//   FontFace face;
//   if (face.Load(GameFontFiles(root))) LayoutText(face, "设置", 40, {200, 60}, {});

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/TextLayout.h"

struct stbtt_fontinfo;

namespace backends {

// The font files of the interface under the assets folder.
struct FontFiles {
    std::string main;
    std::string fallback;  // may be missing: its characters then show as '?'
    std::string cover;     // optional
    std::string icons;     // optional: without it icons show as '?'
};
FontFiles GameFontFiles(const std::string& assetsRoot);

class FontFace : public platform::FontMetrics {
public:
    FontFace();
    ~FontFace() override;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // False (logged) when the main font cannot be read; a missing fallback only warns.
    bool Load(const FontFiles& files);
    bool Loaded() const { return mMain != nullptr; }

    float Advance(uint32_t codepoint) const override;
    float LineHeight() const override { return mLineHeight; }
    float Ascent() const { return mAscent; }  // one pixel

    // Which face draws a code point: 0 main, 1 fallback, 2 cover, 3 icons, -1 none ('?').
    static constexpr int kMain = 0, kFallback = 1, kCover = 2, kIcons = 3;
    int FaceOf(uint32_t codepoint) const;
    // The raw face for a rasteriser (null when not loaded).
    const stbtt_fontinfo* Info(int face) const;
    const unsigned char* Data(int face) const;

private:
    struct Face;
    std::unique_ptr<Face> mMain;
    std::unique_ptr<Face> mFallback;
    std::unique_ptr<Face> mCover;
    std::unique_ptr<Face> mIcons;
    const Face* FaceAt(int face) const;
    float mLineHeight = 1.2f, mAscent = 1.0f;
    mutable std::unordered_map<uint32_t, float> mAdvances;
};

}  // namespace backends
