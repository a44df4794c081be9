/*
 * Turns a list of UiElements into textured triangles and draws them with one shader for shapes,
 * sprites and glyphs. Init bakes the glyph atlas or loads it from its cache and uploads it with
 * its mip levels. Draw walks the elements in order, AddQuad gathers six vertices a quad in mVerts,
 * and Flush copies them to the stream buffer and draws them when the clip or sprite changes and
 * once at the end. Sprite textures are loaded on first use and kept until the destructor.
 */
#include "backends/sdl/GlUiRenderer.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/Log.h"

namespace sdl {
namespace {

// Positions come in pixels with y down and leave in clip space with y up: on a 1000 x 500 screen
// (250, 125) becomes (-0.5, 0.5).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in float aRadius;
layout(location = 6) in float aMode;
layout(location = 7) in vec2 aFill;
layout(location = 8) in float aShade;
uniform vec2 uScreen;
out vec2 vUv; out vec2 vLocal; out vec4 vColor; out vec2 vHalf;
flat out float vRadius; flat out float vMode; flat out vec2 vFill; flat out float vShade;
void main() {
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
    vUv = aUv; vLocal = aLocal; vColor = aColor; vHalf = aHalf;
    vRadius = aRadius; vMode = aMode; vFill = aFill; vShade = aShade;
}
)";

// The steps build on each other: cut by the fill, take the colour from atlas or sprite, shade it,
// then round the corners. The radial fill measures the turn from the top, so the middle of the
// right edge is at 0.25 and a fill of 0.25 keeps the upper right quarter. For rounding, d is the
// signed distance in pixels to the outline, negative inside; 0.5 - d fades the edge over one
// pixel. Almost clear pixels are dropped.
const char* kFragment = R"(#version 330 core
in vec2 vUv; in vec2 vLocal; in vec4 vColor; in vec2 vHalf;
flat in float vRadius; flat in float vMode; flat in vec2 vFill; flat in float vShade;
uniform sampler2D uAtlas;
uniform sampler2D uSprite;
out vec4 fragColor;
void main() {
    // Fill amount: 1 horizontal (from the left), 2 vertical (from the bottom), 3 radial (clockwise from the top).
    if (vFill.x > 0.5) {
        float t = vFill.x < 1.5 ? vLocal.x : vFill.x < 2.5 ? 1.0 - vLocal.y
                : fract(atan(vLocal.x - 0.5, 0.5 - vLocal.y) / 6.2831853 + 1.0);
        if (t > vFill.y) discard;
    }
    vec4 c = vColor;
    if (vMode > 1.5) c.a *= texture(uAtlas, vUv).r;
    else if (vMode > 0.5) c *= texture(uSprite, vUv);
    if (vShade > 1.5) {
        // Dome: a soft highlight up and to the left, a darker rim.
        vec2 q = (vLocal - 0.5) * 2.0;
        float r = length(q);
        float light = 1.0 + 0.35 * (1.0 - smoothstep(0.0, 0.75, length(q - vec2(-0.35, -0.4))));
        c.rgb *= light * mix(1.0, 0.72, smoothstep(0.72, 1.0, r));
    } else if (vShade > 0.5) {
        // Bevel: lit from above, a darker lip along the bottom edge.
        float py = vLocal.y * 2.0 * vHalf.y;
        float lip = min(vHalf.y * 0.32, 9.0);
        c.rgb *= mix(1.12, 0.94, vLocal.y);
        if (py > 2.0 * vHalf.y - lip) c.rgb *= 0.72;
        if (py < 2.5) c.rgb = mix(c.rgb, vec3(1.0), 0.25);
    }
    if (vRadius > 0.0) {
        vec2 p = abs((vLocal - 0.5) * 2.0 * vHalf);
        vec2 q = p - (vHalf - vec2(vRadius));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// Mip levels of a w x h texture, down to 1 x 1.
size_t AtlasLevels(int w, int h) {
    // For 100 x 40 the longer side goes 100, 50, 25, 12, 6, 3, 1, which makes 7 levels.
    size_t n = 1;
    for (int s = std::max(w, h); s > 1; s >>= 1) ++n;
    return n;
}

}  // namespace

GlUiRenderer::~GlUiRenderer() {
    for (auto& [_, t] : mTextures)
        if (t) glDeleteTextures(1, &t);
    if (mAtlasTex) glDeleteTextures(1, &mAtlasTex);
    if (mWhiteTex) glDeleteTextures(1, &mWhiteTex);
    if (mVao) glDeleteVertexArrays(1, &mVao);
}

bool GlUiRenderer::Init(const FontSetup& fonts) {
    if (!mShader.Build("ui", kVertex, kFragment)) return false;
    uScreen = mShader.Uniform("uScreen");
    uAtlas = mShader.Uniform("uAtlas");
    uSprite = mShader.Uniform("uSprite");
    constexpr float kBakePx = 48.0f;
    const backends::FontFiles files{fonts.font, fonts.fallbackText.empty() ? std::string() : fonts.fallbackFont,
                                    fonts.coverFont, fonts.iconFont};
    // An empty key turns the cache off both ways: nothing is loaded below and nothing saved.
    const std::string key =
        fonts.cacheFile.empty() ? std::string() : GlyphAtlas::CacheKey(files, kBakePx, fonts.fallbackText);
    std::vector<std::vector<uint8_t>> mips;
    const bool cached = !key.empty() && mAtlas.LoadCache(fonts.cacheFile, key, files, mips);
    // A missing font does not fail Init: shapes and sprites still draw, and Draw skips the texts.
    if (!cached && !mAtlas.Load(files, kBakePx, fonts.fallbackText))
        platform::Log::Warning("Texts will not show: no font at " + fonts.font);

    glGenTextures(1, &mAtlasTex);
    glBindTexture(GL_TEXTURE_2D, mAtlasTex);
    // Atlas rows are one byte a pixel and need not be a multiple of four long, GL's default row
    // alignment; this goes for the upload and for reading levels back.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (mAtlas.Loaded())
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, mAtlas.Width(), mAtlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     mAtlas.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mAtlas.Loaded()) {
        // The smaller levels: the kept ones (exactly what the driver made last time), else
        // made now and kept for the next start.
        const size_t levels = AtlasLevels(mAtlas.Width(), mAtlas.Height()) - 1;
        // mips[i] is GL level i + 1, as level 0 is the full atlas: a 1024 x 512 atlas has 512 x
        // 256 at i = 0. The max keeps the shorter side at 1 once the shift brings it to 0.
        auto levelSize = [this](size_t i, int& lw, int& lh) {
            lw = std::max(1, mAtlas.Width() >> (i + 1));
            lh = std::max(1, mAtlas.Height() >> (i + 1));
        };
        // A cached set with another number of levels is not used: with mipmap filtering, a gap in
        // the chain would leave the texture incomplete.
        if (cached && mips.size() == levels) {
            for (size_t i = 0; i < levels; ++i) {
                int lw = 0, lh = 0;
                levelSize(i, lw, lh);
                glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_R8, lw, lh, 0, GL_RED, GL_UNSIGNED_BYTE,
                             mips[i].data());
            }
        } else {
            glGenerateMipmap(GL_TEXTURE_2D);
            if (!key.empty()) {
                mips.assign(levels, {});
                for (size_t i = 0; i < levels; ++i) {
                    int lw = 0, lh = 0;
                    levelSize(i, lw, lh);
                    mips[i].resize(static_cast<size_t>(lw) * static_cast<size_t>(lh));
                    glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RED, GL_UNSIGNED_BYTE, mips[i].data());
                }
                mAtlas.SaveCache(fonts.cacheFile, key, mips);
            }
        }
        mAtlas.ReleasePixels();
    }

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &mWhiteTex);
    glBindTexture(GL_TEXTURE_2D, mWhiteTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &mVao);
    // The attributes point into the frame's stream buffer (PointVertices).
    return true;
}

