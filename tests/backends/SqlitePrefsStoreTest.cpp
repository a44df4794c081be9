#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "FaultyVfs.h"
#include "backends/store/SqlitePrefsStore.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using backends::SqlitePrefsStore;
using platform::LogLevel;
using platform::PrefValue;

// A fresh folder per test, removed afterwards; the clock is fixed so moved-aside names are known.
class SqliteStoreTest : public testing::Test {
public:  // the damaged-file tables build their files through these
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so it needs this writable string, which afterwards
        // holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "sw-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mDir = pattern;
        mPath = mDir + "/save.db";
        // Aside() spells out this same moment as 20261222-210501, so the two have to change
        // together.
        platform::SetClock(std::make_shared<platform::FixedClock>(platform::CivilTime{2026, 12, 22, 21, 5, 1, 0, 2}));
    }
    void TearDown() override {
        platform::SetClock(nullptr);
        // With an error_code, remove_all reports a failure instead of throwing, so a folder that
        // can't be removed doesn't fail the test.
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }

    // Replaces the whole content of an existing file. The temporary stream closes at the end of
    // the statement, so the bytes are in the file before the caller opens it.
    void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string, so comparing the result with known non-empty bytes
    // also proves that the file exists.
    std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Runs SQL on the file through a connection of its own, as another program would.
    void RawSql(const std::string& sql) {
        sqlite3* db = nullptr;
        // sqlite3_open creates a missing file, which the tests that build a foreign database rely
        // on. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(sqlite3_open(mPath.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        // err stays null when the SQL succeeds, and sqlite3_free accepts null.
        sqlite3_free(err);
        sqlite3_close(db);
    }
    // The name expected for the first file moved aside at the fixed time; a second one in the same
    // second gets "-2" appended.
    std::string Aside() const { return mPath + ".damaged-20261222-210501"; }
    bool Exists(const std::string& path) const { return fs::exists(path); }

    std::string mDir;
    std::string mPath;
    platform::LogCapture mLog;
};

TEST_F(SqliteStoreTest, DataSurvivesReopening) {
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // end at the NUL and hold just "a".
    const std::string withNul("a\0b", 3);
    {
        SqlitePrefsStore s(mPath);
        ASSERT_TRUE(s.IsOpen());
        s.SetInt("Global_Level", -12);
        s.SetInt("max", INT32_MAX);
        s.SetFloat("Global_Volume", 0.1f);
        s.SetString("Global_Coin", "1.5E+20");
        // Non-ASCII UTF-8, quotes and SQL text in one value: it comes back unchanged only if the
        // store never lets a value act as part of a statement.
        s.SetString("name", "\xe5\xb7\xa5\xe5\x8e\x82 'quoted'; DROP TABLE prefs; --");
        s.SetString("nul", withNul);
        s.SetString("empty", "");
        EXPECT_TRUE(s.Flush());
        EXPECT_EQ(s.PendingChanges(), 0u);
    }
    SqlitePrefsStore s(mPath);
    const std::map<std::string, PrefValue> expected = {
        {"Global_Level", int32_t(-12)},
        {"max", int32_t(INT32_MAX)},
        {"Global_Volume", 0.1f},
        {"Global_Coin", std::string("1.5E+20")},
        {"name", std::string("\xe5\xb7\xa5\xe5\x8e\x82 'quoted'; DROP TABLE prefs; --")},
        {"nul", withNul},
        {"empty", std::string()},
    };
    EXPECT_EQ(s.Entries(), expected);  // types kept: an int stays an int, a float a float
    EXPECT_EQ(s.PendingChanges(), 0u);
    EXPECT_EQ(mLog.Lines().size(), 0u);
}

TEST_F(SqliteStoreTest, DeletionsAndDeleteAllArePersisted) {
    {
        SqlitePrefsStore s(mPath);
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        s.SetInt("c", 3);
        ASSERT_TRUE(s.Save());
        s.DeleteKey("b");
        ASSERT_TRUE(s.Save());
    }
    {
        SqlitePrefsStore s(mPath);
        EXPECT_FALSE(s.HasKey("b"));
        EXPECT_EQ(s.GetInt("c"), 3);
        // The order inside one save counts: a wipe applied last would take "after" with it, and a
        // forgotten wipe would leave "a" and "c" in the file.
        s.DeleteAll();
        s.SetString("after", "x");  // set after the wipe, in the same save
        ASSERT_TRUE(s.Save());
    }
    SqlitePrefsStore s(mPath);
    EXPECT_EQ(s.Entries(), (std::map<std::string, PrefValue>{{"after", std::string("x")}}));
}

TEST_F(SqliteStoreTest, OnlyChangesSinceTheLastSaveAreWritten) {
    SqlitePrefsStore s(mPath);
    s.SetInt("mine", 1);
    s.SetInt("theirs", 1);
    ASSERT_TRUE(s.Flush());
    // Someone else rewrites "theirs"; our next save touches only what we changed.
    RawSql("UPDATE prefs SET value = 99 WHERE key = 'theirs'");
    s.SetInt("mine", 2);
    ASSERT_TRUE(s.Flush());
    SqlitePrefsStore reopened(mPath);
    EXPECT_EQ(reopened.GetInt("mine"), 2);
    // s still holds 1 for "theirs" in memory, so a flush that wrote out the whole memory would
    // have put 1 back over the 99.
    EXPECT_EQ(reopened.GetInt("theirs"), 99);
}

