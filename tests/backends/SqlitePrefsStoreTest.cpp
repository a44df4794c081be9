#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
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
public:  // the damaged-file table builds its files through these
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sw-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mDir = pattern;
        mPath = mDir + "/save.db";
        platform::SetClock(std::make_shared<platform::FixedClock>(platform::CivilTime{2026, 12, 22, 21, 5, 1, 0, 2}));
    }
    void TearDown() override {
        platform::SetClock(nullptr);
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }

    void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Runs SQL on the file through a connection of its own, as another program would.
    void RawSql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(mPath.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }

    std::string mDir;
    std::string mPath;
    platform::LogCapture mLog;
};

TEST_F(SqliteStoreTest, DataSurvivesReopening) {
    const std::string withNul("a\0b", 3);
    {
        SqlitePrefsStore s(mPath);
        ASSERT_TRUE(s.IsOpen());
        s.SetInt("Global_Level", -12);
        s.SetInt("max", INT32_MAX);
        s.SetFloat("Global_Volume", 0.1f);
        s.SetString("Global_Coin", "1.5E+20");
        s.SetString("name", "\xe5\xb7\xa5\xe5\x8e\x82 'quoted'; DROP TABLE prefs; --");
        s.SetString("nul", withNul);
        s.SetString("empty", "");
        EXPECT_TRUE(s.Save());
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
    ASSERT_TRUE(s.Save());
    // Someone else rewrites "theirs"; our next save touches only what we changed.
    RawSql("UPDATE prefs SET value = 99 WHERE key = 'theirs'");
    s.SetInt("mine", 2);
    ASSERT_TRUE(s.Save());
    SqlitePrefsStore reopened(mPath);
    EXPECT_EQ(reopened.GetInt("mine"), 2);
    EXPECT_EQ(reopened.GetInt("theirs"), 99);
}

TEST_F(SqliteStoreTest, ChangesWithoutSaveAreNotKept) {
    {
        SqlitePrefsStore s(mPath);
        s.SetInt("saved", 1);
        ASSERT_TRUE(s.Save());
        s.SetInt("saved", 2);
        s.SetInt("unsaved", 3);
    }
    SqlitePrefsStore s(mPath);
    EXPECT_EQ(s.GetInt("saved"), 1);
    EXPECT_FALSE(s.HasKey("unsaved"));
}

// Files that are not our save: each is moved aside whole, reported, and replaced by a fresh store.
struct DamagedCase {
    const char* name;
    std::function<void(SqliteStoreTest&)> make;
};

TEST_F(SqliteStoreTest, DamagedFileIsMovedAsideAndReported) {
    const DamagedCase cases[] = {
        {"garbage bytes", [](SqliteStoreTest& t) { t.WriteFile(t.mPath, std::string(4096, '\x5a') + "not sqlite"); }},
        {"truncated header",
         [](SqliteStoreTest& t) {
             { SqlitePrefsStore s(t.mPath); s.SetInt("x", 1); s.Save(); }
             const std::string whole = t.ReadFile(t.mPath);
             t.WriteFile(t.mPath, whole.substr(0, 10));
         }},
        {"other tables only", [](SqliteStoreTest& t) { t.RawSql("CREATE TABLE scores(id INTEGER, points REAL)"); }},
        {"prefs with other columns", [](SqliteStoreTest& t) { t.RawSql("CREATE TABLE prefs(k TEXT, v TEXT)"); }},
        {"prefs without primary key",
         [](SqliteStoreTest& t) { t.RawSql("CREATE TABLE prefs(key TEXT, type TEXT, value)"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        c.make(*this);
        const std::string original = ReadFile(mPath);
        mLog.Clear();

        SqlitePrefsStore s(mPath);
        const std::string aside = mPath + ".damaged-20261222-210501";
        EXPECT_EQ(s.MovedAsidePath(), aside);
        EXPECT_TRUE(ReadFile(aside) == original);  // kept byte for byte for whoever wants to look
        ASSERT_EQ(mLog.Count(LogLevel::Error), 1);
        const std::string line = mLog.Texts(LogLevel::Error)[0];
        EXPECT_NE(line.find(mPath + " "), std::string::npos) << line;
        EXPECT_NE(line.find(aside), std::string::npos) << line;

        EXPECT_TRUE(s.IsOpen());
        EXPECT_TRUE(s.Entries().empty());
        s.SetInt("fresh", 7);
        EXPECT_TRUE(s.Save());
        SqlitePrefsStore again(mPath);
        EXPECT_EQ(again.GetInt("fresh"), 7);
        EXPECT_TRUE(again.MovedAsidePath().empty());
    }
}

TEST_F(SqliteStoreTest, SecondDamagedFileInTheSameSecondGetsItsOwnName) {
    WriteFile(mPath, "garbage one");
    { SqlitePrefsStore s(mPath); }
    WriteFile(mPath, "garbage two");
    SqlitePrefsStore s(mPath);
    EXPECT_EQ(s.MovedAsidePath(), mPath + ".damaged-20261222-210501-2");
    EXPECT_EQ(ReadFile(mPath + ".damaged-20261222-210501"), "garbage one");
    EXPECT_EQ(ReadFile(mPath + ".damaged-20261222-210501-2"), "garbage two");
}

TEST_F(SqliteStoreTest, UnreadableRowIsSkippedAndTheRestKept) {
    { SqlitePrefsStore s(mPath); s.SetInt("good", 5); s.Save(); }
    RawSql("INSERT INTO prefs VALUES('bad_int', 'int', 'abc'), ('huge', 'int', 9999999999), ('odd', 'blob', 1)");
    SqlitePrefsStore s(mPath);
    EXPECT_EQ(s.Entries(), (std::map<std::string, PrefValue>{{"good", int32_t(5)}}));
    EXPECT_EQ(mLog.Count(LogLevel::Error), 3);
    EXPECT_TRUE(s.MovedAsidePath().empty());
    for (const char* key : {"bad_int", "huge", "odd"}) {
        bool named = false;
        for (const auto& t : mLog.Texts(LogLevel::Error)) named |= t.find(std::string("\"") + key + "\"") != std::string::npos;
        EXPECT_TRUE(named) << key;
    }
}

TEST_F(SqliteStoreTest, FailedSaveKeepsChangesForTheNextOne) {
    SqlitePrefsStore s(mPath);
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Save());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(mPath.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);  // holds the write lock

    s.SetInt("a", 2);
    mLog.Clear();
    EXPECT_FALSE(s.Save());  // waits out the busy timeout, then gives up
    EXPECT_EQ(mLog.Count(LogLevel::Error), 1);
    EXPECT_EQ(s.PendingChanges(), 1u);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(s.Save());
    SqlitePrefsStore reopened(mPath);
    EXPECT_EQ(reopened.GetInt("a"), 2);
}

TEST_F(SqliteStoreTest, UncreatableFileLeavesAMemoryStoreThatReportsSaves) {
    SqlitePrefsStore s(mDir + "/missing/folder/save.db");
    EXPECT_FALSE(s.IsOpen());
    EXPECT_EQ(mLog.Count(LogLevel::Error), 1);
    s.SetInt("a", 1);
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(mLog.Count(LogLevel::Error), 2);
    EXPECT_FALSE(fs::exists(mDir + "/missing"));
}

// Kills the child if the test stops early, so no saver is left running.
struct ChildGuard {
    pid_t pid = 0;
    ~ChildGuard() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// A child process saves generation after generation (every key holding the generation number)
// and is killed with SIGKILL at a different point each round. After each kill the file must open
// cleanly and hold one whole generation: the last one reported done, or the one whose commit
// finished just before the report.
TEST_F(SqliteStoreTest, KilledWhileSavingLeavesOneCompleteSave) {
    constexpr int kKeys = 300;
    int32_t lastGeneration = 0;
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
                if (!s.Save()) _exit(3);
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

        mLog.Clear();
        SqlitePrefsStore s(mPath);
        ASSERT_TRUE(s.IsOpen());
        EXPECT_TRUE(s.MovedAsidePath().empty());
        EXPECT_EQ(mLog.Lines().size(), 0u);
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

// --- Data folder -------------------------------------------------------------------------------

class DataDirTest : public SqliteStoreTest {
protected:
    void SetUp() override {
        SqliteStoreTest::SetUp();
        for (const char* name : kVars) {
            const char* v = std::getenv(name);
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
    static void Set(const char* name, const std::string& value) {
        if (value == "<unset>") unsetenv(name);
        else setenv(name, value.c_str(), 1);
    }
    static constexpr const char* kVars[] = {"STACKWORKS_HOME", "XDG_DATA_HOME", "HOME"};
    std::map<std::string, std::optional<std::string>> mSaved;
};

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
    EXPECT_EQ(backends::ResolveDataDir(mDir + "/blocked/sub"), "");
    EXPECT_EQ(mLog.Count(LogLevel::Error), 2);
    EXPECT_EQ(backends::SavePathIn(mDir), mDir + "/save.db");
    EXPECT_EQ(backends::SavePathIn(""), "");
}

}  // namespace