void GlUiRenderer::PointVertices() {
    // glVertexAttribPointer stores the buffer bound at that moment in the bound VAO, so this must
    // run with mVao bound, and again only when the stream buffer's GL name has changed.
    if (mPointedBuffer == mVertices.Buffer()) return;
    mPointedBuffer = mVertices.Buffer();
    struct Attr { int loc, size; size_t offset; };
    const Attr attrs[] = {{0, 2, offsetof(Vertex, x)},  {1, 2, offsetof(Vertex, u)},      {2, 2, offsetof(Vertex, lx)},
                          {3, 4, offsetof(Vertex, r)},  {4, 2, offsetof(Vertex, hw)},     {5, 1, offsetof(Vertex, radius)},
                          {6, 1, offsetof(Vertex, mode)}, {7, 2, offsetof(Vertex, fillMethod)},
                          {8, 1, offsetof(Vertex, shade)}};
    for (const Attr& a : attrs) {
        glEnableVertexAttribArray(a.loc);
        glVertexAttribPointer(a.loc, a.size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(a.offset));
    }
}

unsigned GlUiRenderer::Texture(const std::string& path) {
    // Failures are kept too, as 0, so a broken path is read and warned about once, not every
    // frame.
    auto it = mTextures.find(path);
    if (it != mTextures.end()) return it->second;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    unsigned tex = 0;
    if (data) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenerateMipmap(GL_TEXTURE_2D);
        stbi_image_free(data);
    } else {
        platform::Log::Warning("Cannot load picture " + path + "; its images are drawn as plain colour");
    }
    mTextures[path] = tex;
    return tex;
}

