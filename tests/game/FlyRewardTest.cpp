// The flying reward and its offer dialog in the running game, including a scripted run that
// taps through a coin offer.
#include "tests/game/UiDriver.h"

#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/FactoryMgr.h"
#include "platform/ui/Text.h"
#include "screens/FlyRewardWindow.h"

namespace {

// Follows an offer through the running game: FlyMgr sends the reward, FlyWrapperWindow carries its
// button, a tap opens FlyRewardWindow, and a completed ad pays out through CoinMgr or BufferMgr.
// Some tests let the clock bring the reward, some send it with SendReward, and others open the
// offer directly. A floor is opened in SetUp because coin offers are sized by base income. Tests
// that let a reward fly and need a coin offer call CoinsOnly first.
class FlyRewardTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(BootUi());
        OpenFirstFloor();
        income = FactoryMgr::Instance().IncomeBasePerSec();
        // Coin checks use multiples of this value. At zero income the lower bounds would hold even
        // if nothing were paid.
        ASSERT_GT(income, 0.0);
        wrapper = FlyWrapperWindow::Instance();
    }
    // Only coin offers, so the tests know what flies.
    void CoinsOnly() { Data()->FlyRewardTypes = {FlyRewardType::Coin}; }
    void SendReward() {
        // Sends the reward at once, without waiting out the sixty-second count.
        FlyMgr::Instance()->OpenFly();
        AdvanceSeconds(2.5);  // arrived at its first anchor
    }
    static bool IsOpen(const char* name) { return WindowMgr::Instance().IsOpen(name); }

    double income = 0.0;
    FlyWrapperWindow* wrapper = nullptr;
};

TEST_F(FlyRewardTest, AFlyingRewardLeftAloneLeavesAfterThirtySecondsAndTheCountRestarts) {
    FlyMgr* fly = FlyMgr::Instance();
    // Drops what boot and SetUp have counted, so the 60.1 s below is measured from zero.
    fly->curShowFlyTime = 0.0f;
    AdvanceSeconds(60.1);
    ASSERT_TRUE(fly->IsShowFly);
    EXPECT_TRUE(wrapper->IsShowing());
    EXPECT_TRUE(Ui().CanTap("FlyWrapperWindow/mBtnReward")) << Ui().LastError();
    AdvanceSeconds(29.5);
    EXPECT_TRUE(wrapper->IsShowing());
    // The reward came up near 60 s, so its stay ends near 90 s and its exit near 92 s. The clock
    // now reads 60.1 + 29.5 + 2.7 = 92.3 s.
    AdvanceSeconds(2.7);  // 30 s, then the 2 s exit
    EXPECT_FALSE(fly->IsShowFly);
    EXPECT_FALSE(Ui().CanTap("FlyWrapperWindow/mBtnReward"));
    EXPECT_NEAR(wrapper->CurrentOffset().x, wrapper->hidenPos.x, 1e-3);
    // The new count starts when the exit ends, not when it begins: 59 s on, the clock reads 151.3
    // s, about 59.3 s after the exit but already 61.3 s after the stay ended.
    AdvanceSeconds(59.0);
    EXPECT_FALSE(fly->IsShowFly);
    AdvanceSeconds(1.5);
    EXPECT_TRUE(fly->IsShowFly);
}

TEST_F(FlyRewardTest, RunningBuffsAndTheHeroKindAreNotOffered) {
    Data()->FlyRewardTypes = {FlyRewardType::AddHero, FlyRewardType::AutoCollect, FlyRewardType::Boost,
                              FlyRewardType::Coin, FlyRewardType::Profit};
    using V = std::vector<FlyRewardType>;
    EXPECT_EQ(FlyWrapperWindow::OfferableTypes(),
              (V{FlyRewardType::AutoCollect, FlyRewardType::Boost, FlyRewardType::Coin, FlyRewardType::Profit}));
    BufferMgr::Instance()->OpenBoost();
    BufferMgr::Instance()->OpenProfitBuff(-1);
    // AutoCollect stays on offer because its buff was not started, unlike Boost and Profit.
    EXPECT_EQ(FlyWrapperWindow::OfferableTypes(), (V{FlyRewardType::AutoCollect, FlyRewardType::Coin}));
}

TEST_F(FlyRewardTest, TheCoinOfferIsSixtyToNinetySecondsOfBaseIncome) {
    CoinsOnly();
    // The amount may fall anywhere in the range, so several offers are sampled. With an income of
    // 10 per second each must lie between 600 and 900.
    for (int i = 0; i < 20; ++i) {
        FlyRewardWindow::OpenWindow(FlyRewardType::Coin);
        FlyRewardWindow* offer = FlyRewardWindow::Instance();
        EXPECT_GE(offer->reward, 60.0 * income);
        EXPECT_LE(offer->reward, 90.0 * income);
        EXPECT_TRUE(offer->mFlyRewardArtWin->txtReward->node()->ActiveSelf());
        EXPECT_FALSE(offer->mFlyRewardArtWin->txtDesc->node()->ActiveSelf());
        WindowMgr::Instance().CloseWindow<FlyRewardWindow>();
        AdvanceSeconds(0.3);
    }
}

