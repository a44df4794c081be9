/*
 * Keeps numbered copies of a save beside it and finds one fit to restore. MakeBackup copies the
 * open save to a temporary name and rotates it in as number 1. FindGoodBackup runs CheckBackup
 * from the newest on, and InstallBackup copies a chosen one to a target path.
 */
#include "backends/store/SaveBackups.h"

#include <filesystem>
#include <system_error>

namespace backends {
namespace {
namespace fs = std::filesystem;
}  // namespace

std::string BackupPath(const std::string& savePath, int n) { return savePath + ".bak" + std::to_string(n); }

bool MakeBackup(const SaveFile& file, const std::string& savePath, std::string& why) {
    const std::string fresh = savePath + ".bak-new";
    // The copy is completed under a name of its own first, so a copy that fails has moved no older
    // backup.
    if (!file.CopyTo(fresh, why)) return false;
    std::error_code ec;
    fs::remove(BackupPath(savePath, kBackupsKept), ec);
    // Counting down frees each name before it is needed: with three kept, bak3 is already gone,
    // bak2 becomes bak3, then bak1 becomes bak2.
    for (int n = kBackupsKept - 1; n >= 1; --n) {
        if (FileExists(BackupPath(savePath, n))) fs::rename(BackupPath(savePath, n), BackupPath(savePath, n + 1), ec);
    }
    fs::rename(fresh, BackupPath(savePath, 1), ec);
    if (ec) {
        why = "cannot name it " + BackupPath(savePath, 1) + ": " + ec.message();
        fs::remove(fresh, ec);
        return false;
    }
    return true;
}

bool CheckBackup(const std::string& savePath, int n, SaveRead& read) {
    const std::string path = BackupPath(savePath, n);
    if (!FileExists(path)) {
        read = SaveRead{};
        read.state = SaveState::Unavailable;
        read.why = "no such file";
        return false;
    }
    // In read mode Open returns null for a salvaged file, so a backup with a damaged index is
    // rejected even when its rows could be read.
    const bool good = SaveFile::Open(path, SaveFile::Mode::Read, read) != nullptr && read.skipped.empty();
    if (good) return true;
    if (read.why.empty()) read.why = "unreadable rows";
    return false;
}

int FindGoodBackup(const std::string& savePath, SaveRead& read, std::string* rejected) {
    for (int n = 1; n <= kBackupsKept; ++n) {
        if (CheckBackup(savePath, n, read)) return n;
        if (rejected && FileExists(BackupPath(savePath, n))) {
            if (!rejected->empty()) *rejected += "; ";
            *rejected += BackupPath(savePath, n) + ": " + read.why;
        }
    }
    // When none passes, the caller gets an empty SaveRead and not the findings of the last backup
    // tried.
    read = SaveRead{};
    return 0;
}

bool InstallBackup(const std::string& savePath, int n, const std::string& target, std::string& why) {
    std::error_code ec;
    fs::copy_file(BackupPath(savePath, n), target, fs::copy_options::none, ec);
    if (ec) {
        why = ec.message();
        fs::remove(target, ec);
        return false;
    }
    return true;
}

}  // namespace backends