void GlUiRenderer::AddQuad(const glm::vec4& r, const glm::vec4& uv, const UiQuad& q, float mode) {
    const float hw = r.z * 0.5f, hh = r.w * 0.5f;
    // Capped at half the shorter side: a 100 x 40 quad with radius 30 gets 20, which makes a pill.
    const float radius = std::min(q.cornerRadius, std::min(hw, hh));
    const float fm = static_cast<float>(static_cast<int>(q.fill));
    auto v = [&](float lx, float ly) {
        return Vertex{r.x + lx * r.z, r.y + ly * r.w, uv.x + lx * (uv.z - uv.x), uv.y + ly * (uv.w - uv.y), lx, ly,
                      q.color.r, q.color.g, q.color.b, q.color.a, hw, hh, radius, mode, fm, q.fillAmount,
                      static_cast<float>(q.shade)};
    };
    Vertex a = v(0, 0), b = v(1, 0), c = v(1, 1), d = v(0, 1);
    // Only the positions change; texture and local coordinates and the half size still come from
    // the rect, so fill, shading and rounding turn with the quad.
    if (q.hasCorners) {
        Vertex* vs[4] = {&a, &b, &c, &d};
        for (int i = 0; i < 4; ++i) {
            vs[i]->x = q.corners[i].x;
            vs[i]->y = q.corners[i].y;
        }
    }
    mVerts.insert(mVerts.end(), {a, b, c, a, c, d});
}

void GlUiRenderer::Flush(unsigned sprite, const glm::vec4& clip, int screenH) {
    if (mVerts.empty()) return;
    if (clip.z > 0.0f && clip.w > 0.0f) {
        glEnable(GL_SCISSOR_TEST);
        // Scissor boxes count from the bottom: on a screen 600 high, a clip at y 100 that is 50
        // high starts at 450.
        glScissor(static_cast<int>(clip.x), static_cast<int>(screenH - clip.y - clip.w), static_cast<int>(clip.z),
                  static_cast<int>(clip.w));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sprite ? sprite : mWhiteTex);
    // glDrawArrays counts in whole vertices, so the byte offset must be a multiple of
    // sizeof(Vertex): 17 floats are 68 bytes, and offset 680 is vertex 10.
    const size_t offset = mVertices.Append(mVerts.data(), mVerts.size() * sizeof(Vertex), sizeof(Vertex));
    PointVertices();
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(offset / sizeof(Vertex)), static_cast<GLsizei>(mVerts.size()));
    ++mDrawCalls;
    mVerts.clear();
}

