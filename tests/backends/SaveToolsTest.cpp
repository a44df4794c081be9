// The portable save text and the save tools of the command line (restore a backup, export,
// import): what they write, what they refuse, and that a refusal changes nothing.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "backends/store/SaveFolderLock.h"
#include "backends/store/SaveText.h"
#include "backends/store/SaveTools.h"
#include "backends/store/SqlitePrefsStore.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using backends::SaveEntries;
using platform::PrefValue;

// These entries are the hard cases for the text format, and the first two tests encode them,
// decode them and damage a smaller text in one way at a time. The fixture tests then run export,
// import and restore on a temporary data folder, building saves with real store sessions and
// comparing either entries or raw bytes afterwards. A successful import or restore leaves the
// replaced save under a name stamped from the fixed clock. A refused one must leave the save's
// bytes as they were. The folder lock ties the tools to a running game: whoever takes it first
// shuts the others out.
const SaveEntries& OddEntries() {
    // The value types matter as well as the values, since int 1 and string "1" are different
    // entries. "a\0b" is given its length of 3, because building it from the literal alone would
    // stop at the zero byte and store just "a".
    static const SaveEntries entries = {
        {"Global_Coin", std::string("1.7976931348623157E+308")},
        {"Fac_1_Unlocked", int32_t(1)},
        {"min", std::numeric_limits<int32_t>::min()},
        {"Global_Volume", 0.1f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"empty", std::string()},
        {"", std::string("empty key")},
        {"with space and %", std::string("100% \"quoted\"\n\ttabbed")},
        {"\xe5\xb7\xa5\xe5\x8e\x82", std::string("\xe4\xb8\xad")},
        {"nul", std::string("a\0b", 3)},
        {"quotes", std::string("\"\"")},
    };
    return entries;
}

