#include "engine/platform/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "engine/platform/SafeFileWriter.h"

namespace engine {

namespace {
Files::FaultHook& faultHook() {
    static Files::FaultHook hook;
    return hook;
}
}  // namespace

bool Files::stageAllowed(std::string_view stage, const std::string& path) {
    auto& hook = faultHook();
    return !hook || hook(stage, path);
}

Files::Files(std::string dataDir) : dataDir_(std::move(dataDir)) {
    while (dataDir_.size() > 1 && dataDir_.back() == '/') dataDir_.pop_back();
}

std::string Files::path(std::string_view fileName) const { return dataDir_ + "/" + std::string(fileName); }

bool Files::prepareDataDir(std::string* error) const {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) {
        if (error) *error = "cannot create data directory " + dataDir_ + ": " + ec.message();
        return false;
    }
    if (::access(dataDir_.c_str(), W_OK) != 0) {
        if (error) *error = "data directory is not writable: " + dataDir_ + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

namespace {

// What stands where a file should be, for the refusal of anything but a regular file.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "a special file";
}

// Opens a file for reading and makes sure it is one: -1 with `r` telling why (or that it is
// missing) otherwise. `size` receives its length.
int openForReading(const std::string& path, std::size_t maxBytes, ReadResult& r, std::size_t& size) {
    auto fail = [&](std::string reason, int fd = -1) {
        if (fd >= 0) ::close(fd);
        r.ok = false;
        r.reason = std::move(reason);
        r.error = "cannot read " + path + ": " + r.reason;
        return -1;
    };
    if (!Files::stageAllowed("read", path)) return fail(std::strerror(EACCES));
    // Not blocking: a named pipe opens at once instead of waiting for a writer, and is then
    // refused below like every other file that is not a regular one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            r.missing = true;
            return -1;
        }
        // A socket cannot be opened at all.
        return fail(errno == ENXIO ? "a socket or a device, not a file" : std::strerror(errno));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno), fd);
    if (!S_ISREG(st.st_mode)) return fail(std::string(kindOf(st.st_mode)) + ", not a file", fd);
    size = static_cast<std::size_t>(st.st_size);
    if (size > maxBytes)
        return fail(
            std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " such a file may hold", fd);
    return fd;
}

}  // namespace

ReadResult Files::check(const std::string& path, std::size_t maxBytes) {
    ReadResult r;
    std::size_t size = 0;
    const int fd = openForReading(path, maxBytes, r, size);
    if (fd >= 0) ::close(fd);
    return r;
}

ReadResult Files::readBytes(const std::string& path, std::size_t maxBytes) {
    ReadResult r;
    std::size_t size = 0;
    const int fd = openForReading(path, maxBytes, r, size);
    if (fd < 0) return r;
    auto fail = [&](std::string reason) {
        ::close(fd);
        r.ok = false;
        r.text.clear();
        r.reason = std::move(reason);
        r.error = "cannot read " + path + ": " + r.reason;
        return r;
    };
    try {
        r.text.resize(size);
    } catch (const std::bad_alloc&) {
        return fail("not enough memory for its " + std::to_string(size) + " bytes");
    }
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, r.text.data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;  // the file shrank while being read
        got += static_cast<std::size_t>(n);
    }
    r.text.resize(got);
    ::close(fd);
    return r;
}

std::string_view Files::withoutByteOrderMark(std::string_view bytes) {
    if (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());
    return bytes;
}

ReadResult Files::readWhole(const std::string& path, std::size_t maxBytes) {
    ReadResult r = readBytes(path, maxBytes);
    if (r.text.starts_with(byteOrderMark)) r.text.erase(0, byteOrderMark.size());
    return r;
}

WriteResult Files::writeWhole(const std::string& path, std::string_view text) {
    SafeFileWriter writer(path);
    // One piece, however long: the stage hook sees a write for each call the system needs.
    writer.write(text);
    return writer.finish();
}

bool Files::exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string Files::defaultDataDir() {
    char* p = SDL_GetPrefPath("TileGarden", "TileGarden");
    if (!p) return std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") + "/.local/share/TileGarden";
    std::string dir(p);
    SDL_free(p);
    return dir;
}

void Files::setFaultHook(FaultHook hook) { faultHook() = std::move(hook); }

}  // namespace engine
