// The game under the simulated ad network's caps: what the network holds back is simply not
// ready, and the game's own rules react: the gift window does not open, the spin button
// falls back, the flying reward's timer waits. A new day gives the daily caps back.

#include <memory>

#include "ads/AdFacade.h"
#include "backends/services/SimulatedAdNetwork.h"
#include "features/spin/SpinWindow.h"
#include "screens/MainWindow.h"
#include "tests/game/RewardFeatureFixture.h"
#include "ui/KxButton.h"
#include "world/FlyMgr.h"

namespace {

class AdCapsTest : public RewardFeatureTest {
protected:
    // The game on an immediate network (ads ready at once, shows end on the next frame).
    bool StartWith(platform::AdCapSettings caps = {}) {
        platform::SimulatedAdSettings settings;
        settings.immediate = true;
        settings.caps = caps;
        platform::SetAds(std::make_shared<platform::SimulatedAdNetwork>(settings));
        if (!BootGame()) return false;
        OpenFloors(1);
        return true;
    }
    bool SpinButtonLive() {
        SpinWindow* w = SpinWindow::Instance();
        return w && w->mSpinArtWin->btnSpin->mBtnMain->IsInteractable();
    }
};

TEST_F(AdCapsTest, TheGiftWindowOpensOnlyWhenTheNetworkHasAnInterstitialForIt) {
    ASSERT_TRUE(StartWith());
    platform::LogCapture log;
    Ui().Wait(125.0);
    EXPECT_FALSE(IsOpen("AdHintWindow")) << "a new player's first five minutes are free of interstitials";
    EXPECT_TRUE(log.Has("Ad Not Ready"));
    Ui().Wait(240.0);  // the trigger's next two turns: at 240 s still held back, at 360 s ready
    ASSERT_TRUE(IsOpen("AdHintWindow"));
    ASSERT_TRUE(Ui().TapToClose("AdHintWindow", "AdHintWindow/mBtnClaim")) << Ui().LastError();
    EXPECT_EQ(LinesWith(log, platform::LogLevel::Info, "SimulatedAdNetwork: showing interstitial"), 1);

    log.Clear();
    Ui().Wait(125.0);
    EXPECT_FALSE(IsOpen("AdHintWindow")) << "the 2nd interstitial within 180 s is refused";
    EXPECT_TRUE(log.Has("Ad Not Ready"));
    Ui().Wait(120.0);
    EXPECT_TRUE(IsOpen("AdHintWindow")) << "240 s after the last one";
}

TEST_F(AdCapsTest, TheSixthAdSpinOfADayIsRefusedUntilTheNextDay) {
    ASSERT_TRUE(StartWith());
    platform::LogCapture log;
    ASSERT_TRUE(Ui().Tap("MainWindow/btnSpin")) << Ui().LastError();
    Ui().Wait(0.5);
    for (int spin = 0; spin < 6; ++spin) {  // the free one, then five paid by ads
        SCOPED_TRACE(spin);
        ASSERT_TRUE(SpinButtonLive());
        ASSERT_TRUE(Ui().Tap("SpinWindow/bg/btnSpin/mBtnMain")) << Ui().LastError();
        Ui().Wait(3.5);
    }
    EXPECT_EQ(LinesWith(log, platform::LogLevel::Info, "SimulatedAdNetwork: showing rewarded ad CommonAD_Spin"), 5);
    EXPECT_EQ(LinesWith(log, platform::LogLevel::Info, "Get Spin: "), 6);
    EXPECT_FALSE(SpinButtonLive()) << "the 6th ad spin of the day is refused: the button falls back";
    EXPECT_TRUE(AdFacade::Instance().IsRewardADReady(CommonAdType::CommonAD_Gift)) << "other placements stay";

    ASSERT_TRUE(Ui().TapToClose("SpinWindow", "SpinWindow/bg/btnClose")) << Ui().LastError();
    EXPECT_FALSE(MainWindow::Instance()->mMainArtWin->btnSpin->IsInteractable())
        << "the wheel's entry waits for an ad, as without one";
    Clock().Advance(86400.0);
    Ui().Wait(0.5);
    ASSERT_TRUE(Ui().Tap("MainWindow/btnSpin")) << Ui().LastError();
    Ui().Wait(0.5);
    EXPECT_TRUE(SpinButtonLive()) << "a new day, new spins";
}

TEST_F(AdCapsTest, TheFlyingRewardWaitsWhileItsPlacementsAreCapped) {
    platform::AdCapSettings caps;
    caps.flyingPerDay = 1;
    ASSERT_TRUE(StartWith(caps));
    // The day's one flying-reward ad, watched from a fly button.
    AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_Fly_Boost, [] {});
    Ui().Wait(0.2);
    FlyMgr* fly = FlyMgr::Instance();
    ASSERT_FALSE(fly->IsShowFly);
    const float counted = fly->curShowFlyTime;
    platform::LogCapture log;
    Ui().Wait(150.0);
    EXPECT_EQ(fly->curShowFlyTime, counted) << "the timer does not run while no flying ad is ready";
    EXPECT_FALSE(fly->IsShowFly);
    EXPECT_FALSE(log.Has("OnShowFlyReward"));

    Clock().Advance(86400.0);
    Ui().Wait(61.0);
    EXPECT_TRUE(log.Has("OnShowFlyReward")) << "a new day: the flying reward comes a minute later";
}

}  // namespace
