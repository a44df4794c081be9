// Factories: new game, unlocking, navigation, speed factors, level-ups and their limits,
// collecting, the boss, persistence and damaged stored values.
#include <cmath>

#include "EconomyFixture.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "tests/economy/FakeBonuses.h"

// Runs on a full set of managers over an empty store. The new game leaves factory 1 open with 100
// coins, and many balances expected below include those 100.
class FactoryInfoTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        CreateManagers();
    }
};

TEST_F(FactoryInfoTest, FreshInstallStartsFactoryOneWithHundredCoinsAndLockedFloors) {
    EXPECT_EQ(Model().mCurFacID(), 1);
    EXPECT_TRUE(Fac(1).mIsUnlock());
    EXPECT_EQ(Coins().mCoin(), 100.0);
    EXPECT_EQ(Coins().mCoinBean().mTotal(), 100.0);
    EXPECT_EQ(Fac(1).mUnlockedFloorNum(), 0);
    for (const auto& [id, floor] : Fac(1).mFloorDic()) EXPECT_EQ(floor->mState(), FloorState::Lock) << id;
    EXPECT_FALSE(Fac(2).mIsUnlock());
    EXPECT_EQ(Model().MinFactoryID, 1);
    EXPECT_EQ(Model().MaxFactoryID, 5);
    EXPECT_EQ(Model().IncomeBasePerSec(), 0.0);
}

TEST_F(FactoryInfoTest, NewGameRunsOnceAndStateSurvivesRestart) {
    OpenFloors(2);
    Coins().AddCoin(500);
    Fac(1).AddCoin(42);
    // Read after OpenFloors, which hands in just what the floors cost, so this is 100 + 500. A
    // second new game on restart would change it and write the log line checked below.
    const double coins = Coins().mCoin();
    platform::LogCapture log;
    Restart();
    EXPECT_FALSE(log.Has("Init Fac Data"));
    EXPECT_EQ(Coins().mCoin(), coins);
    EXPECT_EQ(Fac(1).mCoin(), 42.0);
    EXPECT_EQ(Fac(1).mUnlockedFloorNum(), 2);
    EXPECT_EQ(Floor(1, 2).mState(), FloorState::Unlock);
}

TEST_F(FactoryInfoTest, StoredCurrentFactoryOutsideTheTableIsClamped) {
    // Pairs of stored and wanted id. Values past either end go to the nearest factory with one
    // warning; 3 is valid and must load without one.
    const std::pair<int, int> cases[] = {{99, 5}, {-4, 1}, {0, 1}, {3, 3}};
    for (const auto& [stored, want] : cases) {
        SCOPED_TRACE(stored);
        // The model reads its keys when it is created, so it has to be gone before the store is
        // changed and made again afterwards.
        FactoryDataMgr::DestroyInstance();
        CfgPublicData::Clear();
        LocalSave::SetInt("Fac_CurFacID", stored);
        platform::LogCapture log;
        FactoryDataMgr::Create();
        EXPECT_EQ(Model().mCurFacID(), want);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), stored == want ? 0 : 1);
    }
}

TEST_F(FactoryInfoTest, UnlockingAFactoryChecksAndStartsItsFirstFloor) {
    RecordedTips tips;
    EXPECT_EQ(Model().CanUnlock(1).mCheckStatus, CheckStatus::Fail);  // already unlocked
    EXPECT_EQ(Model().CanUnlock(2).mCheckStatus, CheckStatus::Fail_CoinNotEnough);
    EXPECT_EQ(Model().CanUnlock(77).mCheckStatus, CheckStatus::Fail_NotExisted);
    EXPECT_FALSE(Model().TryUnlockByGlobal(2));
    // Exactly one tip: the failed attempt shows it, while the three plain checks above stay
    // silent.
    EXPECT_EQ(tips.terms, std::vector<std::string>{"Msg_CheckFailed"});

    const double cost = Model().UnlockCost(2);
    // The table holds the cost as a float, and 2e13 has no exact float. The expected value must
    // take the same rounding, or the comparison fails.
    EXPECT_EQ(cost, static_cast<double>(2e13f));
    Coins().AddCoin(cost);
    EventCounter<LGEventFactoryUnlock> unlocked;
    EXPECT_TRUE(Model().TryUnlockByGlobal(2));
    EXPECT_EQ(unlocked.count, 1);
    EXPECT_EQ(unlocked.last.mFactoryID, 2);
    EXPECT_TRUE(Fac(2).mIsUnlock());
    // Floor 11 is the first floor of factory 2 and opens within the unlocking call, before any
    // tick.
    EXPECT_EQ(Floor(2, 11).mState(), FloorState::Unlock);  // no wait on a first floor
    // The price is taken in full, which leaves the 100 coins of the new game.
    EXPECT_EQ(Coins().mCoin(), 100.0);
}

