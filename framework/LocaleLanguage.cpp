/*
 * Turns the locale variables into one of the language names in the table below. FromEnvironment
 * copies the variables into a LocaleVars, and LanguageForLocale decides from that copy alone,
 * asking LanguageForLocaleName about one name at a time. An empty language means no match at each
 * step.
 */
#include "framework/LocaleLanguage.h"

#include <cctype>
#include <cstdlib>

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // A std::string must not be built from a null pointer; an unset variable therefore reads like
    // an empty one.
    return v ? v : "";
}

}  // namespace

LocaleVars LocaleVars::FromEnvironment() {
    return LocaleVars{Env("LANGUAGE"), Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG")};
}

std::string LanguageForLocaleName(std::string_view name) {
    // The language code is what comes before the territory, code set or modifier.
    std::string code;
    for (char c : name) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    struct Entry {
        const char* code;
        const char* language;
    };
    // Every Chinese locale reads the simplified texts and every Portuguese one the Brazilian:
    // nearer than English.
    static constexpr Entry kTable[] = {{"en", "English"}, {"zh", "简体中文"},  {"es", "Español"},
                                       {"fr", "Français"}, {"de", "Deutsch"}, {"pt", "Português (Brasil)"}};
    for (const Entry& e : kTable)
        if (code == e.code) return e.language;
    return "";
}

LocaleChoice LanguageForLocale(const LocaleVars& vars) {
    std::string_view list = vars.language;
    while (!list.empty()) {
        const size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (std::string language = LanguageForLocaleName(entry); !language.empty())
            return {language, "LANGUAGE=" + vars.language};
        // With "xx:de", xx matches nothing and the list shrinks to "de"; the last entry has no
        // colon and ends the loop.
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    struct Var {
        const char* name;
        const std::string& value;
    };
    // The first non-empty variable ends the search even when it yields no language: LC_ALL=C gives
    // none although LANG may say de.
    for (const Var& v : {Var{"LC_ALL", vars.lcAll}, Var{"LC_MESSAGES", vars.lcMessages}, Var{"LANG", vars.lang}})
        if (!v.value.empty()) return {LanguageForLocaleName(v.value), std::string(v.name) + '=' + v.value};
    return {};
}
