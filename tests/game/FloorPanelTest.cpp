// The floor panel as a buyer uses it: hold to keep buying, the bulk selector, the ad offer
// that comes back whenever its conditions hold, and the panel at the top level.
#include <algorithm>

#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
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
    static constexpr const char* kAdOffer = "WorldPanelWindow/FloorPanel/mBtnUpgrade/goADInfo";
    // Past the grace of a first play, short of coins: the ad offer is up beside the button.
    void OfferAnAdFor(int floorNum) {
        Ui().Wait(181.0);
        // The gift window that the wait opened.
        if (IsOpen("AdHintWindow")) WindowMgr::Instance().CloseWindow("AdHintWindow");
        SetCoins(0.0);
        if (!PanelShows(floorNum)) TapFloor(floorNum);
        Ui().Wait(1.5);
    }
};

// Whoever pays, a floor never passes the top level; an ad pays the floor it was watched for.
enum class Pay { StaleCoinTap, Hold, BulkMax, AdAfterCoinsBoughtTheLast, AdAfterAnotherFloorWasChosen };
struct CapCase {
    const char* name;
    Pay pay;
    int startLevel, floor1After, floor2After;
};

class FloorLevelCapTest : public FloorPanelTest, public testing::WithParamInterface<CapCase> {
protected:
    void PayBy(Pay pay) {
        switch (pay) {
            case Pay::StaleCoinTap:
                SetCoins(1e12);
                EXPECT_FALSE(Ui().CanTap(kUpgrade)) << "the top level shows Reset, not Upgrade";
                EXPECT_FALSE(FloorModel(1)->OnSuccessUpgrade()) << "what a stale tap would reach";
                break;
            case Pay::Hold:
                SetCoins(1e12);
                ASSERT_TRUE(Ui().Hold(kUpgrade, 3.0)) << Ui().LastError();
                break;
            case Pay::BulkMax:
                SetCoins(1e12);
                ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnBulk"));
                ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnBulk"));
                ASSERT_TRUE(Ui().Tap(kUpgrade)) << Ui().LastError();
                break;
            case Pay::AdAfterCoinsBoughtTheLast:
                OfferAnAdFor(1);
                Ads().SetRewardOutcome(platform::ScriptedAdService::Outcome::Hold);
                ASSERT_TRUE(Ui().Tap(kAdOffer)) << Ui().LastError();
                ASSERT_TRUE(FloorModel(1)->OnSuccessUpgrade());  // bought meanwhile
                EXPECT_TRUE(Ads().CompletePending());
                break;
            case Pay::AdAfterAnotherFloorWasChosen:
                OfferAnAdFor(1);
                Ads().SetRewardOutcome(platform::ScriptedAdService::Outcome::Hold);
                ASSERT_TRUE(Ui().Tap(kAdOffer)) << Ui().LastError();
                GameViewMgr::Instance()->SelectFloor(FloorView(2));
                Ui().Wait(0.3);
                ASSERT_TRUE(PanelShows(2));
                EXPECT_TRUE(Ads().CompletePending());
                break;
        }
    }
};

TEST_P(FloorLevelCapTest, NoPaymentRaisesAFloorPastTheTopLevel) {
    const CapCase& c = GetParam();
    Store().SetInt("RateMgr_Answered", 1);
    ASSERT_TRUE(BootScreen());
    OpenFloors(2);
    FloorModel(1)->KeyLV().SetVal(c.startLevel);
    TapFloor(1);
    Ui().Wait(0.3);
    PayBy(c.pay);
    Ui().Wait(0.3);
    EXPECT_EQ(FloorModel(1)->mLevel(), c.floor1After);
    EXPECT_EQ(FloorModel(2)->mLevel(), c.floor2After);
}

