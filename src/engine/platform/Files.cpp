#include "engine/platform/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {
Files::FaultHook& faultHook() {
    static Files::FaultHook hook;
    return hook;
}
bool stageOk(std::string_view stage, const std::string& path) {
    auto& hook = faultHook();
    return !hook || hook(stage, path);
}
std::string describe(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}
}  // namespace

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
        if (error) *error = describe("data directory is not writable:", dataDir_, errno);
        return false;
    }
    return true;
}

ReadResult Files::readWhole(const std::string& path) {
    ReadResult r;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno == ENOENT) {
            r.missing = true;
        } else {
            r.ok = false;
            r.error = describe("cannot read", path, errno);
        }
        return r;
    }
    struct stat st;
    if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        // A directory (or a device) where a file should be: it can be opened but not read.
        std::fclose(f);
        r.ok = false;
        r.error = "cannot read " + path + ": not a regular file";
        return r;
    }
    const long size = static_cast<long>(st.st_size);
    if (size > 0) {
        r.text.resize(static_cast<std::size_t>(size));
        std::size_t got = std::fread(r.text.data(), 1, r.text.size(), f);
        r.text.resize(got);
        if (std::ferror(f)) {
            r.ok = false;
            r.error = describe("cannot read", path, errno);
        }
    }
    std::fclose(f);
    if (r.text.size() >= 3 && static_cast<unsigned char>(r.text[0]) == 0xEF &&
        static_cast<unsigned char>(r.text[1]) == 0xBB && static_cast<unsigned char>(r.text[2]) == 0xBF)
        r.text.erase(0, 3);
    return r;
}

WriteResult Files::writeWhole(const std::string& path, std::string_view text) {
    WriteResult r;
    const std::string tmp = path + ".tmp";
    auto fail = [&](const std::string& what, int err) {
        r.ok = false;
        r.error = describe(what, path, err);
        ::unlink(tmp.c_str());
        return r;
    };
    if (!stageOk("open", path)) return fail("cannot create", EACCES);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create", errno);
    std::size_t done = 0;
    while (done < text.size()) {
        if (!stageOk("write", path)) {
            ::close(fd);
            return fail("cannot write", ENOSPC);
        }
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return fail("cannot write", err);
        }
        done += static_cast<std::size_t>(n);
    }
    if (!stageOk("sync", path) || ::fsync(fd) != 0) {
        int err = errno ? errno : EIO;
        ::close(fd);
        return fail("cannot sync", err);
    }
    if (::close(fd) != 0) return fail("cannot close", errno);
    if (!stageOk("rename", path) || ::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace", errno ? errno : EIO);
    return r;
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
