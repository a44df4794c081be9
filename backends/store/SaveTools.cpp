/*
 * Carries out one-off requests on the save in a data folder: put a backup in its place, write it
 * out as text, or replace it from such a text. The two replacing requests share an order: check
 * the source completely, move the current save aside, put the new one in place, and on failure
 * move the old one back. The source check comes first so that a bad backup or text is refused
 * while the save is still untouched.
 */
#include "backends/store/SaveTools.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backends/store/SaveBackups.h"
#include "backends/store/SaveFile.h"
#include "backends/store/SaveText.h"
#include "backends/store/SqlitePrefsStore.h"

namespace backends {
namespace {

// 64 << 20 is 67,108,864 bytes; a text of exactly that size is still accepted.
constexpr size_t kMaxTextBytes = 64u << 20;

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

std::string KeptNote(const std::string& kept) {
    return kept.empty() ? std::string() : "; the previous save is kept as " + kept;
}

}  // namespace

SaveToolResult RestoreBackup(const std::string& dataDir, int n) {
    const std::string save = SavePathIn(dataDir);
    SaveRead read;
    if (n == 0) {
        std::string rejected;
        // Replaces n with the number of the backup found, so the rest of the function works the
        // same for a chosen and a searched backup. Zero coming back means that none passed.
        n = FindGoodBackup(save, read, &rejected);
        if (n == 0) {
            return Refused("No backup of " + save + " passes the check" + (rejected.empty() ? "" : " (" + rejected + ")") +
                           "; nothing was changed");
        }
    } else if (!CheckBackup(save, n, read)) {
        return Refused(BackupPath(save, n) + " cannot be restored (" + read.why + "); nothing was changed");
    }
    std::string kept, why;
    if (!MoveCurrentAside(save, "before-restore", kept, why)) {
        return Refused("Cannot move " + save + " aside (" + why + "); nothing was changed");
    }
    if (!InstallBackup(save, n, save, why)) {
        std::string back;
        // Undoes the move above, so the player has the old save under its usual name again.
        if (!kept.empty()) MoveWithLog(kept, save, back);
        return Refused("Cannot copy " + BackupPath(save, n) + " to " + save + " (" + why + "); nothing was changed");
    }
    return Done("Restored " + save + " from " + BackupPath(save, n) + " (" + std::to_string(read.entries.size()) +
                " entries)" + KeptNote(kept));
}

SaveToolResult ExportSave(const std::string& dataDir, const std::string& file) {
    const std::string save = SavePathIn(dataDir);
    if (!FileExists(save)) return Refused("There is no save in " + dataDir);
    SaveRead read;
    // Open returns null for a salvaged file, yet all its rows were read, so its entries are
    // complete enough to export. A damaged one may have yielded just some rows and is refused. The
    // opened file is closed again at the end of this statement; `read` keeps the entries.
    const bool ok = SaveFile::Open(save, SaveFile::Mode::Read, read) != nullptr || read.state == SaveState::Salvaged;
    if (!ok) {
        return Refused("Cannot read " + save + " (" + read.why +
                       "); start the game once to repair it, or use --restore-backup");
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << EncodeSaveText(read.entries);
    // Closing before the test flushes what is still buffered, so a disk that fills up at the last
    // moment shows as a failed stream instead of a reported success.
    out.close();
    if (!out) return Refused("Cannot write " + file);
    return Done("Exported the " + std::to_string(read.entries.size()) + " entries of " + save + " to " + file);
}

SaveToolResult ImportSave(const std::string& dataDir, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Refused("Cannot read " + file + "; nothing was changed");
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().size() > kMaxTextBytes) return Refused(file + " is too large for a save text; nothing was changed");
    SaveEntries entries;
    std::string error;
    if (!DecodeSaveText(text.str(), entries, error)) return Refused(file + ": " + error + "; nothing was changed");

    const std::string save = SavePathIn(dataDir);
    std::string kept, why;
    if (!MoveCurrentAside(save, "before-import", kept, why)) {
        return Refused("Cannot move " + save + " aside (" + why + "); nothing was changed");
    }
    bool written = false;
    {
        // The block ends the life of `out`, closing the database before its files are removed or
        // the old save is renamed back below.
        SaveRead fresh;
        std::unique_ptr<SaveFile> out = SaveFile::Open(save, SaveFile::Mode::Write, fresh);
        int code = 0;
        why = fresh.why;
        // The chain stops at the first step that fails, and `why` then holds that step's reason;
        // it starts from fresh.why for the case where Open itself returned null.
        written = out && out->PrepareForWriting(why, code) && out->Write(SaveBatch::Full(entries), why, code);
    }
    if (!written) {
        // The half-written file is ours; the player's save goes back where it was.
        std::error_code ec;
        // The log and lock files go as well, since a leftover "-wal" would otherwise sit beside
        // the old save once that is back under this name. A file that does not exist is no error
        // for remove.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(save + suffix, ec);
        std::string back;
        if (!kept.empty()) MoveWithLog(kept, save, back);
        return Refused("Cannot write " + save + " (" + why + "); nothing was changed");
    }
    return Done("Imported " + std::to_string(entries.size()) + " entries from " + file + " into " + save + KeptNote(kept));
}

}  // namespace backends
