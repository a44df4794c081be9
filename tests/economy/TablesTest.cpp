// The shipped factory and floor tables: shape, ids, waits and value ranges the models rely on.
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "EconomyFixture.h"

// Checks the shipped factory and floor tables directly, row by row, for the numbering, waits and
// costs that other code can then take for granted. Three of the tests read the tables alone; the
// last one builds the managers and asks the floor models whether their numbers stay finite.
class TablesTest : public EconomyTest {};

TEST_F(TablesTest, FiveOrMoreWorldsOfTenFloorsWithConsecutiveIds) {
    ASSERT_GE(RefFactory::cacheMap.Count(), 5u);
    int expectedFac = 1;
    for (const auto& entry : RefFactory::cacheMap) {
        EXPECT_EQ(entry.key, expectedFac++);
        EXPECT_FALSE(entry.row->PrefabName.empty());
    }
    ASSERT_EQ(RefFloor::cacheMap.Count(), 10u * RefFactory::cacheMap.Count());
    int expectedID = 1;
    std::map<int, int> floorsPerFactory;
    for (const auto& entry : RefFloor::cacheMap) {
        const RefFloor& row = *entry.row;
        SCOPED_TRACE(row.FloorID);
        EXPECT_EQ(row.FloorID, expectedID);
        // Ids run through the worlds in tens. Id 30 gives (30 - 1) / 10 + 1 = 3 and (30 - 1) % 10
        // + 1 = 10, the top floor of world 3, while id 31 starts world 4.
        EXPECT_EQ(row.Factory, (expectedID - 1) / 10 + 1);
        EXPECT_EQ(row.FloorNum, (expectedID - 1) % 10 + 1);
        EXPECT_NE(RefFactory::cacheMap.Find(row.Factory), nullptr);
        EXPECT_FALSE(row.Prefab.empty());
        EXPECT_FALSE(row.UIPrefab.empty());
        EXPECT_FALSE(row.HeroPrefab.empty());
        ++floorsPerFactory[row.Factory];
        ++expectedID;
    }
    for (const auto& [fac, count] : floorsPerFactory) EXPECT_EQ(count, 10) << fac;
}

TEST_F(TablesTest, WaitsStartAfterTheThirdFloorAndGrow) {
    for (const auto& entry : RefFloor::cacheMap) {
        const RefFloor& row = *entry.row;
        SCOPED_TRACE(row.FloorID);
        if (row.FloorNum <= 3) {
            EXPECT_EQ(row.UnlockTime, 0.0f);
        } else {
            EXPECT_GT(row.UnlockTime, 0.0f);
            // From the fourth floor up, id - 1 is the floor below in the same world, never the top
            // of the previous one.
            const RefFloor* below = RefFloor::cacheMap.Find(row.FloorID - 1);
            ASSERT_NE(below, nullptr);
            EXPECT_GE(row.UnlockTime, below->UnlockTime);
        }
    }
}

TEST_F(TablesTest, UnlockCostsArePositiveFiniteFloatsAndRiseWithTheWorld) {
    // Starting at 0 makes the first comparison demand a positive cost for world 1.
    float previous = 0.0f;
    for (const auto& entry : RefFactory::cacheMap) {
        const float cost = entry.row->UnlockCost;
        SCOPED_TRACE(entry.key);
        EXPECT_TRUE(std::isfinite(cost));
        EXPECT_GT(cost, previous);  // also > 0: it is the base of the level-up cost
        previous = cost;
    }
}

TEST_F(TablesTest, EveryShippedFloorStaysFiniteAtTheFirstFactoryLevels) {
    CreateManagers();
    for (const auto& [facID, fac] : Model().mFactoryDic()) {
        for (const auto& [floorID, floor] : fac->mFloorDic()) {
            EXPECT_TRUE(floor->CanReachLevelMulFinite(fac->mLevelMul())) << floorID;
        }
    }
}