// Save() only hands the changes over; what was handed over is written even when the store goes
// away at once, and what was never saved is not.
TEST_F(SqliteStoreTest, SavedChangesAreWrittenAndUnsavedOnesAreNot) {
    {
        SqlitePrefsStore s(mPath);
        for (int i = 0; i < 200; ++i) s.SetInt('k' + std::to_string(i), i);
        ASSERT_TRUE(s.Save());
        // Changed after Save() and never saved. Reading 0 below shows that Save() took the values
        // as they were at the call, not as they were when the write happened.
        s.SetInt("k0", -1);
        s.SetInt("unsaved", 3);
    }
    SqlitePrefsStore s(mPath);
    EXPECT_EQ(s.GetInt("k0"), 0);
    EXPECT_EQ(s.GetInt("k199"), 199);
    EXPECT_FALSE(s.HasKey("unsaved"));
}

// ---- damaged and edited files ------------------------------------------------------------------

// The byte offset of `needle` inside a b-tree page of the given kind (0x0d: rows of a table,
// 0x0a: entries of an index), or npos.
size_t FindInPage(const std::string& file, const std::string& needle, unsigned char kind) {
    // The SQLite header stores the page size at offset 16 as two bytes, high byte first: 0x10 0x00
    // is 4096.
    const size_t pageSize = (static_cast<unsigned char>(file[16]) << 8) | static_cast<unsigned char>(file[17]);
    // The same key text occurs both in the table and in its index, so the search goes on until the
    // hit lies in a page of the wanted kind.
    for (size_t at = file.find(needle); at != std::string::npos; at = file.find(needle, at + 1)) {
        // Dividing and multiplying rounds down to the start of the page: offset 9000 with
        // 4096-byte pages gives 8192. A b-tree page begins with its kind byte, except the first
        // page, which begins with the file header and so never matches.
        if (static_cast<unsigned char>(file[at / pageSize * pageSize]) == kind) return at;
    }
    return std::string::npos;
}
// Start of the page holding `offset`. The callers pass FindInPage's result straight in, so the
// text they look for has to be in the file: npos would round to a position far beyond its end.
size_t PageOf(const std::string& file, size_t offset) {
    const size_t pageSize = (static_cast<unsigned char>(file[16]) << 8) | static_cast<unsigned char>(file[17]);
    return offset / pageSize * pageSize;
}
constexpr unsigned char kTableLeaf = 0x0d;
constexpr unsigned char kIndexLeaf = 0x0a;

// The test tells these apart by two paths: Kept leaves both MovedAsidePath() and RestoredFrom()
// empty, Rewritten sets just the first, Restored sets both.
enum class Outcome {
    Kept,      // opened in place, nothing moved (repaired where needed), every entry kept
    Rewritten, // moved aside, and a fresh file written from all of its rows
    Restored,  // moved aside, and the newest backup restored
};

struct DamageCase {
    const char* name;
    std::function<void(std::string& bytes, SqliteStoreTest& t)> damage;
    Outcome outcome;
    int warnings;
    int errors;
    const char* says = "";  // part of the first error line
};

// The state a kill leaves when the log is lost afterwards: the file as it was before the last
// commit, and the shared-memory index that still counts that commit's frames, without the log.
void LoseTheLastCommitsLog(std::string& bytes, SqliteStoreTest& t) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(t.mPath.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; INSERT INTO prefs VALUES('Lost', 'int', 1)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const std::string index = t.ReadFile(t.mPath + "-shm");
    sqlite3_close(db);  // merges and removes the log
    t.WriteFile(t.mPath + "-shm", index);
    ASSERT_FALSE(fs::exists(t.mPath + "-wal"));
    (void)bytes;  // the file goes back to what it held before the commit
}

// A save with progress and enough entries to fill several pages; its store is closed, which
// checkpoints the log into the file and leaves a backup (save.db.bak1) of the same state.
void MakeProgressSave(const std::string& path) {
    SqlitePrefsStore s(path);
    s.SetString("Global_Coin", "123456789");
    s.SetString("Global_Coin_Total", "987654321");
    s.SetInt("Fac_1_Unlocked", 1);
    s.SetInt("Fac_1_Floor_1_LV", 7);
    // Keys run from Filler_1000 to Filler_1299. They spread the table and the index over several
    // pages, so one page can be ruined while others stay intact.
    for (int i = 0; i < 300; ++i) s.SetString("Filler_" + std::to_string(1000 + i), std::string(40, char('a' + i % 26)));
    // A failure here is recorded but returns from this helper only; the calling test carries on.
    ASSERT_TRUE(s.Flush());
}

