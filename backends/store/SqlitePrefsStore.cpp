#include "backends/store/SqlitePrefsStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "backends/store/SaveBackups.h"
#include "backends/store/SaveFile.h"
#include "backends/store/SaveWriter.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace backends {
namespace {
namespace fs = std::filesystem;
}  // namespace

std::string SaveStamp() {
    const platform::CivilTime t = platform::CivilFromLocalMillis(platform::Clock().LocalMillis());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

SqlitePrefsStore::SqlitePrefsStore(std::string path, Options options)
    : mPath(std::move(path)), mOptions(std::move(options)) {
    if (!mOptions.gameSeconds) mOptions.gameSeconds = [] { return platform::Time::UnscaledTime(); };
    mLastBackupAt = mOptions.gameSeconds();
    if (mPath.empty()) {
        mMemoryOnlyWhy = "no save file";
        platform::Log::Error("No save file path; progress will not be saved");
        return;
    }
    std::string problem;
    std::unique_ptr<SaveFile> file = OpenChecked(problem);
    ClearPending();
    if (!mMemoryOnlyWhy.empty()) return;
    mWriter = std::make_unique<SaveWriter>(mPath, std::move(file), problem);
}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (!mWriter) return;
    // What was saved is written; changes never saved are not (unless the file had to be
    // replaced, which takes the whole memory). Then the backup of the game's quit.
    if (!mWriter->WaitIdle() && mWriter->FullWriteWanted()) Submit(false);
    SaveWriter::Job quit;
    quit.backup = true;
    quit.stamp = SaveStamp();
    mWriter->Submit(std::move(quit));
    mWriter->WaitIdle();
    LogReports();
    mWriter.reset();
}

// Opens, checks and reads the file, dealing with damage as the header describes. Returns the
// file ready for writing, or null when it cannot be written yet (mMemoryOnlyWhy set when it
// must not be written at all; `problem` says why otherwise).
std::unique_ptr<SaveFile> SqlitePrefsStore::OpenChecked(std::string& problem) {
    const bool existed = FileExists(mPath);
    ReportLostLog();
    SaveRead read;
    std::unique_ptr<SaveFile> file = SaveFile::Open(mPath, SaveFile::Mode::Write, read);
    LogRows(read);
    switch (read.state) {
        case SaveState::Good:
            // An empty table is a new game only when no backup remembers one.
            if (existed && read.entries.empty() && read.skipped.empty() && AnyBackupHoldsProgress(mPath)) {
                file.reset();
                read.state = SaveState::Damaged;
                read.why = "its prefs table is empty while a backup holds progress";
                return MoveAsideAndRestore(read, problem);
            }
            return ReadyForWriting(std::move(file), std::move(read.entries), false, problem);
        case SaveState::Repaired:
            platform::Log::Warning("Save file " + mPath + ": its key index did not match its rows (" + read.why +
                                   "); rebuilt the index (REINDEX), every entry kept");
            return ReadyForWriting(std::move(file), std::move(read.entries), false, problem);
        case SaveState::Unavailable:
            KeepWhatCanBeRead(read.why, existed, problem);
            return nullptr;
        case SaveState::Salvaged:
        case SaveState::Damaged:
            return MoveAsideAndRestore(read, problem);
    }
    return nullptr;
}

// The log holds the last commits until they are merged into the file (after every save).
// When it is gone while the shared-memory index still counts frames in it, the game was
// stopped between a save and its merge and the log went missing since: that save is lost.
void SqlitePrefsStore::ReportLostLog() {
    if (FileExists(mPath + "-wal") || !FileExists(mPath + "-shm")) return;
    const uint32_t frames = WalFramesInIndex(mPath + "-shm");
    if (frames == 0) return;
    mLostLog = true;
    platform::Log::Error("Save file " + mPath + ": its log " + mPath + "-wal is missing while " + mPath +
                         "-shm says it held " + std::to_string(frames) +
                         " pages; the last seconds of play before the game stopped may be lost");
}

void SqlitePrefsStore::LogRows(const SaveRead& read) {
    for (const std::string& line : read.skipped) platform::Log::Error("Save file " + mPath + ": " + line);
    for (const std::string& line : read.notes) platform::Log::Warning("Save file " + mPath + ": " + line);
}

