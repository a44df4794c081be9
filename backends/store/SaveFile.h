#pragma once
// The save file itself: an SQLite database holding the table
// prefs(key TEXT PRIMARY KEY, type TEXT, value), type "int", "float" or "string".
//
// SaveFile opens one file, checks it (integrity_check: the pages, and the key index against
// the rows), repairs what can be repaired, reads its entries, writes change sets and copies
// it. It logs nothing: what it found comes back as text, and the store decides what to do and
// what to tell. One thread at a time may use a SaveFile.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace backends {

using SaveEntries = std::map<std::string, platform::PrefValue>;

// One change set: with clearAll every row goes first; then each key is written, or deleted
// when it has no value. Changes are kept in key order, each key once.
struct SaveBatch {
    using Change = std::pair<std::string, std::optional<platform::PrefValue>>;
    bool clearAll = false;
    std::vector<Change> changes;

    bool Empty() const { return !clearAll && changes.empty(); }
    // A later batch on top of this one, as if both had been written in turn.
    void Merge(SaveBatch&& later);
    // Every entry, replacing whatever the file holds.
    static SaveBatch Full(const SaveEntries& entries);
};

// What opening a file found.
enum class SaveState {
    Good,         // checked and read
    Repaired,     // its key index did not match its rows and was rebuilt; every entry read
    Salvaged,     // damaged, but every row could still be read: the file must be replaced
    Damaged,      // refused or unreadable (entries: the rows read before it failed)
    Unavailable,  // cannot be used right now (busy, locked, no permission, disk full, I/O error)
};

struct SaveRead {
    SaveState state = SaveState::Good;
    SaveEntries entries;
    std::string why;                  // what was wrong (all states but Good)
    std::vector<std::string> notes;   // warnings: rows read leniently, names kept from the index
    std::vector<std::string> skipped; // errors: rows that could not be read at all
    int code = 0;                     // SQLite's result code when it refused
};

class SaveFile {
public:
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    enum class Mode {
        Write,      // read and write; created when missing
        Read,       // read only
        Immutable,  // read only, as a file nothing else writes (a WAL save in a read-only folder
                    // can be read no other way); its log, if any, is not read
    };
    // Opens `path`, checks it and reads every entry. Returns the open file for Good and
    // Repaired (repairs are made in Write mode only); null otherwise.
    static std::unique_ptr<SaveFile> Open(const std::string& path, Mode mode, SaveRead& out);

    // WAL journal, full sync, the table when the file is new, the statements. False with why.
    bool PrepareForWriting(std::string& why, int& code);
    // One transaction; rolled back on failure.
    bool Write(const SaveBatch& batch, std::string& why, int& code);
    // A consistent copy through SQLite's backup API, written to dest as a self-contained file
    // (rollback journal, so it opens without its own log).
    bool CopyTo(const std::string& dest, std::string& why) const;

    // Merges the log into the file and leaves it in rollback-journal mode, so it is one file
    // that can be renamed or copied without its log. False with why.
    bool Settle(std::string& why);

    const std::string& Path() const { return mPath; }

private:
    SaveFile(std::string path, sqlite3* db) : mPath(std::move(path)), mDb(db) {}
    bool Exec(const char* sql);
    std::string ErrorText() const;
    bool RebuildIndex(const SaveEntries& extra);

    std::string mPath;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    sqlite3_stmt* mDeleteAll = nullptr;
};

// Result codes that mean the file cannot be used at the moment but is not itself damaged.
bool IsUnavailableCode(int code);

// Moving files aside: the first free name of "<path>.<tag>-<stamp>" ("-2", "-3"... appended
// when taken), and a rename of the file with its log and lock files. False with why.
std::string FreeAsideName(const std::string& path, const std::string& tag, const std::string& stamp);
bool MoveWithLog(const std::string& from, const std::string& to, std::string& why);
bool FileExists(const std::string& path);

// The number of log frames the shared-memory index of a WAL file counts; 0 when it holds none
// or cannot be read.
uint32_t WalFramesInIndex(const std::string& shmPath);
// fsync of a file or a folder. False with why.
bool SyncPath(const std::string& path, std::string& why);
// Replaces `target` through "<target>.tmp" beside it: `fill` writes the temporary, which is
// then synced, renamed over target, and the folder synced, so a kill leaves either the old
// file or the new one whole, never a part. False with why (the temporary removed).
bool ReplaceAtomically(const std::string& target,
                       const std::function<bool(const std::string& temp, std::string& why)>& fill, std::string& why);
// A save moved aside with its log: the log is merged into it where SQLite can, so the copy
// stands alone. Leaves a file SQLite refuses as it is.
void SettleMovedSave(const std::string& path);

}  // namespace backends