INSTANTIATE_TEST_SUITE_P(Payers, FloorLevelCapTest,
                         testing::Values(CapCase{"StaleCoinTap", Pay::StaleCoinTap, 25, 25, 1},
                                         CapCase{"HoldFrom24", Pay::Hold, 24, 25, 1},
                                         CapCase{"BulkMaxFrom20", Pay::BulkMax, 20, 25, 1},
                                         CapCase{"AdEndsAfterCoinsBoughtTheLast", Pay::AdAfterCoinsBoughtTheLast, 24,
                                                 25, 1},
                                         CapCase{"AdEndsAfterAnotherFloorWasChosen",
                                                 Pay::AdAfterAnotherFloorWasChosen, 10, 11, 1}),
                         [](const testing::TestParamInfo<CapCase>& i) { return std::string(i.param.name); });

TEST_F(FloorPanelTest, ShortOfCoinsTheBuyButtonStaysABuyButtonAndTheAdIsOfferedBesideIt) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    TapFloor(1);
    OfferAnAdFor(1);
    ASSERT_TRUE(Offering());
    const auto requests = Ads().RewardRequests().size();
    // Taps and a hold where the buy button rests start nothing.
    Ui().Tap(kUpgrade);
    Ui().Hold(kUpgrade, 1.5);
    EXPECT_EQ(Ads().RewardRequests().size(), requests);
    EXPECT_EQ(FloorModel(1)->mLevel(), 1);
    // The offer does not overlap the button it stands beside.
    auto rectOf = [](const char* name) {
        platform::Node* n = WindowMgr::Instance().FindWindow("WorldPanelWindow")->node()->FindInDescendants(name);
        return n->GetComponent<platform::RectTransform>()->ScreenRect();
    };
    EXPECT_TRUE(rectOf("btnMain").Intersect(rectOf("goADInfo")).Empty()) << "the offer stands clear of the buy button";
    ASSERT_TRUE(Ui().Tap(kAdOffer)) << Ui().LastError();
    EXPECT_EQ(Ads().RewardRequests().size(), requests + 1);
    EXPECT_EQ(FloorModel(1)->mLevel(), 2);
}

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
    EXPECT_FALSE(Visible("WorldPanelWindow", "mTxtUpgradeCount")) << "no ×1 under ×1";
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnBulk")) << Ui().LastError();
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtBulk"), "×10");
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtUpgradeCount"), "×7") << "never more than the coins pay for";
    EXPECT_TRUE(Visible("WorldPanelWindow", "mTxtUpgradeCount"));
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

// A newcomer who taps only where Upgrade and Collect rest, for ten minutes of coins running
// short and ads becoming ready: the ad offer shows up beside the button, and no tap of theirs
// asks for a rewarded ad. A gift window that opens meanwhile is claimed as they would.
TEST_F(FloorPanelTest, TenMinutesOfTapsWhereUpgradeAndCollectRestAskForNoAd) {
    Store().SetInt("RateMgr_Answered", 1);
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    TapFloor(1);
    Ui().Wait(0.5);
    ASSERT_TRUE(PanelShows(1));
    auto centre = [](const char* window, const char* path) {
        platform::UiEventSystem::Current()->Relayout();
        platform::Node* n = WindowMgr::Instance().FindWindow(window)->node()->Find(path);
        return n->GetComponent<platform::RectTransform>()->ScreenRect().Center();
    };
    const glm::vec2 upgrade = centre("WorldPanelWindow", "FloorPanel/mBtnUpgrade/btnMain");
    const glm::vec2 collect = centre("MainWindow", "btnCollect");
    bool offered = false;
    int gifts = 0;
    for (double t = 0.0; t < 600.0; t += 3.0) {
        Harness().Backend().Tap(upgrade);
        Ui().Wait(1.0);
        Harness().Backend().Tap(collect);
        Ui().Wait(2.0);
        offered = offered || Offering();
        if (IsOpen("AdHintWindow") && Ui().Tap("AdHintWindow/mBtnClaim")) ++gifts;
        ASSERT_TRUE(PanelShows(1)) << "at " << t << " s";
    }
    EXPECT_TRUE(offered) << "coins ran short with an ad ready: the offer stood beside the button";
    EXPECT_GT(FloorModel(1)->mLevel(), 2) << "the taps bought levels";
    EXPECT_TRUE(Ads().RewardRequests().empty()) << Ads().RewardRequests().front();
    RecordProperty("gifts", gifts);
}

}  // namespace
