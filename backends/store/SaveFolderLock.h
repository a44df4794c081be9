#pragma once
// One game per save folder: an advisory lock (flock) on "<folder>/save.lock", held for as long
// as the object lives (the whole run of the game, or one save tool). Two games on one folder
// would write over each other's progress; a save tool under a running game would move the
// game's save away from under it. The lock goes with the process, so a killed game never
// leaves the folder locked.

#include <memory>
#include <string>

namespace backends {

class SaveFolderLock {
public:
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    // The lock; null when another Stackworks holds it (why: BusyText). When the lock file
    // cannot be made at all (a read-only folder) there is nothing another game could write
    // either: the result holds no lock and `why` says so, for a warning.
    static std::unique_ptr<SaveFolderLock> Take(const std::string& folder, std::string& why);

    // "another Stackworks is already using <folder>"
    static std::string BusyText(const std::string& folder);

private:
    explicit SaveFolderLock(int fd) : mFd(fd) {}
    int mFd = -1;
};

}  // namespace backends
