// The test advertisement speaks the player's language: every word on it is a term of the
// table, shown in the current language, with the countdown filled in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/fonts/FontFace.h"
#include "backends/sdl/AdOverlay.h"
#include "backends/services/SimulatedAdNetwork.h"
#include "platform/Localization.h"
#include "platform/assets/Resources.h"
#include "platform/ui/TextLayout.h"

namespace {

// Drives a simulated advertisement to the point where it can be closed, then reads the elements
// the overlay appends for a 750 x 1334 canvas. One test compares the texts with the expected
// wording in several languages; the other lays out the close caption with the game's fonts and
// wants a single line. Both switch the language of the shared localization table and put it back
// to English at the end, since later tests in the same process use that table too.
std::vector<std::string> Texts(const sdl::AdOverlay& overlay) {
    std::vector<sdl::UiElement> out;
    overlay.Append(out, 750, 1334);
    std::vector<std::string> texts;
    for (const sdl::UiElement& e : out)
        if (e.isText) texts.push_back(e.text.text);
    return texts;
}

// Compares whole strings, so a countdown with another number or a caption with extra words does
// not count as found.
bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(AdOverlay, EveryWordIsInThePlayersLanguage) {
    ASSERT_TRUE(platform::Loc().LoadFromAssets("Stackworks"));
    platform::SimulatedAdSettings settings;
    // With no loading time, one short Update is enough to have an advertisement ready to show.
    settings.loadSeconds = 0.0f;
    settings.rewardedSeconds = 5.0f;
    settings.skipAfterSeconds = 1.0f;
    platform::SimulatedAdNetwork ads(settings);
    ads.Update(0.1f);
    ads.ShowRewardAD("CommonAD_Spin", [] {}, [] {});
    ads.Update(0.1f);  // the show starts
    // About two of the five seconds have now run, so the countdown reads 3, and the one second
    // before skipping is over.
    ads.Update(2.0f);
    // The close caption is among the texts expected below, so the show has to have reached the
    // skippable stage first.
    ASSERT_TRUE(ads.CurrentOverlay().skippable);
    // Built once and used for every language: the words are looked up when Append runs, not when
    // the overlay is made.
    const sdl::AdOverlay overlay(ads);

    struct Case {
        const char* language;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"English", {"Ad", "TEST ADVERTISEMENT", "Builds towers while you sleep!", "Reward in 3 s", "Close (no reward)"}},
        {"Deutsch", {"Werbung", "TESTWERBUNG", "Baut Türme, während du schläfst!", "Belohnung in 3 s",
                     "Schließen (ohne Belohnung)"}},
        {"简体中文", {"广告", "测试广告", "3 秒后获得奖励", "关闭（无奖励）"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(platform::Loc().SetCurrentLanguage(c.language));
        const std::vector<std::string> texts = Texts(overlay);
        for (const std::string& want : c.texts) EXPECT_TRUE(Has(texts, want)) << want;
        EXPECT_TRUE(Has(texts, "Mega Crane 3000")) << "the product's name is the same everywhere";
    }
    ASSERT_TRUE(platform::Loc().SetCurrentLanguage("English"));
}

// The close button's caption stays on one line at its size in every language: a wrapped
// "Close (no reward)" reads as two buttons.
TEST(AdOverlay, TheCloseCaptionIsOneLineInEveryLanguage) {
    ASSERT_TRUE(platform::Loc().LoadFromAssets("Stackworks"));
    backends::FontFace face;
    // Widths depend on the font, so the caption is measured with the font files the game itself
    // uses.
    ASSERT_TRUE(face.Load(backends::GameFontFiles(platform::Resources::Root())));
    platform::SimulatedAdSettings settings;
    settings.loadSeconds = 0.0f;
    settings.rewardedSeconds = 5.0f;
    settings.skipAfterSeconds = 1.0f;
    platform::SimulatedAdNetwork ads(settings);
    ads.Update(0.1f);
    ads.ShowRewardAD("CommonAD_Spin", [] {}, [] {});
    ads.Update(0.1f);
    ads.Update(2.0f);
    const sdl::AdOverlay overlay(ads);
    for (const char* language : {"English", "简体中文", "Español", "Français", "Deutsch", "Português (Brasil)"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(platform::Loc().SetCurrentLanguage(language));
        // The English wording is also the term, so the same key gives each language's caption.
        const std::string caption = platform::Loc().Get("Close (no reward)");
        std::vector<sdl::UiElement> out;
        overlay.Append(out, 750, 1334);
        bool found = false;
        for (const sdl::UiElement& e : out) {
            if (!e.isText || e.text.text != caption) continue;
            found = true;
            // Uses the element's own font size and the width and height of its box. A longer
            // translation, a larger font or a narrower button can each push the caption onto a
            // second line.
            const platform::TextLayoutResult fit = platform::LayoutText(
                face, caption, e.text.fontSize, {e.text.rect.z, e.text.rect.w}, {true, 0.0f});
            EXPECT_EQ(fit.lines.size(), 1u) << caption;
        }
        // Without this, an overlay that lacks the caption would skip the check above and pass.
        EXPECT_TRUE(found) << caption;
    }
    ASSERT_TRUE(platform::Loc().SetCurrentLanguage("English"));
}

}  // namespace