TEST_F(SqliteStoreTest, DamagedSavesKeepTheProgressOrAreRestoredFromTheBackup) {
    const DamageCase cases[] = {
        {"key of a row changed (index key swap)",
         [](std::string& b, SqliteStoreTest&) {
             const size_t at = FindInPage(b, "Global_Coin", kTableLeaf);
             std::swap(b[at + 7], b[at + 8]);
         },
         Outcome::Kept, 2, 0},
        {"key of an index entry changed",
         [](std::string& b, SqliteStoreTest&) {
             const size_t at = FindInPage(b, "Global_Coin", kIndexLeaf);
             std::swap(b[at + 7], b[at + 8]);
         },
         Outcome::Kept, 2, 0},
        {"index page header damaged",
         [](std::string& b, SqliteStoreTest&) {
             const size_t page = PageOf(b, FindInPage(b, "Filler_1100", kIndexLeaf));
             b[page + 8] ^= 0x5a;
             b[page + 9] ^= 0x33;
         },
         Outcome::Kept, 1, 0},
        {"index page zeroed",
         [](std::string& b, SqliteStoreTest&) {
             const size_t page = PageOf(b, FindInPage(b, "Filler_1100", kIndexLeaf));
             std::fill(b.begin() + static_cast<long>(page), b.begin() + static_cast<long>(page + 4096), '\0');
         },
         Outcome::Rewritten, 0, 1},
        {"header byte 47 set to 5", [](std::string& b, SqliteStoreTest&) { b[47] = 5; }, Outcome::Restored, 0, 1},
        {"truncated", [](std::string& b, SqliteStoreTest&) { b.resize(b.size() / 2); }, Outcome::Restored, 0, 1},
        {"table page zeroed",
         [](std::string& b, SqliteStoreTest&) {
             const size_t page = PageOf(b, FindInPage(b, "Global_Coin", kTableLeaf));
             std::fill(b.begin() + static_cast<long>(page), b.begin() + static_cast<long>(page + 4096), '\0');
         },
         Outcome::Restored, 0, 1},
        {"not a database", [](std::string& b, SqliteStoreTest&) { b.assign(b.size(), '\x5a'); }, Outcome::Restored, 0, 1},
        {"garbage log beside it",
         [](std::string&, SqliteStoreTest& t) { t.WriteFile(t.mPath + "-wal", std::string(5000, '\x7f')); },
         Outcome::Kept, 0, 0},
        {"cut to 0 bytes", [](std::string& b, SqliteStoreTest&) { b.clear(); }, Outcome::Restored, 0, 1,
         "0 bytes long, shorter than a database header"},
        {"cut to 1 byte", [](std::string& b, SqliteStoreTest&) { b.resize(1); }, Outcome::Restored, 0, 1,
         "1 bytes long"},
        {"a database without tables",
         [](std::string& b, SqliteStoreTest& t) {
             fs::remove(t.mPath);
             t.RawSql("PRAGMA user_version = 1");
             b = t.ReadFile(t.mPath);
         },
         Outcome::Restored, 0, 1, "holds no prefs table"},
        {"empty table while the backup holds progress",
         [](std::string& b, SqliteStoreTest& t) {
             t.RawSql("DELETE FROM prefs");
             b = t.ReadFile(t.mPath);
         },
         Outcome::Restored, 0, 1, "prefs table is empty while a backup holds progress"},
        {"log of the last commit lost after a kill", LoseTheLastCommitsLog, Outcome::Kept, 0, 1,
         "-wal is missing while"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        MakeProgressSave(mPath);
        ASSERT_TRUE(Exists(mPath + ".bak1"));
        std::string bytes = ReadFile(mPath);
        c.damage(bytes, *this);
        WriteFile(mPath, bytes);
        mLog.Clear();

        SqlitePrefsStore s(mPath);
        EXPECT_EQ(s.GetString("Global_Coin"), "123456789");
        EXPECT_EQ(s.GetString("Global_Coin_Total"), "987654321");
        EXPECT_EQ(s.GetInt("Fac_1_Floor_1_LV"), 7);
        EXPECT_EQ(s.GetString("Filler_1100"), std::string(40, char('a' + 100 % 26)));
        EXPECT_EQ(mLog.Count(LogLevel::Warning), c.warnings) << testing::PrintToString(mLog.Texts());
        EXPECT_EQ(mLog.Count(LogLevel::Error), c.errors) << testing::PrintToString(mLog.Texts());
        EXPECT_EQ(s.MovedAsidePath(), c.outcome == Outcome::Kept ? "" : Aside());
        EXPECT_EQ(s.RestoredFrom(), c.outcome == Outcome::Restored ? mPath + ".bak1" : "");
        if (c.errors > 0) {
            const std::string line = mLog.Texts(LogLevel::Error).at(0);
            EXPECT_NE(line.find(c.says), std::string::npos) << line;
        }
        // The player is told of a lost log on screen too; a restore has its own notice.
        EXPECT_EQ(s.LossAtStart(), std::string(c.says).find("-wal is missing") != std::string::npos
                                       ? platform::PrefsStore::Loss::LastSave
                                       : platform::PrefsStore::Loss::None);
        if (c.outcome == Outcome::Restored) {
            EXPECT_NE(mLog.Texts(LogLevel::Error).at(0).find(" ago)"), std::string::npos);  // says how old
        }
        if (c.outcome != Outcome::Kept) {
            EXPECT_TRUE(ReadFile(Aside()) == bytes);  // kept byte for byte for whoever wants to look
            const std::string line = mLog.Texts(LogLevel::Error).at(0);
            EXPECT_NE(line.find(Aside()), std::string::npos) << line;
            if (c.outcome == Outcome::Restored) {
                EXPECT_NE(line.find(mPath + ".bak1"), std::string::npos) << line;
            }
        }
        // Whatever happened, the file is sound now and takes the next save.
        s.SetInt("after", 1);
        ASSERT_TRUE(s.Flush());
        mLog.Clear();
        SqlitePrefsStore again(mPath);
        EXPECT_EQ(again.GetInt("after"), 1);
        EXPECT_EQ(again.GetString("Global_Coin"), "123456789");
        EXPECT_EQ(mLog.Lines().size(), 0u) << testing::PrintToString(mLog.Texts());
    }
}

// Files that are not our save, with no backup to fall back on: each is moved aside whole,
// reported, and replaced by a fresh store.
struct BrokenFile {
    const char* name;
    // May also delete the save and build another database in its place, as long as the result ends
    // up in `bytes`, since the test writes those to the path afterwards.
    std::function<void(std::string& bytes, SqliteStoreTest& t)> damage;
};

TEST_F(SqliteStoreTest, DamagedFileWithoutABackupIsMovedAsideAndAFreshSaveStarted) {
    const BrokenFile cases[] = {
        {"garbage bytes", [](std::string& b, SqliteStoreTest&) { b = std::string(4096, '\x5a') + "not sqlite"; }},
        {"truncated header", [](std::string& b, SqliteStoreTest&) { b.resize(10); }},
        {"header byte 47 set to 5", [](std::string& b, SqliteStoreTest&) { b[47] = 5; }},
        {"other tables only",
         [](std::string& b, SqliteStoreTest& t) {
             fs::remove(t.mPath);
             t.RawSql("CREATE TABLE scores(id INTEGER, points REAL)");
             b = t.ReadFile(t.mPath);
         }},
        {"prefs with other columns",
         [](std::string& b, SqliteStoreTest& t) {
             fs::remove(t.mPath);
             t.RawSql("CREATE TABLE prefs(k TEXT, v TEXT)");
             b = t.ReadFile(t.mPath);
         }},
        {"prefs without primary key",
         [](std::string& b, SqliteStoreTest& t) {
             fs::remove(t.mPath);
             t.RawSql("CREATE TABLE prefs(key TEXT, type TEXT, value)");
             b = t.ReadFile(t.mPath);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        MakeProgressSave(mPath);
        fs::remove(mPath + ".bak1");
        std::string bytes = ReadFile(mPath);
        c.damage(bytes, *this);
        WriteFile(mPath, bytes);
        mLog.Clear();

        SqlitePrefsStore s(mPath);
        EXPECT_EQ(s.MovedAsidePath(), Aside());
        EXPECT_TRUE(ReadFile(Aside()) == bytes);
        ASSERT_EQ(mLog.Count(LogLevel::Error), 1) << testing::PrintToString(mLog.Texts());
        const std::string line = mLog.Texts(LogLevel::Error)[0];
        EXPECT_NE(line.find(mPath + " "), std::string::npos) << line;
        EXPECT_NE(line.find(Aside()), std::string::npos) << line;
        EXPECT_NE(line.find("started a fresh save"), std::string::npos) << line;

        EXPECT_TRUE(s.IsOpen());
        EXPECT_TRUE(s.Entries().empty());
        EXPECT_TRUE(s.RestoredFrom().empty());
        EXPECT_EQ(s.LossAtStart(), platform::PrefsStore::Loss::Everything);
        s.SetInt("fresh", 7);
        EXPECT_TRUE(s.Flush());
        SqlitePrefsStore again(mPath);
        EXPECT_EQ(again.GetInt("fresh"), 7);
        EXPECT_TRUE(again.MovedAsidePath().empty());
    }
}

// A pipe where the save should be would hang SQLite's open for ever: it is moved aside
// unopened like any damaged file, and the backup restored.
TEST_F(SqliteStoreTest, PipeInPlaceOfTheSaveIsMovedAsideUnopened) {
    MakeProgressSave(mPath);
    fs::remove(mPath);
    ASSERT_EQ(mkfifo(mPath.c_str(), 0600), 0);
    mLog.Clear();
    SqlitePrefsStore s(mPath);
    EXPECT_EQ(s.RestoredFrom(), mPath + ".bak1");
    EXPECT_EQ(s.GetString("Global_Coin"), "123456789");
    EXPECT_TRUE(fs::is_fifo(Aside()));
    ASSERT_EQ(mLog.Count(LogLevel::Error), 1);
    EXPECT_NE(mLog.Texts(LogLevel::Error)[0].find("it is not a regular file"), std::string::npos);
}

TEST_F(SqliteStoreTest, NewestBackupThatPassesTheCheckIsRestored) {
    MakeProgressSave(mPath);  // bak1
    {
        SqlitePrefsStore s(mPath);
        s.SetString("Global_Coin", "5");
        ASSERT_TRUE(s.Flush());
    }  // bak1 (coins 5), the first one is now bak2
    // The newest backup is ruined as well, so the store has to check a backup before using it and
    // go on to the next one.
    WriteFile(mPath + ".bak1", "garbage");
    WriteFile(mPath, "garbage");
    SqlitePrefsStore s(mPath);
    EXPECT_EQ(s.RestoredFrom(), mPath + ".bak2");
    // The value from before the second session: the "5" was in the save and in bak1, and both are
    // garbage now.
    EXPECT_EQ(s.GetString("Global_Coin"), "123456789");
    ASSERT_EQ(mLog.Count(LogLevel::Error), 1);
    EXPECT_NE(mLog.Texts(LogLevel::Error)[0].find(mPath + ".bak2"), std::string::npos);
}

TEST_F(SqliteStoreTest, SecondDamagedFileInTheSameSecondGetsItsOwnName) {
    WriteFile(mPath, "garbage one");
    { SqlitePrefsStore s(mPath); }
    // Removing a file that doesn't exist isn't an error, so this works whether or not closing the
    // first store left a backup.
    fs::remove(mPath + ".bak1");
    WriteFile(mPath, "garbage two");
    SqlitePrefsStore s(mPath);
    EXPECT_EQ(s.MovedAsidePath(), mPath + ".damaged-20261222-210501-2");
    // The first file must keep its content: both were moved aside at the same fixed second, and a
    // shared name would have overwritten it.
    EXPECT_EQ(ReadFile(mPath + ".damaged-20261222-210501"), "garbage one");
    EXPECT_EQ(ReadFile(mPath + ".damaged-20261222-210501-2"), "garbage two");
}

// Rows of an odd but unambiguous type are read with a warning; the rest are skipped with an
// error naming the key, and the others kept.
TEST_F(SqliteStoreTest, OddRowsAreReadLenientlyAndUnreadableOnesSkipped) {
    {
        SqlitePrefsStore s(mPath);
        s.SetInt("good", 5);
        ASSERT_TRUE(s.Flush());
    }
    // Three rows can't be read: 'abc' is no number, 9999999999 is above the int32 limit of
    // 2147483647, and 'blob' is no type the store takes. The other four convert without doubt: '1'
    // to 1, 2.0 to 2, '0.5' to 0.5 and 42 to "42". That makes the 3 errors and 4 warnings expected
    // below.
    RawSql("INSERT INTO prefs VALUES('bad_int', 'int', 'abc'), ('huge', 'int', 9999999999), ('odd', 'blob', 1),"
           "('text_int', 'int', '1'), ('real_int', 'int', 2.0), ('text_float', 'float', '0.5'),"
           "('number_string', 'string', 42)");
    mLog.Clear();
    SqlitePrefsStore s(mPath);
    EXPECT_EQ(s.Entries(), (std::map<std::string, PrefValue>{{"good", int32_t(5)},
                                                             {"text_int", int32_t(1)},
                                                             {"real_int", int32_t(2)},
                                                             {"text_float", 0.5f},
                                                             {"number_string", std::string("42")}}));
    EXPECT_EQ(mLog.Count(LogLevel::Error), 3);
    EXPECT_EQ(mLog.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(s.MovedAsidePath().empty());
    for (const char* key : {"bad_int", "huge", "odd", "text_int", "real_int", "text_float", "number_string"}) {
        bool named = false;
        // The quotes are part of the search, so a short key such as odd counts only where it is
        // named as a key, not as part of another word.
        for (const auto& t : mLog.Texts()) named |= t.find(std::string("\"") + key + "\"") != std::string::npos;
        EXPECT_TRUE(named) << key;
    }
}

// A flipped byte inside a number's text leaves a valid row: the store keeps it as it is and
// offers the newest backup's value for the key, which the number keys take instead.
TEST_F(SqliteStoreTest, BackupValueOfAKeyComesFromTheNewestSoundBackup) {
    MakeProgressSave(mPath);
    RawSql("UPDATE prefs SET value = '1234q6789' WHERE key = 'Global_Coin'");
    WriteFile(mPath + ".bak2", "garbage");
    mLog.Clear();
    SqlitePrefsStore s(mPath);
    EXPECT_EQ(s.GetString("Global_Coin"), "1234q6789");
    EXPECT_EQ(s.BackupValue("Global_Coin"), std::optional<PrefValue>(std::string("123456789")));
    EXPECT_EQ(s.BackupValue("Fac_1_Floor_1_LV"), std::optional<PrefValue>(int32_t(7)));
    EXPECT_EQ(s.BackupValue("Nowhere"), std::nullopt);
    EXPECT_EQ(mLog.Lines().size(), 0u) << testing::PrintToString(mLog.Texts());
}

// ---- saving during play ------------------------------------------------------------------------

// Another program damages the file while the game runs: the failed save moves it aside and
// the next one writes the game's memory to a fresh file, so nothing is lost.
TEST_F(SqliteStoreTest, FileDamagedDuringPlayIsReplacedFromMemory) {
    SqlitePrefsStore s(mPath);
    for (int i = 0; i < 300; ++i) s.SetString("Filler_" + std::to_string(1000 + i), std::string(40, 'x'));
    ASSERT_TRUE(s.Flush());
    // Moves the log's content into the main file and empties the log. Otherwise newer copies of
    // the pages could still be read from the log and hide the damage made below.
    RawSql("PRAGMA wal_checkpoint(TRUNCATE)");
    std::string bytes = ReadFile(mPath);
    const size_t page = PageOf(bytes, FindInPage(bytes, "Filler_1150", kIndexLeaf));
    std::fill(bytes.begin() + static_cast<long>(page), bytes.begin() + static_cast<long>(page + 4096), '\0');
    // The file is overwritten in place rather than replaced, so the connection that s already has
    // open meets the damage too.
    WriteFile(mPath, bytes);
    mLog.Clear();

    // This key's index entry was on the zeroed page, so writing it has to go through the damaged
    // part.
    s.SetString("Filler_1150", "new");
    s.SetInt("late", 1);
    EXPECT_TRUE(s.Flush());
    ASSERT_EQ(mLog.Count(LogLevel::Error), 1) << testing::PrintToString(mLog.Texts());
    EXPECT_NE(mLog.Texts(LogLevel::Error)[0].find(Aside()), std::string::npos);
    EXPECT_TRUE(s.WriteProblem().empty());
    EXPECT_TRUE(Exists(Aside()));
    mLog.Clear();
    SqlitePrefsStore reopened(mPath);
    // Only two keys had changed since the last flush, yet all 301 entries must be in the new file:
    // after moving the old one aside, a save of just the changes would lose the rest.
    EXPECT_EQ(reopened.Entries(), s.Entries());
    EXPECT_EQ(reopened.GetString("Filler_1150"), "new");
    EXPECT_EQ(mLog.Lines().size(), 0u) << testing::PrintToString(mLog.Texts());
}

// A full disk: the game plays on, the problem is reported once (not at every save) and shown,
// and the changes reach the file once there is room again.
TEST_F(SqliteStoreTest, FullDiskIsReportedOnceAndTheChangesAreWrittenLater) {
    // Declared ahead of the store, so it is in place when the store opens its file and is
    // destroyed after it.
    FaultyVfs vfs;
    SqlitePrefsStore s(mPath);
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Flush());
    // Switched on only after one good flush, so the file already exists and the failures below
    // come from saving, not from opening.
    FaultyVfs::diskFull = true;
    mLog.Clear();
    for (int i = 2; i <= 4; ++i) {
        s.SetInt("a", i);
        EXPECT_FALSE(s.Flush());
    }
    EXPECT_FALSE(s.Save());
    EXPECT_NE(s.WriteProblem(), "");
    EXPECT_EQ(mLog.Count(LogLevel::Error), 1) << testing::PrintToString(mLog.Texts());
    EXPECT_EQ(s.GetInt("a"), 4);

    FaultyVfs::diskFull = false;
    // "a" isn't set again: its last value, 4, was refused while the disk was full and has to be
    // kept for this flush.
    s.SetInt("b", 2);
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(s.WriteProblem(), "");
    EXPECT_TRUE(mLog.Has(LogLevel::Info, "Saving to " + mPath + " works again"));
    SqlitePrefsStore reopened(mPath);
    EXPECT_EQ(reopened.GetInt("a"), 4);
    EXPECT_EQ(reopened.GetInt("b"), 2);
}

// A save folder without write permission: the save is read (progress kept), the game plays
// on, and once the folder can be written the whole memory is saved.
TEST_F(SqliteStoreTest, ReadOnlyFolderKeepsTheProgressAndSavesOnceWritable) {
    {
        SqlitePrefsStore s(mPath);
        s.SetString("Global_Coin", "123456789");
        ASSERT_TRUE(s.Flush());
    }
    // Without the backup, the coins read below can only come from save.db itself.
    fs::remove(mPath + ".bak1");
    FaultyVfs vfs;
    FaultyVfs::readOnlyFolder = true;
    mLog.Clear();
    SqlitePrefsStore s(mPath);
    EXPECT_EQ(s.GetString("Global_Coin"), "123456789");
    EXPECT_TRUE(s.MovedAsidePath().empty());
    // The problem is known from the opening on, before any save was tried. The failed flush below
    // must not report it again, hence a single error for both.
    EXPECT_NE(s.WriteProblem(), "");
    s.SetString("Global_Coin", "123456790");
    EXPECT_FALSE(s.Flush());
    EXPECT_EQ(mLog.Count(LogLevel::Error), 1) << testing::PrintToString(mLog.Texts());

    FaultyVfs::readOnlyFolder = false;
    s.SetInt("later", 1);
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(s.WriteProblem(), "");
    SqlitePrefsStore reopened(mPath);
    EXPECT_EQ(reopened.Entries(), s.Entries());
}

// Busy (another program holds the write lock) is never damage: nothing is moved, the save
// is tried again.
TEST_F(SqliteStoreTest, BusyFileKeepsChangesForTheNextSave) {
    SqlitePrefsStore s(mPath);
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Flush());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(mPath.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);  // holds the write lock

    s.SetInt("a", 2);
    mLog.Clear();
    EXPECT_FALSE(s.Flush());  // waits out the busy timeout, then gives up
    EXPECT_EQ(mLog.Count(LogLevel::Error), 1);
    EXPECT_TRUE(s.MovedAsidePath().empty());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing was set since the failed flush, so this one succeeds with a = 2 only because the
    // refused change was kept.
    EXPECT_TRUE(s.Flush());
    SqlitePrefsStore reopened(mPath);
    EXPECT_EQ(reopened.GetInt("a"), 2);
}

TEST_F(SqliteStoreTest, UncreatableFileIsReportedOnceAndNothingIsCreated) {
    SqlitePrefsStore s(mDir + "/missing/folder/save.db");
    // The one error comes from opening. The two failed flushes add none, while reading and writing
    // in memory go on working.
    EXPECT_EQ(mLog.Count(LogLevel::Error), 1);
    s.SetInt("a", 1);
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_FALSE(s.Flush());
    EXPECT_FALSE(s.Flush());
    EXPECT_NE(s.WriteProblem(), "");
    EXPECT_EQ(mLog.Count(LogLevel::Error), 1);
    EXPECT_FALSE(fs::exists(mDir + "/missing"));
}

// ---- backups -----------------------------------------------------------------------------------

TEST_F(SqliteStoreTest, BackupsKeepTheNewestThreeAndComeAtMostOncePerGameHour) {
    double now = 0.0;
    SqlitePrefsStore::Options options;
    // Captured by reference, so assigning `now` moves the game time. It is declared before the
    // store, which may ask for the time until it is destroyed.
    options.gameSeconds = [&] { return now; };
    // Used on copies only, since a store can write and leave backups of its own beside the file it
    // opens. The default of -1 is no generation used here, so a missing key stands out.
    auto generationIn = [&](const std::string& file) { return SqlitePrefsStore(file).GetInt("gen", -1); };
    {
        SqlitePrefsStore s(mPath, options);
        // Game seconds of each save. 7199 is 3599 after the backup at 3600, one short of the hour,
        // so none is made; 7300 is 3700 after it and gets one. 10900 and 14500 each come exactly
        // 3600 after the backup before them.
        const double saves[] = {60, 1800, 3600, 3700, 7199, 7300, 10900, 14500};
        int gen = 0;
        for (double t : saves) {
            now = t;
            s.SetInt("gen", ++gen);
            ASSERT_TRUE(s.Flush());
        }
        // Backups after the saves at 3600 (gen 3), 7300 (gen 6), 10900 (gen 7) and 14500 (gen 8).
        EXPECT_FALSE(Exists(mPath + ".bak4"));
        std::map<int, int> found;
        for (int n = 1; n <= 3; ++n) {
            std::error_code ec;
            // With an error_code, a missing backup doesn't throw; it shows up as a wrong
            // generation in `found`, because copy.db keeps its earlier content or isn't there.
            fs::copy_file(mPath + ".bak" + std::to_string(n), mDir + "/copy.db", fs::copy_options::overwrite_existing, ec);
            found[n] = generationIn(mDir + "/copy.db");
        }
        // Four backups were made but three are kept, so generation 3, the oldest, is gone.
        EXPECT_EQ(found, (std::map<int, int>{{1, 8}, {2, 7}, {3, 6}}));
        s.SetInt("gen", 9);
        // Game time still stands at 14500, so no hour has passed; the backup made on closing
        // doesn't wait for one. It pushes generation 6 out and leaves 9, 8 and 7.
        ASSERT_TRUE(s.Save());
    }  // quit: one more, of what was saved last
    std::error_code ec;
    fs::copy_file(mPath + ".bak1", mDir + "/copy.db", fs::copy_options::overwrite_existing, ec);
    EXPECT_EQ(generationIn(mDir + "/copy.db"), 9);
    fs::copy_file(mPath + ".bak3", mDir + "/copy.db", fs::copy_options::overwrite_existing, ec);
    EXPECT_EQ(generationIn(mDir + "/copy.db"), 7);
}

// A save that lost its progress, quit again and again, does not take every backup with it: the
// last backup that holds the progress stays while the younger ones rotate, until a save that
// has come as far again pushes it out.
TEST_F(SqliteStoreTest, BackupRotationKeepsTheLastBackupThatHoldsTheFurthestProgress) {
    auto session = [&](const char* playSecs, const char* coinsEarned) {
        SqlitePrefsStore s(mPath);
        s.DeleteAll();
        s.SetString("Global_PlaySecs", playSecs);
        if (*coinsEarned) s.SetString("Global_Coin_Total", coinsEarned);
        ASSERT_TRUE(s.Flush());
    };
    auto playSecsIn = [&](int n) {
        std::error_code ec;
        fs::copy_file(mPath + ".bak" + std::to_string(n), mDir + "/copy.db", fs::copy_options::overwrite_existing, ec);
        return SqlitePrefsStore(mDir + "/copy.db").GetString("Global_PlaySecs");
    };
    session("590", "5000");
    for (int quit = 0; quit < 5; ++quit) session("10", "");
    EXPECT_EQ(playSecsIn(1), "10");
    EXPECT_EQ(playSecsIn(2), "10");
    EXPECT_EQ(playSecsIn(3), "590");
    EXPECT_TRUE(mLog.Has(LogLevel::Warning, "Backups of " + mPath + ": " + mPath +
                                                ".bak3 holds more progress than the save (590 s played); kept, the "
                                                "younger backups rotate"));
    // An empty save now is damage, and the backup with the progress comes back.
    RawSql("DELETE FROM prefs");
    {
        SqlitePrefsStore s(mPath);
        EXPECT_EQ(s.RestoredFrom(), mPath + ".bak3");
        EXPECT_EQ(s.GetString("Global_PlaySecs"), "590");
    }
    // Progress that has come as far rotates as usual.
    for (int quit = 0; quit < 3; ++quit) session(std::to_string(600 + quit).c_str(), "6000");
    EXPECT_EQ(playSecsIn(3), "600");
}

// ---- killed while saving -----------------------------------------------------------------------

// Kills the child if the test stops early, so no saver is left running.
struct ChildGuard {
    pid_t pid = 0;
    ~ChildGuard() {
        // 0 stands for no child and must not reach kill(), where it would signal the whole process
        // group of the test.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// A child process saves generation after generation (every key holding the generation number)
// and is killed with SIGKILL at a different point each round. After each kill the file must open
// cleanly and hold one whole generation: the last one reported written, or the one after it
// (handed over and committed just before the kill).
TEST_F(SqliteStoreTest, KilledWhileSavingLeavesOneCompleteSave) {
    constexpr int kKeys = 300;
    int32_t lastGeneration = 0;
    int lostSaid = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        ChildGuard guard{pid};
        if (pid == 0) {
            guard.pid = 0;
            close(fds[0]);
            SqlitePrefsStore s(mPath);
            for (int32_t gen = lastGeneration + 1;; ++gen) {
                for (int i = 0; i < kKeys; ++i) {
                    s.SetInt('k' + std::to_string(i), gen);
                    s.SetString('s' + std::to_string(i), std::string(64, char('a' + gen % 26)) + std::to_string(gen));
                }
                if (!s.Flush()) _exit(3);
                if (write(fds[1], &gen, sizeof gen) != sizeof gen) _exit(4);
            }
        }
        close(fds[1]);
        int32_t reported = lastGeneration;
        for (int seen = 0; seen < 2 + round * 3; ++seen) {
            ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        guard.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;
        for (int32_t more = 0; read(fds[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more);) reported = more;
        close(fds[0]);
        // Every other round the log is lost after the kill as well. The log is merged after
        // every save, so that costs at most a save in the middle of being written, and is said.
        const bool loseLog = round % 2 == 1;
        if (loseLog) fs::remove(mPath + "-wal");

        mLog.Clear();
        {
            SqlitePrefsStore s(mPath);
            ASSERT_TRUE(s.IsOpen());
            if (s.LostLog()) {
                EXPECT_TRUE(loseLog);
                ++lostSaid;
                lastGeneration = s.GetInt("k0", -1);
                continue;
            }
            EXPECT_TRUE(s.MovedAsidePath().empty());
            EXPECT_EQ(mLog.Lines().size(), 0u) << testing::PrintToString(mLog.Texts());
            const int32_t gen = s.GetInt("k0", -1);
            EXPECT_TRUE(gen == reported || gen == reported + 1) << "file " << gen << ", reported " << reported;
            int whole = 0;
            for (int i = 0; i < kKeys; ++i) {
                const bool same = s.GetInt('k' + std::to_string(i), -1) == gen &&
                                  s.GetString('s' + std::to_string(i)) ==
                                      std::string(64, char('a' + gen % 26)) + std::to_string(gen);
                whole += same ? 1 : 0;
            }
            EXPECT_EQ(whole, kKeys);
            lastGeneration = gen;
        }
    }
    RecordProperty("lost_log_reported", lostSaid);
}

// --- Data folder -------------------------------------------------------------------------------

class DataDirTest : public SqliteStoreTest {
protected:
    void SetUp() override {
        SqliteStoreTest::SetUp();
        for (const char* name : kVars) {
            const char* v = std::getenv(name);
            // Copied at once, because later setenv calls may invalidate the pointer. An unset
            // variable is kept apart from an empty one, so TearDown can unset it again instead of
            // leaving it empty.
            mSaved[name] = v ? std::optional<std::string>(v) : std::nullopt;
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : mSaved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        SqliteStoreTest::TearDown();
    }
    // The text "<unset>" removes the variable, while an empty value sets it to empty; the cases
    // need both.
    static void Set(const char* name, const std::string& value) {
        if (value == "<unset>") unsetenv(name);
        else setenv(name, value.c_str(), 1);
    }
    // Only these variables are saved and restored, so a test that sets another one has to add it
    // here.
    static constexpr const char* kVars[] = {"STACKWORKS_HOME", "XDG_DATA_HOME", "HOME"};
    std::map<std::string, std::optional<std::string>> mSaved;
};

// The first four fields stand in order of precedence. The argument and STACKWORKS_HOME are used as
// they are, while the other two get a subfolder appended.
struct DirCase {
    const char* arg;
    const char* stackworksHome;
    const char* xdg;
    const char* home;
    const char* expected;  // relative to the test folder; "" for none
};

TEST_F(DataDirTest, PicksTheFirstSourceGivenAndCreatesIt) {
    const DirCase cases[] = {
        {"arg", "sw", "xdg", "home", "arg"},
        {"", "sw", "xdg", "home", "sw"},
        {"", "", "xdg", "home", "xdg/stackworks"},  // empty counts as unset
        {"", "<unset>", "xdg", "home", "xdg/stackworks"},
        {"", "<unset>", "", "home", "home/.local/share/stackworks"},
        {"", "<unset>", "<unset>", "home", "home/.local/share/stackworks"},
        {"", "<unset>", "<unset>", "<unset>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("arg=") + c.arg + " sw=" + c.stackworksHome + " xdg=" + c.xdg + " home=" + c.home);
        // Puts real names inside the test folder, but passes "" and "<unset>" through unchanged so
        // that Set still recognises them.
        auto inDir = [&](const char* v) { return std::string(v).empty() || v[0] == '<' ? std::string(v) : mDir + "/" + v; };
        Set("STACKWORKS_HOME", inDir(c.stackworksHome));
        Set("XDG_DATA_HOME", inDir(c.xdg));
        Set("HOME", inDir(c.home));
        mLog.Clear();
        const std::string got = backends::ResolveDataDir(std::string(c.arg).empty() ? "" : mDir + "/" + c.arg);
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(got, "");
            EXPECT_EQ(mLog.Count(LogLevel::Error), 1);
        } else {
            EXPECT_EQ(got, mDir + "/" + c.expected);
            EXPECT_TRUE(fs::is_directory(got));
            EXPECT_EQ(mLog.Lines().size(), 0u);
        }
    }
}

TEST_F(DataDirTest, FolderBlockedByAFileIsReported) {
    WriteFile(mDir + "/blocked", "a file, not a folder");
    EXPECT_EQ(backends::ResolveDataDir(mDir + "/blocked"), "");
    // Here a parent of the wanted folder is a file, so the folder can't be created. Together with
    // the line above, that makes the two errors expected.
    EXPECT_EQ(backends::ResolveDataDir(mDir + "/blocked/sub"), "");
    EXPECT_EQ(mLog.Count(LogLevel::Error), 2);
    EXPECT_EQ(backends::SavePathIn(mDir), mDir + "/save.db");
    // No folder gives no path, rather than "/save.db" in the root folder.
    EXPECT_EQ(backends::SavePathIn(""), "");
}

}  // namespace