void GlUiRenderer::Draw(const std::vector<UiElement>& elements, int screenW, int screenH) {
    mDrawCalls = 0;
    if (!mShader.Id() || elements.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5
    // + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    mShader.Use();
    glUniform2f(uScreen, static_cast<float>(screenW), static_cast<float>(screenH));
    glUniform1i(uAtlas, 0);
    glUniform1i(uSprite, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mAtlasTex);
    glBindVertexArray(mVao);

    unsigned curSprite = 0;
    glm::vec4 curClip{0.0f};
    for (const UiElement& e : elements) {
        const glm::vec4& clip = e.isText ? e.text.clip : e.quad.clip;
        const unsigned sprite = (!e.isText && !e.quad.sprite.empty()) ? Texture(e.quad.sprite) : 0;
        const bool needsSprite = !e.isText && sprite != 0;
        // Shapes and texts do not sample the sprite, so under the same clip they join the batch
        // whatever sprite it has: sprite A, a text and sprite A again are one draw, while sprite B
        // after A starts another.
        if (clip != curClip || (needsSprite && sprite != curSprite)) {
            Flush(curSprite, curClip, screenH);
            curClip = clip;
            if (needsSprite) curSprite = sprite;
        }
        if (!e.isText) {
            // A picture that failed to load gives sprite 0 and so mode 0, a plain coloured shape.
            AddQuad(e.quad.rect, {0, 0, 1, 1}, e.quad, needsSprite ? 1.0f : 0.0f);
            continue;
        }
        const UiText& t = e.text;
        if (!mAtlas.Loaded() || t.text.empty()) continue;
        const std::vector<PlacedGlyph> glyphs = mAtlas.Layout(t.text, t.fontSize, {t.rect.z, t.rect.w},
                                                              {t.wrap, t.minFontSize}, t.alignH, t.alignV);
        UiQuad glyphLook;
        // Light texts get a soft drop shadow, texts over the world a dark rim: readable on
        // coloured buttons and on a busy scene. Same atlas, same batch.
        const float lum = 0.3f * t.color.r + 0.59f * t.color.g + 0.11f * t.color.b;
        // A shadow of 0 or more is taken as given, so 0 turns it off. Below 0 the brightness
        // decides: white has lum 1 and gets 0.45, while (1, 0.5, 0) has 0.595 and gets none.
        const float shadow = t.shadow >= 0.0f ? t.shadow : (lum > 0.62f ? 0.45f : 0.0f);
        // Six percent of the font size, at least a pixel: 28 gives 1.68, 12 gives 1.
        const float d = std::max(1.0f, t.fontSize * 0.06f);
        // Adds a dark copy of all the glyphs, shifted by o; scaling the text's own alpha lets it
        // fade with the text.
        auto under = [&](glm::vec2 o, float alpha) {
            glyphLook.color = {0.06f, 0.04f, 0.12f, t.color.a * alpha};
            for (const PlacedGlyph& g : glyphs)
                AddQuad({t.rect.x + g.x0 + o.x, t.rect.y + g.y0 + o.y, g.x1 - g.x0, g.y1 - g.y0}, {g.u0, g.v0, g.u1, g.v1},
                        glyphLook, 2.0f);
        };
        if (t.outline) {
            // Four sides and one copy further down to the right; the rim takes the place of the
            // shadow.
            for (const glm::vec2 o : {glm::vec2(-d, 0), glm::vec2(d, 0), glm::vec2(0, -d), glm::vec2(0, d),
                                      glm::vec2(d * 0.7f, d * 1.4f)})
                under(o, 0.9f);
        } else if (shadow > 0.0f) {
            under({d * 0.4f, d}, shadow);
        }
        glyphLook.color = t.color;
        // The letters go in last, so they cover their dark copies.
        for (const PlacedGlyph& g : glyphs)
            AddQuad({t.rect.x + g.x0, t.rect.y + g.y0, g.x1 - g.x0, g.y1 - g.y0}, {g.u0, g.v0, g.u1, g.v1}, glyphLook, 2.0f);
    }
    Flush(curSprite, curClip, screenH);
    // Left on, the last clip would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace sdl
