// Floors: prices and costs at cited levels, check results, unlock waits on the wall clock,
// prestige, the cached price, and damaged stored values.
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

#include "EconomyFixture.h"
#include "framework/LocalSave.h"
#include "framework/Util.h"
#include "tests/economy/FakeBonuses.h"

// Starts from a new game: factory 1 is open, its floors are locked, and there are 100 coins. Tests
// then pay their way with exact amounts or write the stored keys directly.
class FloorInfoTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        CreateManagers();
    }
    // Writes the key without payment, checks or an upgrade record. The cached price still follows,
    // because a change of this key is one of its signals.
    void SetLevel(FloorInfo& f, int lv) { f.KeyLV().SetVal(lv); }
};

TEST_F(FloorInfoTest, PricesAndCostsAtCitedLevels) {
    OpenFloors(3);
    struct Case {
        int floorID, level, prestige;
        double unitPrice, upgradeCost, unlockCost;
    };
    // Floor 1 (N 1), floor 2 (N 2), floor 3 (N 3) of factory 1 at level 0.
    const Case cases[] = {
        {1, 1, 0, 20.0, 120.0, 0.0},
        {1, 25, 0, 356.0, 3000.0, 0.0},
        {1, 1, 1, 40.0, 240.0, 0.0},
        {2, 1, 0, 200.0, 2400.0, 8000.0},
        {2, 10, 0, 1460.0, 24000.0, 8000.0},
        {3, 5, 2, 100.0 * 38 * 2 * 4, 1000.0 * 4 * 3 * 3 * 5 * 4, 2.0 * 1e4 * 7 * 4},
    };
    // With L the level and N the floor number, the price is 2 x (7L + 3) x 10^(N-1) and the
    // upgrade cost 12 x N x 10^N x L. Floor 2 at level 10 gives 2 x 73 x 10 = 1460 and 12 x 2 x
    // 100 x 10 = 24000. Each prestige doubles both, and the unlock cost too.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "floor " << c.floorID << " level " << c.level << " prestige " << c.prestige);
        FloorInfo& f = Floor(1, c.floorID);
        f.KeyPrestigeLV().SetVal(c.prestige);
        SetLevel(f, c.level);
        EXPECT_EQ(f.mUnitPrice(), c.unitPrice);
        EXPECT_EQ(f.mUpgradeCost(), c.upgradeCost);
        EXPECT_EQ(f.mUnlockCost(), c.unlockCost);
    }
}

TEST_F(FloorInfoTest, UpgradeChecksInOrder) {
    FloorInfo& f = Floor(1, 1);
    EXPECT_EQ(f.mCanUpgrade().mCheckStatus, CheckStatus::Fail_Locked);
    OpenFloors(1);
    // One coin short of the 120 that level 1 costs. The coin added below makes it exact, which is
    // enough and leaves 0.
    Coins().mCoinBean().ForceSetMoney(119);
    EXPECT_EQ(f.mCanUpgrade().mCheckStatus, CheckStatus::Fail_CoinNotEnough);
    EXPECT_FALSE(f.TryUpgrade());
    EXPECT_EQ(f.mLevel(), 1);
    Coins().AddCoin(1);
    EventCounter<LGEventFloorUpgrade> upgraded;
    EXPECT_TRUE(f.TryUpgrade());
    EXPECT_EQ(f.mLevel(), 2);
    EXPECT_EQ(Coins().mCoin(), 0.0);
    EXPECT_EQ(upgraded.count, 1);
    EXPECT_EQ(upgraded.last.mFloorID, 1);
    SetLevel(f, 25);
    // More than enough coins, so the refusal can only come from the level limit.
    Coins().AddCoin(1e9);
    EXPECT_EQ(f.mCanUpgrade().mCheckStatus, CheckStatus::Fail_MAX);
    EXPECT_FALSE(f.TryUpgrade());
    EXPECT_EQ(f.mLevel(), 25);
}

