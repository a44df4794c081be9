// Balances: changes, totals, throttled broadcasts, persistence and damaged stored values.
#include <cmath>
#include <limits>

#include "EconomyFixture.h"
#include "framework/LocalSave.h"

// Only the currency manager is created. Without the factory model no new game hands out its 100
// coins, so the balances start at zero.
class CurrencyTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        CoinMgr::Create();
    }
};

TEST_F(CurrencyTest, FreshBalancesReadZero) {
    EXPECT_EQ(Coins().mCoin(), 0.0);
    EXPECT_EQ(Coins().mCoinBean().mTotal(), 0.0);
    EXPECT_EQ(Coins().mDiamond(), 0.0);
    EXPECT_EQ(Coins().mBiz(), 0.0);
    EXPECT_TRUE(CoinMgr::IsEnabled);
}

TEST_F(CurrencyTest, SpendingLowersBalanceButNotTotalAndEachChangeIsBroadcast) {
    EventCounter<LGCoinChange> changes;
    std::vector<double> deltas;
    // The address of deltas is the key the listener is removed by. It must be removed before the
    // test ends, because the lambda writes into this local vector.
    EventManager::AddListener<LGCoinChange>(&deltas, [&](const LGCoinChange& e) { deltas.push_back(e.mChangeVal); });
    Coins().AddCoin(50);
    Coins().AddCoin(-30);
    EXPECT_EQ(Coins().mCoin(), 20.0);
    // The total counts gains only: 50 - 30 leaves a balance of 20 but a total of 50.
    EXPECT_EQ(Coins().mCoinBean().mTotal(), 50.0);
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(deltas, (std::vector<double>{50.0, -30.0}));
    EXPECT_EQ(changes.last.mNewVal, 20.0);
    EXPECT_EQ(changes.last.mOldVal, 50.0);
    EventManager::RemoveListener<LGCoinChange>(&deltas);
}

TEST_F(CurrencyTest, ThrottledRecordAtMostOncePerWindowAndNothingWithoutChange) {
    EventCounter<LGCoinOptChange> opt;
    for (int i = 0; i < 5; ++i) Coins().AddCoin(1);
    Frames(2, 0.1f);  // exactly 0.2 s: the window is still open
    EXPECT_EQ(opt.count, 0);
    Frames(1, 0.1f);  // past 0.2 s: one record for five changes
    EXPECT_EQ(opt.count, 1);
    Frames(9, 0.1f);  // three windows without a change
    EXPECT_EQ(opt.count, 1);
    // Quiet windows must not stop the broadcasts for good: the next change is sent once its window
    // has passed.
    Coins().AddCoin(1);
    Frames(3, 0.1f);
    EXPECT_EQ(opt.count, 2);
}

TEST_F(CurrencyTest, ForceSetMoneySetsBalanceAndTotalAndReportsNoChange) {
    Coins().AddCoin(7);
    EventCounter<LGCoinChange> changes;
    // The total becomes 100 as well, not 107. The record carries a change of 0, so a listener that
    // adds up mChangeVal does not see the step from 7 to 100.
    Coins().mCoinBean().ForceSetMoney(100);
    EXPECT_EQ(Coins().mCoin(), 100.0);
    EXPECT_EQ(Coins().mCoinBean().mTotal(), 100.0);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(changes.last.mChangeVal, 0.0);
}

TEST_F(CurrencyTest, ForceNotifyChangeSendsBothRecordsAtOnce) {
    EventCounter<LGDiamondChange> change;
    EventCounter<LGDiamondOptChange> opt;
    // No frame runs and no balance changed, yet the throttled record goes out too, without waiting
    // for its window.
    Coins().mDiamondBean().ForceNotifyChange();
    EXPECT_EQ(change.count, 1);
    EXPECT_EQ(opt.count, 1);
}

TEST_F(CurrencyTest, EachBalanceBroadcastsItsOwnRecords) {
    EventCounter<LGCoinChange> coin;
    EventCounter<LGDiamondChange> diamond;
    EventCounter<LGBizChange> biz;
    EventCounter<LGCurrencyChange> other;
    Coins().AddDiamond(3);
    Coins().AddBiz(4);
    Coins().AddCurrency(CurrencyType::Prestige, 5);
    EXPECT_EQ(coin.count, 0);
    EXPECT_EQ(diamond.count, 1);
    EXPECT_EQ(biz.count, 1);
    EXPECT_EQ(other.count, 1);
    // Currencies without a record class of their own share LGCurrencyChange, so listeners must
    // look at the type in it.
    EXPECT_EQ(other.last.mCurrencyType, CurrencyType::Prestige);
    EXPECT_EQ(other.last.mNewVal, 5.0);
}

