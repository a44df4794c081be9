#pragma once
// The preferences store on disk: an SQLite file (save.db in the data folder) with the table
// prefs(key TEXT PRIMARY KEY, type TEXT, value), type one of "int", "float", "string".
//
// Everything is read into memory when the store opens; gets and sets touch memory only.
// Save() writes just the entries changed since the last save (deletions and DeleteAll
// included) in one transaction, so a process killed at any moment leaves the file holding
// exactly the last completed save. A failed save keeps the changes pending for the next one.
//
// A file that cannot be opened or is damaged (not a database, wrong schema) is moved aside as
// "<path>.damaged-YYYYMMDD-HHMMSS" (local time of platform::Clock()), an error naming both
// paths is logged, and the store starts empty on a fresh file. When even that fails, the
// store still works in memory and every Save() returns false with an error line.

#include <string>

#include "platform/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace backends {

class SqlitePrefsStore : public platform::PrefsStore {
public:
    explicit SqlitePrefsStore(std::string path);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    bool Save() override;

    const std::string& Path() const { return mPath; }
    // False when no file could be opened or created: the store then lives in memory only.
    bool IsOpen() const { return mDb != nullptr; }
    // Where a damaged file was moved when this store opened; empty when nothing was moved.
    const std::string& MovedAsidePath() const { return mMovedAside; }

private:
    bool OpenFile(std::string& whyDamaged);
    bool LoadAll(std::string& whyDamaged);
    bool PrepareStatements();
    void CloseDb();
    bool MoveAside(const std::string& why);
    bool Exec(const char* sql);

    std::string mPath;
    std::string mMovedAside;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    sqlite3_stmt* mDeleteAll = nullptr;
};

// The folder of save.db and the other player files: saveDirArg (from --save-dir) when given,
// else $STACKWORKS_HOME, else $XDG_DATA_HOME/stackworks, else ~/.local/share/stackworks
// (empty variables count as unset). The folder is created. Returns "" and logs an error when
// no folder can be found or created.
std::string ResolveDataDir(const std::string& saveDirArg = "");

// ResolveDataDir() + "/save.db".
std::string SavePathIn(const std::string& dataDir);

}  // namespace backends
