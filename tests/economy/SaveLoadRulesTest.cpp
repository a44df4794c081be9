// What the economy makes of a damaged or hand-edited save: progress is kept, odd values are
// repaired with a warning naming their key, and money is never NaN, infinite or negative.
#include <cfloat>
#include <cmath>
#include <functional>

#include "EconomyFixture.h"
#include "framework/LocalSave.h"

namespace {

// Loads a save with one entry edited at a time and checks what the managers make of it. Each case
// starts from the same written progress, applies its edit, starts the managers under a log capture
// and compares balance, lifetime total, pot, unlock flag, floor level and warnings. The managers
// are then restarted on the same stored save, which must load without a warning. A separate test
// covers the opposite branch, where an unreadable flag with no progress behind it leads to a new
// game.
struct EditedSave {
    const char* name;
    std::function<void()> edit;
    double coins;
    double total;
    double pot;
    const char* warnedKey;  // the key a warning must name; "" when no warning is due
};

class SaveLoadRulesTest : public EconomyTest {
protected:
    // A save of a game in progress: coins, a lifetime total, factory 1 with floor 1 at level 7
    // and coins in its pot.
    static void WriteProgress() {
        // Money is stored as text, while the unlock flag and the floor level are integer entries.
        // The cases that store an entry with the other type rely on this: a flag written as the
        // text 1 or coins written as an integer keep their meaning but are still reported.
        LocalSave::SetString("Global_Coin", "123456789");
        LocalSave::SetString("Global_Coin_Total", "987654321");
        LocalSave::SetInt("Fac_1_Unlocked", 1);
        LocalSave::SetInt("Fac_1_Floor_1_LV", 7);
        LocalSave::SetString("Fac_1_Coin", "50");
    }

