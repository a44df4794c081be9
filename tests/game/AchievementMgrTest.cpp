// Achievements as the rest of the game sees them: what each product counts towards, when a
// goal is reached, what a claim adds to the prices, what persists, and a goal of no products.
#include <cmath>

#include "economy/FloorInfo.h"
#include "features/FeatureEvents.h"
#include "framework/EventManager.h"
#include "tests/game/FeatureFixture.h"
#include "world/WorldEvents.h"

namespace {

// Factory 1: any floor (150 products), floor 3 (33), floor 2 (10); factory 2: any floor.
const std::string kTable = kAchievementColumns +
    "1\t1\tAch_Make\t0\t100\t1.5\t0.05\n"
    "2\t1\tAch_MakeOnFloor\t3\t100\t0.333\t0.1\n"
    "3\t1\tAch_MakeOnFloor\t2\t10\t1\t0.1\n"
    "4\t2\tAch_Make\t0\t10\t1\t0.1\n";

// Feature tests that boot the achievements from a small table, feed them products by direct call,
// by event or through a running floor, and then compare progress, claims and prices.
class AchievementMgrTest : public FeatureTest {
protected:
    // Progress of goals 1 to 4 in Index order, so {2, 1, 1, 0} reads as factory 1 any floor, floor
    // 3, floor 2, then factory 2. It needs a boot with kTable, which defines those four rows.
    std::vector<int> Counts() {
        std::vector<int> out;
        for (int i = 1; i <= 4; ++i) out.push_back(AchievementOf(i)->mCurValue());
        return out;
    }
};

TEST_F(AchievementMgrTest, GoalsAreConditionTimesDifficultyTruncated) {
    ASSERT_TRUE(BootFeatures("", kTable));
    EXPECT_EQ(AchievementOf(1)->mCondition(), 150);
    // 100 x 0.333 is 33.3, and the fraction is cut off to leave 33.
    EXPECT_EQ(AchievementOf(2)->mCondition(), 33);
    int reached = 0;
    // The comparison adds 1 for an event of factory 1 and 0 for another factory.
    platform::Subscription sub = EventManager::Subscribe<LGAchievementCanComplete>(
        [&](const LGAchievementCanComplete& e) { reached += e.mFactoryID == 1; });
    // 32 products leave the goal one short of 33, so the next single product is the one that must
    // raise the event.
    Achievements().AddAchievement(1, 3, 32);
    EXPECT_FALSE(AchievementOf(2)->mCanComplete());
    Achievements().AddAchievement(1, 3, 1);
    EXPECT_TRUE(AchievementOf(2)->mCanComplete());
    EXPECT_EQ(reached, 1);
    // Counting stops at the goal.
    Achievements().AddAchievement(1, 3, 1);
    EXPECT_EQ(AchievementOf(2)->mCurValue(), 33);
    // The any-floor goal received 32 + 1 + 1 = 34, including the product that the full floor 3
    // goal ignored.
    EXPECT_EQ(AchievementOf(1)->mCurValue(), 34) << "the any-floor goal keeps counting";
    EXPECT_EQ(reached, 1);
    EXPECT_FLOAT_EQ(AchievementOf(2)->mProgress(), 1.0f);
}

TEST_F(AchievementMgrTest, AProductCountsForItsFloorAndAnyFloorOfItsFactoryOnly) {
    ASSERT_TRUE(BootFeatures("", kTable));
    // Sent as an event rather than through AddAchievement(), so the manager's own subscription is
    // tested too.
    EventManager::Broadcast(LGEventAddProduct(1, 3, 3));
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 0, 0}));
    EventManager::Broadcast(LGEventAddProduct(1, 2, 2));
    EXPECT_EQ(Counts(), (std::vector<int>{2, 1, 1, 0}));
    // Factory 2 has only an any-floor goal, so floor 13 counts there without a row naming it, and
    // factory 1 stays unchanged.
    EventManager::Broadcast(LGEventAddProduct(2, 13, 13));
    EXPECT_EQ(Counts(), (std::vector<int>{2, 1, 1, 1}));
}

TEST_F(AchievementMgrTest, TheFloorViewCountsEveryProductItMakes) {
    ASSERT_TRUE(BootFeatures("", kTable));
    OpenFloors(2);
    CloseDialogs();
    Ui().Wait(17.5);  // one product of each level-1 floor
    // Floors 1 and 2 made one product each: both count for any floor, one for floor 2, and none
    // for floor 3.
    EXPECT_EQ(Counts(), (std::vector<int>{2, 0, 1, 0}));
}

