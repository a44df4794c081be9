#include "backends/store/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace backends {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Error codes that mean the file itself is unusable, as opposed to busy or out of space.
bool MeansDamaged(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_FORMAT;
}

std::string Timestamp() {
    const platform::CivilTime t = platform::CivilFromLocalMillis(platform::Clock().LocalMillis());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::string path) : mPath(std::move(path)) {
    if (mPath.empty()) {
        platform::Log::Error("No save file path; progress will not be saved");
        return;
    }
    std::string why;
    if (OpenFile(why)) return;
    CloseDb();
    // Rows read before the failure are not a consistent save; start from nothing.
    DeleteAll();
    ClearPending();
    if (why.empty()) return;  // not damaged, just unavailable: already reported, file untouched
    if (!MoveAside(why)) return;
    std::string whyFresh;
    if (!OpenFile(whyFresh)) {
        CloseDb();
        platform::Log::Error("Cannot create a fresh save file " + mPath + " (" + whyFresh +
                             "); progress will not be saved");
    }
}

SqlitePrefsStore::~SqlitePrefsStore() { CloseDb(); }

void SqlitePrefsStore::CloseDb() {
    sqlite3_finalize(mUpsert);
    sqlite3_finalize(mDelete);
    sqlite3_finalize(mDeleteAll);
    mUpsert = mDelete = mDeleteAll = nullptr;
    if (mDb) sqlite3_close_v2(mDb);
    mDb = nullptr;
}

bool SqlitePrefsStore::Exec(const char* sql) { return sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Opens the file and reads every entry. On failure whyDamaged holds the reason when the file is
// damaged and should be moved aside; it stays empty when the failure is something else (busy,
// disk full), which has then been logged.
bool SqlitePrefsStore::OpenFile(std::string& whyDamaged) {
    whyDamaged.clear();
    const bool existed = Exists(mPath);
    int rc = sqlite3_open_v2(mPath.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const std::string& what) {
        const std::string msg = what + ": " + (mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(rc));
        if (existed && MeansDamaged(rc)) {
            whyDamaged = msg;
        } else {
            platform::Log::Error("Cannot open save file " + mPath + " (" + msg + "); progress will not be saved");
        }
        return false;
    };
    if (rc != SQLITE_OK) return fail("open");
    sqlite3_extended_result_codes(mDb, 1);
    sqlite3_busy_timeout(mDb, 2000);

    {
        Statement s;
        rc = sqlite3_prepare_v2(mDb, "PRAGMA quick_check", -1, &s.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
        if (rc != SQLITE_ROW) return fail("integrity check");
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
        if (!verdict || std::strcmp(verdict, "ok") != 0) {
            whyDamaged = std::string("integrity check: ") + (verdict ? verdict : "no answer");
            return false;
        }
    }

    // Schema: exactly our table, or an empty database that gets it.
    std::set<std::string> columns;
    bool keyIsPrimary = false;
    {
        Statement s;
        rc = sqlite3_prepare_v2(mDb, "PRAGMA table_info(prefs)", -1, &s.stmt, nullptr);
        if (rc != SQLITE_OK) return fail("schema");
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 1));
            columns.insert(name ? name : "");
            if (name && std::strcmp(name, "key") == 0) keyIsPrimary = sqlite3_column_int(s.stmt, 5) == 1;
        }
        if (rc != SQLITE_DONE) return fail("schema");
    }
    bool needsTable = false;
    if (columns.empty()) {
        Statement s;
        rc = sqlite3_prepare_v2(mDb, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &s.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
        if (rc != SQLITE_ROW) return fail("schema");
        if (sqlite3_column_int(s.stmt, 0) != 0) {
            whyDamaged = "it holds other tables and no prefs table";
            return false;
        }
        needsTable = true;
    } else if (columns != std::set<std::string>{"key", "type", "value"} || !keyIsPrimary) {
        whyDamaged = "the prefs table has an unexpected layout";
        return false;
    }

    // Only now, with the file known to be ours, is anything written to it: a damaged file is
    // moved aside exactly as it was found.
    // WAL: a commit is one append to the log, and a kill mid-write leaves the last commit intact.
    {
        Statement s;
        rc = sqlite3_prepare_v2(mDb, "PRAGMA journal_mode=WAL", -1, &s.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
        if (rc != SQLITE_ROW) return fail("journal mode");
    }
    if ((rc = sqlite3_exec(mDb, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail("synchronous");
    }
    if (needsTable) {
        rc = sqlite3_exec(mDb, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value)", nullptr, nullptr,
                          nullptr);
        if (rc != SQLITE_OK) return fail("create table");
    }

    if (!LoadAll(whyDamaged)) return whyDamaged.empty() ? fail("read") : false;
    if (!PrepareStatements()) return fail("prepare");
    return true;
}

bool SqlitePrefsStore::LoadAll(std::string& whyDamaged) {
    Statement s;
    int rc = sqlite3_prepare_v2(mDb, "SELECT key, type, value FROM prefs", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return false;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
        const std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s.stmt, 0)));
        const char* typeText = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 1));
        const std::string type = typeText ? typeText : "";
        const int storage = sqlite3_column_type(s.stmt, 2);
        // One odd row should not cost the player the rest of the save: it is reported and skipped.
        if (type == "int" && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(s.stmt, 2);
            if (v >= INT32_MIN && v <= INT32_MAX) {
                LoadEntry(key, static_cast<int32_t>(v));
                continue;
            }
        } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            LoadEntry(key, static_cast<float>(sqlite3_column_double(s.stmt, 2)));
            continue;
        } else if (type == "string" && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_blob(s.stmt, 2));
            const int bytes = sqlite3_column_bytes(s.stmt, 2);
            LoadEntry(key, std::string(text ? text : "", static_cast<size_t>(bytes)));
            continue;
        } else if (type == "string" && storage == SQLITE_NULL) {
            LoadEntry(key, std::string());
            continue;
        }
        platform::Log::Error("Save file " + mPath + ": entry \"" + key + "\" of type \"" + type +
                             "\" has an unreadable value; ignored");
    }
    if (rc != SQLITE_DONE) {
        if (MeansDamaged(rc)) whyDamaged = std::string("read: ") + sqlite3_errmsg(mDb);
        return false;
    }
    return true;
}

