#include "engine/platform/SafeFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

}  // namespace

SafeFileWriter::SafeFileWriter(std::string path) : path_(std::move(path)), tmp_(path_ + ".tmp") {
    if (!Files::stageAllowed("open", path_)) {
        fail("cannot create", EACCES);
        return;
    }
    // A left-over temporary (or anything else under its name, a named pipe included) goes
    // first; the new one is made afresh, so opening it never waits.
    ::unlink(tmp_.c_str());
    fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) fail("cannot create", errno);
}

SafeFileWriter::~SafeFileWriter() {
    if (!finished_ && result_.ok) fail("cannot write", ECANCELED);
}

void SafeFileWriter::fail(const std::string& what, int err) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    result_.ok = false;
    result_.error = describe(what, path_, err);
    ::unlink(tmp_.c_str());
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
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        fail("cannot close", errno);
        return result_;
    }
    if (!Files::stageAllowed("rename", path_) || ::rename(tmp_.c_str(), path_.c_str()) != 0) {
        fail("cannot replace", errno ? errno : EIO);
        return result_;
    }
    // The rename lives in the directory: until the directory is synced, a power cut may bring
    // back the old file (or none).
    const std::string dir = directoryOf(path_);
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
