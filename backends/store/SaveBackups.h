#pragma once
// Rotating backups of the save: copies of the last good save beside it, save.db.bak1 (the
// newest) to save.db.bak<kept>. Made by the store's writer; restored by the store when the
// save is damaged, and by `stackworks --restore-backup`.

#include <string>

#include "backends/store/SaveFile.h"

namespace backends {

constexpr int kBackupsKept = 3;

// "<savePath>.bak<n>".
std::string BackupPath(const std::string& savePath, int n);

// Copies `file` to a new newest backup: bak<kept> goes, the others move one up, the copy
// becomes bak1. False with why (the older backups are then as they were).
bool MakeBackup(const SaveFile& file, const std::string& savePath, std::string& why);

// Checks backup n read-only: true when it opens, passes the integrity check and every row reads.
bool CheckBackup(const std::string& savePath, int n, SaveRead& read);

// The newest backup that passes the check (1 = newest), or 0. `rejected` lists the others found
// with what was wrong with them.
int FindGoodBackup(const std::string& savePath, SaveRead& read, std::string* rejected = nullptr);

// Copies backup n to `target` (which must not exist). False with why.
bool InstallBackup(const std::string& savePath, int n, const std::string& target, std::string& why);

}  // namespace backends
