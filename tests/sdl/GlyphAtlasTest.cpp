// The glyph atlas: Latin from the main font, the translations' other characters from the
// fallback font, and line layout (wrapping, line breaks).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "backends/sdl/GlyphAtlas.h"

namespace {

// Loads glyph atlases from the font folder and checks which characters they hold, where laid-out
// glyphs land and whether a saved atlas comes back unchanged. A character the atlas does not have
// resolves to the very glyph of the question mark, so the tests compare pointers to tell a real
// glyph from a missing one. The cache test bakes, saves, loads and compares, then offers wrong
// keys and damaged files, in that order because the damage destroys the good file.
std::string Fonts() {
    const char* a = std::getenv("STACKWORKS_ASSETS");
    return std::string(a ? a : "assets") + "/Fonts/";
}

TEST(GlyphAtlas, TranslationsGetTheirCharactersFromTheFallbackFont) {
    sdl::GlyphAtlas atlas;
    // The last argument is the text whose characters have to be baked besides the basic ones.
    ASSERT_TRUE(atlas.Load(Fonts() + "DejaVuSans.ttf", 48.0f, Fonts() + "wqy-microhei.ttc", "添加 Añadir"));
    const sdl::Glyph* question = atlas.Find('?');
    ASSERT_NE(question, nullptr);
    const sdl::Glyph* han = atlas.Find(0x6DFB);  // 添
    ASSERT_NE(han, nullptr);
    EXPECT_NE(han, question);
    // Baked at 48 pixels, where a full-width character takes up most of the size.
    EXPECT_GT(han->advance, 30.0f) << "a full-width character";
    EXPECT_EQ(atlas.Find(0x4E00), question) << "characters no text uses are not baked";
    EXPECT_NE(atlas.Find(0xF1), question) << "n with tilde comes from the main font";
}

TEST(GlyphAtlas, WithoutTheFallbackFontMissingCharactersShowAsQuestionMarks) {
    sdl::GlyphAtlas atlas;
    // A missing fallback file does not make Load fail; only the characters it would have supplied
    // are lost.
    ASSERT_TRUE(atlas.Load(Fonts() + "DejaVuSans.ttf", 48.0f, Fonts() + "no-such-font.ttc", "添"));
    EXPECT_EQ(atlas.Find(0x6DFB), atlas.Find('?'));
}

TEST(GlyphAtlas, PlacesEachLineOfTheLayoutAlignedOnItsOwn) {
    sdl::GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Load(Fonts() + "DejaVuSans.ttf"));
    const float word = atlas.Measure("ab", 40);
    // Four fifths of the full width: too narrow for both words on one line, wide enough for either
    // alone.
    const glm::vec2 box{atlas.Measure("ab cd", 40) * 0.8f, 200.0f};
    platform::TextLayoutResult layout;
    const auto left = atlas.Layout("ab cd", 40, box, {}, 0, 0, &layout);
    // Five characters but four glyphs: the space draws nothing. Indices 0 and 1 are "ab", 2 and 3
    // are "cd".
    ASSERT_EQ(left.size(), 4u);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.fontSize, 40.0f) << "wrapping is enough; nothing shrinks";
    EXPECT_LT(left[2].x0, left[1].x0) << "the second word starts a new line at the left";
    EXPECT_NEAR(left[2].y0 - left[0].y0, atlas.LineHeight(40), 0.5f);

    // The two numbers after the offset are the horizontal and vertical alignment: 0 is left or
    // top, 1 centre, 2 right or bottom. The block is two lines high, so half of what remains of
    // the 200 units lies above it.
    const auto centred = atlas.Layout("ab cd", 40, box, {}, 1, 1);
    EXPECT_NEAR(centred[0].x0 - left[0].x0, (box.x - word) * 0.5f, 1.0f) << "each line centred in the box";
    EXPECT_NEAR(centred[0].y0 - left[0].y0, (box.y - 2 * atlas.LineHeight(40)) * 0.5f, 0.5f);
    const auto right = atlas.Layout("ab\ncd", 40, box, {}, 2, 2);
    EXPECT_NEAR(right[1].x1, box.x, 4.0f) << "right-aligned lines end at the box's edge";
}

