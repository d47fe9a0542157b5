/*
 * Reads the name and description at the front of a slot file, stopping at the second '|' so that
 * the level behind them need not be loaded. The path is checked first, then read in pieces, and
 * both fields are cleaned at the end. A missing file still counts as readable; other failures come
 * back unreadable with a reason.
 */
#include "game/world/SlotHead.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/platform/Files.h"
#include "engine/text/Utf8.h"
#include "game/world/LevelTextReader.h"
#include "game/world/SlotFiles.h"

namespace game {

namespace {

// A field's bytes kept while reading: enough for the longest text a level keeps, whatever
// its characters (at most four bytes each).
constexpr std::size_t keptFieldBytes = 4 * static_cast<std::size_t>(maxLevelTextCharacters) + 4;

}  // namespace

std::string levelTextAsLoaded(std::string_view raw, bool isName) {
    if (isName)
        while (raw.starts_with(engine::Files::byteOrderMark)) raw.remove_prefix(engine::Files::byteOrderMark.size());
    // The cut comes before invalid bytes and NULs are dropped, so the result can end up shorter
    // than the cut left it.
    std::string text = engine::dropInvalidUtf8(cutToLevelTextLength(raw));
    std::erase(text, '\0');
    return text;
}

SlotHead readSlotHeadAt(const std::string& path) {
    SlotHead head;
    // Looked at first as every read of a slot file is: not a regular file, or past the largest
    // level, is a file that cannot be read.
    const engine::ReadResult check = engine::Files::check(path, maxLevelFileBytes);
    if (check.missing) return head;
    if (!check.ok) {
        head.readable = false;
        head.reason = check.reason;
        head.error = check.error;
        return head;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // ENOENT here means the file went away after the check, which counts as missing.
        head.readable = errno == ENOENT;
        head.reason = std::strerror(errno);
        head.error = "cannot read " + path + ": " + head.reason;
        return head;
    }
    std::string fields[2];
    int field = 0;
    bool any = false, first = true;
    char buf[64 * 1024];
    while (field < 2) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            head.readable = false;
            head.reason = std::strerror(errno);
            head.error = "cannot read " + path + ": " + head.reason;
            ::close(fd);
            return head;
        }
        if (n == 0) break;
        std::string_view piece(buf, static_cast<std::size_t>(n));
        if (first && piece.starts_with(engine::Files::byteOrderMark)) piece.remove_prefix(3);
        first = false;
        // A file with just the byte order mark leaves this false; a lone "|" sets it although both
        // fields stay empty.
        any |= !piece.empty();
        while (!piece.empty() && field < 2) {
            const std::size_t bar = piece.find('|');
            const std::string_view part = piece.substr(0, bar);
            std::string& f = fields[field];
            // A full field takes no more bytes, but the search for its '|' goes on, so an overlong
            // name cannot spill into the description.
            f.append(part.substr(0, keptFieldBytes - std::min(keptFieldBytes, f.size())));
            // The field continues in the next piece: "Ca" then "ve|" gives "Cave".
            if (bar == std::string_view::npos) break;
            piece.remove_prefix(bar + 1);
            ++field;
        }
    }
    ::close(fd);
    head.holdsLevel = any;
    head.name = levelTextAsLoaded(fields[0], true);
    head.description = levelTextAsLoaded(fields[1], false);
    return head;
}

SlotHead readSlotHead(const engine::Files& files, int slot) { return readSlotHeadAt(files.path(slotFileName(slot))); }

}  // namespace game
