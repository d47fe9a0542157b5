/*
 * Holds an exclusive advisory lock on a whole file for as long as a descriptor stays open. tryLock
 * makes one attempt, lockWithin repeats it until a deadline, and heldElsewhere asks without taking
 * anything. The object owns the descriptor in fd_, with -1 for none.
 */
#include "engine/platform/FileLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace engine {

namespace {

// The whole file, for writing.
struct flock wholeFile(short type) {
    // The empty braces zero l_pid, which the F_OFD commands require.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    // Length 0 reaches to the end of the file, however far it grows.
    lock.l_len = 0;
    return lock;
}

}  // namespace

FileLock::~FileLock() { release(); }

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileLock::Result FileLock::tryLock(const std::string& path, std::string* error) {
    // Any lock already held is given up first, even if the new attempt then fails.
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
    struct flock lock = wholeFile(F_WRLCK);
    // The lock belongs to this open file description, so a second FileLock in the same process is
    // refused too.
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        // Saved because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EAGAIN || err == EACCES) return Result::heldElsewhere;
        if (error) *error = "cannot lock " + path + ": " + std::strerror(err);
        return Result::failed;
    }
    fd_ = fd;
    return Result::taken;
}

FileLock::Result FileLock::lockWithin(const std::string& path, double seconds, std::string* error) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const Result r = tryLock(path, error);
        // Only a lock held elsewhere is worth retrying. The deadline is checked after the attempt,
        // so zero seconds still tries once.
        if (r != Result::heldElsewhere || std::chrono::steady_clock::now() >= until) return r;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool FileLock::heldElsewhere(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st;
    bool held = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        struct flock lock = wholeFile(F_WRLCK);
        // F_OFD_GETLK sets l_type to F_UNLCK if the write lock could be had; otherwise it
        // describes the lock in the way.
        held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    }
    ::close(fd);
    return held;
}

void FileLock::release() {
    if (fd_ < 0) return;
    // Closing the file's last descriptor lets go of the lock.
    ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