TEST(SaveText, EveryEntryComesBackExactlyAndTheTextIsPlainAscii) {
    const std::string text = backends::EncodeSaveText(OddEntries());
    // The unsigned type keeps bytes from 0x80 up positive, so they fail the range test instead of
    // slipping through as negative numbers. A carriage return fails too, so the encoder must end
    // lines with a bare newline.
    for (unsigned char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
    SaveEntries back;
    std::string error;
    ASSERT_TRUE(backends::DecodeSaveText(text, back, error)) << error;
    EXPECT_EQ(back, OddEntries());

    std::string crlf;
    // Turns each newline into CR LF, as a text editor or a mail transfer may do. The decoder has
    // to accept that form, and its checksum must not depend on the kind of line ending.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ASSERT_TRUE(backends::DecodeSaveText(crlf, back, error)) << error;
    EXPECT_EQ(back, OddEntries());
}

// One way to spoil a good text: edit changes a fresh copy in place, and error is matched as a
// prefix, so the rest of the message is free to vary.
struct BadText {
    const char* name;
    std::function<void(std::string&)> edit;
    const char* error;  // the start of the error
};

TEST(SaveText, DamagedOrEditedTextIsRefusedWithTheLine) {
    // Encodes to five lines: the header, "i a 1", "s b x", the entry for c, and the end line with
    // the entry count and checksum. The line numbers expected below follow from this layout.
    const std::string good = backends::EncodeSaveText({{"a", int32_t(1)}, {"b", std::string("x")}, {"c", 2.5f}});
    const BadText cases[] = {
        {"empty", [](std::string& t) { t.clear(); }, "line 0: empty"},
        {"another file", [](std::string& t) { t = "hello\n" + t; }, "line 1: not a Stackworks save text"},
        {"cut short", [](std::string& t) { t.resize(t.find("end")); }, "line 4: the text ends before its end line"},
        {"value changed", [](std::string& t) { t[t.find("i a 1") + 4] = '7'; }, "line 5: the checksum does not match"},
        {"line removed", [](std::string& t) { t.erase(t.find("s b"), 6); }, "line 4: the end line counts 3 entries"},
        {"unknown type", [](std::string& t) { t[t.find("s b")] = 'q'; }, "line 3: unknown type \"q\""},
        {"int too large", [](std::string& t) { t.replace(t.find("i a 1"), 5, "i a 99999999999"); },
         "line 2: not a 32-bit integer"},
        {"bad escape", [](std::string& t) { t.replace(t.find("s b x"), 5, "s b %G1"); },
         "line 3: the text is not written correctly"},
        {"repeated key", [](std::string& t) { t.replace(t.find("s b"), 3, "s a"); }, "line 3: the key \"a\" appears twice"},
        {"missing value", [](std::string& t) { t.replace(t.find("s b x"), 5, "s b"); },
         "line 3: expected a type, a key and a value"},
        {"text after the end", [](std::string& t) { t += "i z 1\n"; }, "line 6: text after the end line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = good;
        c.edit(text);
        // Starts with an entry in it, to prove that a failed decode clears the output and leaves
        // neither old nor half-read entries.
        SaveEntries out = {{"left", int32_t(1)}};
        std::string error;
        EXPECT_FALSE(backends::DecodeSaveText(text, out, error));
        // rfind with position 0 can match at the very start alone, so this is a "starts with"
        // test.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_TRUE(out.empty());
    }
}

// ---- the tools on a data folder ----------------------------------------------------------------

class SaveToolsTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sw-tools-XXXXXX").string();
        // mkdtemp overwrites the six X characters in the buffer it is given, so it needs the
        // writable string; afterwards pattern is the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mDir = pattern;
        mSave = mDir + "/save.db";
        // Fixes the stamp in the names of kept saves: 2026-03-04 05:06:07 becomes 20260304-050607.
        platform::SetClock(std::make_shared<platform::FixedClock>(platform::CivilTime{2026, 3, 4, 5, 6, 7, 0, 3}));
    }
    void TearDown() override {
        platform::SetClock(nullptr);
        std::error_code ec;
        // The error_code form does not throw, so a failed cleanup cannot turn into an exception
        // during teardown.
        fs::remove_all(mDir, ec);
    }
    // One session of the game: its save, then its quit backup.
    void Play(const SaveEntries& entries) {
        backends::SqlitePrefsStore s(mSave);
        // Without this, entries of an earlier session would stay in the save beside the new ones.
        s.DeleteAll();
        for (const auto& [key, value] : entries) {
            // get_if gives null when the variant holds another type, so each value goes through
            // the setter of its own type and keeps that type in the database.
            if (const int32_t* i = std::get_if<int32_t>(&value)) s.SetInt(key, *i);
            else if (const float* f = std::get_if<float>(&value)) s.SetFloat(key, *f);
            else s.SetString(key, std::get<std::string>(value));
        }
        // A fatal assertion in a helper leaves just the helper; the calling test records the
        // failure and goes on.
        ASSERT_TRUE(s.Flush());
    }
    // The store is a temporary, gone by the end of the statement, so the save is not left open
    // when the next tool runs.
    SaveEntries Saved() { return backends::SqlitePrefsStore(mSave).Entries(); }
    std::string Read(const std::string& path) {
        // Binary mode keeps the bytes exact for before-and-after comparisons. A missing file reads
        // as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string mDir;
    std::string mSave;
    platform::LogCapture mLog;
};

TEST_F(SaveToolsTest, ExportThenImportOnAnotherMachineGivesTheSameSave) {
    Play(OddEntries());
    const std::string code = mDir + "/moving.txt";
    const auto exported = backends::ExportSave(mDir, code);
    EXPECT_EQ(exported.status, 0) << exported.message;
    EXPECT_NE(exported.message.find(code), std::string::npos);

    const std::string other = mDir + "/other";
    // An empty folder stands for the other machine, so this import has no save to replace and must
    // create one.
    fs::create_directories(other);
    const auto imported = backends::ImportSave(other, code);
    EXPECT_EQ(imported.status, 0) << imported.message;
    EXPECT_EQ(backends::SqlitePrefsStore(other + "/save.db").Entries(), OddEntries());

    // Over an existing save: that one is kept beside it.
    Play({{"Global_Coin", std::string("5")}});
    const auto over = backends::ImportSave(mDir, code);
    EXPECT_EQ(over.status, 0) << over.message;
    EXPECT_EQ(Saved(), OddEntries());
    const std::string kept = mSave + ".before-import-20260304-050607";
    EXPECT_NE(over.message.find(kept), std::string::npos) << over.message;
    // The kept copy has to open as a store by itself and hold the coin value from before the
    // import.
    EXPECT_EQ(backends::SqlitePrefsStore(kept).GetString("Global_Coin"), "5");
}

TEST_F(SaveToolsTest, RefusedImportChangesNothing) {
    Play({{"Global_Coin", std::string("42")}});
    // Taken after the session has closed, so the later comparison sees changes made by the tools
    // and nothing else.
    const std::string before = Read(mSave);
    std::ofstream(mDir + "/bad.txt") << "stackworks-save 1\ni Global_Coin 1\nend 1 0000000000000000\n";
    const struct {
        const char* file;
        const char* says;
    } cases[] = {{"bad.txt", "line 3: the checksum does not match"}, {"missing.txt", "Cannot read"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto r = backends::ImportSave(mDir, mDir + "/" + c.file);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("nothing was changed"), std::string::npos) << r.message;
    }
    // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps a failure from printing the whole binary
    // database.
    EXPECT_TRUE(Read(mSave) == before);
    // Even a harmless kept copy would count as a change, so the text must be checked before the
    // current save is set aside.
    for (const auto& entry : fs::directory_iterator(mDir)) {
        EXPECT_EQ(entry.path().filename().string().find("before-import"), std::string::npos);
    }
}

TEST_F(SaveToolsTest, RestoringABackupKeepsTheSaveItReplaces) {
    Play({{"gen", int32_t(1)}});
    Play({{"gen", int32_t(2)}});
    Play({{"gen", int32_t(3)}});  // backups: bak1 = 3, bak2 = 2, bak3 = 1

    // Backup 2 holds gen = 2. The live save had gen = 3, and that is what the stamped copy must
    // contain.
    const auto second = backends::RestoreBackup(mDir, 2);
    EXPECT_EQ(second.status, 0) << second.message;
    EXPECT_EQ(Saved(), (SaveEntries{{"gen", int32_t(2)}}));
    EXPECT_EQ(backends::SqlitePrefsStore(mSave + ".before-restore-20260304-050607").GetInt("gen"), 3);

    // Without a number: the newest one that passes the check.
    std::ofstream(mSave + ".bak1", std::ios::trunc) << "garbage";
    // Number 0 asks for the newest good backup. With bak1 overwritten by garbage, the search has
    // to pass over it and settle on bak2.
    const auto newest = backends::RestoreBackup(mDir, 0);
    EXPECT_EQ(newest.status, 0) << newest.message;
    EXPECT_NE(newest.message.find(".bak2"), std::string::npos) << newest.message;

    const std::string before = Read(mSave);
    // A backup asked for by number is not swapped for a better one: if number 1 is damaged, the
    // restore is refused.
    const auto damaged = backends::RestoreBackup(mDir, 1);
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.message.find("nothing was changed"), std::string::npos) << damaged.message;
    // This folder was not created, so there is neither a save nor a backup to find.
    const auto absent = backends::RestoreBackup(fs::path(mDir) / "empty", 0);
    EXPECT_EQ(absent.status, 1);
    EXPECT_TRUE(Read(mSave) == before);
}

