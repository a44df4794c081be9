// The currency bar, the message tip, the flash text and the loading window in the running game.
#include "tests/game/UiDriver.h"

#include "economy/CoinMgr.h"
#include "economy/CurrencyType.h"
#include "economy/EconomyEvents.h"
#include "framework/Util.h"
#include "platform/ui/Text.h"
#include "screens/FlashTxtWindow.h"
#include "screens/MsgTipWindow.h"
#include "screens/ScreenEvents.h"
#include "world/FxCoinProxy.h"

namespace {

// Drives the small windows that appear over the running game and checks when they come and go.
// SetUp boots the whole interface, after which a test triggers a window by a direct call, an event
// or a change to the store, and steps time to just before and just after each expected change.
// Windows are reached through their singletons, so what one step leaves open is still there for
// the next step of the same test.
class PopupsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(BootUi());
    }
    static bool IsOpen(const char* name) { return WindowMgr::Instance().IsOpen(name); }
    // Collects the icons hanging under the fly layer at this moment, so an icon that has gone back
    // to the pool must no longer be found there.
    static std::vector<FxCoinProxy*> FlyingIcons() {
        std::vector<FxCoinProxy*> out;
        UIRootTwoD::Instance()->flyLayer->GetComponentsInChildren(out);
        return out;
    }
};

TEST_F(PopupsTest, ATipClosesItselfOneAndAHalfSecondsAfterOpeningThenHalfASecondLater) {
    MsgTipWindow::ShowTip("Not enough coins");
    ASSERT_TRUE(IsOpen("MsgTipWindow"));
    MsgTipWindow* tip = MsgTipWindow::Instance();
    EXPECT_EQ(tip->mMsgTipArtWin->txtTitle->String(), "Not enough coins");
    // The checks bracket both limits: at 1.45 s the tip is not closing, at 1.55 s it is, at 1.95 s
    // it is still open and at 2.10 s it is gone.
    AdvanceSeconds(1.45);
    EXPECT_FALSE(tip->ClosePending());
    AdvanceSeconds(0.1);
    EXPECT_TRUE(tip->ClosePending());
    AdvanceSeconds(0.4);
    EXPECT_TRUE(IsOpen("MsgTipWindow"));
    AdvanceSeconds(0.15);
    EXPECT_FALSE(IsOpen("MsgTipWindow"));
    // The pointer is still used after closing: the window object outlives its closing and is only
    // switched off.
    EXPECT_FALSE(tip->node()->ActiveSelf());
}

TEST_F(PopupsTest, PressingCloseStartsTheClosingOnTheNextFrame) {
    MsgTipWindow::ShowTip("Hello");
    AdvanceSeconds(0.3);
    ASSERT_TRUE(Ui().Tap("MsgTipWindow/btnClose")) << Ui().LastError();
    // The tap alone is not expected to start the closing; one frame has to run first.
    AdvanceFrames(1);
    EXPECT_TRUE(MsgTipWindow::Instance()->ClosePending());
    // Closing takes the same half second as after a timeout, so the tip is gone about 0.9 s after
    // opening, well before its own 1.5 s would have run out.
    AdvanceSeconds(0.55);
    EXPECT_FALSE(IsOpen("MsgTipWindow"));
}

TEST_F(PopupsTest, ANewTipWhileOneShowsReplacesItAndGetsItsFullTime) {
    MsgTipWindow::ShowTip("first");
    AdvanceSeconds(1.2);
    MsgTipWindow::ShowTip("second");
    // 2.4 s have now passed since the first tip but only 1.2 s since the second. Had the first
    // timer kept running, closing would have begun at 1.5 s and the window would be gone by 2.0 s.
    AdvanceSeconds(1.2);
    EXPECT_TRUE(IsOpen("MsgTipWindow"));
    EXPECT_FALSE(MsgTipWindow::Instance()->ClosePending());
    EXPECT_EQ(MsgTipWindow::Instance()->mMsgTipArtWin->txtTitle->String(), "second");
}

TEST_F(PopupsTest, TheAdFacadesTipsGoToTheTipWindow) {
    // With no ad ready the request must end in a tip, so the reward callback can be empty.
    Ads().SetRewardReady(false);
    Data()->ShowRewardAD(CommonAdType::CommonAD_Spin, [] {});
    ASSERT_TRUE(IsOpen("MsgTipWindow"));
    EXPECT_EQ(MsgTipWindow::Instance()->mMsgTipArtWin->txtTitle->String(), "Please wait, AD not ready");
}

TEST_F(PopupsTest, TheCurrencyBarFollowsTheBalance) {
    CoinWindow* bar = CoinWindow::Instance();
    ASSERT_TRUE(bar->hasOpen());
    CoinMgr::Instance()->AddCoin(123456.0);
    AdvanceSeconds(0.3);
    EXPECT_EQ(bar->mCoinArtWin->mTxtCoin->String(), Util::ShortStr(CoinMgr::Instance()->mCoin()));
    EXPECT_TRUE(bar->mCoinArtWin->mGoDiamond->ActiveSelf()) << "the game ships with diamonds in the bar";

    // The switch is checked across a close and a reopen of the bar; nothing here expects an open
    // bar to react to it.
    Data()->mEnableDiamond = false;
    WindowMgr::Instance().CloseWindow("CoinWindow");
    WindowMgr::Instance().OpenWindow("CoinWindow");
    EXPECT_FALSE(bar->mCoinArtWin->mGoDiamond->ActiveSelf());
}

