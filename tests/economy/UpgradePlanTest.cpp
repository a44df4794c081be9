// Buying several floor levels at once: what a balance pays for, level by level.
#include "EconomyFixture.h"

namespace {

class UpgradePlanTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        CreateManagers();
        OpenFloors(1);
    }
    // Floor 1 costs 120 x level to raise from that level.
    static double CostOfLevels(int from, int to) {
        double sum = 0.0;
        for (int l = from; l < to; ++l) sum += 120.0 * l;
        return sum;
    }
};

TEST_F(UpgradePlanTest, PlansWhatTheBalancePaysForAndNeverPassesTheTop) {
    struct Case {
        int level, wanted;
        double coins;
        int count;
    };
    const Case cases[] = {
        {1, 1, 120.0, 1},                            // exactly the next level
        {1, 1, 119.0, 0},                            // not even that
        {1, 10, CostOfLevels(1, 11), 10},            // ten levels, paid to the coin
        {1, 10, CostOfLevels(1, 11) - 1.0, 9},       // a coin short of the tenth
        {1, 0, CostOfLevels(1, 6), 5},               // Max: as many as the coins pay for
        {20, 10, 1e12, 5},                           // ten wanted, five left below the top
        {24, 0, 1e12, 1},                            // the last level before the top
        {25, 0, 1e12, 0},                            // at the top nothing is for sale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " wanted " << c.wanted << " coins " << c.coins);
        FloorInfo& f = Floor(1, 1);
        f.KeyLV().SetVal(c.level);
        const FloorInfo::UpgradePlan plan = f.PlanUpgrade(c.wanted, c.coins);
        EXPECT_EQ(plan.count, c.count);
        EXPECT_DOUBLE_EQ(plan.cost, CostOfLevels(c.level, c.level + c.count));
        EXPECT_LE(plan.cost, c.coins);
    }
}

TEST_F(UpgradePlanTest, APlanIsBoughtLevelByLevelAtTheSamePrice) {
    FloorInfo& f = Floor(1, 1);
    Coins().AddCoin(CostOfLevels(1, 8) - Coins().mCoin());
    const FloorInfo::UpgradePlan plan = f.PlanUpgrade(10, Coins().mCoin());
    ASSERT_EQ(plan.count, 7);
    for (int i = 0; i < plan.count; ++i) ASSERT_TRUE(f.TryUpgrade()) << i;
    EXPECT_EQ(f.mLevel(), 8);
    EXPECT_DOUBLE_EQ(Coins().mCoin(), 0.0);
}

TEST_F(UpgradePlanTest, ALockedFloorPlansNothing) {
    EXPECT_EQ(Floor(1, 2).PlanUpgrade(10, 1e30).count, 0);
}

}  // namespace
