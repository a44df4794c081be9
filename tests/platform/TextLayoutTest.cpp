// Text fitting: where lines break and how far a text shrinks to fit its rect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/TextLayout.h"

using namespace platform;

namespace {

// Every character one pixel wide at size 1 (ten at size 10), Chinese ones two; lines 1.2 high.
class BlockMetrics : public FontMetrics {
public:
    // Advances are in units of the font size, so at size 10 a letter takes 10 pixels and a Chinese
    // character or full-width mark 20.
    float Advance(uint32_t cp) const override { return cp >= 0x2E80 ? 2.0f : 1.0f; }
    float LineHeight() const override { return 1.2f; }
};

// begin and end are byte offsets into the UTF-8 text, not character counts, so substr cuts
// correctly through Chinese text as well. The pieces are copied and do not depend on the layout
// result.
std::vector<std::string> Lines(std::string_view text, const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const TextLine& l : r.lines) out.emplace_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

TEST(TextLayout, BreaksWrapsAndShrinksToFitItsRect) {
    struct Case {
        const char* name;
        const char* text;
        glm::vec2 box;
        TextFit fit;
        std::vector<std::string> lines;
        // A range, because the search for a size may stop a little below the largest one that
        // fits.
        float minSize, maxSize;  // the size it ends at lies in [minSize, maxSize]
        bool fits;
    };
    // Wrapping is on, and the size may go down to 6. A minimum of 0 in the cases below switches
    // shrinking off.
    const TextFit shrink{true, 6.0f};
    // The sizes follow from the metrics. "Einstellungen" has 13 letters, so 100 pixels allow 100 /
    // 13 = 7.69, while 50 would need 3.85 and it stops at 6 without fitting. Three lines in a
    // height of 25 allow 25 / 3.6 = 6.94. For the closing mark, four characters would fit into 85
    // pixels, but the mark would then start a line, so the character before it moves down too.
    const std::vector<Case> cases = {
        {"fits as it is", "Shop", {100, 20}, shrink, {"Shop"}, 10, 10, true},
        {"wraps at spaces before shrinking", "ab cd ef", {55, 40}, shrink, {"ab cd", "ef"}, 10, 10, true},
        {"spaces at a break are dropped", "ab    cd", {45, 40}, shrink, {"ab", "cd"}, 10, 10, true},
        {"a long word shrinks", "Einstellungen", {100, 15}, shrink, {"Einstellungen"}, 7.0f, 7.7f, true},
        {"not below the minimum", "Einstellungen", {50, 15}, shrink, {"Einstellungen"}, 6, 6, false},
        {"without a minimum it never shrinks", "Einstellungen", {50, 15}, {true, 0}, {"Einstellungen"}, 10, 10, false},
        {"too many lines shrink", "ab cd ef", {30, 25}, shrink, {"ab", "cd", "ef"}, 6.5f, 7.0f, true},
        {"no wrapping: it shrinks instead", "ab cd", {40, 40}, {false, 6}, {"ab cd"}, 7.0f, 8.0f, true},
        {"line breaks stay", "ab\ncd", {100, 40}, {false, 6}, {"ab", "cd"}, 10, 10, true},
        {"Chinese breaks between characters", "设置语言", {45, 30}, shrink, {"设置", "语言"}, 10, 10, true},
        {"never before closing punctuation", "钻石不足！", {85, 30}, shrink, {"钻石不", "足！"}, 10, 10, true},
        {"never after opening punctuation", "（设置）", {45, 30}, shrink, {"（设", "置）"}, 10, 10, true},
        {"mixed scripts", "Stackworks 评分", {110, 30}, shrink, {"Stackworks", "评分"}, 10, 10, true},
        {"empty text", "", {10, 20}, shrink, {""}, 10, 10, true},
    };
    BlockMetrics metrics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextLayoutResult r = LayoutText(metrics, c.text, 10.0f, c.box, c.fit);
        EXPECT_EQ(Lines(c.text, r), c.lines);
        EXPECT_GE(r.fontSize, c.minSize - 1e-3f);
        EXPECT_LE(r.fontSize, c.maxSize + 1e-3f);
        EXPECT_EQ(r.fits, c.fits);
        // The box limits hold just for a text that fits; one stopped at its minimum may stick out.
        if (r.fits) {
            EXPECT_LE(r.width, c.box.x + 0.5f);
            EXPECT_LE(r.height, c.box.y + 0.5f);
        }
        // Holds for empty text too, which still counts as one line.
        EXPECT_NEAR(r.height, r.lineHeight * static_cast<float>(r.lines.size()), 1e-3f);
    }
}

TEST(TextLayout, LineWidthsAreMeasuredAtTheSizeDrawn) {
    BlockMetrics metrics;
    const TextLayoutResult r = LayoutText(metrics, "abcd 设置", 20.0f, {200, 100}, {});
    ASSERT_EQ(r.lines.size(), 1u);
    // Four letters and the space make 5, two Chinese characters make 4: 9 units at size 20 are 180
    // pixels, so it stays on one line in a box of 200.
    EXPECT_FLOAT_EQ(r.lines[0].width, (5 + 4) * 20.0f);
    EXPECT_FLOAT_EQ(r.width, r.lines[0].width);
    EXPECT_FLOAT_EQ(r.lineHeight, 24.0f);
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
    struct Case {
        std::string text;
        std::vector<uint32_t> codepoints;
    };
    const std::vector<Case> cases = {
        {"aé设😀", {'a', 0xE9, 0x8BBE, 0x1F600}},
        {std::string("\xC3"), {0xFFFD}},           // cut short
        {std::string("\x80z"), {0xFFFD, 'z'}},    // a stray continuation byte
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        // The loop has no step of its own. NextCodepoint moves i forward, and it must do so by at
        // least one byte on broken input too, or this would not end.
        for (size_t i = 0; i < c.text.size();) got.push_back(NextCodepoint(c.text, i));
        EXPECT_EQ(got, c.codepoints);
    }
}

}  // namespace
