#pragma once
// Draws the interface as batched quads: rounded rectangles, sprites, fill amounts and text
// from the glyph atlas. Quads are drawn in the order given; a batch only breaks when the
// sprite texture changes or the clip rectangle does.

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backends/sdl/GlFrameRing.h"
#include "backends/sdl/GlShader.h"
#include "backends/fonts/FontFace.h"
#include "backends/sdl/GlyphAtlas.h"

namespace sdl {

enum class FillMethod { None, Horizontal, Vertical, Radial };

struct UiQuad {
    glm::vec4 rect{0.0f};     // x, y, width, height in pixels, y down from the top-left
    glm::vec4 color{1.0f};    // alpha already multiplied by group opacity
    float cornerRadius = 0.0f;
    int shade = 0;            // 0 flat, 1 bevel, 2 dome (platform::Image::Shade)
    std::string sprite;       // file path of a PNG, empty for a plain shape
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;
    glm::vec4 clip{0.0f};     // x, y, w, h; zero size = no clip
    // When set, the quad's exact corners (top-left, top-right, bottom-right, bottom-left),
    // for rotated items; `rect` still gives its size.
    bool hasCorners = false;
    glm::vec2 corners[4]{};
};

struct UiText {
    glm::vec4 rect{0.0f};
    glm::vec4 color{1.0f};
    std::string text;
    float fontSize = 28.0f;
    int alignH = 1;  // 0 left, 1 centre, 2 right
    int alignV = 1;  // 0 top, 1 middle, 2 bottom
    bool wrap = true;
    float minFontSize = 0.0f;  // shrinks down to this to fit its rect (0: never)
    glm::vec4 clip{0.0f};
    // A soft drop shadow under the letters: light texts on the world and on coloured
    // buttons stay readable. Negative: the renderer decides (light texts get one).
    float shadow = -1.0f;
    bool outline = false;  // a dark rim all round (texts over the busy world)
};

// One drawable element: a quad or a text.
struct UiElement {
    bool isText = false;
    UiQuad quad;
    UiText text;
};

// The fonts of the interface: the display face, a cover face for the symbols it lacks, a
// fallback for the characters of `fallbackText` (the translations) that neither has, and the
// icon font.
struct FontSetup {
    FontSetup() = default;
    FontSetup(std::string mainFont) : font(std::move(mainFont)) {}  // NOLINT: a path reads naturally
    std::string font;
    std::string fallbackFont;
    std::string fallbackText;
    // Where the baked atlas is kept between starts (GlyphAtlas::SaveCache); empty: nowhere.
    std::string cacheFile;
    std::string coverFont;
    std::string iconFont;

    // The game's font files (backends::GameFontFiles) with the translations' text.
    static FontSetup Of(const backends::FontFiles& files, std::string translations) {
        FontSetup f(files.main);
        f.fallbackFont = files.fallback;
        f.fallbackText = std::move(translations);
        f.coverFont = files.cover;
        f.iconFont = files.icons;
        return f;
    }
};

class GlUiRenderer {
public:
    ~GlUiRenderer();
    bool Init(const FontSetup& fonts);
    // Once a frame, before its draws: the GlFrameRing slot of the frame.
    void BeginFrame(int slot) { mVertices.BeginFrame(slot); }
    // Screen size in pixels; `scale` converts the elements' pixels to the framebuffer's.
    void Draw(const std::vector<UiElement>& elements, int screenW, int screenH);
    int LastDrawCalls() const { return mDrawCalls; }
    const GlyphAtlas& Atlas() const { return mAtlas; }

private:
    struct Vertex {
        float x, y;        // pixels
        float u, v;        // texture coordinates (atlas or sprite)
        float lx, ly;      // position in the quad, 0..1
        float r, g, b, a;
        float hw, hh;      // half size in pixels (rounded corners)
        float radius;
        float mode;        // 0 shape, 1 sprite, 2 glyph
        float fillMethod, fillAmount;
        float shade;
    };
    unsigned Texture(const std::string& path);
    void Flush(unsigned sprite, const glm::vec4& clip, int screenH);
    void AddQuad(const glm::vec4& rect, const glm::vec4& uv, const UiQuad& q, float mode);

    GlShader mShader;
    GlyphAtlas mAtlas;
    void PointVertices();

    unsigned mVao = 0, mAtlasTex = 0, mWhiteTex = 0;
    GlStreamBuffer mVertices;
    unsigned mPointedBuffer = 0;  // the buffer the VAO's attributes read
    std::map<std::string, unsigned> mTextures;  // 0 = failed to load
    std::vector<Vertex> mVerts;
    int mDrawCalls = 0;
    int uScreen = -1, uAtlas = -1, uSprite = -1;
};

}  // namespace sdl