TEST_F(FloorInfoTest, UnlockChecksAndImmediateOpening) {
    FloorInfo& first = Floor(1, 1);
    FloorInfo& second = Floor(1, 2);
    EventCounter<LGEventFloorUnlock> unlocked;
    EXPECT_TRUE(first.CanUnlock().mSuccess);  // costs nothing
    EXPECT_TRUE(first.TryUnlock());
    EXPECT_EQ(first.mState(), FloorState::Unlock);
    EXPECT_EQ(first.mLevel(), 1);
    EXPECT_EQ(first.CanUnlock().mCheckStatus, CheckStatus::Fail_Unlocked);
    EXPECT_EQ(unlocked.count, 1);

    // One short of the 8000 for floor 2. Exactly 8000 is accepted, and as this floor has no wait
    // it opens within the call.
    Coins().mCoinBean().ForceSetMoney(7999);
    EXPECT_EQ(second.CanUnlock().mCheckStatus, CheckStatus::Fail_CoinNotEnough);
    EXPECT_FALSE(second.TryUnlock());
    Coins().AddCoin(1);
    EXPECT_TRUE(second.TryUnlock());
    EXPECT_EQ(Coins().mCoin(), 0.0);
    EXPECT_EQ(second.mState(), FloorState::Unlock);
    EXPECT_EQ(unlocked.count, 2);
    EXPECT_EQ(unlocked.last.mFloorID, 2);
}

TEST_F(FloorInfoTest, WaitShowsLeftTimeSkipPriceAndOpensWhenElapsed) {
    // Floor 6 of factory 1 waits 30 minutes.
    FloorInfo& f = Floor(1, 6);
    // The table gives minutes, the getters below seconds: 30 becomes 1800. Asserted first, since
    // all later numbers rest on the table's value.
    ASSERT_EQ(f.mRefUnlockTime(), 30.0f);
    Coins().AddCoin(f.mUnlockCost());
    EventCounter<LGEventFloorStateChange> states;
    EXPECT_TRUE(f.TryUnlock());
    EXPECT_EQ(f.mState(), FloorState::WaitCutDown);
    EXPECT_EQ(states.count, 1);
    EXPECT_EQ(f.mUnlockTimeLeftSecs(), 1800);
    // Both skip prices in this test fit 5 diamonds for each full minute left plus 5 more: 30 x 5 +
    // 5 = 155 here, and 0 x 5 + 5 = 5 with 59 s left.
    EXPECT_EQ(f.mSkipUnlockTimeDiamondCost(), 155);
    EXPECT_EQ(f.mUnlockTimeProgress(), 0.0f);

    clock->Advance(1800 - 59);
    EXPECT_EQ(f.mUnlockTimeLeftSecs(), 59);
    EXPECT_EQ(f.mSkipUnlockTimeDiamondCost(), 5);
    // A tick during the wait must not open the floor early.
    Frames(1, 0.1f);
    EXPECT_EQ(f.mState(), FloorState::WaitCutDown);

    clock->Advance(59);
    EventCounter<LGEventFloorUnlock> unlocked;
    // Moving the clock does not change the state by itself; the tick compares the times and opens
    // the floor.
    Frames(1, 0.1f);
    EXPECT_EQ(f.mState(), FloorState::Unlock);
    EXPECT_EQ(f.mLevel(), 1);
    EXPECT_EQ(unlocked.count, 1);
    // One change into the wait and one out of it.
    EXPECT_EQ(states.count, 2);
}

TEST_F(FloorInfoTest, SkipByDiamondsPaysOrShowsTip) {
    RecordedTips tips;
    FloorInfo& f = Floor(1, 6);  // waits 30 minutes
    {
        platform::LogCapture log;
        // A start time of 0 means that no wait is running, so there is nothing to skip and nothing
        // is charged.
        EXPECT_FALSE(f.TrySkipUnlockTimeByDiamond());  // no wait running
        EXPECT_TRUE(log.Has("TrySkipUnlockTime UnlockTime 0 return"));
    }
    Coins().AddCoin(f.mUnlockCost());
    ASSERT_TRUE(f.TryUnlock());
    // One short of 155: the attempt shows the tip and leaves the diamonds untouched.
    Coins().AddDiamond(154);
    EXPECT_FALSE(f.mCanSkipUnlockTime());
    EXPECT_FALSE(f.TrySkipUnlockTimeByDiamond());
    EXPECT_EQ(tips.terms, std::vector<std::string>{"Msg_NoEnoughtDiamond"});
    EXPECT_EQ(Coins().mDiamond(), 154.0);
    Coins().AddDiamond(1);
    EXPECT_TRUE(f.TrySkipUnlockTimeByDiamond());
    EXPECT_EQ(Coins().mDiamond(), 0.0);
    EXPECT_EQ(f.mUnlockTimeProgress(), 1.0f);
    EXPECT_EQ(f.mState(), FloorState::WaitCutDown);  // the next tick opens it
    Frames(1, 0.1f);
    EXPECT_EQ(f.mState(), FloorState::Unlock);
}