TEST_F(SaveToolsTest, ExportOfNoSaveOrADamagedOneIsRefused) {
    // No session has been played yet, so the folder has no save to export.
    EXPECT_EQ(backends::ExportSave(mDir, mDir + "/out.txt").status, 1);
    std::ofstream(mSave) << "not a database at all, just some text that is long enough to have a header";
    const auto r = backends::ExportSave(mDir, mDir + "/out.txt");
    EXPECT_EQ(r.status, 1);
    // The save exists but is no database, and the message must point the player to the option that
    // can help.
    EXPECT_NE(r.message.find("--restore-backup"), std::string::npos) << r.message;
    // Neither refused export may leave an output file that could be mistaken for a good one.
    EXPECT_FALSE(fs::exists(mDir + "/out.txt"));
}

// While a game holds the folder every tool refuses and the folder stays byte for byte as it was.
TEST_F(SaveToolsTest, ToolsRefuseWhileAGameHoldsTheFolder) {
    // Two sessions give two backups, so both restores below would have work to do and the lock
    // alone explains their refusal.
    Play({{"gen", int32_t(1)}});
    Play({{"gen", int32_t(2)}});
    const std::string code = mDir + "/code.txt";
    ASSERT_EQ(backends::ExportSave(mDir, code).status, 0);
    // Maps each file name to its full contents, so an added, removed or altered file makes two
    // listings differ.
    auto listing = [&] {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(mDir)) files[e.path().filename().string()] = Read(e.path().string());
        return files;
    };
    // Taken before the lock, so taking the lock must not add or alter a file in this folder
    // either.
    const auto before = listing();
    {
        std::string why;
        // The lock lasts as long as this object. It is released at the closing brace, which is
        // what lets the final restore succeed.
        const auto game = backends::SaveFolderLock::Take(mDir, why);
        ASSERT_TRUE(game && why.empty()) << why;
        std::string second;
        // A second Take is refused even within the same process, and the reason is passed back
        // through the string.
        EXPECT_FALSE(backends::SaveFolderLock::Take(mDir, second));
        EXPECT_EQ(second, "another Stackworks is already using " + mDir);
        const std::function<backends::SaveToolResult()> tools[] = {
            [&] { return backends::ExportSave(mDir, mDir + "/other.txt"); },
            [&] { return backends::ImportSave(mDir, code); },
            [&] { return backends::RestoreBackup(mDir, 0); },
            [&] { return backends::RestoreBackup(mDir, 2); },
        };
        for (const auto& tool : tools) {
            const auto r = tool();
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.message.rfind("another Stackworks is already using " + mDir, 0), 0u) << r.message;
        }
        EXPECT_TRUE(listing() == before);
    }
    EXPECT_EQ(backends::RestoreBackup(mDir, 2).status, 0);  // the game has quit
}

