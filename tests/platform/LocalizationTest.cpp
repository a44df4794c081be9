// Localization: language switching, fallbacks and bad tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Localization.h"
#include "platform/Log.h"

using platform::Localization;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// Cells are separated by tabs; the first line names the languages and the first cell of each row
// is the term. "\\n" puts a backslash and an n into the cell, which loading turns into a line
// break, while a plain "\n" ends the row. The blank line checks that empty rows are passed over.
const char* kSmallTable =
    "Term\tEnglish\t简体中文\tDeutsch\n"
    "Yes\tYes\t是\tJa\n"
    "Cash\tCash\t\tGeld\n"              // no Chinese text: English stands in
    "Two lines\tFirst\\nSecond\t一\\n二\t\n"
    "\n"
    "Untranslated\t\t\t\n";             // nothing at all: the term itself

// Restores the process-wide localization after a test changed it.
class LocGuard {
public:
    ~LocGuard() {
        platform::Loc().LoadFromAssets("Stackworks");
        platform::Loc().SetCurrentLanguage("English");
    }
};

}  // namespace

TEST(Localization, LookupFallbacks) {
    struct Case {
        const char* language;
        const char* term;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"English", "Yes", "Yes"},
        {"简体中文", "Yes", "是"},
        {"deutsch", "Yes", "Ja"},                   // language names match ignoring case
        {"简体中文", "Cash", "Cash"},                // empty cell: first language
        {"Deutsch", "Two lines", "First\nSecond"},  // escapes, via the fallback too
        {"简体中文", "Two lines", "一\n二"},
        {"Deutsch", "Untranslated", "Untranslated"},
        {"English", "Nowhere", "Nowhere"},          // unknown term: the term itself
    };
    // One object serves all the cases, so each of them also switches away from the language of the
    // case before.
    Localization loc;
    ASSERT_TRUE(loc.LoadTable("small", kSmallTable));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " / " + c.term);
        ASSERT_TRUE(loc.SetCurrentLanguage(c.language));
        EXPECT_EQ(loc.Get(c.term), c.expected);
    }
}

TEST(Localization, MissingTermWarnsOnceAndUnknownLanguageKeepsTheCurrentOne) {
    Localization loc;
    ASSERT_TRUE(loc.LoadTable("small", kSmallTable));
    LogCapture log;
    EXPECT_EQ(loc.Get("Nowhere"), "Nowhere");
    EXPECT_EQ(loc.Get("Nowhere"), "Nowhere");
    // Two lookups but one warning: a missing term is reported the first time only, though the term
    // is returned both times.
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"Localization: missing term \"Nowhere\"; the term itself is shown"});

    log.Clear();
    EXPECT_FALSE(loc.SetCurrentLanguage("Klingon"));
    // No language was chosen after loading, so the current one is the first in the table.
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(Localization, ReloadKeepsTheCurrentLanguageWhenTheNewTableHasIt) {
    Localization loc;
    ASSERT_TRUE(loc.LoadTable("a", kSmallTable));
    ASSERT_TRUE(loc.SetCurrentLanguage("Deutsch"));
    // Deutsch is the third language in kSmallTable but the second here, so the choice has to be
    // kept by name and not by column.
    ASSERT_TRUE(loc.LoadTable("b", "Term\tEnglish\tDeutsch\nYes\tYes\tJawohl\n"));
    EXPECT_EQ(loc.CurrentLanguage(), "Deutsch");
    EXPECT_EQ(loc.Get("Yes"), "Jawohl");
    EXPECT_FALSE(loc.HasTerm("Cash")) << "a reload replaces the terms";
    // This table has no Deutsch. It still loads, and the current language falls back to its first
    // one.
    ASSERT_TRUE(loc.LoadTable("c", "Term\tEnglish\nYes\tYes\n"));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
}

TEST(Localization, BadTablesAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"empty", "", "empty: no header line"},
        {"blank", "\n  \n\r\n", "blank: no header line"},
        {"no languages", "\nTerm\nYes\n", "no languages: line 2: the header needs \"Term\" and at least one language"},
        {"unnamed language", "Term\tEnglish\t \nYes\tYes\tJa\n", "unnamed language: line 1: column 3 has no language name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Localization loc;
        ASSERT_TRUE(loc.LoadTable("small", kSmallTable));
        // Deutsch is not the default, so a refused table that reset the language would be noticed.
        ASSERT_TRUE(loc.SetCurrentLanguage("Deutsch"));
        LogCapture log;
        EXPECT_FALSE(loc.LoadTable(c.name, c.text));
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.error});
        EXPECT_EQ(loc.CurrentLanguage(), "Deutsch");
        EXPECT_EQ(loc.Get("Yes"), "Ja");
    }
}

