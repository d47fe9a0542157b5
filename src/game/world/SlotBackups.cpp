#include "game/world/SlotBackups.h"

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace game {

std::vector<std::string> slotBackupNames(const std::string& slotFileName) {
    std::vector<std::string> names;
    for (int i = 0; i < slotBackupCount; ++i)
        names.push_back(slotFileName + ".bak" + (i ? "." + std::to_string(i) : ""));
    return names;
}

std::string keepSlotOriginal(const engine::Files& data, const std::string& slotFileName, std::string_view bytes) {
    const std::vector<std::string> names = slotBackupNames(slotFileName);
    std::vector<int> used;  // the names holding an original, oldest first
    for (int i = 0; i < slotBackupCount; ++i) {
        const std::string path = data.path(names[i]);
        if (!engine::Files::exists(path)) continue;
        used.push_back(i);
        // Read only as far as it could be the same: a longer file is not.
        const engine::ReadResult kept = engine::Files::readBytes(path, bytes.size());
        if (kept.ok && !kept.missing && kept.text == bytes) return names[i];
    }
    std::error_code ec;
    // Every name holds an older, different original: the oldest goes.
    if (used.size() == slotBackupCount) {
        std::filesystem::remove(data.path(names[0]), ec);
        used.erase(used.begin());
    }
    // The kept ones move up, oldest first, closing any gap (a .bak.1 removed by hand), so the
    // new one takes the next name and none is lost while a name stands free.
    for (std::size_t to = 0; to < used.size() && !ec; ++to)
        if (used[to] != static_cast<int>(to))
            std::filesystem::rename(data.path(names[used[to]]), data.path(names[to]), ec);
    if (ec) {
        engine::Log::error("Write to file(): cannot make room for a new original among " + data.path(names[0]) +
                           " and the others: " + ec.message());
        return {};
    }
    const std::string& into = names[used.size()];
    const engine::WriteResult written = engine::Files::writeWhole(data.path(into), bytes);
    if (!written) {
        engine::Log::error("Write to file(): " + written.error);
        return {};
    }
    return into;
}

}  // namespace game