// The save notice under the balance: a warning for as long as saves fail, the restored
// message for a while after a damaged save came back from a backup.
TEST_F(PopupsTest, TheCurrencyBarTellsThePlayerAboutTheSave) {
    CoinArtWin* art = CoinWindow::Instance()->mCoinArtWin;
    AdvanceSeconds(1.0);
    EXPECT_FALSE(art->mGoSaveNotice->ActiveSelf());

    Store().SetWriteProblem("disk full");
    // The notice does not have to follow the store at once; each change in this test is given 0.6
    // s to show.
    AdvanceSeconds(0.6);
    ASSERT_TRUE(art->mGoSaveNotice->ActiveSelf());
    EXPECT_EQ(art->mTxtSaveNotice->String(), "Your progress cannot be saved right now");
    // Two minutes show that the warning is tied to the failing state and not to a timer, unlike
    // the restored message below.
    AdvanceSeconds(120.0);
    EXPECT_TRUE(art->mGoSaveNotice->ActiveSelf()) << "it stays while saving fails";
    Store().SetWriteProblem("");
    AdvanceSeconds(0.6);
    EXPECT_FALSE(art->mGoSaveNotice->ActiveSelf());

    Store().SetRestoredFrom("save.db.bak1");
    AdvanceSeconds(0.6);
    ASSERT_TRUE(art->mGoSaveNotice->ActiveSelf());
    EXPECT_EQ(art->mTxtSaveNotice->String(), "Your save was damaged and has been restored from a backup");
    // The extra second leaves room for the delay before the notice first appeared.
    AdvanceSeconds(CoinWindow::kRestoredNoticeSecs + 1.0);
    EXPECT_FALSE(art->mGoSaveNotice->ActiveSelf());
}

// What the start could not bring back is said the same way, for the same while.
TEST_F(PopupsTest, TheCurrencyBarTellsThePlayerWhatTheStartLost) {
    CoinArtWin* art = CoinWindow::Instance()->mCoinArtWin;
    using Loss = platform::PrefsStore::Loss;
    const struct {
        Loss loss;
        const char* says;
    } cases[] = {
        {Loss::Everything, "Your save was damaged and no backup could restore it; a new game has started"},
        {Loss::LastSave, "The last seconds of play before the game stopped may be lost"},
    };
    // The second loss is set while the message for the first is still up, so this also checks that
    // a newer message replaces an older one.
    for (const auto& c : cases) {
        Store().SetLossAtStart(c.loss);
        AdvanceSeconds(0.6);
        ASSERT_TRUE(art->mGoSaveNotice->ActiveSelf());
        EXPECT_EQ(art->mTxtSaveNotice->String(), c.says);
    }
    // The last message has been set for 0.6 s already, so this wait ends 0.6 s past the full
    // display time.
    AdvanceSeconds(CoinWindow::kRestoredNoticeSecs);
    EXPECT_FALSE(art->mGoSaveNotice->ActiveSelf());
}

TEST_F(PopupsTest, ACoinBurstFliesItsIconsIntoTheBarAndBackToThePool) {
    struct Case {
        CurrencyType type;
        int count;
        int expected;
    };
    // Prestige is the case without icons: five are asked for and none may fly. For the other types
    // the whole requested count does.
    for (Case c : {Case{CurrencyType::Coin, 10, 10}, Case{CurrencyType::Diamond, 4, 4}, Case{CurrencyType::Biz, 2, 2},
                   Case{CurrencyType::Prestige, 5, 0}}) {
        SCOPED_TRACE(CurrencyTypeName(c.type));
        EventManager::Broadcast(LGCoinFly(c.type, glm::vec3(375, 700, 0), c.count));
        // Read straight after the broadcast with no frame in between, so the handler must have run
        // inside the call.
        EXPECT_EQ(CoinWindow::Instance()->LastBurstCount(), c.expected);
        AdvanceFrames(1);
        EXPECT_EQ(static_cast<int>(FlyingIcons().size()), c.expected);
        // Long enough for the whole burst to land; the layer must be empty before the next case
        // counts its own icons.
        AdvanceSeconds(4.0);
        EXPECT_TRUE(FlyingIcons().empty()) << "every icon reached the bar and went back to the pool";
    }
}

TEST_F(PopupsTest, AFlashTextShowsForItsSecondsOrUntilHidden) {
    EventManager::Broadcast(LGFlashTxt("Speed up!", true, 1.0f));
    ASSERT_TRUE(IsOpen("FlashTxtWindow"));
    FlashTxtWindow* flash = FlashTxtWindow::Instance();
    EXPECT_EQ(flash->mFlashTxtArtWin->mTxt->String(), "Speed up!");
    EXPECT_TRUE(flash->mFlashTxtArtWin->mTxtParent->ActiveSelf());
    AdvanceSeconds(0.9);
    EXPECT_TRUE(IsOpen("FlashTxtWindow"));
    // This brings the total to 1.1 s, just past the one second asked for; at 0.9 s the text was
    // still up.
    AdvanceSeconds(0.2);
    EXPECT_FALSE(IsOpen("FlashTxtWindow"));

    EventManager::Broadcast(LGFlashTxt("Again", true, 5.0f));
    // The hiding event ends a text that had five seconds to run, and does so at once, since no
    // time is advanced before the checks.
    EventManager::Broadcast(LGFlashTxt("", false, 0.0f));
    EXPECT_FALSE(IsOpen("FlashTxtWindow"));
    EXPECT_FALSE(flash->mFlashTxtArtWin->mTxtParent->ActiveSelf());
}

}  // namespace