TEST(Localization, RepeatedTermsAndExtraCellsAreReportedWithTheirLine) {
    Localization loc;
    LogCapture log;
    ASSERT_TRUE(loc.LoadTable("terms", "Term\tEnglish\r\nYes\tYes\r\nYes\tYeah\r\nNo\tNo\tNein\r\n\tOrphan\r\n"));
    EXPECT_EQ(loc.Get("Yes"), "Yes");
    EXPECT_EQ(loc.Get("No"), "No");
    EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{
                                                "terms: line 3 repeats the term \"Yes\"; the first is kept",
                                                "terms: line 4 has more cells than languages",
                                                "terms: line 5 has no term; skipped",
                                            }));
}

TEST(Localization, ListenerMayRemoveItselfDuringAChange) {
    Localization loc;
    ASSERT_TRUE(loc.LoadTable("small", kSmallTable));
    std::vector<std::string> calls;
    int first = 0;
    // The listener needs its own id to remove itself, and the id is assigned only after this call
    // returns, hence the capture by reference.
    first = loc.AddChangeListener([&] {
        calls.push_back("first");
        loc.RemoveChangeListener(first);
    });
    int second = 0;
    second = loc.AddChangeListener([&] {
        calls.push_back("second");
    });
    loc.SetCurrentLanguage("Deutsch");
    loc.SetCurrentLanguage("English");
    // The first change reaches both listeners, although the first one removes itself in the middle
    // of it; the second change reaches only the one that is left.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
    loc.RemoveChangeListener(second);
}

TEST(Localization, NothingLoadedGivesTermsBack) {
    Localization loc;
    EXPECT_EQ(loc.CurrentLanguage(), "");
    EXPECT_TRUE(loc.Languages().empty());
    EXPECT_EQ(loc.Get("Yes"), "Yes");
}

TEST(Localization, RowsWithAMissingTextOrOtherPlaceholdersAreReportedAndShowTheFirstLanguage) {
    struct Case {
        const char* row;
        const char* warning;  // "" for none
        const char* language;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"Cash\tCash\t\tGeld", "t: line 2: \"Cash\" has no text in 简体中文; the English text is shown there", "简体中文",
         "Cash"},
        {"Cash\tCash\t现金", "t: line 2: \"Cash\" has no text in Deutsch; the English text is shown there", "Deutsch", "Cash"},
        {"Empty\t\t\t", "t: line 2: \"Empty\" has no text in English, 简体中文, Deutsch; the term itself is shown there",
         "Deutsch", "Empty"},
        {"LV {0}\tLV {0}\t{0}级\tStufe", "t: line 2: \"LV {0}\" in Deutsch has the placeholders none, not {0}; the English text is shown there",
         "Deutsch", "LV {0}"},
        {"Go {0}\tGo {0}\t{1}去\tLos {0}", "t: line 2: \"Go {0}\" in 简体中文 has the placeholders {1}, not {0}; the English text is shown there",
         "简体中文", "Go {0}"},
        {"Two\t{0} of {1}\t{1}中的{0}\t{0} von {1}", "", "简体中文", "{1}中的{0}"},  // order may change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Localization loc;
        LogCapture log;
        ASSERT_TRUE(loc.LoadTable("t", std::string("Term\tEnglish\t简体中文\tDeutsch\n") + c.row + "\n"));
        // *c.warning reads the first character, which is zero for "". The expected list is then
        // empty instead of holding one empty string.
        const std::vector<std::string> expected =
            *c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{};
        // The warnings come from loading the table, before a language is chosen, and cover all its
        // languages.
        EXPECT_EQ(log.Texts(LogLevel::Warning), expected);
        ASSERT_TRUE(loc.SetCurrentLanguage(c.language));
        // The term is the part of the row before the first tab.
        const std::string term(std::string_view(c.row).substr(0, std::string_view(c.row).find('\t')));
        EXPECT_EQ(loc.Get(term), c.shown);
        std::string looked;
        // Lookup succeeds for any term the table has, even when the text shown is a fallback or,
        // as for "Empty", the term itself.
        EXPECT_TRUE(loc.Lookup(term, looked));
        EXPECT_EQ(looked, c.shown);
    }
}

TEST(Localization, LookupIsQuietAboutUnknownTerms) {
    Localization loc;
    ASSERT_TRUE(loc.LoadTable("small", kSmallTable));
    LogCapture log;
    std::string out = "kept";
    // Unlike Get, Lookup says through its result that the term is unknown: it logs nothing and
    // leaves the output as it was, so a caller can pass in text that may not be a term.
    EXPECT_FALSE(loc.Lookup("1.5K", out)) << "numbers are no terms";
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}
