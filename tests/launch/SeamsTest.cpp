// The real start-up installs every seam the lower folders declare, and a reset forgets them
// all, so each game starts from the neutral forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/EconomySeams.h"
#include "framework/MessageTips.h"
#include "framework/Seam.h"
#include "platform/GlobalReset.h"
#include "tests/game/GameFixture.h"

namespace {

class SeamsTest : public GameFixture {};

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const SeamRegistry::Entry& e : SeamRegistry::All()) names.push_back(e.name);
    return names;
}

TEST_F(SeamsTest, TheGamesStartUpInstallsEverySeam) {
    ASSERT_TRUE(Boot());
    EXPECT_GE(SeamRegistry::All().size(), 9u) << "seams declared: " << ::testing::PrintToString(Names());
    EXPECT_EQ(SeamRegistry::Missing(), std::vector<std::string>{}) << "left uninstalled by the start-up";
}

TEST_F(SeamsTest, AResetUninstallsThemAll) {
    ASSERT_TRUE(Boot());
    platform::GlobalReset::RunAll();
    EXPECT_EQ(SeamRegistry::Missing().size(), SeamRegistry::All().size());
}

TEST_F(SeamsTest, AnUninstalledSeamIsReported) {
    ASSERT_TRUE(Boot());
    Seam<RatePrompt>::Install(nullptr);
    EXPECT_EQ(SeamRegistry::Missing(), std::vector<std::string>{"RatePrompt"});
}

}  // namespace