// A file that cannot be used right now is never moved: it is not damaged. Its entries are kept
// when it can at least be read; when it cannot, nothing is ever written over it.
void SqlitePrefsStore::KeepWhatCanBeRead(const std::string& why, bool existed, std::string& problem) {
    SaveRead readOnly;
    auto readableAs = [&](SaveFile::Mode mode) {
        return SaveFile::Open(mPath, mode, readOnly) != nullptr || readOnly.state == SaveState::Salvaged;
    };
    if (existed && !readableAs(SaveFile::Mode::Read) && !readableAs(SaveFile::Mode::Immutable)) {
        mMemoryOnlyWhy = why;
        platform::Log::Error("Cannot open save file " + mPath + " (" + why + "); progress will not be saved");
        return;
    }
    LogRows(readOnly);
    for (auto& [key, value] : readOnly.entries) LoadEntry(key, std::move(value));
    problem = why;
    platform::Log::Error("Cannot " + std::string(existed ? "write" : "create") + " save file " + mPath + " (" + why +
                         "); the game plays on and tries again at every save");
}

// The damaged file goes aside as it was found; in its place comes a fresh file with every row
// it still had (Salvaged), or the newest backup that passes the check, or nothing.
std::unique_ptr<SaveFile> SqlitePrefsStore::MoveAsideAndRestore(SaveRead& read, std::string& problem) {
    const std::string where = "Save file " + mPath;
    const bool salvaged = read.state == SaveState::Salvaged;
    // The backup goes whole onto the disk beside the save before the save moves: there is
    // never a moment without a save.db that holds the progress.
    std::string rejected, installWhy;
    int restore = 0;
    const std::string staged = mPath + ".restore";
    if (!salvaged) {
        SaveRead backup;
        restore = FindGoodBackup(mPath, backup, &rejected);
        if (restore != 0 && !InstallBackup(mPath, restore, staged, installWhy)) restore = -restore;
    }
    const std::string aside = FreeAsideName(mPath, "damaged", SaveStamp());
    std::string moveWhy;
    if (!MoveWithLog(mPath, aside, moveWhy)) {
        std::error_code ec;
        fs::remove(staged, ec);
        mMemoryOnlyWhy = read.why;
        platform::Log::Error(where + " is damaged (" + read.why + ") and could not be moved to " + aside + " (" +
                             moveWhy + "); progress will not be saved");
        if (salvaged) {
            for (auto& [key, value] : read.entries) LoadEntry(key, std::move(value));
        }
        return nullptr;
    }
    mMovedAside = aside;
    SaveEntries entries;
    std::string outcome;
    if (salvaged) {
        entries = std::move(read.entries);
        outcome = "wrote a fresh save from the " + std::to_string(entries.size()) + " entries that could still be read";
    } else {
        // A backup is a whole save; the rows read before the damage are not.
        std::error_code ec;
        if (restore > 0) fs::rename(staged, mPath, ec);
        if (ec) installWhy = "cannot rename " + staged + ": " + ec.message();
        if (restore > 0 && !ec) {
            std::string syncWhy;  // the rename is done; a folder that cannot be synced changes nothing now
            const std::string folder = fs::path(mPath).parent_path().string();
            SyncPath(folder.empty() ? "." : folder, syncWhy);
            mRestoredFrom = BackupPath(mPath, restore);
            const std::string age = BackupAge(mPath, restore);
            outcome = "restored the backup " + mRestoredFrom + (age.empty() ? "" : " (" + age + ")");
        } else {
            fs::remove(staged, ec);
            mStartedFresh = true;
            outcome = "started a fresh save";
            if (restore != 0) {
                outcome += " (the backup could not be copied: " + installWhy + ")";
            }
            if (!rejected.empty()) outcome += " (no backup passed the check: " + rejected + ")";
        }
    }
    platform::Log::Error(where + " is damaged (" + read.why + "); moved it to " + aside + " and " + outcome);
    SaveRead again;
    std::unique_ptr<SaveFile> file = SaveFile::Open(mPath, SaveFile::Mode::Write, again);
    if (!mRestoredFrom.empty()) entries = std::move(again.entries);
    if (!file) {
        for (auto& [key, value] : entries) LoadEntry(key, std::move(value));
        problem = again.why;
        platform::Log::Error("Cannot create a fresh save file " + mPath + " (" + again.why +
                             "); the game plays on and tries again at every save");
        return nullptr;
    }
    // Rows rescued from the damaged file are written before play starts: until then they would
    // exist in memory only.
    return ReadyForWriting(std::move(file), std::move(entries), salvaged, problem);
}

