// The records of the main bus fill their fields in parameter order, with the documented
// defaults, whichever layer owns them.
#include <gtest/gtest.h>

#include <vector>

#include "economy/EconomyEvents.h"
#include "screens/ScreenEvents.h"
#include "world/WorldEvents.h"

TEST(GameEvents, ConstructorsFillFieldsInOrder) {
    const LGCoinFly fly(CurrencyType::Diamond, glm::vec3(1, 2, 3), 5);
    EXPECT_EQ(fly.mCurrencyType, CurrencyType::Diamond);
    EXPECT_FLOAT_EQ(fly.mRadius, 0.75f);
    EXPECT_EQ(fly.mCount, 5);
    EXPECT_FLOAT_EQ(LGCoinFly(CurrencyType::Coin, glm::vec3(0), 2.0f, 3).mRadius, 2.0f);
    const LGEventMergeHero merge(2, 9, {3, 4});
    EXPECT_EQ(merge.mNewHeroID, 9);
    EXPECT_EQ(merge.mDelHeroIds, (std::vector<int>{3, 4}));
    const LGCurrencyChange change(CurrencyType::Prestige, 10.0, 4.0, 6.0);
    EXPECT_EQ(change.mCurrencyType, CurrencyType::Prestige);
    EXPECT_DOUBLE_EQ(change.mOldVal, 4.0);
    const LGFlashTxt flash("hi", true, 1.5f);
    EXPECT_EQ(flash.mFlashTxt, "hi");
    EXPECT_FLOAT_EQ(flash.mSecs, 1.5f);
}
