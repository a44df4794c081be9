// The glyph atlas: Latin from the main font, the translations' other characters from the
// fallback font, and line layout (wrapping, line breaks).
#include <gtest/gtest.h>

#include <cstdlib>

#include "backends/sdl/GlyphAtlas.h"

namespace {

std::string Fonts() {
    const char* a = std::getenv("STACKWORKS_ASSETS");
    return std::string(a ? a : "assets") + "/Fonts/";
}

TEST(GlyphAtlas, TranslationsGetTheirCharactersFromTheFallbackFont) {
    sdl::GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Load(Fonts() + "DejaVuSans.ttf", 48.0f, Fonts() + "wqy-microhei.ttc", "添加 Añadir"));
    const sdl::Glyph* question = atlas.Find('?');
    ASSERT_NE(question, nullptr);
    const sdl::Glyph* han = atlas.Find(0x6DFB);  // 添
    ASSERT_NE(han, nullptr);
    EXPECT_NE(han, question);
    EXPECT_GT(han->advance, 30.0f) << "a full-width character";
    EXPECT_EQ(atlas.Find(0x4E00), question) << "characters no text uses are not baked";
    EXPECT_NE(atlas.Find(0xF1), question) << "n with tilde comes from the main font";
}

TEST(GlyphAtlas, WithoutTheFallbackFontMissingCharactersShowAsQuestionMarks) {
    sdl::GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Load(Fonts() + "DejaVuSans.ttf", 48.0f, Fonts() + "no-such-font.ttc", "添"));
    EXPECT_EQ(atlas.Find(0x6DFB), atlas.Find('?'));
}

TEST(GlyphAtlas, LayoutWrapsAtSpacesAndBreaksAtNewlines) {
    sdl::GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Load(Fonts() + "DejaVuSans.ttf"));
    float w = 0, h = 0;
    atlas.Layout("Collect", 40, 0, &w, &h);
    const float oneLine = h;
    EXPECT_NEAR(w, atlas.Measure("Collect", 40), 0.01f);
    atlas.Layout("Collect Collect Collect", 40, w * 1.2f, &w, &h);
    EXPECT_NEAR(h, 3 * oneLine, 0.5f) << "one word a line when only one fits";
    atlas.Layout("a\nb", 40, 0, &w, &h);
    EXPECT_NEAR(h, 2 * oneLine, 0.5f);
    const auto glyphs = atlas.Layout("ab cd", 40, atlas.Measure("ab c", 40), &w, &h);
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_LT(glyphs[2].x0, glyphs[1].x0) << "the second word starts a new line at the left";
    EXPECT_GT(glyphs[2].y0, glyphs[1].y0);
}

}  // namespace
