#pragma once
// The preferences store on disk: an SQLite file (save.db in the data folder) with the table
// prefs(key TEXT PRIMARY KEY, type TEXT, value), type one of "int", "float", "string".
//
// Everything is read into memory when the store opens; gets and sets touch memory only.
// Save() hands the entries changed since the last save (deletions and DeleteAll included) to a
// writer thread and returns at once; the writer commits them in one transaction, so a process
// killed at any moment leaves the file holding exactly the last completed save. Flush() waits
// for the writer. Destroying the store flushes and makes a backup (the game's quit).
//
// Opening checks the whole file (integrity_check: every page, and the key index against the
// rows). Then, in the one line logged for each case:
// - an index that no longer matches the rows is rebuilt (REINDEX), keeping every entry;
// - a file whose rows can all be read but which cannot be repaired in place is moved aside
//   and a fresh file is written from those rows;
// - a file SQLite refuses, or whose rows cannot all be read, is moved aside as
//   "<path>.damaged-YYYYMMDD-HHMMSS" (local time of platform::Clock()), and the newest backup
//   that passes the same check is restored (RestoredFrom() names it); without one the store
//   starts empty;
// - a file shorter than a database header, one without the prefs table, or not a regular file
//   counts as damaged like the above, and so does an empty table while a backup holds progress
//   (platform::SaveProgress); the backup restored is the newest that holds progress;
// - a missing log while the shared-memory index says it held frames is reported as a possible
//   loss of the last save (the log is merged into the file after every save, so no more);
// - a file that cannot be used right now (busy, locked, no permission, disk full) is never
//   moved: its entries are read when they can be, the game plays on, and every save tries
//   again (WriteProblem() says why meanwhile). When even reading fails the store lives in
//   memory only and never writes, so the file it could not read is never overwritten.
// Rows of an odd but unambiguous type (an int stored as the text "1") are read with a warning;
// unreadable rows are skipped with an error naming the key.
//
// Backups: save.db.bak1 (newest) to bak3, copied through SQLite's backup API after a save at
// most once per hour of game time, and when the store is destroyed.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backends/store/SaveFile.h"
#include "platform/PrefsStore.h"

namespace backends {

class SaveWriter;

class SqlitePrefsStore : public platform::PrefsStore {
public:
    struct Options {
        double backupEverySeconds = 3600.0;
        // Game time in seconds; platform::Time::UnscaledTime() when not given.
        std::function<double()> gameSeconds;
    };

    explicit SqlitePrefsStore(std::string path) : SqlitePrefsStore(std::move(path), Options{}) {}
    SqlitePrefsStore(std::string path, Options options);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    bool Save() override;
    bool Flush() override;
    std::string WriteProblem() override;
    std::string RestoredFrom() const override { return mRestoredFrom; }
    Loss LossAtStart() const override;
    // Read from the newest backup that passes the check (the one with progress first), once.
    std::optional<platform::PrefValue> BackupValue(const std::string& key) override;

    const std::string& Path() const { return mPath; }
    // False when saves are not even attempted (no file could be read): memory only.
    bool IsOpen() const { return mWriter != nullptr; }
    // Where a damaged file was moved when this store opened; empty when nothing was moved.
    const std::string& MovedAsidePath() const { return mMovedAside; }
    // The log of the last save was missing at start: that save may be lost.
    bool LostLog() const { return mLostLog; }
    // Copies the save to a new backup now (after the pending changes). False when it could not.
    bool Backup();

private:
    std::unique_ptr<SaveFile> OpenChecked(std::string& problem);
    void ReportLostLog();
    void LogRows(const SaveRead& read);
    void KeepWhatCanBeRead(const std::string& why, bool existed, std::string& problem);
    std::unique_ptr<SaveFile> MoveAsideAndRestore(SaveRead& read, std::string& problem);
    std::unique_ptr<SaveFile> ReadyForWriting(std::unique_ptr<SaveFile> file, SaveEntries entries, bool writeAll,
                                              std::string& problem);
    void Submit(bool backup);
    void LogReports();

    std::string mPath;
    Options mOptions;
    std::string mMovedAside;
    std::string mRestoredFrom;
    std::string mMemoryOnlyWhy;  // set when saves are not attempted
    bool mLostLog = false;
    bool mStartedFresh = false;  // a damaged save with nothing to restore
    std::optional<SaveEntries> mBackupEntries;  // read at the first BackupValue
    double mLastBackupAt = 0.0;
    std::unique_ptr<SaveWriter> mWriter;
};

// The folder of save.db and the other player files: saveDirArg (from --save-dir) when given,
// else $STACKWORKS_HOME, else $XDG_DATA_HOME/stackworks, else ~/.local/share/stackworks
// (empty variables count as unset). The folder is created. Returns "" and logs an error when
// no folder can be found or created.
std::string ResolveDataDir(const std::string& saveDirArg = "");

// ResolveDataDir() + "/save.db".
std::string SavePathIn(const std::string& dataDir);

// Local time of platform::Clock() as "YYYYMMDD-HHMMSS", for the names of moved files.
std::string SaveStamp();

}  // namespace backends
