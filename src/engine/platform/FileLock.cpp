/*
 * Holds an exclusive flock through one descriptor: fd_ is -1 when nothing is held, otherwise the
 * open, locked file. tryLock stores the descriptor only once every check has passed; release, the
 * destructor and move assignment give it up.
 */
#include "engine/platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

FileLock::~FileLock() { release(); }

// Leaves -1 in the source, so the descriptor is not closed twice.
FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileLock::Result FileLock::tryLock(const std::string& path, std::string* error) {
    // flock belongs to the open file, not to the process: without this, locking the same path
    // again would meet this object's own lock and report heldElsewhere. A failed call has
    // therefore also given up the earlier lock.
    release();
    // Non-blocking, so a pipe put in the lock file's place cannot make the open wait.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return Result::failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error) *error = "cannot lock " + path + ": not a regular file";
        return Result::failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::heldElsewhere;
        if (error) *error = "cannot lock " + path + ": " + std::strerror(err);
        return Result::failed;
    }
    fd_ = fd;
    return Result::taken;
}

void FileLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
