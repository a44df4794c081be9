/*
 * Loads a whole regular file into a string under a size limit and words the refusals. ReadFileUpTo
 * opens the path, checks kind and size on the open descriptor, then reads to the end of the file,
 * treating the reported size as a first guess only. Every exit after a successful open closes the
 * descriptor.
 */
#include "platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

namespace platform {

// A larger unit is used only when it divides exactly: 1536 stays "1536 bytes", and 1 MB plus 1024
// bytes becomes "1025 KB".
std::string SizeText(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

bool ReadFileUpTo(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
    out.clear();
    // Without O_NONBLOCK, opening a pipe nobody writes to waits for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    // Asking the descriptor rather than the path means the checks describe the very file that is
    // read below.
    if (::fstat(fd, &st) != 0) {
        error = path + ": cannot be read (" + std::strerror(errno) + ")";
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        const char* kind = S_ISDIR(st.st_mode)                              ? "a folder"
                           : S_ISFIFO(st.st_mode)                           ? "a pipe"
                           : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)     ? "a device"
                           : S_ISSOCK(st.st_mode)                           ? "a socket"
                                                                            : "something else";
        error = path + ": is " + std::string(kind) + ", not a regular file";
        ::close(fd);
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = path + ": is " + std::to_string(static_cast<long long>(st.st_size)) + " bytes, more than the " +
                SizeText(maxBytes) + " allowed";
        ::close(fd);
        return false;
    }
    // The size may change while it is read: never more than the limit.
    out.resize(static_cast<size_t>(st.st_size));
    size_t have = 0;
    for (;;) {
        if (have == out.size()) {
            if (out.size() > maxBytes) break;
            // One byte past the limit is enough to show the file is too large, so the buffer stops
            // at maxBytes + 1. With a limit of 100, a 10-byte file fills 10 bytes, the buffer
            // grows to 101, and the next read returns 0.
            out.resize(std::min(maxBytes + 1, out.size() + 65536));
        }
        const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = path + ": cannot be read (" + std::strerror(errno) + ")";
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    ::close(fd);
    // Cuts off the spare room added for the last read.
    out.resize(have);
    if (have > maxBytes) {
        error = path + ": grew past the " + SizeText(maxBytes) + " allowed while it was read";
        out.clear();
        return false;
    }
    return true;
}

}  // namespace platform