// A start loads the atlas kept by the last one instead of baking it, and bakes afresh when
// what it was baked from changed or the file is damaged.
TEST(GlyphAtlas, AKeptAtlasComesBackWholeOnlyForItsOwnFonts) {
    const std::string dir = (std::filesystem::temp_directory_path() / "sw_glyph_cache_test").string();
    // Clears what an interrupted run may have left. SaveCache then has to create the folder
    // itself.
    std::filesystem::remove_all(dir);
    const std::string file = dir + "/glyphs.bin";
    const std::string key = sdl::GlyphAtlas::CacheKey(Fonts() + "DejaVuSans.ttf", 48.0f, Fonts() + "wqy-microhei.ttc", "添加");
    sdl::GlyphAtlas baked;
    ASSERT_TRUE(baked.Load(Fonts() + "DejaVuSans.ttf", 48.0f, Fonts() + "wqy-microhei.ttc", "添加"));
    // Made-up levels with different sizes and values, so a lost or swapped level would show up in
    // the comparison.
    const std::vector<std::vector<uint8_t>> mips = {std::vector<uint8_t>(16, 7), std::vector<uint8_t>(4, 9)};
    ASSERT_TRUE(baked.SaveCache(file, key, mips));

    backends::FontFiles faces;  // no cover face, no icons
    faces.main = Fonts() + "DejaVuSans.ttf";
    faces.fallback = Fonts() + "wqy-microhei.ttc";
    sdl::GlyphAtlas kept;
    std::vector<std::vector<uint8_t>> keptMips;
    ASSERT_TRUE(kept.LoadCache(file, key, faces, keptMips));
    EXPECT_EQ(keptMips, mips);
    EXPECT_EQ(kept.Pixels(), baked.Pixels());
    EXPECT_EQ(kept.LineHeight(40), baked.LineHeight(40));
    const glm::vec2 box{300.0f, 200.0f};
    platform::TextLayoutResult bl, kl;
    const auto a = baked.Layout("Collect 添加 12.5K", 40, box, {}, 0, 0, &bl);
    const auto b = kept.Layout("Collect 添加 12.5K", 40, box, {}, 0, 0, &kl);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared exactly, not within a tolerance: positions and texture coordinates must survive
        // the file unchanged.
        EXPECT_EQ(a[i].x0, b[i].x0);
        EXPECT_EQ(a[i].u1, b[i].u1);
    }
    EXPECT_EQ(bl.width, kl.width);
    EXPECT_EQ(bl.lines.size(), kl.lines.size());

    // Once a texture holds the pixels they go; the glyphs stay, and no cache is written without them.
    kept.ReleasePixels();
    EXPECT_TRUE(kept.Loaded());
    EXPECT_EQ(kept.Layout("Collect 添加 12.5K", 40, box, {}, 0, 0).size(), a.size());
    EXPECT_FALSE(kept.SaveCache(file, key, keptMips));
    // Loads into a fresh atlas, which would fail if the refused save had already emptied the file.
    EXPECT_TRUE(sdl::GlyphAtlas().LoadCache(file, key, faces, keptMips)) << "the kept file is untouched";

    // One character fewer or another pixel size means a different atlas, so each must change the
    // key.
    const std::string otherText = sdl::GlyphAtlas::CacheKey(Fonts() + "DejaVuSans.ttf", 48.0f, Fonts() + "wqy-microhei.ttc", "添");
    const std::string otherSize = sdl::GlyphAtlas::CacheKey(Fonts() + "DejaVuSans.ttf", 32.0f, Fonts() + "wqy-microhei.ttc", "添加");
    EXPECT_NE(otherText, key);
    EXPECT_NE(otherSize, key);
    sdl::GlyphAtlas refused;
    // The file is still whole here; the key alone causes the refusal.
    EXPECT_FALSE(refused.LoadCache(file, otherText, faces, keptMips));
    EXPECT_FALSE(refused.Loaded()) << "nothing taken from another atlas";

    const auto size = std::filesystem::file_size(file);
    // Three bytes short, as after a write that was cut off: the key still matches, so the length
    // has to give it away.
    std::filesystem::resize_file(file, size - 3);
    EXPECT_FALSE(refused.LoadCache(file, key, faces, keptMips)) << "a torn file";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next load reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not an atlas";
    EXPECT_FALSE(refused.LoadCache(file, key, faces, keptMips));
    EXPECT_FALSE(refused.LoadCache(dir + "/missing.bin", key, faces, keptMips));
    std::filesystem::remove_all(dir);
}

}  // namespace
