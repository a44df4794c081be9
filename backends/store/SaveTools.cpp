#include "backends/store/SaveTools.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "backends/store/SaveBackups.h"
#include "backends/store/SaveFile.h"
#include "backends/store/SaveFolderLock.h"
#include "backends/store/SaveText.h"
#include "backends/store/SqlitePrefsStore.h"
#include "platform/FileRead.h"

namespace backends {
namespace {

SaveToolResult Done(std::string message) { return {0, std::move(message)}; }
SaveToolResult Refused(std::string message) { return {1, std::move(message)}; }

// Moves the current save (if any) aside before something replaces it; `kept` is its new name.
bool MoveCurrentAside(const std::string& save, const std::string& tag, std::string& kept, std::string& why) {
    // Having no save counts as success and leaves `kept` empty. Callers rely on that: an empty
    // `kept` means there is nothing to move back after a failure and nothing to mention in the
    // message.
    kept.clear();
    if (!FileExists(save)) return true;
    kept = FreeAsideName(save, tag, SaveStamp());
    return MoveWithLog(save, kept, why);
}

// A new save written whole beside the old one (`staged`, on the disk already) takes its place:
// the old one moves aside with its log, merged into it afterwards, and `staged` is renamed to
// save.db. A kill at any moment leaves either save whole under one of the names. On failure
// the old save is back and `staged` removed.
bool PutInPlace(const std::string& staged, const std::string& save, const std::string& tag, std::string& kept,
                std::string& why) {
    std::error_code ec;
    if (!MoveCurrentAside(save, tag, kept, why)) {
        std::filesystem::remove(staged, ec);
        return false;
    }
    std::filesystem::rename(staged, save, ec);
    if (ec) {
        why = ec.message();
        std::filesystem::remove(staged, ec);
        std::string back;
        if (!kept.empty()) MoveWithLog(kept, save, back);
        return false;
    }
    const std::string folder = std::filesystem::path(save).parent_path().string();
    if (!SyncPath(folder.empty() ? "." : folder, why)) return false;
    if (!kept.empty()) SettleMovedSave(kept);
    return true;
}

// The save tools never run beside a game on the same folder: the game would go on writing
// the save they just replaced. Null (and `refused` filled) when a game holds the folder.
std::unique_ptr<SaveFolderLock> LockFolder(const std::string& dataDir, SaveToolResult& refused) {
    std::string why;
    std::unique_ptr<SaveFolderLock> lock = SaveFolderLock::Take(dataDir, why);
    if (!lock) refused = Refused(why + "; quit it first, nothing was changed");
    return lock;
}

std::string KeptNote(const std::string& kept) {
    return kept.empty() ? std::string() : "; the previous save is kept as " + kept;
}

}  // namespace

SaveToolResult RestoreBackup(const std::string& dataDir, int n) {
    SaveToolResult refused;
    const auto lock = LockFolder(dataDir, refused);
    if (!lock) return refused;
    const std::string save = SavePathIn(dataDir);
    SaveRead read;
    if (n == 0) {
        std::string rejected;
        n = FindGoodBackup(save, read, &rejected);
        if (n == 0) {
            return Refused("No backup of " + save + " passes the check" + (rejected.empty() ? "" : " (" + rejected + ")") +
                           "; nothing was changed");
        }
    } else if (!CheckBackup(save, n, read)) {
        return Refused(BackupPath(save, n) + " cannot be restored (" + read.why + "); nothing was changed");
    }
    std::string kept, why;
    const std::string staged = save + ".restore";
    if (!InstallBackup(save, n, staged, why)) {
        return Refused("Cannot copy " + BackupPath(save, n) + " (" + why + "); nothing was changed");
    }
    if (!PutInPlace(staged, save, "before-restore", kept, why)) {
        return Refused("Cannot put " + BackupPath(save, n) + " in place of " + save + " (" + why +
                       "); nothing was changed");
    }
    return Done("Restored " + save + " from " + BackupPath(save, n) + " (" + std::to_string(read.entries.size()) +
                " entries)" + KeptNote(kept));
}

SaveToolResult ExportSave(const std::string& dataDir, const std::string& file) {
    SaveToolResult refused;
    const auto lock = LockFolder(dataDir, refused);
    if (!lock) return refused;
    const std::string save = SavePathIn(dataDir);
    if (!FileExists(save)) return Refused("There is no save in " + dataDir);
    // Writing the text over the save (or its log, or the lock) would destroy what is exported.
    std::error_code ec;
    for (const char* own : {"", "-wal", "-shm"}) {
        if (FileExists(file) && std::filesystem::equivalent(file, save + own, ec)) {
            return Refused(file + " is the save itself; export to another file, nothing was changed");
        }
    }
    SaveRead read;
    const bool ok = SaveFile::Open(save, SaveFile::Mode::Read, read) != nullptr || read.state == SaveState::Salvaged;
    if (!ok) {
        return Refused("Cannot read " + save + " (" + read.why +
                       "); start the game once to repair it, or use --restore-backup");
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << EncodeSaveText(read.entries);
    out.close();
    if (!out) return Refused("Cannot write " + file);
    return Done("Exported the " + std::to_string(read.entries.size()) + " entries of " + save + " to " + file);
}

SaveToolResult ImportSave(const std::string& dataDir, const std::string& file) {
    SaveToolResult refused;
    const auto lock = LockFolder(dataDir, refused);
    if (!lock) return refused;
    std::string text, error;
    if (!platform::ReadFileUpTo(file, kMaxSaveTextBytes, text, error)) {
        return Refused("Cannot read " + error + "; nothing was changed");
    }
    SaveEntries entries;
    if (!DecodeSaveText(text, entries, error)) return Refused(file + ": " + error + "; nothing was changed");
    text = std::string();

    // The new save is written whole beside the old one, which stays untouched until the new
    // one is on the disk; a kill at any moment leaves one of the two as save.db.
    const std::string save = SavePathIn(dataDir);
    std::string kept, why;
    auto fill = [&](const std::string& temp, std::string& fillWhy) {
        SaveRead fresh;
        std::unique_ptr<SaveFile> out = SaveFile::Open(temp, SaveFile::Mode::Write, fresh);
        int code = 0;
        fillWhy = fresh.why;
        return out && out->PrepareForWriting(fillWhy, code) && out->Write(SaveBatch::Full(entries), fillWhy, code) &&
               out->Settle(fillWhy);
    };
    const std::string staged = save + ".import";
    if (!ReplaceAtomically(staged, fill, why) || !PutInPlace(staged, save, "before-import", kept, why)) {
        return Refused("Cannot write " + save + " (" + why + "); nothing was changed");
    }
    return Done("Imported " + std::to_string(entries.size()) + " entries from " + file + " into " + save + KeptNote(kept));
}

}  // namespace backends
