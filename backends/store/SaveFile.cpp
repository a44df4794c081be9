#include "backends/store/SaveFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

namespace backends {
namespace {

namespace fs = std::filesystem;

constexpr off_t kHeaderBytes = 100;  // the database header; every save is at least one page

// The conflict clause replaces the type along with the value, so a key may change from int to
// string. Both Write and RebuildIndex use this statement.
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
// Rows straight from the table, and names as the key index has them.
constexpr const char* kRowsSql = "SELECT rowid, key, type, value FROM prefs NOT INDEXED";
// SQLite gives this name to the index it makes for the TEXT primary key. The index holds both key
// and rowid, so the query is answered from it alone and shows the names as the index has them.
// INDEXED BY makes the prepare fail if the index cannot be used.
constexpr const char* kIndexSql = "SELECT rowid, key FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key";

// Finalizes its statement on every way out of a scope; finalizing null does nothing, so a failed
// prepare needs no special case. It must not be copied, since two owners would finalize the same
// handle.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// The text is fetched before its length because sqlite3_column_bytes counts the bytes of the
// converted form. Using that length keeps embedded zero bytes, and a NULL column gives an empty
// string.
std::string Text(sqlite3_stmt* s, int col) {
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

std::string Trimmed(std::string t) {
    const char* space = " \t\r\n\v\f";
    const size_t a = t.find_first_not_of(space);
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(space) - a + 1);
}

// Reads a whole decimal integer with blanks around it and an optional plus sign, which from_chars
// does not take itself: " +7 " gives 7. "12abc" returns false although v already holds 12, so v
// counts only when the result is true.
bool ParseInt64(const std::string& text, int64_t& v) {
    const std::string t = Trimmed(text);
    const char* b = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(b, t.data() + t.size(), v);
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// Same rules as ParseInt64, for decimals with or without an exponent: "1.5e3" gives 1500.
// from_chars ignores the locale, so the decimal separator is a point everywhere.
bool ParseReal(const std::string& text, double& v) {
    const std::string t = Trimmed(text);
    const char* b = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(b, t.data() + t.size(), v, std::chars_format::general);
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A path as the path part of a file: URI.
std::string UriPath(const std::string& path) {
    std::string out;
    // The byte must be unsigned: a negative char would be widened to an int and print as more than
    // two hex digits.
    for (unsigned char c : path) {
        // A bare '?' or '#' would end the path inside the URI, and '%' would start an escape. For
        // example "my save?.db" becomes "my%20save%3F.db".
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// One row's value as its declared type. An odd but unambiguous value (an int stored as the
// text "1", a number in a string row) is read with a note; anything else is not read.
bool DecodeRow(sqlite3_stmt* s, const std::string& key, const std::string& type, platform::PrefValue& value,
               std::string& note) {
    // The storage class is read before any other access, because SQLite leaves the reported type
    // undefined once a column has been converted, as Text may do on the next line.
    const int storage = sqlite3_column_type(s, 3);
    const std::string shown = storage == SQLITE_BLOB ? std::string("bytes") : Quoted(Text(s, 3));
    auto lenient = [&](const std::string& as) {
        note = "entry " + Quoted(key) + " of type " + Quoted(type) + " holds " +
               (storage == SQLITE_TEXT ? "the text " : "the value ") + shown + "; read as " + as;
    };
    if (type == "int") {
        int64_t v = 0;
        if (storage == SQLITE_INTEGER) {
            v = sqlite3_column_int64(s, 3);
        } else if (storage == SQLITE_TEXT && ParseInt64(Text(s, 3), v)) {
            // Only the lenient paths set a note; a value stored in its proper form stays silent.
            lenient(std::to_string(v));
        } else if (storage == SQLITE_FLOAT && std::nearbyint(sqlite3_column_double(s, 3)) == sqlite3_column_double(s, 3) &&
                   std::fabs(sqlite3_column_double(s, 3)) <= INT32_MAX) {
            // Reached only for a whole number within range, so the cast loses nothing: 5.0 becomes
            // 5, while 5.5 is refused.
            v = static_cast<int64_t>(sqlite3_column_double(s, 3));
            lenient(std::to_string(v));
        } else {
            return false;
        }
        // The integer and text paths can deliver any 64-bit number. One that does not fit, such as
        // 3000000000, makes the row unreadable and is not cut down to 32 bits.
        if (v < INT32_MIN || v > INT32_MAX) return false;
        value = static_cast<int32_t>(v);
        return true;
    }
    if (type == "float") {
        double v = 0.0;
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
            v = sqlite3_column_double(s, 3);
        } else if (storage == SQLITE_TEXT && ParseReal(Text(s, 3), v)) {
            lenient(Text(s, 3));
        } else {
            return false;
        }
        value = static_cast<float>(v);
        return true;
    }
    if (type == "string") {
        if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
            // The bytes are taken with their length, so zero bytes inside the string survive.
            // SQLite returns a null pointer for an empty blob, hence the fallback.
            const char* bytes = reinterpret_cast<const char*>(sqlite3_column_blob(s, 3));
            value = std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(s, 3)));
        } else if (storage == SQLITE_NULL) {
            value = std::string();
        } else {
            value = Text(s, 3);
            lenient("its text");
        }
        return true;
    }
    return false;
}

// Reads every row of the table (not through the index). False when the scan stopped early.
bool ReadRows(sqlite3* db, SaveRead& out, std::map<int64_t, std::string>* keyOfRow, int& rc) {
    Statement s;
    // A row that cannot be decoded is listed in skipped and does not fail the scan; false means
    // that SQLite itself stopped, with its code in rc.
    rc = sqlite3_prepare_v2(db, kRowsSql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return false;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        const std::string key = Text(s.stmt, 1);
        const std::string type = Text(s.stmt, 2);
        platform::PrefValue value;
        std::string note;
        if (!DecodeRow(s.stmt, key, type, value, note)) {
            out.skipped.push_back("entry " + Quoted(key) + " of type " + Quoted(type) +
                                  " has an unreadable value; ignored");
            // The row is also left out of keyOfRow, so NamesOnlyTheIndexHas passes over it later.
            continue;
        }
        if (!note.empty()) out.notes.push_back(note);
        out.entries[key] = std::move(value);  // a repeated key: the later row is the newer one
        if (keyOfRow) (*keyOfRow)[sqlite3_column_int64(s.stmt, 0)] = key;
    }
    if (rc != SQLITE_DONE) return false;
    rc = SQLITE_OK;
    return true;
}

// integrity_check: the pages of every tree and every index entry against its row.
int Check(sqlite3* db, std::vector<std::string>& problems) {
    // Damage arrives as result rows while the statement itself succeeds, so callers need both the
    // return code and problems. The argument 20 limits how many findings are listed, and an intact
    // file gives the single row "ok".
    Statement s;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(20)", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        std::string line = Text(s.stmt, 0);
        if (line != "ok") problems.push_back(std::move(line));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Our table exactly, or a database without tables. whyNot names what else was found.
int CheckSchema(sqlite3* db, bool& needsTable, std::string& whyNot) {
    // For a table that does not exist table_info returns no rows and no error, so an empty set
    // means there is no prefs table.
    std::set<std::string> columns;
    bool keyIsPrimary = false;
    {
        Statement s;
        int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &s.stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            const std::string name = Text(s.stmt, 1);
            columns.insert(name);
            // Column 5 is the column's place in the primary key, counted from 1, or 0 when it is
            // not part of it.
            if (name == "key") keyIsPrimary = sqlite3_column_int(s.stmt, 5) == 1;
        }
        if (rc != SQLITE_DONE) return rc;
    }
    needsTable = false;
    if (columns.empty()) {
        Statement s;
        int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &s.stmt, nullptr);
        // count(*) gives one row, so SQLITE_ROW is the success case here.
        if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
        if (rc != SQLITE_ROW) return rc;
        if (sqlite3_column_int(s.stmt, 0) != 0) whyNot = "it holds other tables and no prefs table";
        needsTable = whyNot.empty();
    } else if (columns != std::set<std::string>{"key", "type", "value"} || !keyIsPrimary) {
        whyNot = "the prefs table has an unexpected layout";
    }
    return SQLITE_OK;
}

// Binds without copying: key and value must stay alive and unchanged until Run has cleared the
// bindings. The type names written here are the ones DecodeRow tests for. A float widens to double
// exactly, so it reads back as the same float.
void Bind(sqlite3_stmt* stmt, const std::string& key, const platform::PrefValue& value) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_text(stmt, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_text(stmt, 2, "float", 5, SQLITE_STATIC);
        sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(stmt, 2, "string", 6, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

// The reset makes the statement ready for the next row, and clearing the bindings drops the
// pointers Bind lent it. The code returned is the one from the step.
int Run(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Every row was read, so the damage is in the key index or in unused pages. Where the index
// names a row differently, one of the two copies of the key is damaged and nothing tells
// which: the value is kept under both names. Returns the names only the index has.
SaveEntries NamesOnlyTheIndexHas(sqlite3* db, const std::map<int64_t, std::string>& keyOfRow, SaveRead& out) {
    SaveEntries extra;
    Statement s;
    // If the index cannot be read there are no extra names to offer, and the rows already read
    // stand as they are.
    if (sqlite3_prepare_v2(db, kIndexSql, -1, &s.stmt, nullptr) != SQLITE_OK) return extra;
    while (sqlite3_step(s.stmt) == SQLITE_ROW) {
        const std::string indexed = Text(s.stmt, 1);
        auto row = keyOfRow.find(sqlite3_column_int64(s.stmt, 0));
        // Passed over are index entries whose row was not read, entries that agree with their row,
        // and names that already have a value of their own. If row 7 reads "gold" and its index
        // entry says "gole", the value is added under "gole".
        if (row == keyOfRow.end() || row->second == indexed || out.entries.count(indexed)) continue;
        auto value = out.entries.find(row->second);
        if (value == out.entries.end()) continue;
        extra[indexed] = value->second;
        out.notes.push_back("entry " + Quoted(row->second) + " is indexed as " + Quoted(indexed) +
                            "; its value is kept under both names");
    }
    return extra;
}

}  // namespace

// ---- batches ------------------------------------------------------------------------------------

void SaveBatch::Merge(SaveBatch&& later) {
    // A later clear makes the earlier changes pointless, and with no earlier changes there is
    // nothing to interleave. Either way the later batch is taken whole, but a clear from the
    // earlier batch must survive, or old rows would stay in the table.
    if (later.clearAll || changes.empty()) {
        const bool clear = clearAll || later.clearAll;
        *this = std::move(later);
        clearAll = clear;
        return;
    }
    // Both in key order: one pass, the later change of a key wins.
    std::vector<Change> merged;
    // Taking a and c from the earlier batch and b and c from the later one gives a, b and the
    // later c. A deletion is a change without a value, so it is kept and still reaches the table.
    merged.reserve(changes.size() + later.changes.size());
    auto a = changes.begin();
    auto b = later.changes.begin();
    while (a != changes.end() || b != later.changes.end()) {
        if (b == later.changes.end() || (a != changes.end() && a->first < b->first)) {
            merged.push_back(std::move(*a++));
        } else {
            if (a != changes.end() && a->first == b->first) ++a;
            merged.push_back(std::move(*b++));
        }
    }
    changes = std::move(merged);
}

// Writing this batch leaves the table holding exactly these entries, since Write empties it before
// applying the changes. Merge relies on key order, so entries must be walked in that order.
SaveBatch SaveBatch::Full(const SaveEntries& entries) {
    SaveBatch b;
    b.clearAll = true;
    b.changes.reserve(entries.size());
    for (const auto& [key, value] : entries) b.changes.emplace_back(key, value);
    return b;
}

// ---- opening ------------------------------------------------------------------------------------

bool IsUnavailableCode(int code) {
    // The low byte is the primary code, so extended codes fall in with their family:
    // SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR. The codes listed concern
    // access or resources and say nothing about the content; corruption lands in the default.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

// The statements belong to the connection and are finalized before it is closed.
SaveFile::~SaveFile() {
    sqlite3_finalize(mUpsert);
    sqlite3_finalize(mDelete);
    sqlite3_finalize(mDeleteAll);
    if (mDb) sqlite3_close_v2(mDb);
}

bool SaveFile::Exec(const char* sql) { return sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string SaveFile::ErrorText() const { return mDb ? sqlite3_errmsg(mDb) : "out of memory"; }

std::unique_ptr<SaveFile> SaveFile::Open(const std::string& path, Mode mode, SaveRead& out) {
    out = SaveRead{};
    const bool existed = FileExists(path);
    // SQLite takes an empty or cut-short file for a new database, and a pipe would hang the
    // open: neither is a save, so both count as damage before SQLite sees them.
    if (existed) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            out.state = SaveState::Damaged;
            out.why = "it is not a regular file";
            return nullptr;
        }
        if (::stat(path.c_str(), &st) == 0 && st.st_size < kHeaderBytes) {
            out.state = SaveState::Damaged;
            out.why = "it is " + std::to_string(st.st_size) + " bytes long, shorter than a database header";
            return nullptr;
        }
    }
    const bool readOnly = mode != Mode::Write;
    sqlite3* raw = nullptr;
    int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    std::string name = path;
    if (mode == Mode::Immutable) {
        flags |= SQLITE_OPEN_URI;
        name = "file:" + UriPath(path) + "?immutable=1";
    }
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    std::unique_ptr<SaveFile> file(new SaveFile(path, raw));
    sqlite3* db = file->mDb;
    auto refuse = [&](const std::string& step, int code) -> std::unique_ptr<SaveFile> {
        out.code = code;
        out.why = step + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        out.state = (!existed || IsUnavailableCode(code)) ? SaveState::Unavailable : SaveState::Damaged;
        return nullptr;
    };
    if (rc != SQLITE_OK) return refuse("open", rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    std::vector<std::string> problems;
    // A check that stops on a damaged page is a finding too: the rows may still all be readable.
    const int checkRc = Check(db, problems);
    if (checkRc != SQLITE_OK) {
        if (IsUnavailableCode(checkRc)) return refuse("integrity check", checkRc);
        problems.push_back(sqlite3_errmsg(db));
    }
    bool needsTable = false;
    std::string notOurs;
    if ((rc = CheckSchema(db, needsTable, notOurs)) != SQLITE_OK) {
        if (checkRc == SQLITE_OK) return refuse("schema", rc);
        refuse("integrity check", checkRc);
        out.why = "integrity check: " + problems.back();
        return nullptr;
    }
    if (!notOurs.empty()) {
        out.state = SaveState::Damaged;
        out.why = notOurs;
        return nullptr;
    }
    if (needsTable) {
        // A file of ours always has the table: one without it lost its contents.
        if (existed) {
            out.state = SaveState::Damaged;
            out.why = "it holds no prefs table";
            return nullptr;
        }
        return file;  // a new database: PrepareForWriting creates the table
    }

    if (problems.empty()) {
        if (!ReadRows(db, out, nullptr, rc)) return refuse("read", rc);
        return file;
    }

    out.why = "integrity check: " + problems.front();
    if (problems.size() > 1) out.why += " (and " + std::to_string(problems.size() - 1) + " more)";
    std::map<int64_t, std::string> keyOfRow;
    if (!ReadRows(db, out, &keyOfRow, rc)) {
        out.state = SaveState::Damaged;
        out.code = rc;
        return nullptr;
    }
    const SaveEntries extra = NamesOnlyTheIndexHas(db, keyOfRow, out);
    for (const auto& [key, value] : extra) out.entries[key] = value;
    if (readOnly) {
        out.state = SaveState::Salvaged;
        return nullptr;
    }
    if (file->RebuildIndex(extra)) {
        out.state = SaveState::Repaired;
        return file;
    }
    out.state = SaveState::Salvaged;
    return nullptr;
}

// The index is rebuilt from the rows, in one transaction with the names only the index had
// (added as rows); true when the file then passes the check.
bool SaveFile::RebuildIndex(const SaveEntries& extra) {
    // REINDEX fails if two rows have the same key, because the key index is unique; the file is
    // then reported as salvaged and not repaired.
    bool rebuilt = Exec("BEGIN IMMEDIATE") && Exec("REINDEX prefs");
    if (rebuilt && !extra.empty()) {
        Statement up;
        rebuilt = sqlite3_prepare_v2(mDb, kUpsertSql, -1, &up.stmt, nullptr) == SQLITE_OK;
        for (auto it = extra.begin(); rebuilt && it != extra.end(); ++it) {
            Bind(up.stmt, it->first, it->second);
            rebuilt = Run(up.stmt) == SQLITE_OK;
        }
    }
    rebuilt = rebuilt && Exec("COMMIT");
    std::vector<std::string> after;
    if (rebuilt && Check(mDb, after) == SQLITE_OK && after.empty()) return true;
    // Autocommit is off only while a transaction is open. This undoes a step that failed before
    // the commit and does nothing if BEGIN itself failed.
    if (!sqlite3_get_autocommit(mDb)) Exec("ROLLBACK");
    return false;
}

// ---- writing ------------------------------------------------------------------------------------

bool SaveFile::PrepareForWriting(std::string& why, int& code) {
    // Both values come from the connection's latest error, so it must be called right after the
    // failing step.
    auto fail = [&](const char* step) {
        code = sqlite3_extended_errcode(mDb);
        why = std::string(step) + ": " + ErrorText();
        return false;
    };
    // WAL: a commit is one append to the log, and a kill mid-write leaves the last commit whole.
    {
        Statement s;
        int rc = sqlite3_prepare_v2(mDb, "PRAGMA journal_mode=WAL", -1, &s.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
        if (rc != SQLITE_ROW) return fail("journal mode");
        if (Text(s.stmt, 0) != "wal") {
            code = SQLITE_READONLY;
            why = "journal mode: the file cannot be written";
            return false;
        }
    }
    // In WAL mode FULL syncs the log at every commit, so a committed batch also outlives a power
    // loss.
    if (!Exec("PRAGMA synchronous=FULL")) return fail("synchronous");
    // Makes the table for a file that Open found empty. The layout must stay in step with
    // CheckSchema, and the primary key creates the index named in kIndexSql. The value column has
    // no declared type, so SQLite keeps each value in the form Bind gave it.
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value)")) return fail("create table");
    // The statements are reused by every Write, and the persistent flag tells SQLite that they
    // will be kept for long.
    if (!mUpsert && (sqlite3_prepare_v3(mDb, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &mUpsert, nullptr) != SQLITE_OK ||
                     sqlite3_prepare_v3(mDb, kDeleteSql, -1, SQLITE_PREPARE_PERSISTENT, &mDelete, nullptr) != SQLITE_OK ||
                     sqlite3_prepare_v3(mDb, kDeleteAllSql, -1, SQLITE_PREPARE_PERSISTENT, &mDeleteAll, nullptr) !=
                         SQLITE_OK)) {
        return fail("prepare");
    }
    return true;
}

bool SaveFile::Write(const SaveBatch& batch, std::string& why, int& code) {
    auto fail = [&](const char* step, int rc) {
        code = rc;
        why = std::string(step) + ": " + ErrorText();
        if (!sqlite3_get_autocommit(mDb)) Exec("ROLLBACK");
        return false;
    };
    if (!mUpsert) return fail("prepare", SQLITE_MISUSE);
    int rc = sqlite3_exec(mDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail("begin", rc);
    if (batch.clearAll && (rc = Run(mDeleteAll)) != SQLITE_OK) return fail("delete all", rc);
    for (const auto& [key, value] : batch.changes) {
        if (!value) {
            sqlite3_bind_text(mDelete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if ((rc = Run(mDelete)) != SQLITE_OK) return fail("delete", rc);
            continue;
        }
        Bind(mUpsert, key, *value);
        if ((rc = Run(mUpsert)) != SQLITE_OK) return fail("write", rc);
    }
    if ((rc = sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail("commit", rc);
    // Merged into the file at once: a log lost after a kill then costs at most this one save.
    // The commit stands whether or not the merge works; the next save merges again.
    sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return true;
}

bool SaveFile::CopyTo(const std::string& dest, std::string& why) const {
    std::error_code ec;
    // Leftovers of an interrupted copy go first: SQLite could otherwise replay an old journal into
    // the new file.
    fs::remove(dest, ec);
    fs::remove(dest + "-journal", ec);
    sqlite3* out = nullptr;
    int rc = sqlite3_open_v2(dest.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // A new file nobody reads before it is complete: no journal and no syncs while it is
        // written, one sync of the whole file at the end.
        rc = sqlite3_exec(out, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        // The backup reads through the open connection, so it includes commits that are still in
        // the log and not yet in the main file. The argument -1 copies all pages in one step.
        sqlite3_backup* backup = sqlite3_backup_init(out, "main", mDb, "main");
        if (backup) {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        // Errors from init, step and finish are all left on the destination connection, so this
        // one check covers them, including a null backup.
        rc = sqlite3_errcode(out);
        // The copy carries the save's WAL flag; a backup is one file that opens on its own.
        if (rc == SQLITE_OK) rc = sqlite3_exec(out, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }
    // Read before the close, while the handle can still give its message.
    if (rc != SQLITE_OK) why = out ? sqlite3_errmsg(out) : sqlite3_errstr(rc);
    sqlite3_close_v2(out);
    if (rc == SQLITE_OK) {
        // SQLite has closed the file by now and wrote it without syncing, so a descriptor of our
        // own is used to force it to disk before the copy counts as done.
        const int fd = ::open(dest.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            rc = SQLITE_IOERR;
            why = "cannot sync " + dest + ": " + std::strerror(errno);
        }
        if (fd >= 0) ::close(fd);
    }
    // A failed copy leaves no partial file behind under this name.
    if (rc != SQLITE_OK) fs::remove(dest, ec);
    return rc == SQLITE_OK;
}

bool SaveFile::Settle(std::string& why) {
    if (Exec("PRAGMA wal_checkpoint(TRUNCATE)") && Exec("PRAGMA journal_mode=DELETE")) return true;
    why = "settle: " + ErrorText();
    return false;
}

// ---- files --------------------------------------------------------------------------------------

bool FileExists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link that points nowhere still counts as present
    // and its name as taken. A path that cannot be examined counts as absent.
    return fs::exists(fs::symlink_status(path, ec));
}

std::string FreeAsideName(const std::string& path, const std::string& tag, const std::string& stamp) {
    const std::string base = path + "." + tag + "-" + stamp;
    std::string name = base;
    // The first choice has no number: for save.db with tag "old" and stamp "5" the names tried are
    // save.db.old-5, save.db.old-5-2, save.db.old-5-3 and so on.
    for (int n = 2; FileExists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

bool MoveWithLog(const std::string& from, const std::string& to, std::string& why) {
    std::error_code ec;
    // The main file goes first, so if it cannot be moved, it and its log stay together under the
    // old name.
    fs::rename(from, to, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    // The old file's log and lock files must not be replayed into whatever comes next.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // The suffix is kept, so SQLite still finds the log beside the moved file when that is
        // opened under its new name.
        if (FileExists(from + suffix)) fs::rename(from + suffix, to + suffix, ec);
    }
    return true;
}

uint32_t WalFramesInIndex(const std::string& shmPath) {
    // The index header: version (4 bytes), unused (4), change counter (4), isInit (1),
    // big-endian checksums (1), page size (2), then mxFrame (4), in the machine's byte order.
    unsigned char header[20];
    const int fd = ::open(shmPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool read = regular && ::pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
    ::close(fd);
    if (!read || header[12] != 1) return 0;
    uint32_t frames = 0;
    std::memcpy(&frames, header + 16, sizeof frames);
    return frames;
}

bool SyncPath(const std::string& path, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (!synced) why = "cannot sync " + path + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return synced;
}

bool ReplaceAtomically(const std::string& target,
                       const std::function<bool(const std::string& temp, std::string& why)>& fill, std::string& why) {
    const std::string temp = target + ".tmp";
    std::error_code ec;
    auto removeTemp = [&] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(temp + suffix, ec);
    };
    removeTemp();  // left by a kill
    if (!fill(temp, why) || !SyncPath(temp, why)) {
        removeTemp();
        return false;
    }
    if (FileExists(temp + "-wal")) {
        why = "the new file still has a log";
        removeTemp();
        return false;
    }
    fs::remove(temp + "-shm", ec);
    fs::rename(temp, target, ec);
    if (ec) {
        why = "cannot rename " + temp + " to " + target + ": " + ec.message();
        removeTemp();
        return false;
    }
    const std::string folder = fs::path(target).parent_path().string();
    return SyncPath(folder.empty() ? "." : folder, why);
}

void SettleMovedSave(const std::string& path) {
    if (FileExists(path + "-wal")) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        }
        sqlite3_close_v2(db);
    }
    // Without a log the shared-memory file means nothing; with one SQLite could not merge, it
    // stays beside the copy.
    std::error_code ec;
    if (!FileExists(path + "-wal")) fs::remove(path + "-shm", ec);
}

}  // namespace backends