TEST_F(FlyRewardTest, ClosingTheOfferLeavesAFifteenSecondFlyButton) {
    CoinsOnly();
    SendReward();
    ASSERT_TRUE(Ui().Tap("FlyWrapperWindow/mBtnReward")) << Ui().LastError();
    EXPECT_FALSE(FlyMgr::Instance()->IsShowFly);
    ASSERT_TRUE(IsOpen("FlyRewardWindow"));
    AdvanceSeconds(0.4);
    ASSERT_TRUE(Ui().Tap("FlyRewardWindow/btnClose")) << Ui().LastError();
    EXPECT_FALSE(IsOpen("FlyRewardWindow"));
    // A reference, so the checks after the wait read the button's current state.
    const FlyBtnLogic& btn = FlyMgr::Instance()->LogicOf(FlyRewardType::Coin);
    EXPECT_TRUE(btn.IsShowFlyBtn);
    // The countdown starts when the offer is closed, so nearly the full fifteen seconds are left
    // here.
    EXPECT_NEAR(btn.mFlyBtnLeftTime(), 15.0f, 0.1f);
    AdvanceSeconds(15.1);
    EXPECT_FALSE(btn.IsShowFlyBtn);
}

TEST_F(FlyRewardTest, AcceptingGrantsTheRewardAndClosesTheFlyButton) {
    struct Case {
        FlyRewardType kind;
        const char* placement;
    };
    for (Case c : {Case{FlyRewardType::Boost, "CommonAD_Fly_Boost"}, Case{FlyRewardType::AutoCollect, "CommonAD_Fly_AutoCollect"},
                   Case{FlyRewardType::Profit, "CommonAD_Fly_Profit"}, Case{FlyRewardType::Coin, "CommonAD_Fly_Coin"}}) {
        SCOPED_TRACE(c.placement);
        // The button is opened first so that accepting has something to close. Otherwise the
        // IsShowFlyBtn check below would pass without proving anything.
        FlyMgr::Instance()->OpenFlyBtn(c.kind);
        FlyRewardWindow::OpenWindow(c.kind);
        AdvanceSeconds(0.4);
        // The balance and the offered amount are both read before the tap, since accepting pays
        // out and closes the window.
        const double coins = CoinMgr::Instance()->mCoin();
        const double offered = FlyRewardWindow::Instance()->reward;
        ASSERT_TRUE(Ui().Tap("FlyRewardWindow/btnSumit")) << Ui().LastError();
        EXPECT_EQ(Ads().RewardRequests().back(), c.placement);
        EXPECT_FALSE(IsOpen("FlyRewardWindow"));
        EXPECT_FALSE(FlyMgr::Instance()->LogicOf(c.kind).IsShowFlyBtn);
        BufferMgr* buffs = BufferMgr::Instance();
        switch (c.kind) {
            case FlyRewardType::Boost: EXPECT_TRUE(buffs->BoostOpen()); break;
            case FlyRewardType::AutoCollect: EXPECT_TRUE(buffs->AutoCollectOpen()); break;
            case FlyRewardType::Profit: EXPECT_TRUE(buffs->ProfitOpen()); break;
            // Coin has no buff to look at, so the balance is checked instead. The factor leaves
            // room for rounding: an offer of 1000 must add at least 999.
            default: EXPECT_GE(CoinMgr::Instance()->mCoin() - coins, offered * 0.999); break;
        }
        AdvanceSeconds(0.4);
    }
}

TEST_F(FlyRewardTest, AnAdThatDoesNotCompleteChangesNothing) {
    // Has to be set before the tap, which is what requests the ad.
    Ads().SetRewardOutcome(platform::ScriptedAdService::Outcome::Fail);
    FlyMgr::Instance()->OpenFlyBtn(FlyRewardType::Coin);
    FlyRewardWindow::OpenWindow(FlyRewardType::Coin);
    AdvanceSeconds(0.4);
    const double coins = CoinMgr::Instance()->mCoin();
    ASSERT_TRUE(Ui().Tap("FlyRewardWindow/btnSumit")) << Ui().LastError();
    EXPECT_TRUE(IsOpen("FlyRewardWindow"));
    EXPECT_TRUE(FlyMgr::Instance()->LogicOf(FlyRewardType::Coin).IsShowFlyBtn);
    // Exact equality rules out a partial payout as well as a full one.
    EXPECT_EQ(CoinMgr::Instance()->mCoin(), coins);
}

TEST_F(FlyRewardTest, AScriptTapsThroughACoinOfferAndTheCoinsArrive) {
    CoinsOnly();
    FlyMgr::Instance()->curShowFlyTime = 0.0f;
    const double before = CoinMgr::Instance()->mCoin();
    // The 63 s cover the sixty-second count plus about three for the reward to fly in, as
    // SendReward allows 2.5. The last wait gives the coins time to arrive before the balance is
    // read.
    const UiScriptResult r = Ui().RunScript(
        "# wait for the flying reward, open its offer and watch the ad\n"
        "wait 63\n"
        "tap FlyWrapperWindow/mBtnReward\n"
        "wait 0.5\n"
        "tap FlyRewardWindow/btnSumit\n"
        "wait 3\n");
    ASSERT_TRUE(r.ok) << r.error;
    const double gained = CoinMgr::Instance()->mCoin() - before;
    EXPECT_GE(gained, 60.0 * income);
    EXPECT_FALSE(IsOpen("FlyRewardWindow"));
    EXPECT_EQ(Ads().RewardRequests().back(), "CommonAD_Fly_Coin");
}

}  // namespace