TEST_F(FloorInfoTest, SkipOnALockedFloorStoresNothing) {
    FloorInfo& f = Floor(1, 10);
    platform::LogCapture log;
    // Called without a wait. A start time written here would make the locked floor look like a
    // waiting one, and after a restart it could open without being paid for.
    f.OnSuccessSkipUnlockTime();
    EXPECT_EQ(f.mUnlockStartTime(), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    Restart();
    EXPECT_EQ(Floor(1, 10).mState(), FloorState::Lock);
}

TEST_F(FloorInfoTest, WaitFinishedWhileClosedOpensOnFirstTickAfterRestart) {
    FloorInfo& f = Floor(1, 4);  // waits 5 minutes
    Coins().AddCoin(f.mUnlockCost());
    ASSERT_TRUE(f.TryUnlock());
    ASSERT_EQ(f.mState(), FloorState::WaitCutDown);
    clock->Advance(3600);
    Restart();
    // Loading only restores the wait. Opening is left to the first tick, when all managers exist.
    EXPECT_EQ(Floor(1, 4).mState(), FloorState::WaitCutDown);
    Frames(1, 0.1f);
    EXPECT_EQ(Floor(1, 4).mState(), FloorState::Unlock);
}

TEST_F(FloorInfoTest, ClockSetBackNeverGivesNegativeOrLongerWaits) {
    FloorInfo& f = Floor(1, 6);  // waits 30 minutes
    Coins().AddCoin(f.mUnlockCost());
    ASSERT_TRUE(f.TryUnlock());
    // The start now lies 7200 s ahead. Unlimited, the progress would be -7200 / 1800 = -4 and the
    // time left 9000 s; both are held to the values of a wait that has just begun.
    clock->Advance(-7200);
    EXPECT_EQ(f.mUnlockTimeProgress(), 0.0f);
    EXPECT_EQ(f.mUnlockTimeLeftSecs(), 1800);
    EXPECT_EQ(f.mSkipUnlockTimeDiamondCost(), 155);
    // After a restart the start lies in the future and is moved to now.
    platform::LogCapture log;
    // Without this move the wait would stand at 1800 s until the clock had caught up the two
    // hours, and only then begin to run.
    Restart();
    EXPECT_GE(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_EQ(Floor(1, 6).mUnlockStartTime(), Util::CurrentSeconds());
    EXPECT_EQ(Floor(1, 6).mUnlockTimeLeftSecs(), 1800);
}

TEST_F(FloorInfoTest, PrestigeDoublesPriceAndCostAndStopsAtFloorNumber) {
    OpenFloors(2);
    FloorInfo& f = Floor(1, 2);
    // Taken at level 1, the level a prestige returns the floor to, so the values before and after
    // can be compared directly: 200 becomes 400.
    const double plainPrice = f.mUnitPrice();
    const double plainCost = f.mUpgradeCost();
    SetLevel(f, 25);
    EventCounter<LGEventPrestigeUpgrade> prestige;
    EventManager::Broadcast(UIEventPrestigeUpgrade(1, 2));
    EXPECT_EQ(prestige.count, 1);
    EXPECT_EQ(f.mPrestigeLv(), 1);
    EXPECT_EQ(f.mLevel(), 1);
    EXPECT_EQ(f.mUnitPrice(), 2 * plainPrice);
    EXPECT_EQ(f.mUpgradeCost(), 2 * plainCost);
    EXPECT_FALSE(f.mIsMaxPrestige());
    // The floor is at level 1 this time and the event still counts: handling it does not depend on
    // the level.
    EventManager::Broadcast(UIEventPrestigeUpgrade(1, 2));
    EXPECT_TRUE(f.mIsMaxPrestige());
    platform::LogCapture log;
    // Floor 2 allows two prestiges. The third event is refused with a warning and changes nothing.
    EventManager::Broadcast(UIEventPrestigeUpgrade(1, 2));
    EXPECT_EQ(f.mPrestigeLv(), 2);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

TEST_F(FloorInfoTest, PrestigeEventForAnotherFactoryChangesNothing) {
    OpenFloors(1);
    EventManager::Broadcast(UIEventPrestigeUpgrade(2, 11));
    // Floor 1 belongs to factory 1, so this pair matches no floor. Comparing the floor id alone
    // would wrongly raise Floor(1, 1).
    EventManager::Broadcast(UIEventPrestigeUpgrade(2, 1));
    EXPECT_EQ(Floor(1, 1).mPrestigeLv(), 0);
    EXPECT_EQ(Floor(2, 11).mPrestigeLv(), 0);
}

TEST_F(FloorInfoTest, LevelBandsAndIntervals) {
    OpenFloors(1);
    FloorInfo& f = Floor(1, 1);
    // Progress is the share of the band covered so far. The first bands are five levels wide, so
    // level 4 gives 4 / 5. Band 4 runs from 15 to 24, so level 19 gives 4 / 10. The interval
    // follows its own steps and changes at level 20, in the middle of that band.
    const std::tuple<int, int, float, float> cases[] = {
        // level, step, step progress, base interval: the seconds a product takes (6 to 1
        // cycles of 2.88 s)
        {1, 1, 0.2f, 17.28f}, {4, 1, 0.8f, 17.28f}, {5, 2, 0.0f, 14.4f},  {9, 2, 0.8f, 14.4f},
        {10, 3, 0.0f, 11.52f}, {14, 3, 0.8f, 11.52f}, {15, 4, 0.0f, 8.64f}, {19, 4, 0.4f, 8.64f},
        {20, 4, 0.5f, 5.76f},  {24, 4, 0.9f, 5.76f},  {25, 5, 1.0f, 2.88f},
    };
    for (const auto& [level, step, progress, interval] : cases) {
        SCOPED_TRACE(level);
        SetLevel(f, level);
        EXPECT_EQ(f.mLevelStep(), step);
        EXPECT_EQ(f.mLevelStepProgress(), progress);
        EXPECT_FLOAT_EQ(f.mBaseInterval(), interval);
        // Base income leaves out the speed factors: it divides by the base interval and not by the
        // current one.
        EXPECT_EQ(f.mIncomeBasePerSec(), f.mUnitPrice() / static_cast<double>(f.mBaseInterval()));
    }
    EXPECT_EQ(f.mIsMaxLevel(), true);
    EXPECT_EQ(Floor(1, 2).mIncomeBasePerSec(), 0.0);  // locked
}

TEST_F(FloorInfoTest, CachedPriceRecomputesOnlyOnItsSignals) {
    OpenFloors(1);
    FloorInfo& f = Floor(1, 1);
    EXPECT_EQ(f.mUnitPrice(), 20.0);  // the first read computes
    platform::LogCapture log;
    // Each computation writes an info line, so an empty log proves that the ten reads came from
    // the cache.
    for (int i = 0; i < 10; ++i) f.mUnitPrice();
    EXPECT_EQ(log.Count(platform::LogLevel::Info), 0);
    SetLevel(f, 2);
    // The line is there before the price is read again: the change of level itself triggers the
    // computation. 2 x (7 x 2 + 3) = 34.
    EXPECT_TRUE(log.Has("mStateUnitPrice RefFloorID 1 value 34"));
    EXPECT_EQ(f.mUnitPrice(), 34.0);
    log.Clear();
    Buffs().OpenProfitBuffOfType(BuffType::Profit_5, 60);
    // Opening a buff is a signal as well: 34 x 5 = 170.
    EXPECT_TRUE(log.Has("mStateUnitPrice RefFloorID 1 value 170"));
    EXPECT_EQ(f.mUnitPrice(), 170.0);
}

TEST_F(FloorInfoTest, UpgradeAndAchievementBonusesJoinThePrice) {
    Subject upgrades;
    float productPrice = 0.5f;
    FakeBonuses bonuses;
    bonuses.upgrade = [&](ProfitType t, int) {
        return t == ProfitType::ProductPrice ? productPrice : t == ProfitType::Revenue ? 0.25f : 0.0f;
    };
    bonuses.achievement = [](int) { return 0.25f; };
    bonuses.upgradeSubject = &upgrades;
    OpenFloors(1);
    FloorInfo& f = Floor(1, 1);
    // The bonuses are added up before they multiply: 1 + 0.5 + 0.25 + 0.25 = 2. With 1.5 as the
    // first bonus, the sum further down is 3.
    EXPECT_EQ(f.mUnitPrice(), 20.0 * 2.0);
    productPrice = 1.5f;
    EXPECT_EQ(f.mUnitPrice(), 40.0);  // cached until the subject tells
    upgrades.Notify();
    EXPECT_EQ(f.mUnitPrice(), 20.0 * 3.0);
    FactoryDataMgr::DestroyInstance();  // before the subject goes away
}

// The upgrade check runs every frame; the bonuses it prices with are read again only when
// their subject tells of a change, and a source without a subject is read every time.
TEST_F(FloorInfoTest, TheUpgradeCheckReadsTheBonusesAgainOnlyAfterTheirSubjectTells) {
    int upgradeReads = 0, achievementReads = 0;
    FakeBonuses bonuses;
    // The comma operator counts the read and then returns 0, so counting does not alter the price.
    bonuses.upgrade = [&](ProfitType, int) { return ++upgradeReads, 0.0f; };
    bonuses.achievement = [&](int) { return ++achievementReads, 0.0f; };
    Subject upgrades, goals, upgradesAgain;
    bonuses.upgradeSubject = &upgrades;
    bonuses.achievementSubject = &goals;
    OpenFloors(1);
    FloorInfo& f = Floor(1, 1);
    // Reads of (upgrades, goals) by `change` and fifty checks after it.
    auto reads = [&](const std::function<void()>& change) {
        // Cleared before the change, so that reads made while the change itself is handled count
        // too.
        upgradeReads = achievementReads = 0;
        change();
        for (int i = 0; i < 50; ++i) (void)f.mCanUpgrade();
        return std::pair{upgradeReads, achievementReads};
    };
    // Fills the cache; its counts are ignored. Only after this can the next line expect no reads
    // at all.
    reads([] {});
    EXPECT_EQ(reads([] {}), std::pair(0, 0));
    EXPECT_EQ(reads([&] { upgrades.Notify(); }), std::pair(2, 0)) << "price and revenue, once";
    EXPECT_EQ(reads([&] { goals.Notify(); }), std::pair(0, 1));
    // A manager made again (a reset) brings a subject of its own.
    EXPECT_EQ(reads([&] { bonuses.upgradeSubject = &upgradesAgain; }), std::pair(2, 0));
    EXPECT_EQ(reads([&] { bonuses.achievementSubject = nullptr; }), std::pair(0, 50)) << "no subject: read each time";
    FactoryDataMgr::DestroyInstance();  // before the subjects go away
}

TEST_F(FloorInfoTest, StoredValuesOutOfRangeAreClampedWithAWarning) {
    struct Case {
        int level, prestige;
        int wantLevel, wantPrestige;
        FloorState wantState;
    };
    // Each case damages one value only, so exactly one warning is due. The state follows from the
    // repaired level: 0 is locked, anything above is unlocked.
    const Case cases[] = {
        {-3, 0, 0, 0, FloorState::Lock},
        {99, 0, 25, 0, FloorState::Unlock},
        {5, -1, 5, 0, FloorState::Unlock},
        {5, 50, 5, 2, FloorState::Unlock},  // floor 2 can be reset twice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.prestige);
        FactoryDataMgr::DestroyInstance();
        CfgPublicData::Clear();
        LocalSave::SetInt("Fac_1_Floor_2_LV", c.level);
        LocalSave::SetInt("Fac_1_Floor_2_PrestigeLV", c.prestige);
        platform::LogCapture log;
        FactoryDataMgr::Create();
        FloorInfo& f = Floor(1, 2);
        EXPECT_EQ(f.mLevel(), c.wantLevel);
        EXPECT_EQ(f.mPrestigeLv(), c.wantPrestige);
        EXPECT_EQ(f.mState(), c.wantState);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
        EXPECT_TRUE(std::isfinite(f.mUnitPrice()));
        EXPECT_TRUE(std::isfinite(f.mIncomeBasePerSec()));
    }
}

TEST_F(FloorInfoTest, UnreadableStoredWaitStartReadsAsNoWait) {
    FactoryDataMgr::DestroyInstance();
    CfgPublicData::Clear();
    // Text that is not a number must read as 0, which means no wait. Any other value could be
    // taken for a start time and open the floor.
    LocalSave::SetString("Fac_1_Floor_5_UnlockTime", "soon");
    FactoryDataMgr::Create();
    EXPECT_EQ(Floor(1, 5).mState(), FloorState::Lock);
    EXPECT_EQ(Floor(1, 5).mUnlockTimeLeftSecs(), 0);
}