bool SqlitePrefsStore::PrepareStatements() {
    return sqlite3_prepare_v3(mDb, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &mUpsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(mDb, kDeleteSql, -1, SQLITE_PREPARE_PERSISTENT, &mDelete, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(mDb, kDeleteAllSql, -1, SQLITE_PREPARE_PERSISTENT, &mDeleteAll, nullptr) == SQLITE_OK;
}

bool SqlitePrefsStore::MoveAside(const std::string& why) {
    std::string aside = mPath + ".damaged-" + Timestamp();
    for (int n = 2; Exists(aside); ++n) aside = mPath + ".damaged-" + Timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(mPath, aside, ec);
    if (ec) {
        platform::Log::Error("Save file " + mPath + " is damaged (" + why + ") and could not be moved to " + aside +
                             " (" + ec.message() + "); progress will not be saved");
        return false;
    }
    // The old file's log and lock files must not be replayed into the fresh database.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (Exists(mPath + suffix)) fs::rename(mPath + suffix, aside + suffix, ec);
    }
    mMovedAside = aside;
    platform::Log::Error("Save file " + mPath + " is damaged (" + why + "); moved it to " + aside +
                         " and started a fresh save");
    return true;
}

bool SqlitePrefsStore::Save() {
    if (PendingChanges() == 0) return true;
    if (!mDb) {
        platform::Log::Error("Cannot save: no save file is open (" + mPath + ")");
        return false;
    }
    auto failed = [&](const char* step) {
        const std::string msg = sqlite3_errmsg(mDb);
        if (!sqlite3_get_autocommit(mDb)) Exec("ROLLBACK");
        platform::Log::Error("Saving to " + mPath + " failed at " + step + ": " + msg);
        return false;
    };
    auto run = [](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    };

    if (!Exec("BEGIN IMMEDIATE")) return failed("begin");
    if (ClearAllPending() && !run(mDeleteAll)) return failed("delete all");
    const auto& entries = Entries();
    for (const std::string& key : DirtyKeys()) {
        auto it = entries.find(key);
        if (it == entries.end()) {
            sqlite3_bind_text(mDelete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!run(mDelete)) return failed("delete");
            continue;
        }
        sqlite3_bind_text(mUpsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int32_t* i = std::get_if<int32_t>(&it->second)) {
            sqlite3_bind_text(mUpsert, 2, "int", 3, SQLITE_STATIC);
            sqlite3_bind_int(mUpsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&it->second)) {
            sqlite3_bind_text(mUpsert, 2, "float", 5, SQLITE_STATIC);
            sqlite3_bind_double(mUpsert, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(it->second);
            sqlite3_bind_text(mUpsert, 2, "string", 6, SQLITE_STATIC);
            sqlite3_bind_text(mUpsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        if (!run(mUpsert)) return failed("write");
    }
    if (!Exec("COMMIT")) return failed("commit");
    ClearPending();
    return true;
}

std::string ResolveDataDir(const std::string& saveDirArg) {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    std::string dir = saveDirArg;
    if (dir.empty()) dir = env("STACKWORKS_HOME");
    if (dir.empty() && !env("XDG_DATA_HOME").empty()) dir = env("XDG_DATA_HOME") + "/stackworks";
    if (dir.empty() && !env("HOME").empty()) dir = env("HOME") + "/.local/share/stackworks";
    if (dir.empty()) {
        platform::Log::Error("No data folder: pass --save-dir or set STACKWORKS_HOME or HOME");
        return "";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        platform::Log::Error("Cannot create data folder " + dir + (ec ? " (" + ec.message() + ")" : ""));
        return "";
    }
    return dir;
}

std::string SavePathIn(const std::string& dataDir) { return dataDir.empty() ? "" : dataDir + "/save.db"; }

}  // namespace backends
