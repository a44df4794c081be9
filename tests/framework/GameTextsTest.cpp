// The game's texts: labels follow the player's language from the first window on, code sets
// terms with arguments, and which texts need no term at all.
#include <gtest/gtest.h>

#include <memory>

#include "framework/GameSettings.h"
#include "framework/GameTexts.h"
#include "framework/Util.h"
#include "platform/GlobalReset.h"
#include "platform/Localization.h"
#include "platform/PrefsStore.h"
#include "platform/ui/Text.h"

namespace {

// Runs the game's texts against an empty in-memory preference store that is renewed for each test.
// A test first stores a language or names a device language, then calls GameTexts::Install, which
// picks the language from them, so both must be in place before that call. Labels keep their term
// and arguments and are read back through DisplayText, which follows the language currently set in
// platform::Loc(). The language, the lookup and the store are process-wide, so the fixture resets
// them before and after each test.
class GameTextsTest : public testing::Test {
protected:
    void SetUp() override {
        platform::GlobalReset::RunAll();
        platform::SetPrefs(std::make_unique<platform::MemoryPrefsStore>());
    }
    void TearDown() override {
        // An empty choice takes back the device language a test may have set, so it cannot decide
        // the language of the next one.
        GameTexts::SetDeviceLanguage({});
        platform::GlobalReset::RunAll();
        EXPECT_FALSE(platform::Text::HasTermLookup()) << "a reset uninstalls the lookup";
    }
};

TEST_F(GameTextsTest, TextsWithoutWordsNeedNoTerm) {
    struct Case {
        const char* text;
        bool wordless;
    };
    // The near misses draw the line: a suffix must follow its number directly, so "2.5aa" is
    // wordless while "2 aa" and a lone "K" are not. One letter beside an icon glyph is enough to
    // make a text need a term.
    for (const Case& c : {Case{"0", true}, {"1.5K", true}, {"2.5aa", true}, {"-5000", true}, {"1D 3:00:00", true},
                          {"00:00", true}, {"--:--", true}, {"×2", true}, {"↻", true}, {"1/1", true}, {"+12%", true},
                          {"", true}, {"\xef\x80\x8d", true} /* an icon glyph */, {"\xef\x80\x8dX", false},
                          {"LV 3", false}, {"Shop", false}, {"商店", false}, {"Añadir", false},
                          {"8KB", false}, {"K", false}, {"2 aa", false}, {"3x", false}}) {
        EXPECT_EQ(GameTexts::IsWordless(c.text), c.wordless) << c.text;
    }
}

TEST_F(GameTextsTest, LabelsSpeakTheStoredLanguageFromTheStartAndFollowEveryChange) {
    // Install looks the language up under exactly this key, so it has to be stored before the
    // call.
    platform::Prefs().SetString("Global_Lauguage", "Deutsch");
    GameTexts::Install("Stackworks");
    ASSERT_TRUE(GameTexts::IsInstalled());
    EXPECT_EQ(platform::Loc().CurrentLanguage(), "Deutsch");

    platform::Text yes, price;
    yes.SetTerm("Yes");
    // The term is looked up with its placeholder still in it and the argument is put in
    // afterwards: 1500.0 becomes "1.5K", "Price: {0}" becomes the German sentence, and the label
    // shows "Preis: 1.5K".
    Util::SetText(&price, "Price: {0}", {Util::ShortStr(1500.0)});
    EXPECT_EQ(yes.DisplayText(), "Ja");
    EXPECT_EQ(price.DisplayText(), "Preis: 1.5K") << "numbers keep the game's format in every language";

    // Neither label is set again after the change; both must find the new language from the term
    // they hold.
    ASSERT_TRUE(platform::Loc().SetCurrentLanguage("Français"));
    EXPECT_EQ(yes.DisplayText(), "Oui");
    EXPECT_EQ(price.DisplayText(), "Prix : 1.5K");
    EXPECT_EQ(GameTexts::Get("Stage {0} - {1}", {"3", platform::TextArg::Term("MAX")}), "Palier 3 - MAX");

    Util::SetText(&price, "12.3K");
    EXPECT_EQ(price.DisplayText(), "12.3K") << "text that is no term shows as written";
}

// Numbers, times and percentages keep the game's one format ("." for decimals, the K/M/B/T
// and two-letter suffixes, clock texts) inside every language's sentences.
TEST_F(GameTextsTest, NumbersReadTheSameInEveryLanguage) {
    GameTexts::Install("Stackworks");
    // These are formatted before any language is switched, so the loop can compare against them.
    // 90061 seconds is 86400 + 3600 + 60 + 1, one each of day, hour, minute and second.
    const std::string price = Util::ShortStr(1234.5), time = Util::GetTimeDesc(90061.0f), percent = Util::PercentStr(0.5);
    ASSERT_EQ(price, "1.23K");
    for (const std::string& language : platform::Loc().Languages()) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(platform::Loc().SetCurrentLanguage(language));
        EXPECT_NE(GameTexts::Get("Price: {0}", {price}).find("1.23K"), std::string::npos);
        EXPECT_NE(GameTexts::Get("Profit + {0}", {percent}).find("50%"), std::string::npos);
        EXPECT_NE(GameTexts::Get("SPEED UP FOR {0} SEC!", {"60"}).find("60"), std::string::npos);
        // 2.5e15 is a thousand times past the T range, where the two-letter suffixes begin with
        // "aa".
        EXPECT_EQ(Util::ShortStr(2.5e15), "2.5aa");
        EXPECT_EQ(Util::GetTimeDesc(90061.0f), time);
        EXPECT_EQ(Util::NumberText(12.5), "12.5");
    }
}

