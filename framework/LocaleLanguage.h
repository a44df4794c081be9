#pragma once
// The shipped language a device's locale asks for, for a first start that has no stored
// choice yet. The variables are read as gettext reads them: LANGUAGE is a list of preferences
// ("fr:de"), each tried in turn; then the first of LC_ALL, LC_MESSAGES and LANG that is set
// decides alone. "de_DE.UTF-8", "de" and "de-AT" all ask for Deutsch; "C" and "POSIX" (and a
// language the game does not ship) ask for none.

#include <string>
#include <string_view>

struct LocaleVars {
    std::string language;    // LANGUAGE
    std::string lcAll;       // LC_ALL
    std::string lcMessages;  // LC_MESSAGES
    std::string lang;        // LANG

    static LocaleVars FromEnvironment();
};

struct LocaleChoice {
    std::string language;  // a name of the term table's header, "" for none
    std::string from;      // the variable that decided, as "LANG=de_DE.UTF-8"; "" when none is set
};

// One locale name ("pt_BR.UTF-8") to a shipped language name, "" for none.
std::string LanguageForLocaleName(std::string_view name);
LocaleChoice LanguageForLocale(const LocaleVars& vars);