    // Covers the diamond and biz balances too, which the case table has no columns for, so the
    // negative diamonds case is judged here. The isfinite test is needed beside the sign test
    // because positive infinity would pass v >= 0.
    void ExpectNoBadMoney() {
        const double values[] = {Coins().mCoin(), Coins().mCoinBean().mTotal(), Coins().mDiamond(),
                                 Coins().mDiamondBean().mTotal(), Coins().mBiz(), Coins().mBizBean().mTotal()};
        for (double v : values) EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << v;
        for (const auto& [id, fac] : Model().mFactoryDic()) {
            EXPECT_TRUE(std::isfinite(fac->mCoin()) && fac->mCoin() >= 0.0) << "pot of factory " << id;
        }
    }
};

TEST_F(SaveLoadRulesTest, EditedValuesAreRepairedAndTheProgressKept) {
    // The 15-digit text 1.79769313486232E+308 is rounded up and lies just above DBL_MAX
    // (1.7976931348623157E+308), so a plain parse overflows to infinity. Loading has to give
    // DBL_MAX for it, without a warning, and not treat it like the infinite case that drops to 0.
    const double kMax = DBL_MAX;
    // A bad flag costs nothing: all three amounts stay. A bad amount becomes 0 alone, so coins of
    // NaN still leave the total at 987654321 and the pot at 50.
    const EditedSave cases[] = {
        {"Fac_1_Unlocked missing", [] { platform::Prefs().DeleteKey("Fac_1_Unlocked"); }, 123456789, 987654321, 50,
         "Fac_1_Unlocked"},
        {"Fac_1_Unlocked as the text 1", [] { LocalSave::SetString("Fac_1_Unlocked", "1"); }, 123456789, 987654321, 50,
         "Fac_1_Unlocked"},
        {"Fac_1_Unlocked as the text true", [] { LocalSave::SetString("Fac_1_Unlocked", "true"); }, 123456789,
         987654321, 50, "Fac_1_Unlocked"},
        {"Fac_1_Unlocked 2", [] { LocalSave::SetInt("Fac_1_Unlocked", 2); }, 123456789, 987654321, 50,
         "Fac_1_Unlocked"},
        {"Fac_1_Unlocked 0", [] { LocalSave::SetInt("Fac_1_Unlocked", 0); }, 123456789, 987654321, 50,
         "Fac_1_Unlocked"},
        {"coins NaN", [] { LocalSave::SetString("Global_Coin", "NaN"); }, 0, 987654321, 50, "Global_Coin"},
        {"coins infinite", [] { LocalSave::SetString("Global_Coin", "-Infinity"); }, 0, 987654321, 50, "Global_Coin"},
        {"coins negative", [] { LocalSave::SetString("Global_Coin", "-1E+308"); }, 0, 987654321, 50, "Global_Coin"},
        {"lifetime total negative", [] { LocalSave::SetString("Global_Coin_Total", "-1"); }, 123456789, 0, 50,
         "Global_Coin_Total"},
        {"diamonds negative", [] { LocalSave::SetString("Global_Diamond", "-5"); }, 123456789, 987654321, 50,
         "Global_Diamond"},
        {"coins huge", [] { LocalSave::SetString("Global_Coin", "1E+308"); }, 1e308, 987654321, 50, ""},
        {"coins at the largest double, as older saves wrote it",
         [] { LocalSave::SetString("Global_Coin", "1.79769313486232E+308"); }, kMax, 987654321, 50, ""},
        {"coins as an integer entry", [] { LocalSave::SetInt("Global_Coin", 123456789); }, 123456789, 987654321, 50,
         "Global_Coin"},
        {"pot negative", [] { LocalSave::SetString("Fac_1_Coin", "-3"); }, 123456789, 987654321, 0, "Fac_1_Coin"},
        {"pot NaN", [] { LocalSave::SetString("Fac_1_Coin", "nan"); }, 123456789, 987654321, 0, "Fac_1_Coin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyManagers();
        CfgPublicData::Clear();
        EventManager::Clear();
        platform::Prefs().DeleteAll();
        WriteProgress();
        c.edit();
        // The capture has to exist before CreateManagers, because the repairs and their warnings
        // happen during that call.
        platform::LogCapture log;
        CreateManagers();

        EXPECT_FALSE(log.Has("Init Fac Data")) << "no new game over a save with progress";
        EXPECT_EQ(Coins().mCoin(), c.coins);
        EXPECT_EQ(Coins().mCoinBean().mTotal(), c.total);
        EXPECT_EQ(Fac(1).mCoin(), c.pot);
        EXPECT_TRUE(Fac(1).mIsUnlock());
        EXPECT_EQ(Floor(1, 1).mLevel(), 7);
        ExpectNoBadMoney();
        const std::vector<std::string> warnings = log.Texts(platform::LogLevel::Warning);
        if (*c.warnedKey) {
            // An ASSERT, because warnings[0] is read next and would not exist in an empty list.
            ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
            EXPECT_NE(warnings[0].find(c.warnedKey), std::string::npos) << warnings[0];
        } else {
            EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
        }
        // Repairs are written back: the next start finds nothing to repair.
        DestroyManagers();
        // Unlike the reset at the top of the loop, this one leaves the prefs alone, so the second
        // start loads what the first one stored.
        CfgPublicData::Clear();
        EventManager::Clear();
        platform::LogCapture again;
        CreateManagers();
        EXPECT_EQ(again.Count(platform::LogLevel::Warning), 0) << testing::PrintToString(again.Texts());
        // Rules out a repair that is silent but changes the balance again on the second load.
        EXPECT_EQ(Coins().mCoin(), c.coins);
    }
}

// Without progress an unreadable flag is simply a new game: 100 coins, factory 1 open.
TEST_F(SaveLoadRulesTest, SaveWithoutProgressStartsANewGame) {
    LocalSave::SetString("Fac_1_Unlocked", "garbage");
    // Stored play time does not count as progress: with 30 seconds on record the start is still a
    // new game.
    LocalSave::SetString("Global_PlaySecs", "30");
    platform::LogCapture log;
    CreateManagers();
    EXPECT_TRUE(log.Has("Init Fac Data"));
    EXPECT_TRUE(Fac(1).mIsUnlock());
    EXPECT_EQ(Coins().mCoin(), 100.0);
    EXPECT_EQ(Coins().mCoinBean().mTotal(), 100.0);
}

}  // namespace
