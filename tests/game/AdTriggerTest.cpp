// The interstitial trigger in the running game: the 120-second gift window, the 20-click
// interstitial, what restarts the counters and what the no-ads state switches off.
#include "tests/game/UiDriver.h"

#include "ads/AdHintWindow.h"
#include "ads/NoAdMgr.h"
#include "economy/CoinMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/Util.h"
#include "platform/ui/Text.h"

namespace {

// Runs the interstitial trigger in a booted game with one open floor and watches its two counters:
// the seconds since the last ad and the clicks. Tests move the first by advancing time and the
// second by calling IncClickCount, then check the gift window, the coins and the counters
// themselves. The floor must be open before the income is read, because the payouts are checked as
// ten seconds of that income.
class AdTriggerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(BootUi());
        OpenFirstFloor();
        trigger = AdTriggerMgr::Instance();
        income = FactoryMgr::Instance().IncomeBasePerSec();
        // With no income the expected payout would be zero, and the coin checks would pass without
        // anything being paid.
        ASSERT_GT(income, 0.0);
    }
    double Coins() { return CoinMgr::Instance()->mCoin(); }
    bool GiftOpen() { return WindowMgr::Instance().IsOpen("AdHintWindow"); }

    AdTriggerMgr* trigger = nullptr;
    double income = 0.0;
};

TEST_F(AdTriggerTest, After120SecondsTheGiftWindowOffersTenSecondsOfIncomeForAnInterstitial) {
    AdvanceSeconds(119.0);
    EXPECT_FALSE(GiftOpen());
    // 119 s and 1.5 s make 120.5 s, just past the limit.
    AdvanceSeconds(1.5);
    ASSERT_TRUE(GiftOpen());
    EXPECT_TRUE(trigger->mIsAdWinShow);
    EXPECT_TRUE(WindowMgr::Instance().IsBlockCtrl());
    AdHintWindow* gift = AdHintWindow::Instance();
    EXPECT_DOUBLE_EQ(gift->mRewardVal, 10.0 * income);
    EXPECT_EQ(gift->mAdHintArtWin->mTxtReward->String(), Util::ShortStr(10.0 * income));

    AdvanceSeconds(0.5);  // the opening animation
    const double before = Coins();
    const int shows = Ads().InterstitialShows();
    ASSERT_TRUE(Ui().Tap("AdHintWindow/mBtnClaim")) << Ui().LastError();
    EXPECT_EQ(Ads().InterstitialShows(), shows + 1);
    EXPECT_NEAR(Coins() - before, 10.0 * income, 1e-9 * income);
    EXPECT_FALSE(trigger->mIsAdWinShow);
    AdvanceSeconds(0.5);
    EXPECT_FALSE(GiftOpen());
}

TEST_F(AdTriggerTest, WithoutAReadyInterstitialTheTimerOnlyStartsAgain) {
    Ads().SetInterstitialReady(false);
    platform::LogCapture log;
    AdvanceSeconds(121.0);
    EXPECT_FALSE(GiftOpen());
    EXPECT_TRUE(log.Has("Ad Not Ready"));
    // The timer went back to zero at 120 s without a window, so about one second of the 121 is on
    // it now.
    EXPECT_LT(trigger->mCurShowAdTime, 2.0f);
}

TEST_F(AdTriggerTest, AnyRewardedAdRestartsBothCounters) {
    AdvanceSeconds(100.0);
    for (int i = 0; i < 5; ++i) trigger->IncClickCount();
    ASSERT_GT(trigger->mCurShowAdTime, 90.0f);
    Data()->ShowRewardAD(CommonAdType::CommonAD_Spin, [] {});
    EXPECT_EQ(trigger->mClickCount, 0);
    EXPECT_EQ(trigger->mCurShowAdTime, 0.0f);
    // This is 210 s after the start but 110 s after the ad, so the window may open only if the ad
    // failed to restart the count.
    AdvanceSeconds(110.0);
    EXPECT_FALSE(GiftOpen()) << "the 120 s count started again at the ad";
}

TEST_F(AdTriggerTest, TheTwentiethClickShowsAnInterstitialAndPaysEvenWhenNoneIsReady) {
    Ads().SetInterstitialReady(false);
    const double before = Coins();
    // One click short of the limit pays nothing. No time passes in this test, so the change in
    // coins after the next click is the payout alone.
    for (int i = 0; i < 19; ++i) trigger->IncClickCount();
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(trigger->mClickCount, 19);
    trigger->IncClickCount();
    EXPECT_EQ(trigger->mClickCount, 0);
    EXPECT_NEAR(Coins() - before, 10.0 * income, 1e-9 * income);
    EXPECT_FALSE(GiftOpen());
}

TEST_F(AdTriggerTest, TheNoAdsStateSwitchesBothTriggersOff) {
    NoAdMgr::Instance()->NoAd();
    const double before = Coins();
    // Both limits are crossed, 20 clicks and then 121 s, and neither may open the window or pay.
    for (int i = 0; i < 20; ++i) trigger->IncClickCount();
    AdvanceSeconds(121.0);
    EXPECT_FALSE(GiftOpen());
    EXPECT_FALSE(trigger->mCanShowAD());
    // The added 1 keeps the tolerance above zero even when the player starts with no coins.
    EXPECT_NEAR(Coins(), before, 1e-9 * (before + 1.0));
}

TEST_F(AdTriggerTest, AVetoStopsTheGiftAndIsLogged) {
    trigger->mShouldIgnoreAD = [] { return true; };
    platform::LogCapture log;
    AdvanceSeconds(121.0);
    EXPECT_FALSE(GiftOpen());
    EXPECT_TRUE(log.Has("AdTriggerMgr IgnoreAD"));
}

}  // namespace
