// The data directory and whole-file text I/O. Writes replace a file crash-safely: a temporary
// file in the same directory is written, flushed and synced, then renamed over the old one and
// the directory synced, so a failed write leaves the old file byte-identical and a finished one
// survives a power cut under its new name.
//
// Only regular files are read: a named pipe, a device or a socket in a file's place is refused
// at once (opening one must never wait for a writer that does not come).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct ReadResult {
    std::string text;      // UTF-8, a byte-order mark removed; empty when missing
    bool missing = false;  // the file does not exist
    bool ok = true;        // false when it exists but could not be read
    std::string error;     // what failed, with the path
    std::string reason;    // why alone, for the player ("a directory, not a file")
};

struct WriteResult {
    bool ok = true;
    std::string error;  // what failed, with the path
    explicit operator bool() const { return ok; }
};

class Files {
public:
    explicit Files(std::string dataDir);

    const std::string& dataDir() const { return dataDir_; }
    // The data directory, "/", the file name.
    std::string path(std::string_view fileName) const;
    // Creates the data directory if needed; false (with the reason) when it cannot be written.
    bool prepareDataDir(std::string* error = nullptr) const;

    static constexpr std::size_t noLimit = static_cast<std::size_t>(-1);
    // UTF-8's byte-order mark, which some editors put at the start of a text file.
    static constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    static std::string_view withoutByteOrderMark(std::string_view bytes);
    // The text of a file, a byte-order mark removed. A file longer than `maxBytes` is not read
    // (ok false, the reason in `error`).
    static ReadResult readWhole(const std::string& path, std::size_t maxBytes = noLimit);
    // The bytes exactly as they are on disk (a byte-order mark kept).
    static ReadResult readBytes(const std::string& path, std::size_t maxBytes = noLimit);
    // Whether the file could be read, without reading it: missing, or ok, or the reason not.
    static ReadResult check(const std::string& path, std::size_t maxBytes = noLimit);
    static WriteResult writeWhole(const std::string& path, std::string_view text);
    static bool exists(const std::string& path);

    // The per-user directory SDL gives the game, where its files live on this machine.
    static std::string defaultDataDir();

    // Test seam: when set, called before each stage of a write ("open", "write", "sync",
    // "rename", "syncdir") and before a read ("read"); returning false makes that stage fail
    // as the file system would (a refused read fails as a permission would).
    using FaultHook = std::function<bool(std::string_view stage, const std::string& path)>;
    static void setFaultHook(FaultHook hook);
    // Whether the hook lets that stage go ahead (always, without a hook).
    static bool stageAllowed(std::string_view stage, const std::string& path);

private:
    std::string dataDir_;
};

}  // namespace engine
