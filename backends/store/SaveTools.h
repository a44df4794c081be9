#pragma once
// What `stackworks --restore-backup`, `--export-save` and `--import-save` do with the save in a
// data folder. Each returns the exit status (0 done, 1 refused or failed) and one line for the
// player. Nothing is ever deleted: a save that is replaced is moved aside first
// ("save.db.before-restore-YYYYMMDD-HHMMSS", "save.db.before-import-...", with its log merged
// into it), and a refused request changes nothing. Each takes the folder's lock first
// (SaveFolderLock) and refuses while a game holds it. The new save is written whole to a
// temporary file and renamed into place, never copied over the old one.

#include <cstddef>
#include <string>

namespace backends {

// The largest save text --import-save reads; a real save's text is a few hundred KB.
constexpr size_t kMaxSaveTextBytes = 16u << 20;

struct SaveToolResult {
    int status = 0;
    std::string message;
};

// Backup n (1 = newest) replaces the save, if it passes the open check; n = 0: the newest one
// that passes.
SaveToolResult RestoreBackup(const std::string& dataDir, int n);
// Writes the portable text of every entry of the save to `file`.
SaveToolResult ExportSave(const std::string& dataDir, const std::string& file);
// Replaces the save with the entries of a text made by ExportSave, after checking all of it.
SaveToolResult ImportSave(const std::string& dataDir, const std::string& file);

}  // namespace backends