TEST_F(FactoryInfoTest, NavigationStepsAndSendsFactoryChange) {
    int changes = 0;
    // Messages go to a plain function pointer, and a lambda that captures cannot become one. The
    // count is therefore reached through a static pointer, set again on each run so that it does
    // not point at an old local.
    static int* sChanges = nullptr;
    sChanges = &changes;
    auto onChange = +[](const SendArgs&) { ++*sChanges; };
    Send::RegisterMsg(SendType::FactoryChange, onChange);
    EXPECT_FALSE(Model().IsShowPre());
    EXPECT_TRUE(Model().IsShowNext());
    EXPECT_TRUE(Model().IsShowUnlock());
    // Stepping onto a locked factory is allowed. It is the step beyond it that is not offered.
    Model().NextFactor(true);
    EXPECT_EQ(Model().mCurFacID(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Model().IsShowPre());
    EXPECT_FALSE(Model().IsShowNext());  // factory 2 is still locked
    Coins().AddCoin(Model().UnlockCost(2));
    EXPECT_TRUE(Model().mCanUnlock());
    EXPECT_TRUE(Model().UnlockCurWorld());
    // Unlocking the factory on show sends the message as well. Of the two steps back that follow,
    // only the first sends one, which makes three.
    EXPECT_EQ(changes, 2);
    Model().NextFactor(false);
    Model().NextFactor(false);  // out of the table: refused
    EXPECT_EQ(Model().mCurFacID(), 1);
    EXPECT_EQ(changes, 3);
    Send::UnregisterMsg(SendType::FactoryChange, onChange);
}

TEST_F(FactoryInfoTest, SpeedFactors) {
    // Set explicitly, so the expected factors do not depend on the default touch speed.
    TouchSpeed::Defaults().mTouchSpeed = 1.0f;
    EXPECT_EQ(Fac(2).mSpeedMulti(), 1.0f);  // locked
    OpenFloors(3);
    EXPECT_EQ(Fac(1).mAnimSpeedMulti(), 1.4f);
    EXPECT_EQ(Fac(1).mProductSpeedMulti(), 1.4f);
    EXPECT_EQ(Fac(1).mHeroMoveSpeed(), 4.0f);
    TouchSpeed::Defaults().mTouchSpeed = 1.8f;
    EXPECT_EQ(Fac(1).mBaseSpeedMulti(), 1.8f);
    Buffs().OpenBoost();
    // The boost and the touch speed do not multiply: the result is 2.0, not 3.6.
    EXPECT_EQ(Fac(1).mBaseSpeedMulti(), 2.0f);
    // One second more than the boost lasts. The touch speed must apply again afterwards.
    Frames(61, 1.0f);
    EXPECT_FALSE(Buffs().BoostOpen());
    EXPECT_EQ(Fac(1).mBaseSpeedMulti(), 1.8f);
    FakeBonuses bonuses;
    // A bonus of 0.5 means a factor of 1 + 0.5. With the touch speed that is 1.8 x 1.5 = 2.7,
    // which shortens the 17.28 s of floor 1 to 6.4 s.
    bonuses.upgrade = [](ProfitType t, int) { return t == ProfitType::ConveyorSpeed ? 0.5f : 0.0f; };
    EXPECT_EQ(Fac(1).mSpeedMulti(), 1.8f * 1.5f);
    EXPECT_FLOAT_EQ(Floor(1, 1).mInterval(), 17.28f / (1.8f * 1.5f));
}

TEST_F(FactoryInfoTest, LevelUpMultipliesPricesResetsFloorsAndKeepsPotAndBoss) {
    // All ten floors have to be open before the factory counts as completed.
    OpenFloors(10);
    Fac(1).AddCoin(77);
    Fac(1).UpgradeBoss();
    const double unlockCost = static_cast<double>(RefFactory::GetRef(1)->UnlockCost);
    EXPECT_EQ(Fac(1).mUpgradeCost(), 1e31 * unlockCost);
    EXPECT_TRUE(Fac(1).mIsCompleted());
    // OpenFloors pays in only what the floors cost, so the balance is far below the price and lack
    // of coins is the one thing in the way.
    EXPECT_EQ(Fac(1).CanUpgradeFactory().mCheckStatus, CheckStatus::Fail_CoinNotEnough);
    // Read before the level-up, because the same getter returns 1e30 times as much afterwards.
    const double floor2Cost = Floor(1, 2).mUnlockCost();
    Coins().AddCoin(Fac(1).mUpgradeCost());
    EventCounter<LGEventFactoryUpLevel> levelled;
    EXPECT_TRUE(Fac(1).TryUpgradeFactory());
    EXPECT_EQ(levelled.count, 1);
    EXPECT_EQ(Fac(1).mLevel(), 1);
    EXPECT_EQ(Fac(1).mLevelMul(), 1e30);
    EXPECT_EQ(Fac(1).mUpgradeCost(), 1e52 * unlockCost);
    // The first floor reopens at level 1 so that the factory can earn at once. The others go back
    // to locked at level 0, and only their costs carry the new factor.
    EXPECT_EQ(Floor(1, 1).mState(), FloorState::Unlock);
    EXPECT_EQ(Floor(1, 1).mLevel(), 1);
    EXPECT_EQ(Floor(1, 1).mUnitPrice(), 20.0 * 1e30);
    EXPECT_EQ(Floor(1, 2).mState(), FloorState::Lock);
    EXPECT_EQ(Floor(1, 2).mLevel(), 0);
    EXPECT_EQ(Floor(1, 2).mUnlockCost(), floor2Cost * 1e30);
    EXPECT_EQ(Fac(1).mUnlockedFloorNum(), 1);
    // The pot and the boss are not part of the reset: 77 coins stay, and the boss stays at level
    // 2.
    EXPECT_EQ(Fac(1).mCoin(), 77.0);
    EXPECT_EQ(Fac(1).mBossLevel(), 2);
}

TEST_F(FactoryInfoTest, LevelUpWhosePricesWouldNotBeFiniteFailsWithMax) {
    // Factory 5's floors reach 10^49; a few level-ups later they pass the range of a double.
    Coins().AddCoin(Model().UnlockCost(5));
    ASSERT_TRUE(Model().TryUnlockByGlobal(5));
    FactoryInfo& fac = Fac(5);
    int level = 0;
    // Raises the level through its key, without paying, until the check refuses the next one. The
    // limit of 20 only keeps the loop from running on if that never happens.
    while (fac.CanUpgradeFactory().mCheckStatus != CheckStatus::Fail_MAX && level < 20) {
        fac.KeyLV().SetVal(++level);
    }
    ASSERT_LT(level, 20);
    EXPECT_GT(level, 0);
    // With the largest possible balance, a refusal cannot be due to lack of coins.
    Coins().mCoinBean().ForceSetMoney(std::numeric_limits<double>::max());
    EXPECT_FALSE(fac.TryUpgradeFactory());
    EXPECT_EQ(fac.mLevel(), level);
    for (const auto& [id, floor] : fac.mFloorDic()) {
        // Level 25 and a prestige equal to the floor's number are the highest a floor can reach,
        // so this is its dearest state before bonuses.
        floor->KeyLV().SetVal(25);
        floor->KeyPrestigeLV().SetVal(floor->mFloorNum());
        EXPECT_TRUE(std::isfinite(floor->mUnitPrice())) << id;
        EXPECT_TRUE(std::isfinite(floor->mUnlockCost())) << id;
    }
}

TEST_F(FactoryInfoTest, CollectMovesThePotIntoTheBalance) {
    OpenFloors(1);
    Fac(1).AddCoin(20);
    Fac(1).AddCoin(20);
    RecordedGuide guide;
    struct CountedCollect : CollectView {
        void OnCollect() override { ++count; }
        int count = 0;
    } view;
    // Declared after the view, so it is destroyed first and the view is no longer installed when
    // it goes away.
    ScopedSeam<CollectView> viewGuard(&view);
    const double before = Coins().mCoin();
    // Returns the amount moved, 20 + 20. The pot is emptied in the same call, so a second collect
    // could not pay it out again.
    EXPECT_EQ(Fac(1).CollectCoin(), 40.0);
    EXPECT_EQ(Coins().mCoin(), before + 40.0);
    EXPECT_EQ(Fac(1).mCoin(), 0.0);
    EXPECT_EQ(view.count, 1);
    EXPECT_EQ(guide.triggers, std::vector<int>{2});
    platform::LogCapture log;
    Fac(1).AddCoin(std::nan(""));
    // The NaN is dropped with one error. Had it been added, the pot would have stayed NaN through
    // every later addition.
    EXPECT_EQ(Fac(1).mCoin(), 0.0);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

TEST_F(FactoryInfoTest, BossHealthGrowsByAQuarterPerLevel) {
    // Health is 100 x 1.25^(level - 1), so level 5 has 100 x 1.25^4 = 244.140625. These values are
    // exact in binary and can be compared with ==.
    const std::pair<int, double> cases[] = {{1, 100.0}, {2, 125.0}, {5, 244.140625}};
    for (const auto& [level, health] : cases) {
        Fac(1).KeyBossLevel().SetVal(level);
        EXPECT_EQ(Fac(1).mBossHealth(), health) << level;
    }
    // 1.25^99999 is far beyond a double, so the health has to be limited.
    Fac(1).KeyBossLevel().SetVal(100000);
    EXPECT_TRUE(std::isfinite(Fac(1).mBossHealth()));
}

TEST_F(FactoryInfoTest, StoredFactoryValuesOutOfRangeAreRepaired) {
    FactoryDataMgr::DestroyInstance();
    CfgPublicData::Clear();
    // Four damaged values, one warning each. Factory levels start at 0 but boss levels at 1, so -2
    // becomes 0 while -7 becomes 1.
    LocalSave::SetInt("Fac_2_LV", 99);
    LocalSave::SetInt("Fac_3_LV", -2);
    LocalSave::SetInt("Fac_2_BossLV", -7);
    LocalSave::SetString("Fac_2_Coin", "NaN");
    platform::LogCapture log;
    FactoryDataMgr::Create();
    EXPECT_EQ(Fac(2).mLevel(), 9);  // at 10, world 2's best floor would pass the range of a double
    EXPECT_EQ(Fac(3).mLevel(), 0);
    EXPECT_EQ(Fac(2).mBossLevel(), 1);
    EXPECT_EQ(Fac(2).mCoin(), 0.0);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 4);
}

TEST_F(FactoryInfoTest, IncomeSumsUnlockedFloorsOfUnlockedFactories) {
    OpenFloors(2);
    // Both floors are at level 1, where a product takes 17.28 s: 220 / 17.28 is about 12.73 coins
    // per second.
    const double expected = 20.0 / 17.28 + 200.0 / 17.28;
    EXPECT_NEAR(Model().IncomeBasePerSec(), expected, 1e-6);
    EXPECT_EQ(FactoryMgr::Instance().IncomeBasePerSec(), Model().IncomeBasePerSec());
    // Floors of a locked factory earn nothing even when their keys say otherwise.
    Floor(2, 11).OnSuccessUnlocked();
    EXPECT_EQ(Fac(2).mIncomeBasePerSec(), 0.0);
}

TEST_F(FactoryInfoTest, AutoCollectTriggerCollectsTheCurrentFactory) {
    Fac(1).AddCoin(30);
    // Sent directly, with no buff running: the model reacts to the record alone and adds the pot's
    // 30 to the starting 100.
    EventManager::Broadcast(LGEventAutoCollectTrigger());
    EXPECT_EQ(Fac(1).mCoin(), 0.0);
    EXPECT_EQ(Coins().mCoin(), 130.0);
}

TEST_F(FactoryInfoTest, StoredLevelIsClampedToTheHighestLevelWithFinitePrices) {
    FactoryDataMgr::DestroyInstance();
    CfgPublicData::Clear();
    // 99 breaks the general limit and also the lower one at which this factory's prices stay
    // finite. The load must end at the lower limit and still warn only once.
    LocalSave::SetInt("Fac_5_LV", 99);
    LocalSave::SetBool("Fac_5_Unlocked", true);
    // A valid level, so it adds nothing to the count of warnings.
    LocalSave::SetInt("Fac_5_Floor_41_LV", 3);
    platform::LogCapture log;
    FactoryDataMgr::Create();
    FactoryInfo& fac = Fac(5);
    EXPECT_GT(fac.mLevel(), 0);
    EXPECT_LT(fac.mLevel(), FactoryInfo::MAX_FAC_LEVEL);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    // The load and the level-up check must agree on the highest level. If the load allowed less, a
    // level that was paid for would be lost on the next start.
    EXPECT_EQ(fac.CanUpgradeFactory().mCheckStatus, CheckStatus::Fail_MAX);
    for (const auto& [id, floor] : fac.mFloorDic()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(std::isfinite(floor->mUnlockCost()));
        EXPECT_TRUE(std::isfinite(floor->mUpgradeCost()));
        // Asks for less than the largest double, because a price cut off at that value would be
        // finite and hide the overflow.
        EXPECT_LT(floor->mUnitPrice(), std::numeric_limits<double>::max());
    }
    EXPECT_TRUE(std::isfinite(Model().IncomeBasePerSec()));
}

TEST_F(FactoryInfoTest, FloorPurchasesPastTheRangeOfADoubleFailWithMax) {
    // World 5 at its highest level, with bonuses large enough to push the next price past a double.
    FactoryDataMgr::DestroyInstance();
    CfgPublicData::Clear();
    LocalSave::SetInt("Fac_5_LV", 99);
    LocalSave::SetBool("Fac_5_Unlocked", true);
    // One level below the maximum of 25, so the Fail_MAX below must come from the price and not
    // from the level.
    LocalSave::SetInt("Fac_5_Floor_50_LV", 24);
    LocalSave::SetInt("Fac_5_Floor_50_PrestigeLV", 10);
    FactoryDataMgr::Create();
    FakeBonuses bonuses;
    bonuses.upgrade = [](ProfitType t, int) { return t == ProfitType::Revenue ? 1e30f : 0.0f; };
    // Rules out lack of coins as the reason for the refusal.
    Coins().mCoinBean().ForceSetMoney(std::numeric_limits<double>::max());
    FloorInfo& top = Floor(5, 50);
    EXPECT_EQ(top.mCanUpgrade().mCheckStatus, CheckStatus::Fail_MAX);
    EXPECT_FALSE(top.TryUpgrade());
    EXPECT_EQ(top.mLevel(), 24);
    EXPECT_FALSE(std::isnan(top.mUnitPrice()));
    // A refused purchase takes nothing, and the level above stays as it was.
    EXPECT_EQ(Coins().mCoin(), std::numeric_limits<double>::max());
}
