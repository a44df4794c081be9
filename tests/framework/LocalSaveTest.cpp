/*
 * Checks how LocalSave reads and writes typed values in the preference store, and how
 * SerializableDictionary turns itself into key and value arrays and back. Each LocalSave test
 * works on its own in-memory store: setters encode into it, getters decode from it, and a value
 * that had to be repaired or converted is logged and written back in the proper encoding. The
 * config key classes read the same entries, so both sides must agree on the encoding. The
 * dictionary tests use no store; they call the two serialisation hooks directly and inspect the
 * arrays in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/CfgKeys.h"
#include "framework/LocalSave.h"
#include "framework/SerializableDictionary.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace {

using platform::LogLevel;
using platform::Prefs;

// Gives each test an empty store and cleared config data, and clears both again afterwards so
// nothing reaches the next test.
class LocalSaveTest : public testing::Test {
protected:
    void SetUp() override {
        platform::SetPrefs(std::make_unique<platform::MemoryPrefsStore>());
        CfgPublicData::Clear();
    }
    void TearDown() override {
        CfgPublicData::Clear();
        platform::SetPrefs(nullptr);
    }
    // As a member it is built before SetUp runs, so it captures the log for the whole test.
    platform::LogCapture mLog;
};

TEST_F(LocalSaveTest, AbsentKeysGiveTheFallback) {
    EXPECT_EQ(LocalSave::GetInt("none", 3), 3);
    EXPECT_EQ(LocalSave::GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(LocalSave::GetString("none", "fb"), "fb");
    EXPECT_TRUE(LocalSave::GetBool("none", true));
    EXPECT_EQ(LocalSave::GetDouble("none", 2.5e30), 2.5e30);
    EXPECT_EQ(LocalSave::GetLong("none", -5), -5);
    EXPECT_FALSE(LocalSave::HasKey("none"));
    // Falling back for an absent key writes nothing, unlike the repair of a damaged entry, which
    // stores its result.
    EXPECT_TRUE(Prefs().Entries().empty());
}

TEST_F(LocalSaveTest, SharesTheConfigKeyEncodings) {
    LocalSave::SetDouble("Global_Coin", 1.5e20);
    LocalSave::SetLong("Global_Time", 63870000000LL);
    LocalSave::SetBool("Global_Music", true);
    // Doubles and longs are kept as text and bools as the integer 1, which is why the raw store is
    // read with GetString and GetInt here.
    EXPECT_EQ(Prefs().GetString("Global_Coin"), "1.5E+20");
    EXPECT_EQ(Prefs().GetString("Global_Time"), "63870000000");
    EXPECT_EQ(Prefs().GetInt("Global_Music"), 1);
    EXPECT_EQ(DoubleCfgKey("Global_Coin", 0).Val(), 1.5e20);
    EXPECT_EQ(LongCfgKey("Global_Time", 0).Val(), 63870000000LL);
    EXPECT_TRUE(BoolCfgKey("Global_Music", false).Val());

    DoubleCfgKey gems("Global_Gem", 0);
    // The text form has to carry enough digits to give back the identical double; a shortened one
    // would fail this exact comparison.
    gems.SetVal(123456789.123456789);
    EXPECT_EQ(LocalSave::GetDouble("Global_Gem", 0), 123456789.123456789);
}

// Number text that does not read is damage for that entry alone: the newest backup's value
// when it reads, else the default; one warning naming the key, and the value written back.
TEST_F(LocalSaveTest, UnreadableNumberTextTakesTheBackupsValueElseTheDefault) {
    // The cast is unchecked and relies on SetUp having installed a MemoryPrefsStore.
    auto& store = static_cast<platform::MemoryPrefsStore&>(Prefs());
    store.SetBackup({{"coin", std::string("6161007.21494196")},
                     {"time", std::string("63870000000")},
                     {"bad_in_backup", std::string("x")},
                     {"int_in_backup", int32_t(5)}});
    // A backup value helps only if it is text that reads as the wanted type, so the int32_t 5 and
    // the "x" both lead to the default 7. "12.5" would read as a double, but asLong sends it
    // through GetLong, where it counts as damage.
    const struct {
        const char* key;
        const char* stored;
        bool asLong;
        double expected;
        const char* says;
    } cases[] = {
        {"coin", "6161007.21q494196", false, 6161007.21494196, "reading the newest backup's value"},
        {"time", "6387000O000", true, 63870000000.0, "reading the newest backup's value 63870000000"},
        {"bad_in_backup", "lots", false, 7, "reading the default 7"},
        {"int_in_backup", "lots", true, 7, "reading the default 7"},
        {"not_in_backup", "12.5", true, 7, "reading the default 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptied for each row so the single warning expected below belongs to this key.
        mLog.Clear();
        Prefs().SetString(c.key, c.stored);
        const double got = c.asLong ? static_cast<double>(LocalSave::GetLong(c.key, 7)) : LocalSave::GetDouble(c.key, 7);
        EXPECT_EQ(got, c.expected);
        ASSERT_EQ(mLog.Count(LogLevel::Warning), 1) << testing::PrintToString(mLog.Texts());
        const std::string line = mLog.Texts(LogLevel::Warning)[0];
        // rfind with position 0 can match only at the start, so this checks that the line begins
        // with the text.
        EXPECT_EQ(line.rfind(std::string("Stored value of ") + c.key + " is not ", 0), 0u) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        mLog.Clear();
        // The fallback is now 0 instead of 7, so getting 7 again proves that the default was
        // really stored by the first read.
        EXPECT_EQ(c.asLong ? static_cast<double>(LocalSave::GetLong(c.key, 0)) : LocalSave::GetDouble(c.key, 0),
                  c.expected);
        EXPECT_EQ(mLog.Lines().size(), 0u) << "written back: read plainly the next time";
    }
}

// A hand-edited save may hold a number in another form than its encoding: it is read as that
// number (with a warning naming the key) instead of silently as the default.
TEST_F(LocalSaveTest, NumberOfAnotherTypeIsReadAsThatNumber) {
    // Six entries are stored in one type and read below as another, each giving one warning. The
    // float 1500000000 is a multiple of 128, the step between floats of that size, so it converts
    // to the long without loss. The spaces around " 7 " do not stop it from being read.
    LocalSave::SetInt("coins", 5);
    LocalSave::SetFloat("time", 1500000000.0f);
    LocalSave::SetString("level", " 7 ");
    LocalSave::SetString("unlocked", "1");
    LocalSave::SetFloat("volume_int", 3.0f);
    LocalSave::SetInt("volume", 2);
    EXPECT_EQ(LocalSave::GetDouble("coins", 1.5), 5.0);
    EXPECT_EQ(LocalSave::GetLong("time", 0), 1500000000LL);
    EXPECT_EQ(LocalSave::GetInt("level", 0), 7);
    EXPECT_TRUE(LocalSave::GetBool("unlocked", false));
    EXPECT_EQ(LocalSave::GetInt("volume_int", 0), 3);
    EXPECT_EQ(LocalSave::GetFloat("volume", 0), 2.0f);
    EXPECT_EQ(mLog.Count(LogLevel::Warning), 6);
    // The integer 5 has become the text a double is stored as, and the text "1" has become the
    // integer a bool is stored as.
    EXPECT_EQ(Prefs().GetString("coins"), "5");  // written back in its own encoding
    EXPECT_EQ(Prefs().GetInt("unlocked"), 1);
    for (const char* key : {"coins", "time", "level", "unlocked", "volume_int", "volume"}) {
        bool named = false;
        for (const std::string& line : mLog.Texts(LogLevel::Warning)) {
            named |= line.rfind(std::string("Stored value of ") + key + " is ", 0) == 0;
        }
        EXPECT_TRUE(named) << key;
    }

    // Not numbers, or not whole where a whole number is wanted: as before, nothing is guessed.
    mLog.Clear();
    LocalSave::SetString("text", "yes");
    LocalSave::SetFloat("half", 2.5f);
    LocalSave::SetInt("two", 2);
    // GetString does not turn a number into text, and 2.5 is not rounded for GetInt, so both give
    // their fallback.
    EXPECT_EQ(LocalSave::GetString("two", "fb"), "fb");
    EXPECT_EQ(LocalSave::GetInt("text", 4), 4);
    // An entry that exists but does not mean true reads as false, here "yes" and below the number
    // 2, even though the fallback is true.
    EXPECT_FALSE(LocalSave::GetBool("text", true));
    EXPECT_EQ(LocalSave::GetInt("half", 4), 4);
    EXPECT_FALSE(LocalSave::GetBool("two", true));
    EXPECT_EQ(mLog.Count(LogLevel::Warning), 0);
}

TEST_F(LocalSaveTest, DeleteAllEmptiesTheStore) {
    LocalSave::SetInt("a", 1);
    LocalSave::SetFloat("b", 2.0f);
    LocalSave::SetString("c", "x");
    EXPECT_TRUE(LocalSave::HasKey("b"));
    LocalSave::DeleteKey("a");
    EXPECT_FALSE(LocalSave::HasKey("a"));
    LocalSave::DeleteAll();
    EXPECT_FALSE(LocalSave::HasKey("b"));
    EXPECT_FALSE(LocalSave::HasKey("c"));
}

// --- SerializableDictionary ------------------------------------------------------------------

struct IntListStorage : SerializableDictionaryStorage<std::vector<int>> {};

// Saving copies the map into two arrays in which equal positions belong together. Keys come out
// sorted, so "a" precedes "b" although it was added later.
TEST(SerializableDictionary, SerialisesIntoParallelArraysAndBack) {
    SerializableDictionary<std::string, int> dict;
    dict["b"] = 2;
    dict["a"] = 1;
    dict.OnBeforeSerialize();
    ASSERT_TRUE(dict.m_keys && dict.m_values);
    EXPECT_EQ(*dict.m_keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(*dict.m_values, (std::vector<int>{1, 2}));

    SerializableDictionary<std::string, int> loaded;
    // Present before loading, so the size of 2 below shows that loading replaces the old content
    // instead of adding to it.
    loaded["stale"] = 9;
    // Pairs are applied in order: x gets 1, y gets 2, then x is overwritten with 3. Afterwards the
    // arrays are released.
    loaded.m_keys = std::vector<std::string>{"x", "y", "x"};
    loaded.m_values = std::vector<int>{1, 2, 3};
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded.at("x"), 3);  // the later equal key wins
    EXPECT_EQ(loaded.at("y"), 2);
    EXPECT_FALSE(loaded.m_keys.has_value());
    EXPECT_FALSE(loaded.m_values.has_value());
}

TEST(SerializableDictionary, MismatchedOrMissingArraysChangeNothing) {
    SerializableDictionary<int, int> dict;
    dict[1] = 10;
    dict.m_keys = std::vector<int>{1, 2};
    // Two keys against one value cannot be paired, so the whole load is skipped; even key 1, which
    // has a partner, keeps its old 10.
    dict.m_values = std::vector<int>{5};
    dict.OnAfterDeserialize();
    EXPECT_EQ(dict.at(1), 10);
    EXPECT_EQ(dict.size(), 1u);

    SerializableDictionary<int, int> keysOnly;
    keysOnly[1] = 10;
    // With no value array at all the load is skipped in the same way.
    keysOnly.m_keys = std::vector<int>{1};
    keysOnly.OnAfterDeserialize();
    EXPECT_EQ(keysOnly.at(1), 10);
    EXPECT_EQ(keysOnly.size(), 1u);
}

TEST(SerializableDictionary, StorageVariantWrapsEachValue) {
    // With a storage type given, each value is saved inside a wrapper and sits in its data member;
    // loading unwraps it again.
    SerializableDictionary<int, std::vector<int>, IntListStorage> dict;
    dict[3] = {1, 2};
    dict.OnBeforeSerialize();
    ASSERT_EQ(dict.m_values->size(), 1u);
    EXPECT_EQ((*dict.m_values)[0].data, (std::vector<int>{1, 2}));
    SerializableDictionary<int, std::vector<int>, IntListStorage> copy;
    copy.m_keys = dict.m_keys;
    copy.m_values = dict.m_values;
    copy.OnAfterDeserialize();
    EXPECT_EQ(copy.at(3), (std::vector<int>{1, 2}));

    SerializableDictionary<int, std::vector<int>, IntListStorage> other;
    // Key 8 exists only in the target, so its absence afterwards shows that CopyFrom replaces the
    // content and does not merge.
    other[8] = {8};
    other.CopyFrom(copy);
    EXPECT_EQ(other.size(), 1u);
    EXPECT_EQ(other.count(8), 0u);
}

}  // namespace
