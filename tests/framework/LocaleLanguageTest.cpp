// Which shipped language a device's locale asks for: LANGUAGE's list first, then the first
// of LC_ALL, LC_MESSAGES and LANG that is set; anything else is no language (English).
#include <gtest/gtest.h>

#include "framework/LocaleLanguage.h"

namespace {

TEST(LocaleLanguage, EachVariableInItsOrder) {
    struct Case {
        LocaleVars vars;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        const char* language;
        const char* from;
    };
    const Case cases[] = {
        {{"", "", "", "zh_CN.UTF-8"}, "简体中文", "LANG=zh_CN.UTF-8"},
        {{"zh", "", "", ""}, "简体中文", "LANGUAGE=zh"},
        {{"", "", "", "de_DE.UTF-8"}, "Deutsch", "LANG=de_DE.UTF-8"},
        {{"", "fr_CA", "", "de_DE"}, "Français", "LC_ALL=fr_CA"},
        {{"", "", "es_MX.UTF-8", "de_DE"}, "Español", "LC_MESSAGES=es_MX.UTF-8"},
        {{"pt_BR:en", "de_DE", "", ""}, "Português (Brasil)", "LANGUAGE=pt_BR:en"},
        {{"", "", "", "pt_PT@euro"}, "Português (Brasil)", "LANG=pt_PT@euro"},
        {{"", "", "", "en_GB.UTF-8"}, "English", "LANG=en_GB.UTF-8"},
        // LANGUAGE is a list: the first entry the game ships decides.
        {{"eo:ja:fr", "", "", "de_DE"}, "Français", "LANGUAGE=eo:ja:fr"},
        // ... and when it ships none of them, the locale itself decides.
        {{"eo:ja", "", "", "de_DE"}, "Deutsch", "LANG=de_DE"},
        // The first locale variable that is set decides alone, even for a language not shipped.
        {{"", "ja_JP.UTF-8", "", "de_DE"}, "", "LC_ALL=ja_JP.UTF-8"},
        {{"", "C", "", "fr_FR"}, "", "LC_ALL=C"},
        {{"", "", "", "POSIX"}, "", "LANG=POSIX"},
        {{"", "", "", "C.UTF-8"}, "", "LANG=C.UTF-8"},
        {{"", "", "", "DE-at"}, "Deutsch", "LANG=DE-at"},
        {{"", "", "", "des_DE"}, "", "LANG=des_DE"},
        {{"", "", "", ""}, "", ""},
    };
    for (const Case& c : cases) {
        const LocaleChoice got = LanguageForLocale(c.vars);
        EXPECT_EQ(got.language, c.language) << c.from;
        EXPECT_EQ(got.from, c.from) << c.from;
    }
}

}  // namespace
