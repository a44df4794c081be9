// The shipped term table and the generated term accessors (ScriptLocalization).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ScriptLocalization.h"
#include "platform/Localization.h"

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
    ASSERT_TRUE(loc.LoadFromAssets("Stackworks"));
    const std::vector<std::string>& languages = loc.Languages();
    ASSERT_GE(languages.size(), 2u);
    EXPECT_EQ(languages.front(), "English");
    EXPECT_NE(std::find(languages.begin(), languages.end(), "简体中文"), languages.end());
    for (std::string_view term : ScriptTerms::All()) {
        SCOPED_TRACE(std::string(term));
        EXPECT_TRUE(loc.HasTerm(term));
        for (const std::string& language : languages) {
            std::string text;
            EXPECT_TRUE(loc.TryGet(term, language, text)) << language;
            // Format strings must keep their placeholder in every language.
            if (term.find("{0}") != std::string_view::npos) {
                EXPECT_NE(text.find("{0}"), std::string::npos) << language;
            }
        }
    }
    EXPECT_EQ(loc.Terms().size(), ScriptTerms::All().size()) << "the table holds only the game's terms";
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