TEST_F(AchievementMgrTest, AClaimRaisesThePricesAtOnceAndStaysClaimed) {
    ASSERT_TRUE(BootFeatures("", kTable));
    OpenFloors(1);
    FloorInfo* floor = FloorModel(1);
    ASSERT_EQ(floor->mUnitPrice(), 20.0);
    AchievementData* goal = AchievementOf(3);
    goal->Complete();
    EXPECT_EQ(goal->mState(), AchievementState::Doing) << "not reached: nothing to claim";
    Achievements().AddAchievement(1, 2, 10);
    // Only goal 3 is claimable: the same ten products bring the any-floor goal to just 10 of 150.
    EXPECT_EQ(Achievements().GetCanCompleteCount(1), 1);
    EXPECT_EQ(Achievements().GetCanCompleteCount(2), 0);
    goal->Complete();
    EXPECT_EQ(goal->mState(), AchievementState::Complete);
    EXPECT_EQ(Achievements().GetCanCompleteCount(1), 0);
    EXPECT_FLOAT_EQ(Achievements().GetProfit(1), 0.1f);
    EXPECT_FLOAT_EQ(Achievements().GetProfit(2), 0.0f);
    // The sum 1.0f + 0.1f is made in float and then widened, giving slightly more than 22. The
    // expected value repeats those steps, since a plain 22.0 would fall outside the comparison's
    // tolerance.
    EXPECT_DOUBLE_EQ(floor->mUnitPrice(), 20.0 * static_cast<double>(1.0f + 0.1f));
    ASSERT_TRUE(Restart());
    EXPECT_EQ(AchievementOf(3)->mState(), AchievementState::Complete);
    EXPECT_EQ(AchievementOf(3)->mCurValue(), 10);
    // The floor is looked up again after the restart, and its price must include the bonus from
    // the stored claim.
    EXPECT_DOUBLE_EQ(FloorModel(1)->mUnitPrice(), 20.0 * static_cast<double>(1.0f + 0.1f));
}

TEST_F(AchievementMgrTest, AStoredStateThatDoesNotReadIsPlayedOnAsDoing) {
    struct Case {
        const char* stored;
        AchievementState read;
        bool warns;
    };
    ASSERT_TRUE(BootFeatures("", kTable));
    // The lower-case "complete" is accepted without a warning, so letter case does not matter,
    // while the misspelt "Complet" is rejected.
    for (const Case& c : {Case{"Complet", AchievementState::Doing, true}, Case{"7", AchievementState::Doing, true},
                          Case{"", AchievementState::Doing, true}, Case{"complete", AchievementState::Complete, false},
                          Case{"Doing", AchievementState::Doing, false}}) {
        SCOPED_TRACE(c.stored);
        Store().SetString("Achievement_3_State", c.stored);
        // Resets the progress as well, otherwise the ten products counted in an earlier round
        // would carry over into this one.
        Store().SetInt("Achievement_3_CurValue", 0);
        // Capturing starts before the restart because the stored state is read, and the warning
        // logged, while the game boots.
        platform::LogCapture log;
        ASSERT_TRUE(Restart());
        EXPECT_EQ(AchievementOf(3)->mState(), c.read);
        EXPECT_EQ(log.Has(std::string("Achievement_3_State: the stored state \"") + c.stored +
                          "\" is not Doing or Complete; read as Doing"),
                  c.warns);
        // A goal read as Complete is already claimed, so only the Doing cases go on to reach and
        // claim it.
        if (c.read != AchievementState::Doing) continue;
        Achievements().AddAchievement(1, 2, 10);
        AchievementOf(3)->Complete();
        EXPECT_EQ(AchievementOf(3)->mState(), AchievementState::Complete) << "the goal can still be reached";
    }
}

TEST_F(AchievementMgrTest, AGoalOfNoProductsIsReportedAndClaimableWithoutANaN) {
    platform::LogCapture log;
    // The goals come to 0 x 1 = 0 and 100 x 0.001 = 0.1, which truncates to 0, so both rows are
    // below one product.
    ASSERT_TRUE(BootFeatures("", kAchievementColumns + "7\t1\tAch_Make\t0\t0\t1\t0.05\n"
                                                         "8\t1\tAch_Make\t0\t100\t0.001\t0.05\n"));
    int reports = 0;
    for (const std::string& line : log.Texts())
        if (line.find("is below one product") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(log.Has("RefAchievement line 3 (Index 7): the goal 0 x 1 is below one product; it is claimable at once"));
    for (int index : {7, 8}) {
        AchievementData* a = AchievementOf(index);
        EXPECT_TRUE(a->mCanComplete());
        // Dividing 0 progress by a goal of 0 would give NaN; such a goal has to read as full
        // instead.
        EXPECT_FALSE(std::isnan(a->mProgress()));
        EXPECT_FLOAT_EQ(a->mProgress(), 1.0f);
    }
}

}  // namespace
