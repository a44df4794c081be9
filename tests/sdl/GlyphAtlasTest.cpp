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

TEST(GlyphAtlas, PlacesEachLineOfTheLayoutAlignedOnItsOwn) {
    sdl::GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Load(Fonts() + "DejaVuSans.ttf"));
    const float word = atlas.Measure("ab", 40);
    const glm::vec2 box{atlas.Measure("ab cd", 40) * 0.8f, 200.0f};
    platform::TextLayoutResult layout;
    const auto left = atlas.Layout("ab cd", 40, box, {}, 0, 0, &layout);
    ASSERT_EQ(left.size(), 4u);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.fontSize, 40.0f) << "wrapping is enough; nothing shrinks";
    EXPECT_LT(left[2].x0, left[1].x0) << "the second word starts a new line at the left";
    EXPECT_NEAR(left[2].y0 - left[0].y0, atlas.LineHeight(40), 0.5f);

    const auto centred = atlas.Layout("ab cd", 40, box, {}, 1, 1);
    EXPECT_NEAR(centred[0].x0 - left[0].x0, (box.x - word) * 0.5f, 1.0f) << "each line centred in the box";
    EXPECT_NEAR(centred[0].y0 - left[0].y0, (box.y - 2 * atlas.LineHeight(40)) * 0.5f, 0.5f);
    const auto right = atlas.Layout("ab\ncd", 40, box, {}, 2, 2);
    EXPECT_NEAR(right[1].x1, box.x, 4.0f) << "right-aligned lines end at the box's edge";
}

}  // namespace
