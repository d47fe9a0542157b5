#include "engine/platform/SafeFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace engine {

namespace {

std::string describe(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

// The directory part of a path, for syncing the entry a rename made.
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where the symbolic links at `path` lead (the path itself when it is none). A link that goes
// round in circles, or too deep, is an error.
bool resolveLinks(const std::string& path, std::string& target, int& err) {
    target = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096), '\0');
        const ssize_t n = ::readlink(target.c_str(), to.data(), to.size());
        if (n < 0) {
            err = errno;
            return false;
        }
        to.resize(static_cast<std::size_t>(n));
        target = !to.empty() && to[0] == '/' ? to : directoryOf(target) + "/" + to;
    }
    err = ELOOP;
    return false;
}

// A name no other write, in this process or another, uses at the same time: the process id
// and 64 bits that differ between writes.
std::string uniquePart() {
    static std::atomic<std::uint64_t> counter{0};
    static const std::uint64_t seed = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t x = seed ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull) ^ now;
    x ^= x >> 31, x *= 0xBF58476D1CE4E5B9ull, x ^= x >> 29;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%ld.%016llx", static_cast<long>(::getpid()), static_cast<unsigned long long>(x));
    return buf;
}

bool allOf(std::string_view s, bool (*is)(char)) {
    if (s.empty()) return false;
    for (char c : s)
        if (!is(c)) return false;
    return true;
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); }

// Takes the temporary's lock and removes it, unless a live writer holds it.
bool removeIfStale(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) {
        // No writer makes anything but a file; something else under such a name (a pipe left
        // in the way) is no one's temporary and would only block the name.
        return !S_ISDIR(st.st_mode) && ::unlink(path.c_str()) == 0;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    bool removed = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) removed = ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

}  // namespace

bool SafeFileWriter::isTemporaryName(std::string_view entry, std::string_view fileName) {
    if (!entry.ends_with(".tmp")) return false;
    std::string_view rest = entry.substr(0, entry.size() - 4);
    // The name today's game wrote before temporaries had names of their own.
    if (!fileName.empty() && rest == fileName) return true;
    const std::size_t hexDot = rest.rfind('.');
    if (hexDot == std::string_view::npos || rest.size() - hexDot - 1 != 16 || !allOf(rest.substr(hexDot + 1), isHex))
        return false;
    rest = rest.substr(0, hexDot);
    const std::size_t pidDot = rest.rfind('.');
    if (pidDot == std::string_view::npos || pidDot == 0 || !allOf(rest.substr(pidDot + 1), isDigit)) return false;
    return fileName.empty() || rest.substr(0, pidDot) == fileName;
}

int SafeFileWriter::removeStaleTemporaries(const std::string& dir, std::string_view fileName) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    std::vector<std::string> candidates;
    while (const dirent* e = ::readdir(d))
        if (isTemporaryName(e->d_name, fileName)) candidates.emplace_back(e->d_name);
    ::closedir(d);
    int removed = 0;
    for (const std::string& name : candidates) removed += removeIfStale(dir + "/" + name);
    return removed;
}

SafeFileWriter::SafeFileWriter(std::string path) : path_(std::move(path)) {
    if (!Files::stageAllowed("open", path_)) {
        fail("cannot create", EACCES);
        return;
    }
    int err = 0;
    if (!resolveLinks(path_, target_, err)) {
        target_ = path_;
        fail("cannot create", err);
        return;
    }
    // What a crashed write of this file left behind goes first.
    removeStaleTemporaries(directoryOf(target_), baseNameOf(target_));
    if (!createTemporary()) return;
    // The new file is the old one in all but its bytes: its mode, and its owner and group where
    // this process may give them (root may; anyone may keep a group they belong to).
    struct stat old;
    if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (::fchown(fd_, old.st_uid, old.st_gid) != 0) (void)!::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
        ::fchmod(fd_, old.st_mode & 07777);
    }
}

bool SafeFileWriter::createTemporary() {
    const std::string dir = directoryOf(target_), base = baseNameOf(target_);
    for (int attempt = 0; attempt < 8; ++attempt) {
        tmp_ = dir + "/" + base + "." + uniquePart() + ".tmp";
        // A name of its own, made afresh: opening it never waits and never meets another's.
        fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            const int err = errno;
            tmp_.clear();
            if (err == EEXIST) continue;
            fail("cannot create", err);
            return false;
        }
        // Between the open and the lock, a sweep of another process may have taken the
        // temporary for a dead one's and removed it; then it is begun again under a new name.
        struct stat st;
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd_, &st) == 0 && st.st_nlink > 0) return true;
        ::close(fd_);
        fd_ = -1;
        tmp_.clear();
    }
    fail("cannot create", EEXIST);
    return false;
}

SafeFileWriter::~SafeFileWriter() {
    if (!finished_ && result_.ok) fail("cannot write", ECANCELED);
}

void SafeFileWriter::fail(const std::string& what, int err) {
    // Removed while still locked, so no sweep meets it half gone.
    if (!tmp_.empty()) ::unlink(tmp_.c_str());
    tmp_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    result_.ok = false;
    result_.error = describe(what, path_, err);
}

bool SafeFileWriter::write(std::string_view piece) {
    std::size_t done = 0;
    while (result_.ok && done < piece.size()) {
        if (!Files::stageAllowed("write", path_)) {
            fail("cannot write", ENOSPC);
            break;
        }
        const ssize_t n = ::write(fd_, piece.data() + done, piece.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write", errno);
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return result_.ok;
}

WriteResult SafeFileWriter::finish() {
    if (finished_ || !result_.ok) return result_;
    finished_ = true;
    if (!Files::stageAllowed("sync", path_) || ::fsync(fd_) != 0) {
        fail("cannot sync", errno ? errno : EIO);
        return result_;
    }
    // Renamed while its lock is still held: closed first, it could be swept as a dead one's.
    if (!Files::stageAllowed("rename", path_) || ::rename(tmp_.c_str(), target_.c_str()) != 0) {
        fail("cannot replace", errno ? errno : EIO);
        return result_;
    }
    tmp_.clear();
    ::close(fd_);
    fd_ = -1;
    // The rename lives in the directory: until the directory is synced, a power cut may bring
    // back the old file (or none).
    const std::string dir = directoryOf(target_);
    errno = 0;
    const int dirFd =
        Files::stageAllowed("syncdir", path_) ? ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (dirFd < 0 || (::fsync(dirFd) != 0 && errno != EINVAL && errno != ENOTSUP)) {
        const int err = errno ? errno : EIO;
        if (dirFd >= 0) ::close(dirFd);
        result_.ok = false;
        result_.error =
            describe("written, but cannot sync the folder", dir, err) + " (" + path_ + " may not survive a power cut)";
        return result_;
    }
    ::close(dirFd);
    return result_;
}

}  // namespace engine
