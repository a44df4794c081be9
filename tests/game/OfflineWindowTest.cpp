// Time away through the real start-up, focus changes and the offline window.

#include "economy/FactoryMgr.h"
#include "framework/Util.h"
#include "platform/ui/Graphic.h"
#include "screens/OfflineWindow.h"
#include "tests/game/MainScreenFixture.h"

namespace {

// Plays out a player's absence and checks what returning pays. Away drops focus, moves the clock
// on and restores focus, and the tests then wait 1.5 s before looking at the balance and the
// window. In these cases a tenth of the counted earnings arrives by itself, counted time stops at
// 300 s, and the window's buttons pay a multiple on top. Each test boots the screen first and
// opens floors where it needs an income.
class OfflineWindowTest : public MainScreenTest {
protected:
    // Goes away for `secs` of wall time and comes back; returns the income per second then.
    double Away(double secs) {
        // Read before focus is lost, so the expected payout rests on the rate in force when the
        // player left.
        const double income = FactoryMgr::Instance().IncomeBasePerSec();
        Ui().Focus(false);
        Ui().Clock(secs);
        Ui().Focus(true);
        return income;
    }
};

TEST_F(OfflineWindowTest, TenMinutesAwayPaysTheCappedEarnings) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(2);
    const double before = Coins();
    const double income = Away(600.0);
    ASSERT_GT(income, 0.0);
    // Of the 600 s away only 300 count, and a tenth of that is 30 seconds' worth of income.
    Ui().Wait(1.5);
    // The automatic tenth of five minutes, whatever the player does next.
    EXPECT_NEAR(Coins() - before, income * 300.0 * 0.1, 1e-6 * income * 300.0);
    ASSERT_TRUE(IsOpen("OfflineWindow"));
    EXPECT_EQ(TextOf("OfflineWindow", "txtReward"), Util::ShortStr(income * 300.0));
    EXPECT_EQ(TextOf("OfflineWindow", "txtProgress"), "5min/5min");
    EXPECT_FLOAT_EQ(OfflineWindow::Instance()->mArt->imgProgress->FillAmount(), 1.0f);
    EXPECT_TRUE(Visible("OfflineWindow", "btnDiamond")) << "the game ships with diamonds shown";

    // A fresh baseline: the automatic tenth is already in the balance, so the next difference
    // holds only what the button paid.
    const double afterAuto = Coins();
    Ui().Wait(0.5);
    ASSERT_TRUE(Ui().Tap("OfflineWindow/btnAD")) << Ui().LastError();
    Ui().Wait(0.5);
    // The ad pays twice the full 300 s, 600 seconds' worth of income, without deducting the tenth
    // already paid.
    EXPECT_NEAR(Coins() - afterAuto, income * 300.0 * 2.0, 1e-6 * income * 600.0);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
}

TEST_F(OfflineWindowTest, ShortAbsencePaysWithoutAWindow) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    const double before = Coins();
    const double income = Away(45.0);
    Ui().Wait(1.5);
    EXPECT_NEAR(Coins() - before, income * 45.0 * 0.1, 1e-6 * income * 45.0);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
}

TEST_F(OfflineWindowTest, NoIncomeNoWindow) {
    ASSERT_TRUE(BootScreen());
    // No floor has been opened, so the returned income is not needed; ten minutes would otherwise
    // be long enough for a window.
    Away(600.0);
    Ui().Wait(1.5);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
}

TEST_F(OfflineWindowTest, DiamondsTripleWhenEnabledAndRefuseWhenShort) {
    ASSERT_TRUE(BootScreen());
    Data()->mEnableDiamond = true;
    OpenFloors(1);
    const double income = Away(240.0);
    Ui().Wait(1.5);
    ASSERT_TRUE(IsOpen("OfflineWindow"));
    EXPECT_EQ(TextOf("OfflineWindow", "txtProgress"), "4min/5min");
    ASSERT_TRUE(Visible("OfflineWindow", "btnDiamond"));
    const int cost = OfflineWindow::Instance()->mArt->diamondCost;
    Ui().Wait(0.5);
    const double coins = Coins();
    ASSERT_TRUE(Ui().Tap("OfflineWindow/btnDiamond")) << Ui().LastError();
    EXPECT_EQ(Coins(), coins);  // short of diamonds: nothing paid
    EXPECT_TRUE(IsOpen("OfflineWindow"));
    // Exactly the price is added, so the second tap must succeed and leave a balance of zero.
    CoinMgr::Instance()->AddDiamond(cost);
    ASSERT_TRUE(Ui().Tap("OfflineWindow/btnDiamond")) << Ui().LastError();
    // Three times 240 s is 720 seconds' worth of income; the tolerance is a millionth of that.
    EXPECT_NEAR(Coins() - coins, income * 240.0 * 3.0, 1e-6 * income * 720.0);
    EXPECT_EQ(CoinMgr::Instance()->mDiamond(), 0.0);
}

}  // namespace
