// Upgrades as the rest of the game sees them: their prices, the bonuses they add to prices,
// speeds and buff limits, buying, and what a bad table row or a bad stored level gives.
#include <cmath>
#include <limits>

#include "economy/BufferMgr.h"
#include "economy/EconomyEvents.h"
#include "economy/FloorInfo.h"
#include "framework/EventManager.h"
#include "framework/GameTuning.h"
#include "tests/game/FeatureFixture.h"

namespace {

// 1-3 belong to factory 1, 4 to factory 2, 5 to every factory without being listed; 6-10
// are Epic (diamonds), 7 bound to factory 3 and 9 to factory 1.
const std::string kTable = kUpgradeColumns +
    "1\t1\tCommon\tUpName_Packaging\tUpgrade_Price\tUpDesc_Packaging\t100\t0.1\tProductPrice\t3\t1\n"
    "2\t1\tCommon\tUpName_Sales\tUpgrade_Revenue\tUpDesc_Sales\t100\t0.25\tRevenue\t2\t1\n"
    "3\t1\tCommon\tUpName_Training\tUpgrade_Speed\tUpDesc_Training\t100\t0.1\tConveyorSpeed\t5\t1\n"
    "4\t2\tCommon\tUpName_Packaging\tUpgrade_Price\tUpDesc_Packaging\t100\t0.1\tProductPrice\t3\t1\n"
    "5\t0\tCommon\tUpName_Sales\tUpgrade_Revenue\tUpDesc_Sales\t100\t0.5\tRevenue\t5\t1\n"
    "6\t0\tEpic\tUpName_Brand\tUpgrade_Revenue\tUpDesc_Brand\t10\t0.1\tRevenue\t10\t5\n"
    "7\t3\tEpic\tUpName_Training\tUpgrade_Speed\tUpDesc_Training\t10\t0.1\tConveyorSpeed\t5\t5\n"
    "8\t0\tEpic\tUpName_LongBoost\tUpgrade_Boost\tUpDesc_LongBoost\t10\t1.5\tBoostTime\t5\t5\n"
    "9\t1\tEpic\tUpName_LongBoost\tUpgrade_Boost\tUpDesc_LongBoost\t10\t1\tBoostTime\t5\t5\n"
    "10\t0\tEpic\tUpName_Grant\tUpgrade_Research\tUpDesc_Grant\t10\t0.1\tResearchCost\t3\t5\n";

// Tests upgrades against small tables written as text, so each expected price or bonus can be
// worked out from a row. BootFeatures loads the table together with the levels already in the
// store, which is why cases about stored levels write them before booting. After that a level
// changes in one of three ways: SetLevel sets it outright, Upgrade buys it, and OnSuccessUpgrade
// grants it without a charge. The tests then read the result through the upgrade itself,
// GetProfit, or the floor price, speed and buff limit that depend on it.
class UpgradeMgrTest : public FeatureTest {
protected:
    // No price is paid and Max is not checked. The index must belong to a row that loaded, because
    // UpgradeOf gives null for a row that was left out.
    void SetLevel(int index, int level) { UpgradeOf(index)->mLevel->SetVal(level); }
    // Keeps the order of GetTypeList, so comparing with a vector checks the order of the list as
    // well as its members.
    std::vector<int> Listed(UpgradeType type, int facID) {
        std::vector<int> out;
        for (UpgradeInfo* u : Upgrades().GetTypeList(type, facID)) out.push_back(u->mRefUpgrade->Index);
        return out;
    }
};

TEST_F(UpgradeMgrTest, PricesFollowTheirCurves) {
    ASSERT_TRUE(BootFeatures(kTable));
    // For the Common rows x grows by 0.86 a level, starting at 0.86. Its whole part is the power
    // of ten and its fraction is added to 1: at level 2, x = 2.58 gives 10^2 x 100 x 1.58 = 15800.
    // The Epic row is linear: 10 + 5 x 3 = 25.
    struct Case {
        int index;
        int level;
        double price;
    } cases[] = {
        {1, 0, 186.0},   // x = 0.86: 10^0 x 100 x 1.86
        {1, 1, 1720.0},  // x = 1.72: 10^1 x 100 x 1.72
        {1, 2, 15800.0}, // x = 2.58
        {6, 0, 10.0},    // Epic: BaseCost + GrindRate x level
        {6, 3, 25.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "upgrade " << c.index << " level " << c.level);
        SetLevel(c.index, c.level);
        // The tolerance scales with the price, one part in 100,000, because rounding grows with
        // the power of ten.
        EXPECT_NEAR(UpgradeOf(c.index)->UpCost(), c.price, c.price * 1e-5);
    }
    // The discount of the research upgrades, then the tenfold step of each further world.
    SetLevel(1, 0);
    // Two levels of 0.1 take 20% off: 186 x 0.8 = 148.8. Upgrade 10 has factory 0, so its discount
    // reaches the upgrades of factory 1.
    SetLevel(10, 2);
    EXPECT_NEAR(UpgradeOf(1)->UpCost(), 186.0 * 0.8, 1e-3);
    FactoryDataMgr::Instance()->NextFactor(true);
    // The expected price rises from 148.8 to 1.488e12, and the tolerance of 1.86e7 is about one
    // part in 80,000 of that.
    EXPECT_NEAR(UpgradeOf(1)->UpCost(), 186.0 * 0.8 * 1e10, 186.0 * 1e5);
}

TEST_F(UpgradeMgrTest, BonusesAddUpForTheirFactoryAndForEveryFactory) {
    ASSERT_TRUE(BootFeatures(kTable));
    EXPECT_EQ(Upgrades().GetProfit(ProfitType::Revenue, 1), 0.0f) << "level 0 adds nothing";
    SetLevel(2, 2);  // factory 1: +0.5
    SetLevel(5, 1);  // every factory: +0.5
    SetLevel(6, 3);  // Epic, every factory: +0.3
    SetLevel(4, 1);  // factory 2, another kind
    // 2 x 0.25 from upgrade 2, 0.5 from upgrade 5 and 3 x 0.1 from upgrade 6. Factory 2 lacks the
    // first part, which leaves 0.8.
    EXPECT_FLOAT_EQ(Upgrades().GetProfit(ProfitType::Revenue, 1), 1.3f);
    EXPECT_FLOAT_EQ(Upgrades().GetProfit(ProfitType::Revenue, 2), 0.8f);
    EXPECT_FLOAT_EQ(Upgrades().GetProfit(ProfitType::ProductPrice, 1), 0.0f);
    // Upgrade 4 counts for its own factory and its own kind alone, so it shows up here and in none
    // of the three sums above.
    EXPECT_FLOAT_EQ(Upgrades().GetProfit(ProfitType::ProductPrice, 2), 0.1f);
    // The factory-0 Common upgrade applies everywhere but belongs to no list; an Epic one is
    // listed whatever its factory.
    EXPECT_EQ(Listed(UpgradeType::Common, 1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Listed(UpgradeType::Common, 2), (std::vector<int>{4}));
    // Upgrade 7 is bound to factory 3 but is Epic, so it does not appear among the Common ones.
    EXPECT_EQ(Listed(UpgradeType::Common, 3), (std::vector<int>{}));
    EXPECT_EQ(Listed(UpgradeType::Epic, 2), (std::vector<int>{6, 7, 8, 9, 10}));
}

TEST_F(UpgradeMgrTest, ALevelBoughtRaisesPricesAndSpeedAtOnce) {
    ASSERT_TRUE(BootFeatures(kTable));
    OpenFloors(1);
    FloorInfo* floor = FloorModel(1);
    ASSERT_EQ(floor->mUnitPrice(), 20.0);
    // Read before any purchase, so the later check compares against whatever speed the game
    // started with.
    const float speed = CurInfo()->mSpeedMulti();
    int refreshes = 0;
    // The subscription is kept in a local so that it lasts until the end of the test; the counter
    // it captures by reference is declared earlier and outlives it.
    platform::Subscription sub =
        EventManager::Subscribe<LGEventResearchRefresh>([&](const LGEventResearchRefresh&) { ++refreshes; });
    SetCoins(1e6);
    UpgradeInfo* price = UpgradeOf(1);
    // Has to be read before buying: at level 1 the same call gives 1720 instead of 186.
    const double cost = price->UpCost();
    price->Upgrade();
    EXPECT_EQ(CoinMgr::Instance()->mCoin(), 1e6 - cost) << "the price read before the level changed";
    EXPECT_EQ(price->Level(), 1);
    EXPECT_EQ(Store().GetInt("Upgrade_1_LV", 0), 1);
    // 1.0f + 0.1f widened to double is slightly above 1.1, by more than EXPECT_DOUBLE_EQ
    // tolerates, so writing 22.0 here would fail.
    EXPECT_DOUBLE_EQ(floor->mUnitPrice(), 20.0 * static_cast<double>(1.0f + 0.1f)) << "summed in single precision";
    UpgradeOf(3)->Upgrade();
    EXPECT_FLOAT_EQ(CurInfo()->mSpeedMulti(), speed * 1.1f);
    // One refresh for each of the two purchases.
    EXPECT_EQ(refreshes, 2);
}

TEST_F(UpgradeMgrTest, OnlyUpgradesOfEveryFactoryLengthenTheBuffs) {
    Store().SetInt("Upgrade_8_LV", 1);  // bought in an earlier session: applied from the start
    ASSERT_TRUE(BootFeatures(kTable));
    BufferMgr* buffs = BufferMgr::Instance();
    const float base = GameTuning::Current().MAX_BOOST_TIME;
    // The stored level counts without any purchase in this session: 1.5 minutes x 60 = 90 seconds
    // on top of the base.
    ASSERT_FLOAT_EQ(buffs->mRealMaxBoostTime, base + 1.5f * 60.0f);
    // Upgrade 9 is Epic and of the BoostTime kind like upgrade 8, so the factory it is bound to is
    // what keeps its minute out of the limit.
    UpgradeOf(9)->OnSuccessUpgrade();  // bound to factory 1
    EXPECT_FLOAT_EQ(buffs->mRealMaxBoostTime, base + 1.5f * 60.0f);
    UpgradeOf(8)->OnSuccessUpgrade();
    EXPECT_FLOAT_EQ(buffs->mRealMaxBoostTime, base + 2 * 1.5f * 60.0f);
}

TEST_F(UpgradeMgrTest, CanUpgradeNamesWhatIsMissing) {
    ASSERT_TRUE(BootFeatures(kTable));
    // The field free is the expected CanFreeUpgradeCount. It is 1 just where coins are what is
    // missing; an upgrade at Max, one short of diamonds or one that can be paid for gives 0.
    struct Case {
        int index;
        int level;
        double coins, diamonds;
        CheckStatus status;
        int free;
    } cases[] = {
        {1, 0, 185.99, 0.0, CheckStatus::Fail_CoinNotEnough, 1},  // the price is 186 (in single precision)
        {1, 0, 186.01, 0.0, CheckStatus::Success, 0},
        {1, 3, 1e30, 0.0, CheckStatus::Fail_MAX, 0},  // at Max, whatever the balance
        {6, 0, 1e30, 9.0, CheckStatus::Fail_DiamondNotEnough, 0},
        {6, 0, 0.0, 10.0, CheckStatus::Success, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "upgrade " << c.index << " level " << c.level);
        // Level and both balances are set in every round, so no case depends on what the one
        // before it left behind.
        SetLevel(c.index, c.level);
        SetCoins(c.coins);
        SetDiamonds(c.diamonds);
        const CheckResult r = UpgradeOf(c.index)->CanUpgrade();
        EXPECT_EQ(r.mCheckStatus, c.status);
        EXPECT_EQ(r.mSuccess, c.status == CheckStatus::Success);
        EXPECT_EQ(UpgradeOf(c.index)->CanFreeUpgradeCount(), c.free);
    }
}

TEST_F(UpgradeMgrTest, EffectTextsByKind) {
    ASSERT_TRUE(BootFeatures(kTable));
    // The field levels is passed to GetProfitStr and need not be the upgrade's own level. Two
    // levels of upgrade 8 make 2 x 1.5 = 3, printed without a decimal, and a cost reduction
    // carries a minus sign: 3 x 0.1 gives "-30%".
    struct Case {
        int index;
        int levels;
        const char* text;
    } cases[] = {
        {1, 1, "+10%"}, {2, 2, "+50%"}, {8, 1, "+1.5 min"}, {8, 2, "+3 min"}, {10, 3, "-30%"}, {3, 0, "+0%"},
    };
    for (const Case& c : cases) EXPECT_EQ(UpgradeOf(c.index)->GetProfitStr(c.levels), c.text) << c.index;
    EXPECT_FLOAT_EQ(UpgradeOf(1)->LvProgress(), 0.0f);
    // 3 is the Max of row 1, so progress is 3 / 3 = 1.
    SetLevel(1, 3);
    EXPECT_TRUE(UpgradeOf(1)->IsMax());
    EXPECT_FLOAT_EQ(UpgradeOf(1)->LvProgress(), 1.0f);
    EXPECT_EQ(UpgradeOf(1)->GetProfitStr(3), "+30%") << "the full effect at Max";
}

TEST_F(UpgradeMgrTest, ALevelGrantedAtTheTopAddsNothing) {
    ASSERT_TRUE(BootFeatures(kTable));
    // 2 is the Max of row 2, so the next grant has no level left to give.
    SetLevel(2, 2);
    // Opened after the boot and SetLevel, so the one warning counted comes from the grant.
    platform::LogCapture log;
    UpgradeOf(2)->OnSuccessUpgrade();
    EXPECT_EQ(UpgradeOf(2)->Level(), 2);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

TEST_F(UpgradeMgrTest, LevelsSurviveARestart) {
    ASSERT_TRUE(BootFeatures(kTable));
    // The unit price is read from floor 1 after the restart, so the floor has to be open and saved
    // too.
    OpenFloors(1);
    UpgradeOf(1)->OnSuccessUpgrade();
    UpgradeOf(6)->OnSuccessUpgrade();
    ASSERT_TRUE(Restart());
    EXPECT_EQ(UpgradeOf(1)->Level(), 1);
    EXPECT_EQ(UpgradeOf(6)->Level(), 1);
    // A ProductPrice bonus and a Revenue bonus are added, not multiplied: 20 x (1 + 0.1 + 0.1) =
    // 24, where 1.1 x 1.1 would give 24.2. The sum is again made in single precision.
    EXPECT_DOUBLE_EQ(FloorModel(1)->mUnitPrice(), 20.0 * static_cast<double>(1.0f + 0.1f + 0.1f));
}

TEST_F(UpgradeMgrTest, BadRowsAreReportedOnceAndLeaveASoundGame) {
    const std::string table = kUpgradeColumns +
        "1\t1\tCommon\tUpName_Packaging\tUpgrade_Price\tUpDesc_Packaging\t100\t0.1\tProductPrice\t3\t1\n"
        "2\t1\tCommon\tUpName_Sales\tUpgrade_Revenue\tUpDesc_Sales\t100\t0.1\tQuickness\t3\t1\n"
        "3\t1\tLegendary\tUpName_Sales\tUpgrade_Revenue\tUpDesc_Sales\t100\t0.1\tRevenue\t3\t1\n"
        "4\t1\tCommon\tUpName_Sales\tUpgrade_Revenue\tUpDesc_Sales\t100\t0.1\tRevenue\t-2\t1\n"
        "5\t1\tCommon\tUpName_Sales\tUpgrade_Revenue\tUpDesc_Sales\t100\t0.1\tRevenue\t5\t1e30\n"
        "6\t1\tCommon\tUpName_Sales\tUpgrade_Revenue\tUpDesc_Sales\t100\t0.1\tRevenue\t5\t1\n"
        "7\t1\tCommon\tUpName_Sales\tUpgrade_Revenue\tUpDesc_Sales\t100\t0.1\tRevenue\t5\t1\n";
    // Written before the boot, because levels are read and brought into range while the upgrades
    // load.
    Store().SetInt("Upgrade_6_LV", 9);
    Store().SetInt("Upgrade_7_LV", -4);
    // Must be open before BootFeatures, since the messages about rows and stored levels are logged
    // during it.
    platform::LogCapture log;
    ASSERT_TRUE(BootFeatures(table));
    // Reads the log afresh at each call, so it also finds messages logged after the boot, such as
    // the one about the price of row 5.
    auto linesWith = [&](const std::string& part) {
        int n = 0;
        for (const std::string& line : log.Texts())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    };
    // Exactly 1, not at least 1: a row reported again on a later read would fail here.
    EXPECT_EQ(linesWith("第4行第ProfitType列数据填写错误: Quickness"), 1);
    EXPECT_EQ(linesWith("第5行第UpgradeType列数据填写错误: Legendary"), 1);
    EXPECT_EQ(linesWith("第6行第Max列数据填写错误: -2"), 1);
    EXPECT_EQ(linesWith("Upgrade_6_LV: stored level 9 is outside 0..5; set to 5"), 1);
    EXPECT_EQ(linesWith("Upgrade_7_LV: stored level -4 is outside 0..5; set to 0"), 1);
    // The unusable rows are left out; the others stay, the rows after them included.
    EXPECT_EQ(UpgradeOf(2), nullptr);
    EXPECT_EQ(UpgradeOf(3), nullptr);
    EXPECT_NE(UpgradeOf(7), nullptr);
    EXPECT_EQ(UpgradeOf(6)->Level(), 5);
    // The fallback of 99 tells a level written back as 0 from a key that is absent.
    EXPECT_EQ(Store().GetInt("Upgrade_7_LV", 99), 0);
    // Without levels an upgrade is complete; a price out of all reason stops it where it is.
    EXPECT_EQ(UpgradeOf(4)->CanUpgrade().mCheckStatus, CheckStatus::Fail_MAX);
    // Progress reads as full although the level never rose, since there is nothing left to buy.
    EXPECT_FLOAT_EQ(UpgradeOf(4)->LvProgress(), 1.0f);
    // With the largest balance a double can hold, a refusal cannot be for want of coins.
    SetCoins(std::numeric_limits<double>::max());
    EXPECT_EQ(UpgradeOf(5)->CanUpgrade().mCheckStatus, CheckStatus::Fail_MAX);
    EXPECT_TRUE(std::isfinite(UpgradeOf(5)->UpCost()));
    // CanUpgrade and UpCost have both dealt with this price by now, yet it is reported a single
    // time.
    EXPECT_EQ(linesWith("RefUpgrade line 7 (Index 5): the price of level 1 is not a number"), 1);
    // Row 6 was set to its Max of 5, row 4 has no levels and row 5 has no usable price, while rows
    // 2 and 3 were never loaded.
    EXPECT_EQ(Upgrades().GetCanUpgradeCount(1), 2) << "rows 1 and 7: the others are complete or unpriced";
}

}  // namespace
