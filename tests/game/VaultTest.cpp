// The vault: its prices and levels, its effect values, and what its readers (offline
// earnings, the flying gift) do with it, as the game ships (no vault) and with the tuning
// switch on.

#include <cmath>

#include "economy/OfflineBonuses.h"
#include "features/FeatureEvents.h"
#include "features/vault/VaultMgr.h"
#include "framework/EventManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "screens/FlyRewardWindow.h"
#include "screens/GiftBonuses.h"
#include "screens/OfflineWindow.h"
#include "tests/game/RewardFeatureFixture.h"

namespace {

// Checks the vault in three layers: the entries and their diamond prices, the effect value each
// kind gives by level, and the two readers of those values, offline pay and the coin gift. The
// argument of BootGame decides whether the vault is there; Entry goes through VaultMgr, so it
// belongs after BootGame(true). Unlock and Upgrade take the price, while OnUnlocked and OnUpgrade
// reach a state without paying. The VaultEffects tests boot no game: they build an entry from a
// bare row and clear its stored keys afterwards.
class VaultTest : public RewardFeatureTest {
protected:
    VaultInfo& Entry(VaultType type) {
        VaultInfo* info = VaultMgr::Instance()->VaultOfType(type);
        EXPECT_NE(info, nullptr) << ToString(type);
        return *info;
    }
    // Goes away for `secs` of wall time, comes back, lets the payment land; returns the coins paid.
    double AwayAndBack(double secs) {
        // The balance is read before focus is lost, and the clock moves while the game is out of
        // focus, so the time counts as absence. The wait belongs to the measurement: read sooner,
        // the payment may not have landed.
        const double before = Coins();
        Ui().Focus(false);
        Ui().Clock(secs);
        Ui().Focus(true);
        Ui().Wait(1.5);
        return Coins() - before;
    }
};

TEST_F(VaultTest, TheGameAsShippedHasNoVaultAndItsTableIsNotLoaded) {
    platform::LogCapture log;
    ASSERT_TRUE(BootGame());
    EXPECT_FALSE(VaultMgr::IsEnabled);
    EXPECT_FALSE(VaultMgr::HasInstance());
    EXPECT_TRUE(RefVault::cacheMap.Empty());
    EXPECT_EQ(LinesWith(log, platform::LogLevel::Info, "RefDataMgr Load RefVault"), 0);
    // The readers' seams are installed all the same, and answer as if every bonus were locked.
    EXPECT_FALSE(Seam<OfflineBonuses>::Get().OfflineTimeMulti().has_value());
    // An empty optional is not the same as a multiplier of 1: it says there is no bonus to apply.
    EXPECT_FALSE(Seam<OfflineBonuses>::Get().OfflineValMulti().has_value());
    EXPECT_FALSE(Seam<GiftBonuses>::Get().GiftValueMulti().has_value());
    EXPECT_FALSE(Seam<GiftBonuses>::Get().GiftCarriesDiamonds());
}

TEST_F(VaultTest, TheTuningSwitchLoadsTheTableAndCreatesOneEntryPerRowInIndexOrder) {
    platform::LogCapture log;
    ASSERT_TRUE(BootGame(true));
    ASSERT_TRUE(VaultMgr::IsEnabled);
    EXPECT_TRUE(log.Has(platform::LogLevel::Info, "RefDataMgr Load RefVault from refdata/vault, rows:11"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    VaultMgr* vault = VaultMgr::Instance();
    ASSERT_EQ(vault->mItemCount(), 11);
    // The strict comparison checks the order and also rules out two entries with the same index.
    for (size_t i = 1; i < vault->mInfoList.size(); ++i)
        EXPECT_LT(vault->mInfoList[i - 1]->mRefVault.Index, vault->mInfoList[i]->mRefVault.Index);
    for (const auto& m : kVaultTypeNames) EXPECT_NE(vault->VaultOfType(static_cast<VaultType>(m.value)), nullptr) << m.name;
    EXPECT_EQ(vault->TipChance.Val(), vault->VaultOfType(VaultType::TipChance));
    EXPECT_EQ(vault->TipMulti.Val(), vault->VaultOfType(VaultType::TipMulti));
    // A fresh save: everything locked at level 0.
    for (const auto& info : vault->mInfoList) {
        EXPECT_FALSE(info->mIsUnlocked());
        EXPECT_EQ(info->mLevel(), 0);
    }
}

TEST_F(VaultTest, UnlockingCostsItsPriceThenLevelsCostTenTimesTheLevelUpToTen) {
    ASSERT_TRUE(BootGame(true));
    VaultInfo& info = Entry(VaultType::OfflineTimeMulti);
    const double price = info.mUnlockCost();
    ASSERT_GT(price, 0.0);
    int changes = 0;
    auto sub = EventManager::Subscribe<LGEventVaultChange>([&](const LGEventVaultChange& e) {
        EXPECT_EQ(e.mVaultType, VaultType::OfflineTimeMulti);
        ++changes;
    });

    EXPECT_EQ(info.mCanUpgrade().mCheckStatus, CheckStatus::Fail_Locked);
    // One diamond short of the price, so Unlock must refuse. The single diamond added below makes
    // the exact price, and the zero balance afterwards shows that the refusal took nothing and the
    // unlock took all of it.
    CoinMgr::Instance()->AddDiamond(price - 1);
    EXPECT_EQ(info.mCanUnlock().mCheckStatus, CheckStatus::Fail_DiamondNotEnough);
    info.Unlock();
    EXPECT_FALSE(info.mIsUnlocked());
    CoinMgr::Instance()->AddDiamond(1);
    info.Unlock();
    EXPECT_TRUE(info.mIsUnlocked());
    EXPECT_EQ(info.mLevel(), 1);
    EXPECT_DOUBLE_EQ(Diamonds(), 0.0);
    EXPECT_EQ(info.mCanUnlock().mCheckStatus, CheckStatus::Fail_Unlocked);

    // Levels 1 -> 10 cost 10, 20, ..., 90: the price of the level being left.
    CoinMgr::Instance()->AddDiamond(450.0 + 5.0);
    // The balance is now 455. The nine prices 10 + 20 + ... + 90 add up to 450, and the 5 left
    // over must survive the extra Upgrade at level 10.
    for (int level = 1; level < 10; ++level) {
        SCOPED_TRACE(level);
        EXPECT_DOUBLE_EQ(info.mUpgradeCost(), level * 10.0);
        const double before = Diamonds();
        info.Upgrade();
        EXPECT_EQ(info.mLevel(), level + 1);
        EXPECT_DOUBLE_EQ(before - Diamonds(), level * 10.0);
    }
    EXPECT_TRUE(info.mIsMaxLevel());
    EXPECT_EQ(info.mCanUpgrade().mCheckStatus, CheckStatus::Fail_MAX);
    info.Upgrade();
    EXPECT_EQ(info.mLevel(), 10);
    EXPECT_DOUBLE_EQ(Diamonds(), 5.0);
    EXPECT_EQ(changes, 10);  // the unlock and nine levels
    // The handler accepts only OfflineTimeMulti and counts into a local variable, so it is
    // cancelled before another entry changes.
    sub.Cancel();

    // Short of diamonds is its own answer.
    VaultInfo& other = Entry(VaultType::GiftValueMulti);
    other.OnUnlocked();
    CoinMgr::Instance()->AddDiamond(-Diamonds());
    EXPECT_EQ(other.mCanUpgrade().mCheckStatus, CheckStatus::Fail_DiamondNotEnough);
}

TEST(VaultEffects, EachKindGivesItsValueByLevelAndALockedOneIsNeutral) {
    struct Case {
        VaultType type;
        // The level values are what EffectOf gives for a type and a level alone; `locked` is what
        // an entry reports before it is unlocked: 0 for the two chances, 1 for the multipliers.
        // GiftDiamondChance is the one kind whose level 0 differs from level 1. Level 10 is nine
        // steps above level 1, which for the chances fits 0.12 + 9 * 0.02 = 0.3.
        float level0, level1, level10, locked;
        const char* desc1;
    };
    const Case cases[] = {
        {VaultType::TipChance, 0.12f, 0.12f, 0.3f, 0.0f, "12%"},
        {VaultType::BoostMulti, 1.1f, 1.1f, 2.0f, 1.0f, "1.1"},
        {VaultType::GiftDiamondChance, 0.1f, 0.12f, 0.3f, 0.0f, "12%"},
        {VaultType::OfflineTimeMulti, 1.3f, 1.3f, 2.2f, 1.0f, "1.3"},
        {VaultType::SpeedUpOrderTime, 2.4f, 2.4f, 3.3f, 1.0f, "2.4"},
        {VaultType::ExtendBoostTime, 1.1f, 1.1f, 2.0f, 1.0f, "1.1"},
        {VaultType::TipMulti, 1.2f, 1.2f, 2.1f, 1.0f, "1.2"},
        {VaultType::OfflineValMulti, 1.2f, 1.2f, 2.1f, 1.0f, "1.2"},
        {VaultType::WalkSpeedMulti, 1.05f, 1.05f, 1.5f, 1.0f, "105%"},
        {VaultType::GiftValueMulti, 1.2f, 1.2f, 2.1f, 1.0f, "1.2"},
        {VaultType::StartingCoinMulti, 100.0f, 100.0f, 190.0f, 1.0f, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        EXPECT_NEAR(VaultInfo::EffectOf(c.type, 0), c.level0, 1e-5f);
        EXPECT_NEAR(VaultInfo::EffectOf(c.type, 1), c.level1, 1e-5f);
        EXPECT_NEAR(VaultInfo::EffectOf(c.type, 10), c.level10, 1e-4f);

        RefVault row;
        row.VaultType = c.type;
        VaultInfo info(row);
        EXPECT_FLOAT_EQ(info.mEffectVal(), c.locked);
        EXPECT_FALSE(info.mIsSuccessByChance());
        info.OnUnlocked();
        EXPECT_NEAR(info.mEffectVal(), c.level1, 1e-5f);
        EXPECT_EQ(info.mEffectValDesc(), c.desc1);
        // Unlock state and level live in stored keys. Left behind, they could make a later entry
        // of the same type start unlocked, and the next test needs a locked GiftDiamondChance.
        info.mKeyUnlocked->ClearData();
        info.mKeyLevel->ClearData();
    }
    EXPECT_EQ(VaultInfo::EffectOf(static_cast<VaultType>(11), 5), 0.0f);
}

TEST(VaultEffects, AChanceSucceedsAtItsRateAndALockedOneNeverDraws) {
    RefVault row;
    row.VaultType = VaultType::GiftDiamondChance;
    VaultInfo info(row);
    // Seeding, drawing once and seeding again with the same number gives a reference value. Had
    // the locked calls drawn anything, the draw after them would no longer be the first of the
    // sequence.
    platform::Random::InitState(7);
    const float first = platform::Random::Value();
    platform::Random::InitState(7);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(info.mIsSuccessByChance());
    EXPECT_EQ(platform::Random::Value(), first) << "a locked bonus draws nothing";

    info.OnUnlocked();  // level 1: 12%
    platform::Random::InitState(2199032);
    constexpr int kDraws = 20000;
    int hits = 0;
    for (int i = 0; i < kDraws; ++i) hits += info.mIsSuccessByChance() ? 1 : 0;
    // 20000 draws at 12% give 2400 hits on average with sigma = sqrt(2112), about 46. Four sigma
    // accept roughly 2216 to 2584 hits, and the fixed seed keeps the count the same from run to
    // run.
    const double sigma = std::sqrt(kDraws * 0.12 * 0.88);
    EXPECT_NEAR(hits, kDraws * 0.12, 4.0 * sigma);
    info.mKeyUnlocked->ClearData();
    info.mKeyLevel->ClearData();
}

TEST_F(VaultTest, AStoredLevelOutsideZeroToTenIsBroughtBackWithAWarning) {
    // The keys are written before the boot so that the entries find them when the vault loads. 15
    // is cut to 10 and -4 raised to 0, and each correction logs a single warning naming its key.
    Store().SetInt("Vault_OfflineTimeMulti_Level", 15);
    Store().SetInt("Vault_OfflineTimeMulti_Unlocked", 1);
    Store().SetInt("Vault_GiftValueMulti_Level", -4);
    platform::LogCapture log;
    ASSERT_TRUE(BootGame(true));
    EXPECT_EQ(Entry(VaultType::OfflineTimeMulti).mLevel(), 10);
    EXPECT_EQ(Entry(VaultType::GiftValueMulti).mLevel(), 0);
    EXPECT_EQ(LinesWith(log, platform::LogLevel::Warning, "Vault_OfflineTimeMulti_Level"), 1);
    EXPECT_EQ(LinesWith(log, platform::LogLevel::Warning, "Vault_GiftValueMulti_Level"), 1);
    EXPECT_EQ(Entry(VaultType::OfflineTimeMulti).mCanUpgrade().mCheckStatus, CheckStatus::Fail_MAX);
    EXPECT_FALSE(std::isnan(Entry(VaultType::OfflineTimeMulti).mEffectVal()));
}

// Ten minutes away with two floors open: the cap and the share of the base income, without
// the vault, with it but locked, and with both offline bonuses unlocked at level 1.
TEST_F(VaultTest, OfflineEarningsChangeOnlyWithUnlockedBonuses) {
    struct Case {
        const char* name;
        bool vault, unlocked;
        // 600 s away is longer than either cap, so the cap decides the pay. The bonuses raise it
        // from 300 to 300 * 1.3 = 390 s and the share from 0.1 to 0.12: an income of 10 a second
        // pays 300 coins without them and 468 with them. The progress text shows whole minutes, so
        // 6.5 appears as 6min.
        double capSecs;
        float share;
        const char* progress;
    };
    const Case cases[] = {
        {"as shipped", false, false, 300.0, 0.1f, "5min/5min"},
        {"vault on, locked", true, false, 300.0, 0.1f, "5min/5min"},
        {"vault on, unlocked", true, true, 390.0, 0.1f * 1.2f, "6min/6min"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest sets the fixture up once per test, so the loop tears it down and builds it
        // again; otherwise a case would start in the game left by the case before.
        TearDown();
        SetUp();
        ASSERT_TRUE(BootGame(c.vault));
        if (c.unlocked) {
            Entry(VaultType::OfflineTimeMulti).OnUnlocked();
            Entry(VaultType::OfflineValMulti).OnUnlocked();
        }
        OpenFloors(2);
        const double income = Income();
        ASSERT_GT(income, 0.0);
        const double paid = AwayAndBack(600.0);
        EXPECT_NEAR(paid, income * c.capSecs * static_cast<double>(c.share), 1e-6 * paid);
        ASSERT_TRUE(IsOpen("OfflineWindow"));
        EXPECT_FLOAT_EQ(OfflineWindow::Instance()->mMaxSecss, static_cast<float>(c.capSecs));
        EXPECT_EQ(TextOf("OfflineWindow", "txtProgress"), c.progress);
    }
}

// The coin gift's offer: 60-90 s of base income times the gift bonus, and diamonds only when
// the chance bonus is unlocked and draws them.
TEST_F(VaultTest, TheFlyingGiftCarriesTheGiftBonusesOnlyWhenUnlocked) {
    struct Case {
        const char* name;
        bool vault, unlocked;
        float factor;
    };
    const Case cases[] = {
        {"as shipped", false, false, 1.0f},
        {"vault on, locked", true, false, 1.0f},
        {"vault on, unlocked", true, true, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_TRUE(BootGame(c.vault));
        if (c.unlocked) {
            Entry(VaultType::GiftValueMulti).OnUnlocked();
            VaultInfo& chance = Entry(VaultType::GiftDiamondChance);
            chance.OnUnlocked();
            for (int i = 1; i < 10; ++i) chance.OnUpgrade();  // 30% a gift
        }
        OpenFloors(1);
        const double income = Income();
        int withDiamonds = 0;
        constexpr int kOffers = 200;
        for (int i = 0; i < kOffers; ++i) {
            FlyRewardWindow::OpenWindow(FlyRewardType::Coin);
            FlyRewardWindow* w = FlyRewardWindow::Instance();
            ASSERT_NE(w, nullptr);
            // Both limits get a relative slack of 1e-6 for rounding. With an income of 10 and a
            // factor of 1.2 the reward must lie between 720 and 1080.
            EXPECT_GE(w->reward, c.factor * income * 60.0 * (1 - 1e-6));
            EXPECT_LE(w->reward, c.factor * income * 90.0 * (1 + 1e-6));
            if (w->mDiamonReward > 0) {
                EXPECT_EQ(w->mDiamonReward, 5);
                ++withDiamonds;
            }
            WindowMgr::Instance().CloseWindow("FlyRewardWindow");
        }
        if (c.unlocked) {
            // 200 offers at 30% give 60 with diamonds on average. The limits of 20 and 100 lie
            // about six sigma away, so chance alone will hardly ever cross them.
            EXPECT_GT(withDiamonds, kOffers / 10);
            EXPECT_LT(withDiamonds, kOffers / 2);
        } else {
            EXPECT_EQ(withDiamonds, 0);
        }
    }
}

}  // namespace