// Inputs that could never be a save text are refused before they are read; reading them whole
// (a gigabyte, an endless device) or waiting on them (a pipe nobody writes) is what is avoided.
TEST_F(SaveToolsTest, HugeOrEndlessImportsAreRefusedWithoutReadingThem) {
    Play({{"Global_Coin", std::string("42")}});
    const std::string before = Read(mSave);
    const std::string huge = mDir + "/huge.txt";
    std::ofstream(huge) << "stackworks-save 1\n";
    fs::resize_file(huge, 1ull << 30);  // sparse: a gigabyte that takes no room
    const std::string pipe = mDir + "/pipe";
    // Opening a pipe for reading normally blocks until someone opens it for writing, so a tool
    // that opened it first and asked later would hang here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string file;
        const char* says;
    } cases[] = {
        {huge, "is 1073741824 bytes, more than the 16 MB allowed"},
        {pipe, "is a pipe, not a regular file"},
        {"/dev/zero", "is a device, not a regular file"},
        {mDir, "is a folder, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // In a child of its own, so its peak memory is its own.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const auto r = backends::ImportSave(mDir, c.file);
            // _exit skips destructors and exit handlers, so the child neither removes the parent's
            // folder nor prints buffered test output twice. The outcome travels as the exit code,
            // because a failed expectation in the child would not reach the parent.
            _exit(r.status == 1 && r.message.find(c.says) != std::string::npos &&
                          r.message.find("nothing was changed") != std::string::npos
                      ? 0
                      : 3);
        }
        int status = 0;
        struct rusage usage {};
        // wait4 reports the resource usage of this one child, where getrusage would mix all
        // finished children together.
        ASSERT_EQ(wait4(pid, &status, 0, &usage), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // Linux counts ru_maxrss in kilobytes, so the limit is 64 MB, far below the gigabyte that
        // reading the huge file whole would take.
        EXPECT_LT(usage.ru_maxrss, 64 * 1024) << "peak KB";
    }
    EXPECT_TRUE(Read(mSave) == before);
}

// The export never writes over the save it reads; an import leaves no log beside the save it
// keeps, nor temporary files.
TEST_F(SaveToolsTest, ExportSparesTheLiveSaveAndImportLeavesNoLogsBehind) {
    Play({{"Global_Coin", std::string("42")}});
    const std::string before = Read(mSave);
    // The second path is the same file spelled differently, so comparing path strings would not be
    // enough to spot it.
    for (const std::string& own : {mSave, mDir + "/./save.db"}) {
        const auto r = backends::ExportSave(mDir, own);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.message.find("is the save itself"), std::string::npos) << r.message;
    }
    EXPECT_TRUE(Read(mSave) == before);

    const std::string code = mDir + "/code.txt";
    // Exported while the coin value is still 42; the update to 43 below does not reach this text.
    ASSERT_EQ(backends::ExportSave(mDir, code).status, 0);
    // The state a killed game leaves: its last commits still in the log beside the save.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(mSave.c_str(), &db), SQLITE_OK);
        // In WAL mode a commit goes to the -wal file first and reaches the main file at a later
        // checkpoint.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; UPDATE prefs SET value = '43' WHERE key = 'Global_Coin'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Both files must be read while the connection is open. Closing the last connection
        // checkpoints the log and deletes them, so they are written back afterwards.
        const std::string wal = Read(mSave + "-wal");
        const std::string shm = Read(mSave + "-shm");
        sqlite3_close(db);
        std::ofstream(mSave + "-wal", std::ios::binary) << wal;
        std::ofstream(mSave + "-shm", std::ios::binary) << shm;
    }
    const auto r = backends::ImportSave(mDir, code);
    ASSERT_EQ(r.status, 0) << r.message;
    const std::string kept = mSave + ".before-import-20260304-050607";
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(mDir)) names.insert(e.path().filename().string());
    // An exact set, so a leftover -wal, -shm or temporary file fails the test. It is compared
    // before the stores below are opened, so files they might create do not count.
    EXPECT_EQ(names, (std::set<std::string>{"save.db", "save.db.bak1", "save.db.before-import-20260304-050607",
                                            "code.txt", "save.lock"}));
    EXPECT_EQ(backends::SqlitePrefsStore(kept).GetString("Global_Coin"), "43") << "the log went into the kept copy";
    EXPECT_EQ(Saved(), (SaveEntries{{"Global_Coin", std::string("42")}}));
}

}  // namespace
