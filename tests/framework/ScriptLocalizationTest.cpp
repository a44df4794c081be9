// The shipped term table and the generated term accessors (ScriptLocalization).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ScriptLocalization.h"
#include "platform/Localization.h"
#include "platform/Log.h"

using platform::Localization;

namespace {
// Restores the process-wide localization after a test changed it.
class LocGuard {
public:
    ~LocGuard() {
        platform::Loc().LoadFromAssets("Stackworks");
        platform::Loc().SetCurrentLanguage("English");
    }
};
}  // namespace

TEST(ShippedTerms, ShippedTableTranslatesEveryTermInEveryLanguage) {
    Localization loc;
    platform::LogCapture log;
    ASSERT_TRUE(loc.LoadFromAssets("Stackworks"));
    // A row without a language's text, or with placeholders that differ from English, is
    // reported as the table loads.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << (log.Texts().empty() ? "" : log.Texts().front());
    const std::vector<std::string>& languages = loc.Languages();
    EXPECT_EQ(languages, (std::vector<std::string>{"English", "简体中文", "Español", "Français", "Deutsch",
                                                   "Português (Brasil)"}));
    for (std::string_view term : ScriptTerms::All()) {
        SCOPED_TRACE(std::string(term));
        EXPECT_TRUE(loc.HasTerm(term));
        for (const std::string& language : languages) {
            std::string text;
            EXPECT_TRUE(loc.TryGet(term, language, text)) << language;
        }
    }
}

TEST(ShippedTerms, SwitchingLanguageChangesScriptLocalizationAtOnce) {
    LocGuard guard;
    Localization& loc = platform::Loc();
    ASSERT_TRUE(loc.LoadFromAssets("Stackworks"));
    ASSERT_TRUE(loc.SetCurrentLanguage("English"));
    EXPECT_EQ(ScriptLocalization::Msg_NoEnoughtDiamond(), "Not enough diamonds!");
    EXPECT_EQ(ScriptLocalization::O_K(), "OK");
    EXPECT_EQ(ScriptLocalization::PROFIT_X2_For__0__SEC_(), "PROFIT X2 For {0} SEC!");

    int changes = 0;
    const int token = loc.AddChangeListener([&] { ++changes; });
    const uint64_t revision = loc.Revision();
    ASSERT_TRUE(loc.SetCurrentLanguage("简体中文"));
    EXPECT_EQ(loc.CurrentLanguage(), "简体中文");
    EXPECT_EQ(ScriptLocalization::Msg_NoEnoughtDiamond(), "钻石不足！");
    EXPECT_EQ(changes, 1);
    EXPECT_GT(loc.Revision(), revision);

    // Choosing the language already current changes nothing.
    ASSERT_TRUE(loc.SetCurrentLanguage("简体中文"));
    EXPECT_EQ(changes, 1);
    loc.RemoveChangeListener(token);
}