TEST_F(CurrencyTest, FurtherCurrencyIsCreatedOnceUnderItsTypeName) {
    CurrencyBean& a = Coins().CurrencyOfType(CurrencyType::Prestige);
    CurrencyBean& b = Coins().CurrencyOfType(CurrencyType::Prestige);
    // Compares addresses: both lookups must give the same object, so that a change made through
    // one reference is seen through the other.
    EXPECT_EQ(&a, &b);
    a.AddMoney(2);
    // The keys are built from the name of the type. A changed name would no longer find the
    // balance stored under the old one.
    EXPECT_EQ(LocalSave::GetDouble("Global_Currency_Prestige"), 2.0);
    EXPECT_EQ(LocalSave::GetDouble("Global_Currency_Prestige_Total"), 2.0);
}

TEST_F(CurrencyTest, BalancesSurviveARestart) {
    Coins().AddCoin(123456789.5);
    Coins().AddDiamond(15);
    // Far beyond a 64-bit integer. Together with the half coin above it shows that the store keeps
    // doubles without loss.
    Coins().AddBiz(2.5e30);
    // Restart() does not serve here: it also creates the factory model, whose new game would add
    // 100 coins.
    CoinMgr::DestroyInstance();
    CfgPublicData::Clear();
    CoinMgr::Create();
    EXPECT_EQ(Coins().mCoin(), 123456789.5);
    EXPECT_EQ(Coins().mDiamond(), 15.0);
    EXPECT_EQ(Coins().mBiz(), 2.5e30);
    EXPECT_EQ(Coins().mCoinBean().mTotal(), 123456789.5);
}

TEST_F(CurrencyTest, StoredBalancesThatAreNotFiniteNumbersAreReset) {
    // The last text is a well-formed number, but too large for a double, so checking the spelling
    // alone would not catch it.
    const char* texts[] = {"NaN", "nan", "inf", "-Infinity", "1e999"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        CoinMgr::DestroyInstance();
        CfgPublicData::Clear();
        // Damages the balance of one currency and the total of another, so both kinds of key are
        // covered and each must bring its own warning.
        LocalSave::SetString("Global_Coin", text);
        LocalSave::SetString("Global_Diamond_Total", text);
        platform::LogCapture log;
        CoinMgr::Create();
        EXPECT_TRUE(std::isfinite(Coins().mCoin()));
        EXPECT_TRUE(std::isfinite(Coins().mDiamondBean().mTotal()));
        EXPECT_EQ(Coins().mCoin(), 0.0);
        EXPECT_GE(log.Count(platform::LogLevel::Warning), 2);
        // NaN + 10 is still NaN and infinity + 10 still infinity, so reaching 10 proves that the
        // balance was really reset.
        Coins().AddCoin(10);
        EXPECT_EQ(Coins().mCoin(), 10.0);
    }
}

TEST_F(CurrencyTest, NonFiniteAmountsAreRefusedAndOverflowStopsAtTheLargestBalance) {
    Coins().AddCoin(5);
    EventCounter<LGCoinChange> changes;
    platform::LogCapture log;
    Coins().AddCoin(std::numeric_limits<double>::quiet_NaN());
    Coins().AddCoin(std::numeric_limits<double>::infinity());
    EXPECT_EQ(Coins().mCoin(), 5.0);
    // A refused amount leaves the balance alone, sends no record and logs one error.
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);

    const double big = std::numeric_limits<double>::max();
    Coins().AddCoin(big);
    // The plain sum would be infinity. The balance stops at the largest double instead, so that
    // spending below still gives a finite number.
    Coins().AddCoin(big);
    EXPECT_EQ(Coins().mCoin(), big);
    EXPECT_TRUE(std::isfinite(Coins().mCoinBean().mTotal()));
    Coins().AddCoin(-big);
    EXPECT_TRUE(std::isfinite(Coins().mCoin()));
}

TEST_F(CurrencyTest, FacCoinSourceReplacesTheGlobalCoin) {
    struct Source : ICoin {
        CoinBean bean{"Test_FacCoin", 0.0};
        CoinBean& mCoinBean() override { return bean; }
    } source;
    Coins().AddCoin(1);
    // The source starts at 0, so the balance reads 9 and not 10. The coin added earlier stays
    // under Global_Coin.
    Coins().EnableFacCoin(&source);
    Coins().AddCoin(9);
    EXPECT_EQ(Coins().mCoin(), 9.0);
    EXPECT_EQ(LocalSave::GetDouble("Global_Coin"), 1.0);
    CoinMgr::DestroyInstance();  // before the source goes away
}

TEST_F(CurrencyTest, DisposeWritesItsLine) {
    platform::LogCapture log;
    Coins().mCoinBean().Dispose();
    EXPECT_TRUE(log.Has("CoinBean Dispose"));
}
