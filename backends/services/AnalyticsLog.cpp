/*
 * Turns each design event into one JSON line and appends it to the live file, opening and closing
 * that file per call. The only state kept between calls is whether the last write failed; the size
 * that decides on rotation is read from the file itself, so it holds across runs.
 */
#include "backends/services/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace platform {

AnalyticsLog::AnalyticsLog(std::string folder, long rotateBytes)
    : mFolder(std::move(folder)),
      mPath((std::filesystem::path(mFolder) / "analytics.jsonl").string()),
      mRotateBytes(rotateBytes) {}

std::string AnalyticsLog::FormatLine(int64_t t, std::string_view eventName) {
    // dump() escapes quotes and control characters; bad UTF-8 is replaced, never thrown.
    const std::string name =
        nlohmann::json(std::string(eventName)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return "{\"t\": " + std::to_string(t) + ", \"event\": " + name + "}\n";
}

void AnalyticsLog::DesignEvent(std::string_view eventName) {
    const std::string line = FormatLine(Clock().UnixSeconds(), eventName);
    std::error_code ec;
    std::filesystem::create_directories(mFolder, ec);
    int fd = ::open(mPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool written = false;
    int error = 0;
    struct stat st {};
    // The limit is tested before writing: at 1048576 bytes, a 90-byte line rotates a file of
    // 1048500. An empty file is exempt, so a line longer than the limit is still written.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size + static_cast<off_t>(line.size()) > mRotateBytes) {
        // Full: the older files move one up (the oldest goes), this one becomes ".1".
        ::close(fd);
        // Works from the oldest name down: ".1" replaces ".2", then the live file becomes ".1".
        // The other order would overwrite ".1" before it was kept. Rename errors are ignored,
        // since ".1" does not exist at the first rotation.
        for (int n = kFilesKept - 1; n >= 1; --n) {
            const std::string from = n == 1 ? mPath : mPath + "." + std::to_string(n - 1);
            std::filesystem::rename(from, mPath + "." + std::to_string(n), ec);
        }
        fd = ::open(mPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    if (fd >= 0) {
        ssize_t n;
        do {
            n = ::write(fd, line.data(), line.size());
        } while (n < 0 && errno == EINTR);
        written = n == static_cast<ssize_t>(line.size());
        // A short write sets no errno, so it is reported as a full disk.
        if (!written) error = n < 0 ? errno : ENOSPC;
        ::close(fd);
    } else {
        error = errno;
    }
    if (written) {
        mFailing = false;
        return;
    }
    if (!mFailing) {
        Log::Error("Analytics: cannot append to " + mPath + ": " + std::strerror(error) + " (event " +
                   std::string(eventName) + " lost)");
    }
    mFailing = true;
}

}  // namespace platform
