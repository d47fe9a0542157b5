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
    int last = -1;  // the newest name in use
    for (int i = 0; i < slotBackupCount; ++i) {
        const std::string path = data.path(names[i]);
        if (!engine::Files::exists(path)) continue;
        last = i;
        // Read only as far as it could be the same: a longer file is not.
        const engine::ReadResult kept = engine::Files::readBytes(path, bytes.size());
        if (kept.ok && !kept.missing && kept.text == bytes) return names[i];
    }
    int into = last + 1;
    if (into == slotBackupCount) {
        // Every name holds an older, different original: the oldest goes, the others move up.
        std::error_code ec;
        std::filesystem::remove(data.path(names[0]), ec);
        for (int i = 1; i < slotBackupCount && !ec; ++i)
            if (engine::Files::exists(data.path(names[i])))
                std::filesystem::rename(data.path(names[i]), data.path(names[i - 1]), ec);
        if (ec) {
            engine::Log::error("Write to file(): cannot make room for a new original among " + data.path(names[0]) +
                               " and the others: " + ec.message());
            return {};
        }
        into = slotBackupCount - 1;
    }
    const engine::WriteResult written = engine::Files::writeWhole(data.path(names[into]), bytes);
    if (!written) {
        engine::Log::error("Write to file(): " + written.error);
        return {};
    }
    return names[into];
}

}  // namespace game
