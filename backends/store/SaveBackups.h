#pragma once
// Rotating backups of the save: copies of the last good save beside it, save.db.bak1 (the
// newest) to save.db.bak<kept>. Made by the store's writer; restored by the store when the
// save is damaged, and by `stackworks --restore-backup`.
//
// A rotation never pushes out the only backup that holds the game's furthest progress for a
// copy that holds less (platform::SaveProgress): that backup then stays where it is and the
// younger ones rotate past it. So a save that lost its progress, written over and over, cannot
// take every backup with it.

#include <string>

#include "backends/store/SaveFile.h"

namespace backends {

constexpr int kBackupsKept = 3;

// "<savePath>.bak<n>".
std::string BackupPath(const std::string& savePath, int n);

// Copies `file` to a new newest backup: the oldest goes (unless it alone holds more progress
// than the rest, see above; `kept` then says so), the others move one up, the copy becomes
// bak1. False with why (the older backups are then as they were).
bool MakeBackup(const SaveFile& file, const std::string& savePath, std::string& why, std::string* kept = nullptr);

// Checks backup n read-only: true when it opens, passes the integrity check and every row reads.
bool CheckBackup(const std::string& savePath, int n, SaveRead& read);

// The newest backup that passes the check and holds progress, else the newest that passes
// the check (1 = newest), or 0. `rejected` lists the others found with what was wrong.
int FindGoodBackup(const std::string& savePath, SaveRead& read, std::string* rejected = nullptr);

// Whether any backup that passes the check holds progress.
bool AnyBackupHoldsProgress(const std::string& savePath);

// Copies backup n over `target` through a temporary file (ReplaceAtomically). False with why.
bool InstallBackup(const std::string& savePath, int n, const std::string& target, std::string& why);

// How long ago backup n was made, as "made 3 minutes ago"; empty when unknown.
std::string BackupAge(const std::string& savePath, int n);

}  // namespace backends
