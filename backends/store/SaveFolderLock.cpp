/*
 * Takes an exclusive flock on save.lock in a folder without waiting, and answers in three ways: an
 * object owning the locked descriptor, an object holding -1 with the reason in why, or null with
 * the reason in why.
 */
#include "backends/store/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace backends {

SaveFolderLock::~SaveFolderLock() {
    if (mFd >= 0) ::close(mFd);  // closing lets go of the lock
}

std::string SaveFolderLock::BusyText(const std::string& folder) {
    return "another Stackworks is already using " + folder;
}

std::unique_ptr<SaveFolderLock> SaveFolderLock::Take(const std::string& folder, std::string& why) {
    why.clear();
    const std::string path = folder + "/save.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // flock needs no write access, so a lock file that already exists can still be locked here.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // read-only folder
    if (fd < 0) {
        why = "cannot create " + path + " (" + std::strerror(errno) + "), so other copies of the game are not kept out";
        return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(-1));
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(fd));
    // close may overwrite errno, so flock's error is kept first.
    const int error = errno;
    ::close(fd);
    // Only this failure gives null; others let the caller go on unlocked.
    if (error == EWOULDBLOCK) {
        why = BusyText(folder);
        return nullptr;
    }
    why = "cannot lock " + path + " (" + std::strerror(error) + "), so other copies of the game are not kept out";
    return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(-1));
}

}  // namespace backends
