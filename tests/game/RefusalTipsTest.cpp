// Every refusal the models and windows report reaches the player as a message tip, in the
// player's language, and flash texts show on request.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdFacade.h"
#include "economy/CoinMgr.h"
#include "economy/FactoryDataMgr.h"
#include "framework/EventManager.h"
#include "framework/GameSettings.h"
#include "framework/GameTuning.h"
#include "screens/FlashTxtWindow.h"
#include "screens/OfflineWindow.h"
#include "screens/ScreenEvents.h"
#include "tests/game/MainScreenFixture.h"

namespace {

// Provokes refusals and flash texts in the running game and compares the displayed words with the
// translation for the chosen language. Start boots the screen and only then switches the language,
// so the texts must follow a change made while the game runs. The refusals run from a table in one
// session, so each case has to leave the game ready for the next.
class RefusalTipsTest : public MainScreenTest {
protected:
    bool Start(const std::string& language) {
        if (!BootScreen()) return false;
        Ui().Wait(0.5);
        GameSettings::Instance().SetmLaungue(language);
        return true;
    }
};

TEST_F(RefusalTipsTest, EachRefusalOpensTheTipInThePlayersLanguage) {
    ASSERT_TRUE(Start("简体中文"));
    OpenFloors(1);  // an income, for the offline window
    struct Case {
        const char* refusal;
        std::function<void()> act;
        const char* tip;
    };
    const std::vector<Case> cases = {
        {"a world without the coins", [] { static_cast<void>(FactoryDataMgr::Instance()->TryUnlockByGlobal(2)); }, "条件未满足"},
        {"a rewarded ad that is not ready",
         [this] {
             Ads().SetRewardReady(false);
             AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_Offline, [] {});
             // Readiness is restored so that the cases after this one do not run with ads refused.
             Ads().SetRewardReady(true);
         },
         "请稍候，广告尚未准备好"},
        {"the offline diamonds without diamonds",
         [this] {
             Data()->mEnableDiamond = true;
             OfflineWindow::OpenWindow(200.0f, 300.0f);
             Ui().Wait(0.5);
             // An ASSERT inside a lambda leaves only the lambda, so after a failed tap the loop
             // still goes on to check the tip.
             ASSERT_TRUE(Ui().Tap("OfflineWindow/btnDiamond")) << Ui().LastError();
         },
         "钻石不够"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        c.act();
        AdvanceFrames(1);
        EXPECT_TRUE(IsOpen("MsgTipWindow"));
        EXPECT_EQ(TextOf("MsgTipWindow", "txtTitle"), c.tip);
        // A tip stays for 1.5 s and takes 0.5 s to close, so 2.2 s covers both.
        Ui().Wait(2.2);  // the tip closes by itself
        EXPECT_FALSE(IsOpen("MsgTipWindow"));
        // The offline window stays open after a refused purchase, so leftovers are cleared between
        // cases.
        CloseDialogs();
    }
}

TEST_F(RefusalTipsTest, AnOpenTipFollowsALanguageChange) {
    ASSERT_TRUE(Start("English"));
    static_cast<void>(FactoryDataMgr::Instance()->TryUnlockByGlobal(2));
    AdvanceFrames(1);
    EXPECT_EQ(TextOf("MsgTipWindow", "txtTitle"), "Requirements not met");
    GameSettings::Instance().SetmLaungue("Deutsch");
    // No frame runs after the switch, so the open tip must be retranslated within the setter call
    // itself.
    EXPECT_EQ(TextOf("MsgTipWindow", "txtTitle"), "Voraussetzungen nicht erfüllt");
}

TEST_F(RefusalTipsTest, FlashTextsShowForTheirSecondsInThePlayersLanguage) {
    ASSERT_TRUE(Start("Español"));
    // The event carries a text key and not the words; the Spanish sentence checked below comes
    // from looking it up.
    EventManager::Broadcast(LGFlashTxt("Msg_ClickToSpeedUp", true, 1.0f));
    AdvanceFrames(1);
    EXPECT_TRUE(IsOpen("FlashTxtWindow"));
    EXPECT_EQ(TextOf("FlashTxtWindow", "mTxt"), "¡Toca para acelerar!");
    Ui().Wait(1.1);
    EXPECT_FALSE(IsOpen("FlashTxtWindow"));
}

}  // namespace
