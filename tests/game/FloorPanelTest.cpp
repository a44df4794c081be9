// The floor panel as a buyer uses it: hold to keep buying, the bulk selector, the ad offer
// that comes back whenever its conditions hold, and the panel at the top level.
#include <algorithm>

#include "framework/GameEvents.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "tests/game/MainScreenFixture.h"

namespace {

class FloorPanelTest : public MainScreenTest {
protected:
    static constexpr const char* kUpgrade = "WorldPanelWindow/FloorPanel/mBtnUpgrade/btnMain";

    // Floor 1 costs 120 x level to raise from that level.
    static double CostOfLevels(int from, int to) {
        double sum = 0.0;
        for (int l = from; l < to; ++l) sum += 120.0 * l;
        return sum;
    }
    void SetCoins(double coins) { CoinMgr::Instance()->AddCoin(coins - Coins()); }
    bool Offering() { return Visible("WorldPanelWindow", "goADInfo"); }
};

TEST_F(FloorPanelTest, HoldingUpgradeBuysALevelEveryTickUntilTheCoinsRunOut) {
    // A player who answered the rating prompt before: level 5 opens no window over the panel.
    Store().SetInt("RateMgr_Answered", 1);
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    TapFloor(1);
    Ui().Wait(0.3);
    SetCoins(CostOfLevels(1, 6) + 50.0);  // five levels and change
    platform::LogCapture log;
    // 0.6 s to the long press, then a tick every 0.1 s: far more ticks than coins.
    ASSERT_TRUE(Ui().Hold(kUpgrade, 2.0)) << Ui().LastError();
    EXPECT_EQ(FloorModel(1)->mLevel(), 6);
    EXPECT_DOUBLE_EQ(Coins(), 50.0);
    const std::vector<std::string> lines = log.Texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DataMgr SaveData"), 1) << "one save for the whole hold";
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtLevel"), "LV 6");
}

TEST_F(FloorPanelTest, AHoldStopsAtTheTopLevel) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    FloorModel(1)->KeyLV().SetVal(22);
    TapFloor(1);
    SetCoins(1e9);
    ASSERT_TRUE(Ui().Hold(kUpgrade, 2.0)) << Ui().LastError();
    EXPECT_EQ(FloorModel(1)->mLevel(), 25);
    EXPECT_DOUBLE_EQ(Coins(), 1e9 - CostOfLevels(22, 25));
}

TEST_F(FloorPanelTest, BulkSelectorBuysWhatItShowsAndIsRemembered) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    TapFloor(1);
    SetCoins(CostOfLevels(1, 8));  // seven levels
    Ui().Wait(0.3);
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtBulk"), "×1");
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnBulk")) << Ui().LastError();
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtBulk"), "×10");
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtUpgradeCount"), "×7") << "never more than the coins pay for";
    EXPECT_EQ(TextOf("WorldPanelWindow", "FloorPanel/mBtnUpgrade/btnMain/txtCost"), Util::ShortStr(CostOfLevels(1, 8)));
    ASSERT_TRUE(Ui().Tap(kUpgrade)) << Ui().LastError();
    EXPECT_EQ(FloorModel(1)->mLevel(), 8);
    EXPECT_DOUBLE_EQ(Coins(), 0.0);
    EXPECT_EQ(Store().GetInt("Global_UpgradeBulk", -1), 10);

    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnBulk")) << Ui().LastError();
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtBulk"), "Max");
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnBulk")) << Ui().LastError();
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtBulk"), "×1");
}

TEST_F(FloorPanelTest, TheAdOfferComesBackAfterTheGraceAndWhenAnAdLoadsLate) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    SetCoins(0.0);
    TapFloor(1);
    Ui().Wait(2.0);
    EXPECT_FALSE(Offering()) << "no offer in the first minutes of the first play";
    Ui().Wait(180.0);
    EXPECT_TRUE(Offering()) << "the grace ended while the panel was open";

    // The ad is used up elsewhere: the offer goes; a late load brings it back at once.
    Ads().SetRewardReady(false);
    Ui().Wait(0.6);
    EXPECT_FALSE(Offering());
    Ads().LoadReward();
    AdvanceFrames(1);
    EXPECT_TRUE(Offering());

    // Closing and reopening the panel keeps it.
    TapFloor(1);
    TapFloor(1);
    Ui().Wait(0.1);
    EXPECT_TRUE(Offering());
}

TEST_F(FloorPanelTest, AtTheTopLevelNoCostStandsBesideReset) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    FloorModel(1)->KeyLV().SetVal(25);
    TapFloor(1);
    Ui().Wait(0.3);
    EXPECT_TRUE(Visible("WorldPanelWindow", "mBtnReset"));
    EXPECT_EQ(TextOf("WorldPanelWindow", "FloorPanel/mTxtCost"), "");
}

}  // namespace
