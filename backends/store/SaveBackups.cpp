/*
 * Keeps a short numbered series of copies beside a save and finds, checks and restores them.
 * Making a backup writes the new copy under a spare name, compares its progress with the numbered
 * ones to choose which file goes, then shifts the rest up by renaming. Restoring runs the other
 * way: a search from the newest number picks a file that reads fully, and installing copies it
 * over the target. The file names are the only state, so each call looks at the disk afresh.
 */
#include "backends/store/SaveBackups.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/SaveProgress.h"

namespace backends {
namespace {
namespace fs = std::filesystem;

// A missing file and one that SaveFile::Open refuses both give nullopt, so a damaged backup counts
// as holding nothing. Skipped rows don't matter here, unlike in CheckBackup.
std::optional<platform::SaveProgress> ProgressOfFile(const std::string& path) {
    SaveRead read;
    if (!FileExists(path) || !SaveFile::Open(path, SaveFile::Mode::Read, read)) return std::nullopt;
    return platform::ProgressOf(read.entries);
}

// True when the oldest backup alone holds the furthest progress and the fresh copy holds less.
bool OldestMustStay(const std::string& savePath, const std::string& fresh, std::string* kept) {
    const std::optional<platform::SaveProgress> oldest = ProgressOfFile(BackupPath(savePath, kBackupsKept));
    if (!oldest || !oldest->any) return false;
    // Equal progress counts as far enough, so a tie lets the oldest go.
    auto asFar = [&](const std::optional<platform::SaveProgress>& p) { return p && p->any && !p->LessThan(*oldest); };
    if (asFar(ProgressOfFile(fresh))) return false;
    for (int n = 1; n < kBackupsKept; ++n) {
        if (asFar(ProgressOfFile(BackupPath(savePath, n)))) return false;
    }
    if (kept) {
        *kept = BackupPath(savePath, kBackupsKept) + " holds more progress than the save (" +
                std::to_string(static_cast<long long>(oldest->playSeconds)) + " s played); kept, the younger backups rotate";
    }
    return true;
}

}  // namespace

std::string BackupPath(const std::string& savePath, int n) { return savePath + ".bak" + std::to_string(n); }

bool MakeBackup(const SaveFile& file, const std::string& savePath, std::string& why, std::string* kept) {
    const std::string fresh = savePath + ".bak-new";
    if (!file.CopyTo(fresh, why)) return false;
    // With three kept, the usual drop is 3: bak3 goes, bak2 and bak1 move up. When bak3 must stay,
    // drop is 2: bak2 goes, bak1 becomes bak2 and bak3 is untouched.
    const int drop = OldestMustStay(savePath, fresh, kept) ? kBackupsKept - 1 : kBackupsKept;
    std::error_code ec;
    fs::remove(BackupPath(savePath, drop), ec);
    // Runs from high to low so each rename lands on a number already vacated.
    for (int n = drop - 1; n >= 1; --n) {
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
    const bool good = SaveFile::Open(path, SaveFile::Mode::Read, read) != nullptr && read.skipped.empty();
    if (good) return true;
    // Open leaves no reason when it succeeds, so this covers a file refused only for its skipped
    // rows.
    if (read.why.empty()) read.why = "unreadable rows";
    return false;
}

int FindGoodBackup(const std::string& savePath, SaveRead& read, std::string* rejected) {
    int firstGood = 0;
    SaveRead firstGoodRead;
    for (int n = 1; n <= kBackupsKept; ++n) {
        if (CheckBackup(savePath, n, read)) {
            if (platform::ProgressOf(read.entries).any) return n;
            if (firstGood == 0) {
                firstGood = n;
                // Saved aside because the next CheckBackup overwrites `read`.
                firstGoodRead = std::move(read);
            }
            continue;
        }
        // A number with no file is not reported as rejected.
        if (rejected && FileExists(BackupPath(savePath, n))) {
            if (!rejected->empty()) *rejected += "; ";
            *rejected += BackupPath(savePath, n) + ": " + read.why;
        }
    }
    read = std::move(firstGoodRead);
    return firstGood;
}

bool AnyBackupHoldsProgress(const std::string& savePath) {
    SaveRead read;
    const int n = FindGoodBackup(savePath, read);
    return n != 0 && platform::ProgressOf(read.entries).any;
}

bool InstallBackup(const std::string& savePath, int n, const std::string& target, std::string& why) {
    const std::string from = BackupPath(savePath, n);
    return ReplaceAtomically(
        target,
        [&](const std::string& temp, std::string& fillWhy) {
            std::error_code ec;
            fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
            if (ec) fillWhy = "cannot copy " + from + ": " + ec.message();
            return !ec;
        },
        why);
}

std::string BackupAge(const std::string& savePath, int n) {
    std::error_code ec;
    // Renaming keeps the write time, so the age survives rotation.
    const auto made = fs::last_write_time(BackupPath(savePath, n), ec);
    if (ec) return {};
    const auto age = std::chrono::duration_cast<std::chrono::seconds>(fs::file_time_type::clock::now() - made).count();
    // A file time in the future, as after the clock was set back, gives no age.
    if (age < 0) return {};
    auto unit = [](long long v, const char* one) { return std::to_string(v) + " " + one + (v == 1 ? "" : "s"); };
    // Each unit starts at two, so 119 stays "119 seconds" and 120 becomes "2 minutes".
    if (age < 120) return "made " + unit(age, "second") + " ago";
    if (age < 2 * 3600) return "made " + unit(age / 60, "minute") + " ago";
    if (age < 2 * 86400) return "made " + unit(age / 3600, "hour") + " ago";
    return "made " + unit(age / 86400, "day") + " ago";
}

}  // namespace backends