// A first start (no stored setting) speaks the device's language when the game ships it; a
// stored choice always wins, even one the same as English.
TEST_F(GameTextsTest, AFirstStartSpeaksTheDevicesLanguageAndAStoredChoiceWins) {
    struct Case {
        const char* stored;  // null: no setting stored yet
        LocaleChoice device;
        const char* language;
    };
    // In the first four rows nothing is stored, so the device decides, and an empty device
    // language gives English. In the last two a stored choice beats a German device.
    const Case cases[] = {
        {nullptr, {"Deutsch", "LANG=de_DE.UTF-8"}, "Deutsch"},
        {nullptr, {"简体中文", "LANGUAGE=zh"}, "简体中文"},
        {nullptr, {"", "LANG=ja_JP"}, "English"},
        {nullptr, {}, "English"},
        {"English", {"Deutsch", "LANG=de_DE"}, "English"},
        {"Français", {"Deutsch", "LANG=de_DE"}, "Français"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.from + " stored " + (c.stored ? c.stored : "nothing"));
        // The fixture runs once per test, not per row, so each row resets by hand; otherwise the
        // language stored by the row before would count as the player's choice.
        platform::GlobalReset::RunAll();
        platform::SetPrefs(std::make_unique<platform::MemoryPrefsStore>());
        if (c.stored) platform::Prefs().SetString("Global_Lauguage", c.stored);
        GameTexts::SetDeviceLanguage(c.device);
        GameTexts::Install("Stackworks");
        EXPECT_EQ(platform::Loc().CurrentLanguage(), c.language);
        GameSettings::Instance().Init();
        EXPECT_EQ(platform::Prefs().GetString("Global_Lauguage"), c.language)
            << "the first start's choice is kept when the locale changes later";
    }
}

TEST_F(GameTextsTest, AStoredLanguageTheTableLacksLeavesTheFirstOne) {
    // An unknown name does not make Install fail; the table's first language, English, stays
    // current.
    platform::Prefs().SetString("Global_Lauguage", "Klingon");
    GameTexts::Install("Stackworks");
    EXPECT_EQ(platform::Loc().CurrentLanguage(), "English");
}

}  // namespace
