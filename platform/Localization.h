#pragma once
// Translations of the game's texts: a table of terms with one column per language, and the
// current language. The first language of the table (English in the shipped one) is the
// fallback for an empty cell; an unknown term comes back as the term itself, with a
// warning logged once per term.
//
// Table text (tab-separated, UTF-8): line 1 "Term" then the language names, each further
// line a term and its translations. Blank lines are skipped; in a translation "\n" stands
// for a line break and "\t" for a tab. A repeated term keeps its first line.
//
// Rows are checked as they load, each problem logged once with the source and line: a
// language cell left empty, and a translation whose "{0}"-style placeholders differ from
// the first language's (it is dropped, so the first language's text shows instead).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

class Localization {
public:
    // Replaces the terms and languages. The current language is kept when the new table has
    // it, else becomes the first language. Returns false (and logs an error naming
    // `sourceName` and the line) when the text has no usable header; nothing changes then.
    bool LoadTable(std::string_view sourceName, std::string_view text);
    // Loads "<projectFolder>/Localization/Terms" from the assets.
    bool LoadFromAssets(std::string_view projectFolder);
    void Clear();

    // Language names as written in the table header, in column order.
    const std::vector<std::string>& Languages() const { return mLanguages; }
    bool HasLanguage(std::string_view language) const { return LanguageIndex(language) >= 0; }
    // "" until a table is loaded.
    const std::string& CurrentLanguage() const;
    // Matches a language name ignoring ASCII case. An unknown name logs a warning and keeps
    // the current language. Listeners run after every change of the current language.
    bool SetCurrentLanguage(std::string_view language);

    // The term in the current language (see the fallbacks above).
    std::string Get(std::string_view term) const;
    // The term as Get shows it, without the missing-term warning; false (out untouched) when
    // the table has no such term. Interface texts look their terms up through this.
    [[nodiscard]] bool Lookup(std::string_view term, std::string& out) const;
    // The term in a given language, or nothing when the table has no such text.
    [[nodiscard]] bool TryGet(std::string_view term, std::string_view language, std::string& out) const;
    bool HasTerm(std::string_view term) const;
    std::vector<std::string> Terms() const;

    // Listeners of a language change or a reload (texts relabel themselves). A listener may
    // remove itself while being called.
    int AddChangeListener(std::function<void()> listener);
    void RemoveChangeListener(int token);
    // Grows by one with every reload and language change, for displays that poll.
    uint64_t Revision() const { return mRevision; }

private:
    int LanguageIndex(std::string_view language) const;
    void Changed();

    std::vector<std::string> mLanguages;
    std::vector<std::string> mTermOrder;
    struct TermHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // term -> one text per language; looked up by string_view without a copy
    std::unordered_map<std::string, std::vector<std::string>, TermHash, std::equal_to<>> mTexts;
    int mCurrent = -1;
    uint64_t mRevision = 0;
    mutable std::unordered_set<std::string> mWarned;
    std::vector<std::pair<int, std::function<void()>>> mListeners;
    int mNextToken = 1;
};

// The process-wide localization the game reads.
Localization& Loc();

}  // namespace platform