// The entries go into memory; the file is made ready for writing (and given every entry at
// once when writeAll). Null when it cannot be written yet.
std::unique_ptr<SaveFile> SqlitePrefsStore::ReadyForWriting(std::unique_ptr<SaveFile> file, SaveEntries entries,
                                                            bool writeAll, std::string& problem) {
    std::string why;
    int code = 0;
    const bool ready =
        file->PrepareForWriting(why, code) && (!writeAll || file->Write(SaveBatch::Full(entries), why, code));
    for (auto& [key, value] : entries) LoadEntry(key, std::move(value));
    if (ready) return file;
    problem = why;
    platform::Log::Error("Cannot write save file " + mPath + " (" + why +
                         "); the game plays on and tries again at every save");
    return nullptr;
}

void SqlitePrefsStore::Submit(bool backup) {
    SaveWriter::Job job;
    job.full = mWriter->TakeFullWriteWish();
    const double now = mOptions.gameSeconds();
    if (!backup && PendingChanges() > 0 && now - mLastBackupAt >= mOptions.backupEverySeconds) backup = true;
    // A failing writer holds changes to try again, with or without new ones.
    if (!job.full && PendingChanges() == 0 && !backup && !mWriter->Failing()) return;
    if (backup) mLastBackupAt = now;
    if (job.full) {
        job.batch = SaveBatch::Full(Entries());
    } else {
        // The keys move over from the pending set without copies; only the values are copied.
        job.batch.clearAll = ClearAllPending();
        const auto& entries = Entries();
        std::set<std::string> keys = TakeDirtyKeys();
        job.batch.changes.reserve(keys.size());
        while (!keys.empty()) {
            auto node = keys.extract(keys.begin());
            auto it = entries.find(node.value());
            job.batch.changes.emplace_back(std::move(node.value()),
                                           it == entries.end() ? std::nullopt : std::optional(it->second));
        }
    }
    job.backup = backup;
    job.stamp = SaveStamp();
    ClearPending();
    mWriter->Submit(std::move(job));
}

bool SqlitePrefsStore::Save() {
    if (!mWriter) return false;  // memory only: reported once when the store opened
    LogReports();
    Submit(false);
    return !mWriter->Failing();
}

bool SqlitePrefsStore::Flush() {
    if (!mWriter) return false;
    bool written = false;
    // A write that finds the file damaged asks for the whole memory; the second round sends it.
    for (int round = 0; round < 2; ++round) {
        Submit(false);
        written = mWriter->WaitIdle();
        if (written || !mWriter->FullWriteWanted()) break;
    }
    LogReports();
    return written;
}

bool SqlitePrefsStore::Backup() {
    if (!mWriter) return false;
    const int before = mWriter->BackupsMade();
    Submit(true);
    mWriter->WaitIdle();
    LogReports();
    return mWriter->BackupsMade() > before;
}

std::optional<platform::PrefValue> SqlitePrefsStore::BackupValue(const std::string& key) {
    if (!mBackupEntries) {
        if (mWriter) mWriter->WaitIdle();  // no backup is being made while it is read
        SaveRead read;
        FindGoodBackup(mPath, read);
        mBackupEntries = std::move(read.entries);
    }
    const auto it = mBackupEntries->find(key);
    return it == mBackupEntries->end() ? std::nullopt : std::optional<platform::PrefValue>(it->second);
}

platform::PrefsStore::Loss SqlitePrefsStore::LossAtStart() const {
    if (mStartedFresh) return Loss::Everything;
    return mLostLog ? Loss::LastSave : Loss::None;
}

std::string SqlitePrefsStore::WriteProblem() {
    if (!mWriter) return mMemoryOnlyWhy;
    LogReports();
    return mWriter->Problem();
}

void SqlitePrefsStore::LogReports() {
    for (const platform::LogLine& line : mWriter->TakeReports()) platform::Log::Write(line.level, line.text);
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
