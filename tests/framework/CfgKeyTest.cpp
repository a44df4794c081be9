/*
 * Checks the stored value keys and the event type they raise. A key given a store name reads its
 * entry from Prefs, falls back to its default, and writes back on SetVal or Save; a key without a
 * name stays in memory. Names are also held in the CfgPublicData registry, which reports a name
 * taken twice, so tests that reopen a key call Restart first. Day values depend on the clock as
 * well, which the fixture fixes and the tests move by hand.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/CfgKeys.h"
#include "framework/EnumCfgKey.h"
#include "framework/KxEvent.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

// Unnamed has no entry in EnumNames below, so it stands for a value that can only be stored as its
// number, 9.
enum class Gem { None = 0, Ruby = 1, Diamond = 2, Unnamed = 9 };

// The argument carries no value that is used; its type selects the overload. The array is static,
// so the returned span stays valid after the call.
inline std::span<const EnumName<Gem>> EnumNames(Gem) {
    static constexpr EnumName<Gem> names[] = {{Gem::None, "None"}, {Gem::Ruby, "Ruby"}, {Gem::Diamond, "Diamond"}};
    return names;
}

namespace {

using platform::LogLevel;
using platform::Prefs;

// Each test starts on an empty store, an empty key registry and a fixed clock.
class CfgKeyTest : public testing::Test {
protected:
    void SetUp() override {
        platform::SetPrefs(std::make_unique<platform::MemoryPrefsStore>());
        CfgPublicData::Clear();
        mClock = std::make_shared<platform::FixedClock>(platform::CivilTime{2024, 3, 9, 12, 0, 0, 0, 6});
        platform::SetClock(mClock);
    }
    // Keys are locals of the test bodies and are already destroyed here, so none is left using the
    // store or the clock when these are replaced.
    void TearDown() override {
        CfgPublicData::Clear();
        platform::SetPrefs(nullptr);
        platform::SetClock(nullptr);
    }
    // Lets a second key take the same store key, as after a restart.
    static void Restart() { CfgPublicData::Clear(); }

    // Shared with the platform clock, so moving it through this pointer changes the time the keys
    // see.
    std::shared_ptr<platform::FixedClock> mClock;
    // Captures from construction on, before SetUp runs, so a check for zero errors covers the
    // whole test.
    platform::LogCapture mLog;
};

// --- KxEvent -------------------------------------------------------------------------------

TEST(KxEvent, CallsListenersInOrderAndRemovesByToken) {
    KxEvent<int> ev;
    std::vector<std::string> calls;
    const auto a = ev.Add([&](int v) { calls.push_back('a' + std::to_string(v)); });
    const auto b = ev.Add([&](int v) { calls.push_back('b' + std::to_string(v)); });
    ev.Add([&](int v) { calls.push_back('c' + std::to_string(v)); });
    ev.Invoke(1);
    EXPECT_TRUE(ev.Remove(b));
    EXPECT_FALSE(ev.Remove(b));
    // 0 is never a listener's token: Add returns it when it is given no callable, as the last
    // check shows.
    EXPECT_FALSE(ev.Remove(0));
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
    EXPECT_EQ(ev.Count(), 2u);
    EXPECT_EQ(ev.Add(nullptr), 0u);
    (void)a;
}

TEST(KxEvent, ChangesDuringInvokeAreSafe) {
    KxEvent<> ev;
    std::vector<std::string> calls;
    // Both tokens are captured by reference and filled in when Add returns. The listener reads
    // them only during Invoke, by which time they hold real values.
    KxEventToken self = 0, later = 0;
    self = ev.Add([&] {
        calls.push_back("self");
        ev.Remove(self);   // removes itself while running
        ev.Remove(later);  // and one not yet called
        ev.Add([&] { calls.push_back("added"); });
    });
    ev.Add([&] { calls.push_back("second"); });
    later = ev.Add([&] { calls.push_back("later"); });
    ev.Invoke();
    // A listener removed during the pass is skipped even though its turn had not come, and one
    // added during the pass waits for the next. The second pass therefore runs "second" and
    // "added", and nothing more is added because "self" is gone.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "second"}));
    calls.clear();
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "added"}));
}

TEST(KxEvent, NestedInvokeAndClearInsideAListener) {
    KxEvent<int> ev;
    std::vector<int> calls;
    ev.Add([&](int depth) {
        calls.push_back(depth);
        if (depth == 0) ev.Invoke(1);
    });
    ev.Add([&](int depth) {
        calls.push_back(10 + depth);
        if (depth == 0) ev.Clear();
    });
    ev.Invoke(0);
    // The first listener records 0 and starts the nested pass, which records 1 and 11 in full.
    // Only then does the outer pass reach the second listener, which records 10 and clears the
    // event. The later Invoke finds no listeners, so the count stays at 4.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 11, 10}));
    EXPECT_TRUE(ev.Empty());
    ev.Invoke(0);
    EXPECT_EQ(calls.size(), 4u);
}

// --- Assignment and events -------------------------------------------------------------------

TEST_F(CfgKeyTest, AssignmentWritesAtOnceAndRaisesBothEventsEveryTime) {
    IntCfgKey key("Global_Coin", 5);
    std::vector<std::string> calls;
    key.OnChange.Add([&](int32_t now, int32_t old) {
        calls.push_back("change " + std::to_string(now) + " " + std::to_string(old));
        EXPECT_EQ(Prefs().GetInt("Global_Coin"), now);  // the store is written before the events
    });
    key.OnChange0.Add([&] { calls.push_back("change0"); });
    key.SetVal(7);
    // Assigning an equal value is not filtered out: both events are raised again, with 7 as new
    // and old value.
    key.SetVal(7);
    EXPECT_EQ(key.Val(), 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"change 7 5", "change0", "change 7 7", "change0"}));
    // Two assignments to one store key leave a single pending change.
    EXPECT_EQ(Prefs().PendingChanges(), 1u);
}

TEST_F(CfgKeyTest, KeylessValueLivesInMemoryOnly) {
    DoubleCfgKey key(2.5);
    int changes = 0;
    key.OnChange0.Add([&] { ++changes; });
    key.SetVal(3.5);
    // Save on a key without a name must leave the store empty, just as SetVal does.
    key.Save();
    EXPECT_EQ(key.Val(), 3.5);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(key.IsPersistent());
    EXPECT_TRUE(Prefs().Entries().empty());
    EXPECT_TRUE(CfgPublicData::mCfgKeys().empty());
}

TEST_F(CfgKeyTest, SelfAssignmentPassesTheOldValueIntact) {
    StrListCfgKey key("Names", {});
    key.SetVal({"a", "b"});
    std::vector<std::string> seenOld;
    key.OnChange.Add([&](const auto&, const auto& old) { seenOld = old; });
    // The argument may refer to the key's own list. SetVal has to keep the old value whole while
    // it assigns, or the listener would see an emptied list.
    key.SetVal(key.Val());
    EXPECT_EQ(seenOld, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(key.Val(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(CfgKeyTest, ListEditedInPlaceIsWrittenBySave) {
    IntListCfgKey key("Fac_1_Heroes", {});
    int events = 0;
    key.OnChange0.Add([&] { ++events; });
    // Edits through ValRef bypass SetVal, so they neither reach the store nor raise events. Save
    // writes the list afterwards and stays silent too; code that edits in place must call Save
    // itself and cannot count on listeners.
    key.ValRef().push_back(4);
    key.ValRef().push_back(5);
    EXPECT_FALSE(Prefs().HasKey("Fac_1_Heroes"));
    key.Save();
    EXPECT_EQ(Prefs().GetString("Fac_1_Heroes"), "4,5");
    EXPECT_EQ(events, 0);
}

// --- Store encodings -------------------------------------------------------------------------

// Each row writes through one key kind, checks the raw store entry, then reads it back through a
// fresh key of the same kind, as the next start of the game would.
struct EncodingCase {
    const char* name;
    std::function<void()> write;
    // The entry as text, with "s:" or "i:" in front for a string or an int entry; the float row
    // has no mark.
    std::function<std::string()> raw;
    const char* expectedRaw;
    std::function<bool()> readsBack;
};

std::string RawString(const char* key) { return "s:" + Prefs().GetString(key, "<none>"); }
std::string RawInt(const char* key) { return "i:" + std::to_string(Prefs().GetInt(key, -999)); }

TEST_F(CfgKeyTest, EncodingsRoundTrip) {
    // Doubles are written with just enough digits to read back equal, so 123456789.123456789
    // becomes 123456789.12345679. The long is 2^53 + 1 below zero, which a double cannot hold, so
    // a detour through double would show. String lists are joined with two commas, number lists
    // with one: "a", "", "b" gives "a,,,,b", and the empty piece is lost on reading. An empty
    // string list is stored as an empty entry, which differs from an absent one: it reads back
    // empty and not as the default "x". The bool defaults are the opposite of the stored values,
    // so falling back to a default would fail.
    const EncodingCase cases[] = {
        {"int", [] { IntCfgKey("k_int", 0).SetVal(-7); }, [] { return RawInt("k_int"); }, "i:-7",
         [] { return IntCfgKey("k_int", 0).Val() == -7; }},
        {"bool true", [] { BoolCfgKey("k_bool", false).SetVal(true); }, [] { return RawInt("k_bool"); }, "i:1",
         [] { return BoolCfgKey("k_bool", false).Val(); }},
        {"bool false", [] { BoolCfgKey("k_bool0", true).SetVal(false); }, [] { return RawInt("k_bool0"); }, "i:0",
         [] { return !BoolCfgKey("k_bool0", true).Val(); }},
        {"float", [] { FloatCfgKey("k_float", 0).SetVal(1.25f); },
         [] { return std::to_string(Prefs().GetFloat("k_float")); }, "1.250000",
         [] { return FloatCfgKey("k_float", 0).Val() == 1.25f; }},
        {"double big", [] { DoubleCfgKey("k_d1", 0).SetVal(2.5e30); }, [] { return RawString("k_d1"); },
         "s:2.5E+30", [] { return DoubleCfgKey("k_d1", 0).Val() == 2.5e30; }},
        {"double keeps every digit", [] { DoubleCfgKey("k_d2", 0).SetVal(123456789.123456789); },
         [] { return RawString("k_d2"); }, "s:123456789.12345679",
         [] { return DoubleCfgKey("k_d2", 0).Val() == 123456789.123456789; }},
        {"largest double", [] { DoubleCfgKey("k_dmax", 0).SetVal(DBL_MAX); }, [] { return RawString("k_dmax"); },
         "s:1.7976931348623157E+308", [] { return DoubleCfgKey("k_dmax", 0).Val() == DBL_MAX; }},
        {"smallest subnormal", [] { DoubleCfgKey("k_dmin", 1).SetVal(DBL_TRUE_MIN); },
         [] { return RawString("k_dmin"); }, "s:5E-324", [] { return DoubleCfgKey("k_dmin", 1).Val() == DBL_TRUE_MIN; }},
        {"double small", [] { DoubleCfgKey("k_d3", 0).SetVal(1e-5); }, [] { return RawString("k_d3"); }, "s:1E-05",
         [] { return DoubleCfgKey("k_d3", 0).Val() == 1e-5; }},
        {"long beyond double precision", [] { LongCfgKey("k_long", 0).SetVal(-9007199254740993LL); },
         [] { return RawString("k_long"); }, "s:-9007199254740993",
         [] { return LongCfgKey("k_long", 0).Val() == -9007199254740993LL; }},
        {"string", [] { StringCfgKey("k_str", "").SetVal("a,,b \xe4\xb8\xad"); }, [] { return RawString("k_str"); },
         "s:a,,b \xe4\xb8\xad", [] { return StringCfgKey("k_str", "").Val() == "a,,b \xe4\xb8\xad"; }},
        {"enum", [] { EnumCfgKey<Gem>("k_enum", Gem::None).SetVal(Gem::Diamond); }, [] { return RawString("k_enum"); },
         "s:Diamond", [] { return EnumCfgKey<Gem>("k_enum", Gem::None).Val() == Gem::Diamond; }},
        {"enum without name", [] { EnumCfgKey<Gem>("k_enum9", Gem::None).SetVal(Gem::Unnamed); },
         [] { return RawString("k_enum9"); }, "s:9",
         [] { return EnumCfgKey<Gem>("k_enum9", Gem::None).Val() == Gem::Unnamed; }},
        {"string list drops empty pieces", [] { StrListCfgKey("k_sl", {"x"}).SetVal({"a", "", "b"}); },
         [] { return RawString("k_sl"); }, "s:a,,,,b",
         [] { return StrListCfgKey("k_sl", {"x"}).Val() == std::vector<std::string>{"a", "b"}; }},
        {"empty string list stays empty", [] { StrListCfgKey("k_sl0", {"x"}).SetVal({}); },
         [] { return RawString("k_sl0"); }, "s:", [] { return StrListCfgKey("k_sl0", {"x"}).Val().empty(); }},
        {"int list", [] { IntListCfgKey("k_il", {}).SetVal({1, -2, 30}); }, [] { return RawString("k_il"); },
         "s:1,-2,30", [] { return IntListCfgKey("k_il", {}).Val() == std::vector<int32_t>{1, -2, 30}; }},
        {"double list", [] { DoubleListCfgKey("k_dl", {}).SetVal({1.5, 2.5e30, 1e-5, DBL_MAX}); },
         [] { return RawString("k_dl"); }, "s:1.5,2.5E+30,1E-05,1.7976931348623157E+308",
         [] { return DoubleListCfgKey("k_dl", {}).Val() == std::vector<double>{1.5, 2.5e30, 1e-5, DBL_MAX}; }},
        {"day value", [] { IntDayCfgKey("k_day", 0).SetVal(3); }, [] { return RawString("k_day"); },
         "s:2024_03_09__3", [] { return IntDayCfgKey("k_day", 0).Val() == 3; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        EXPECT_EQ(c.raw(), c.expectedRaw);
        // The registry is cleared between write and read so that the fresh key can take the same
        // name. A duplicate would be logged as an error and fail the check after the loop.
        Restart();
        EXPECT_TRUE(c.readsBack());
        Restart();
    }
    // The streamed text is evaluated only when the check fails, and then the log holds at least
    // one line to index.
    EXPECT_EQ(mLog.Count(LogLevel::Error), 0) << mLog.Texts()[0];
}

// Each default differs from the zero or empty value of its type, so a key that returned that
// instead of its default would fail.
TEST_F(CfgKeyTest, AbsentEntriesReadTheDefault) {
    EXPECT_EQ(IntCfgKey("a1", 4).Val(), 4);
    EXPECT_TRUE(BoolCfgKey("a2", true).Val());
    EXPECT_EQ(FloatCfgKey("a3", 0.5f).Val(), 0.5f);
    EXPECT_EQ(DoubleCfgKey("a4", 2.5e30).Val(), 2.5e30);
    EXPECT_EQ(LongCfgKey("a5", INT64_MAX).Val(), INT64_MAX);
    EXPECT_EQ(StringCfgKey("a6", "hi").Val(), "hi");
    EXPECT_EQ(EnumCfgKey<Gem>("a7", Gem::Ruby).Val(), Gem::Ruby);
    EXPECT_EQ(StrListCfgKey("a8", {"d"}).Val(), std::vector<std::string>{"d"});
    EXPECT_EQ(IntListCfgKey("a9", {1}).Val(), std::vector<int32_t>{1});
    EXPECT_EQ(DoubleListCfgKey("a10", {0.5}).Val(), std::vector<double>{0.5});
    EXPECT_EQ(IntDayCfgKey("a11", 6).Val(), 6);
    // Reading never writes: nothing is pending for the next save.
    EXPECT_EQ(Prefs().PendingChanges(), 0u);
}

// Stored text as another build, a hand edit or a damaged save might leave it.
struct StoredTextCase {
    const char* text;
    // Builds a key on the given store name and tells whether it reads the expected value.
    std::function<bool(const std::string& key)> check;
    // True when reading must log exactly one warning, with the store name in it.
    bool warns;
};

// A number that does not parse as a whole gives the default and a warning: "12ab" is not read as
// 12, nor "1.5" as a long. Spaces around a double and commas between its digits are accepted, so "
// 1,500.5 " is 1500.5. Enum names ignore case and a number is taken as the value, but an unknown
// name gives None, not the default Ruby.
TEST_F(CfgKeyTest, ReadsUnusualStoredText) {
    using S = std::vector<std::string>;
    using I = std::vector<int32_t>;
    using D = std::vector<double>;
    // Lists drop bad pieces without a warning: "1,x,3" gives 1 and 3, and 9999999999 is dropped
    // because it does not fit in 32 bits. Blank text gives a number list its default, yet "x,y" is
    // not blank and leaves the list empty. A string list reads empty text as an empty list. Its
    // separator is matched from the left, so "a,,,b" splits into "a" and ",b". A day value without
    // a readable date and number falls back to its default, also silently.
    const StoredTextCase cases[] = {
        {"12ab", [](const std::string& k) { return DoubleCfgKey(k, 5).Val() == 5; }, true},
        {" 1,500.5 ", [](const std::string& k) { return DoubleCfgKey(k, 5).Val() == 1500.5; }, false},
        {"1.5", [](const std::string& k) { return LongCfgKey(k, 5).Val() == 5; }, true},
        {"", [](const std::string& k) { return LongCfgKey(k, 5).Val() == 5; }, true},
        {"diAMOnd", [](const std::string& k) { return EnumCfgKey<Gem>(k, Gem::Ruby).Val() == Gem::Diamond; }, false},
        {" 1 ", [](const std::string& k) { return EnumCfgKey<Gem>(k, Gem::Diamond).Val() == Gem::Ruby; }, false},
        {"Emerald", [](const std::string& k) { return EnumCfgKey<Gem>(k, Gem::Ruby).Val() == Gem::None; }, true},
        {"", [](const std::string& k) { return StrListCfgKey(k, {"d"}).Val().empty(); }, false},
        {",,a,,,,b,,", [](const std::string& k) { return StrListCfgKey(k, {}).Val() == S{"a", "b"}; }, false},
        {"a,,,b", [](const std::string& k) { return StrListCfgKey(k, {}).Val() == S{"a", ",b"}; }, false},
        {"1,x,3", [](const std::string& k) { return IntListCfgKey(k, {9}).Val() == I{1, 3}; }, false},
        {"1,,2, 4 ,9999999999", [](const std::string& k) { return IntListCfgKey(k, {9}).Val() == I{1, 2, 4}; }, false},
        {"  ", [](const std::string& k) { return IntListCfgKey(k, {9}).Val() == I{9}; }, false},
        {"", [](const std::string& k) { return IntListCfgKey(k, {9}).Val() == I{9}; }, false},
        {"x,y", [](const std::string& k) { return IntListCfgKey(k, {9}).Val().empty(); }, false},
        {"1.5,,abc,2E+30", [](const std::string& k) { return DoubleListCfgKey(k, {}).Val() == D{1.5, 2e30}; }, false},
        {"\t", [](const std::string& k) { return DoubleListCfgKey(k, {7}).Val() == D{7}; }, false},
        {"2024_03_09__x", [](const std::string& k) { return IntDayCfgKey(k, 4).Val() == 4; }, false},
        {"2024_03_09", [](const std::string& k) { return IntDayCfgKey(k, 4).Val() == 4; }, false},
        {"____", [](const std::string& k) { return IntDayCfgKey(k, 4).Val() == 4; }, false},
        {"garbage", [](const std::string& k) { return IntDayCfgKey(k, 4).Val() == 4; }, false},
    };
    int row = 0;
    for (const auto& c : cases) {
        // A new store name for each row avoids a duplicate in the registry, so no Restart is
        // needed inside the loop.
        const std::string key = "row" + std::to_string(row++);
        SCOPED_TRACE(key + " \"" + c.text + "\"");
        Prefs().SetString(key, c.text);
        // Cleared for each row, so the count below covers this read alone.
        mLog.Clear();
        EXPECT_TRUE(c.check(key));
        EXPECT_EQ(mLog.Count(LogLevel::Warning), c.warns ? 1 : 0);
        if (c.warns) {
            EXPECT_NE(mLog.Texts()[0].find(key), std::string::npos) << mLog.Texts()[0];
        }
    }
}

TEST_F(CfgKeyTest, BoolIsTrueOnlyForOne) {
    Prefs().SetInt("b2", 2);
    Prefs().SetString("bs", "1");  // wrong entry type, but plainly the number 1
    Prefs().SetString("bx", "x");
    // An entry that exists but is not 1 reads as false even where the default is true; the default
    // serves absent entries only.
    EXPECT_FALSE(BoolCfgKey("b2", true).Val());
    EXPECT_TRUE(BoolCfgKey("bs", false).Val());
    EXPECT_FALSE(BoolCfgKey("bx", true).Val());
}

TEST_F(CfgKeyTest, StringLiteralKeyIsAKeyedBool) {
    // In C++ a string literal converts to bool in preference to std::string, so a constructor
    // taking a plain bool could win here. The key would then have no name and its value would
    // never reach the store.
    BoolCfgKey key("Global_Sound");
    key.SetVal(true);
    EXPECT_TRUE(key.IsPersistent());
    EXPECT_EQ(Prefs().GetInt("Global_Sound"), 1);
}

// --- Registry --------------------------------------------------------------------------------

TEST_F(CfgKeyTest, DuplicateKeyIsReportedButShared) {
    IntCfgKey first("Global_Level", 1);
    // The second key is reported but still works: both write to the same entry, so the last
    // assignment stands, first 3 and then 4.
    IntCfgKey second("Global_Level", 1);
    EXPECT_TRUE(mLog.Has(LogLevel::Error, "CfgKey has existed Global_Level!"));
    first.SetVal(3);
    EXPECT_EQ(IntCfgKey(9).Val(), 9);  // keyless keys never register
    EXPECT_EQ(Prefs().GetInt("Global_Level"), 3);
    second.SetVal(4);
    EXPECT_EQ(Prefs().GetInt("Global_Level"), 4);
    // Still one error: neither the assignments nor the key without a name add another.
    EXPECT_EQ(mLog.Count(LogLevel::Error), 1);
}

TEST_F(CfgKeyTest, ClearDataFreesTheKeyAndKeepsTheValue) {
    {
        StringCfgKey key("Global_Name", "x");
        key.SetVal("kept");
        // Removes the store entry and the registered name but leaves the value in memory.
        key.ClearData();
        EXPECT_EQ(key.Val(), "kept");
        EXPECT_FALSE(Prefs().HasKey("Global_Name"));
        EXPECT_EQ(CfgPublicData::mCfgKeys().count("Global_Name"), 0u);
    }
    StringCfgKey again("Global_Name", "fresh");
    // The default and not "kept", because the entry was removed; the freed name also means no
    // duplicate is reported.
    EXPECT_EQ(again.Val(), "fresh");
    EXPECT_EQ(mLog.Count(LogLevel::Error), 0);
}

TEST_F(CfgKeyTest, DisposeOnlyLogs) {
    BoolCfgKey key("Global_Vib", true);
    key.Dispose();
    EXPECT_TRUE(mLog.Has(LogLevel::Info, "BoolCfgKey Dispose"));
    // The key stays usable after Dispose: the assignment still reaches the store, as 0 for false.
    key.SetVal(false);
    EXPECT_EQ(Prefs().GetInt("Global_Vib"), 0);
}

// --- Day values ------------------------------------------------------------------------------

TEST_F(CfgKeyTest, DayValueFallsBackAtLocalMidnight) {
    // Ten seconds before midnight: 9 seconds on it is 23:59:59, and 2 more make it 00:00:01 on the
    // 10th.
    mClock->Set({2024, 3, 9, 23, 59, 50, 0, 6});
    IntDayCfgKey key("Ad_DailyCount", 0);
    EXPECT_FALSE(key.Expired());  // never saved: never expired
    EXPECT_EQ(key.mDayStr(), "");
    key.SetVal(5);
    EXPECT_EQ(key.mDayStr(), "2024_03_09");
    mClock->Advance(9);
    EXPECT_EQ(key.Val(), 5);  // 23:59:59 is still the same day
    mClock->Advance(2);
    EXPECT_TRUE(key.Expired());
    EXPECT_EQ(key.Val(), 0);
    // Read twice to show that the first expired read changes nothing the second depends on.
    EXPECT_EQ(key.Val(), 0);
    EXPECT_EQ(Prefs().GetString("Ad_DailyCount"), "2024_03_09__5");  // untouched until assigned
    // Assigning stamps the value with the current day, which ends the expiry.
    key.SetVal(1);
    EXPECT_EQ(Prefs().GetString("Ad_DailyCount"), "2024_03_10__1");
    EXPECT_FALSE(key.Expired());
    EXPECT_EQ(key.Val(), 1);
}

TEST_F(CfgKeyTest, DayValueSavedYesterdayReadsDefaultAfterRestart) {
    Prefs().SetString("Shop_Buy_3", "2024_03_08__5");
    IntDayCfgKey key("Shop_Buy_3", 0);
    EXPECT_EQ(key.Val(), 0);
    // The day string keeps the date the value was saved on, even when that value has expired.
    EXPECT_EQ(key.mDayStr(), "2024_03_08");
    EXPECT_TRUE(key.Expired());
    key.SetVal(1);
    EXPECT_EQ(Prefs().GetString("Shop_Buy_3"), "2024_03_09__1");

    // Today's text reads its value; moving the clock back a day expires it too.
    Restart();
    IntDayCfgKey today("Shop_Buy_3", 0);
    EXPECT_EQ(today.Val(), 1);
    // Expiry asks whether the saved day differs from today, not whether it is earlier, so a clock
    // moved back to the 8th expires a value saved on the 9th.
    mClock->Advance(-86400);
    EXPECT_EQ(today.Val(), 0);
}

TEST_F(CfgKeyTest, KeylessDayValueNeverExpires) {
    IntDayCfgKey key(2);
    key.SetVal(8);
    // Three days on, a stored day value would have expired; one without a name keeps the 8.
    mClock->Advance(3 * 86400);
    EXPECT_EQ(key.Val(), 8);
    EXPECT_TRUE(Prefs().Entries().empty());
}

}  // namespace
