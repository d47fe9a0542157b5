#include "game/world/LevelSharing.h"

#include <array>
#include <filesystem>
#include <iomanip>
#include <optional>

#include "engine/platform/EchoedInput.h"
#include "engine/platform/FileLock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/OutputPath.h"
#include "engine/platform/Prefs.h"
#include "engine/render/PngFile.h"
#include "game/world/LevelLayers.h"
#include "game/world/LevelPicture.h"
#include "game/world/LevelTextReader.h"
#include "game/world/LvlStringsCacheLock.h"
#include "game/world/ScriptableLvlStringsCache.h"
#include "game/world/SlotBackups.h"
#include "game/world/SlotFiles.h"
#include "game/world/SlotHead.h"
#include "game/world/WorldBounds.h"

namespace game {

namespace {

// Logs the line and hands back the status, so a caller can report and leave in one return
// statement.
int refuse(const std::string& line, int status = levelShareRefused) {
    engine::Log::error(line);
    return status;
}

// Name and description as a level scene would load them, and the reader's verdict.
class HeadReader : public LevelTextSink {
public:
    // The reader passes views, so the text is copied into strings that can outlive the buffer
    // being read.
    void onName(std::string_view n) override { name = n; }
    void onDescription(std::string_view d) override { description = d; }
    std::string name, description;
};

struct LevelFile {
    std::string text;
    std::string name, description;  // as a level scene holds them once opened
    bool headMended = false;        // the file's own name or description is not that
    LevelTextReport report;
};

// A NUL byte is binary data unless it stands in the name or the description: the game opens
// a level with a NUL there and mends the text (levelTextAsLoaded), but a NUL in the numbers
// and entries, or in a file without the two bars that end those texts, is no level text.
bool holdsBinaryData(std::string_view text) {
    const std::size_t firstBar = text.find('|');
    const std::size_t secondBar = firstBar == std::string_view::npos ? firstBar : text.find('|', firstBar + 1);
    if (secondBar == std::string_view::npos) return text.find('\0') != std::string_view::npos;
    return text.find('\0', secondBar) != std::string_view::npos;
}

// `text` with its name and description as the game opens them and every byte after them as
// it is. Only for a text that has both pieces (holdsBinaryData let it through with a NUL, or
// it had none).
std::string withMendedHead(std::string_view text, const LevelFile& file) {
    const std::size_t firstBar = text.find('|');
    const std::size_t secondBar = text.find('|', firstBar + 1);
    std::string mended = file.name;
    mended.append("|").append(file.description).append(text.substr(secondBar));
    return mended;
}

// Reads a file a player hands over. Nothing when it is no level at all (missing, not a
// regular file, empty, binary, or broken before its tiles begin), with the reason in `why`.
std::optional<LevelFile> readLevelFile(const std::string& path, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        why = path + ": no such file";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = path + " is not a level file: " +
              (std::filesystem::is_directory(path, ec) ? "a directory" : "not a regular file");
        return std::nullopt;
    }
    engine::ReadResult read = engine::Files::readWhole(path, maxLevelFileBytes);
    if (!read.ok) {
        why = read.error;
        return std::nullopt;
    }
    if (read.text.empty()) {
        why = path + " is not a level: the file is empty";
        return std::nullopt;
    }
    if (holdsBinaryData(read.text)) {
        why = path + " is not a level: it holds binary data, not level text";
        return std::nullopt;
    }
    LevelFile file;
    HeadReader head;
    file.report = readLevelText(read.text, head);
    // Without a name, description, spawn and camera size there is nothing of a level to keep.
    if (file.report.fault && file.report.fault->stopped && file.report.fault->piece < 4) {
        why = path + " is not a level: " + file.report.fault->what;
        return std::nullopt;
    }
    file.name = levelTextAsLoaded(head.name, true);
    file.description = levelTextAsLoaded(head.description, false);
    // Mended here as opening mends it (a NUL, broken UTF-8, a text past the longest), so the
    // level goes in as the game would save it and its first opening keeps no original.
    file.headMended = file.name != head.name || file.description != head.description;
    file.text = file.headMended && !file.report.fault ? withMendedHead(read.text, file) : std::move(read.text);
    return file;
}

// Why `out` may not take what a verb writes, read from `input`: a device, a pipe or a link
// (whose file a rename would not reach), the input itself, or a file of the data folder that
// only the game writes (a slot file only by an import, with its lock and a backup). Empty when
// it may.
std::string refusedOutput(const engine::Files& data, const std::string& out, const std::string& input) {
    if (std::string kind = engine::outputRefusal(out); !kind.empty()) return kind;
    if (engine::sameFile(out, input)) return "the file being read; nothing is written over it";
    return dataFileRefusal(data, out);
}

}  // namespace

std::string dataFileRefusal(const engine::Files& data, const std::string& out) {
    for (int slot = 0; slot < saveSlotCount; ++slot)
        if (engine::sameFile(out, data.path(slotFileName(slot))))
            return "the file of save slot " + std::to_string(slot) +
                   " in the data folder; --import-level installs "
                   "levels there";
    if (engine::sameFile(out, data.path(ScriptableLvlStringsCache::fileName)))
        return "the level list of the data folder, which the game keeps";
    if (engine::sameFile(out, data.path(engine::Prefs::fileName)))
        return "the preferences of the data folder, which the game keeps";
    return {};
}

namespace {

// Records a slot's new level in the names cache, as one locked step.
bool recordInCache(const engine::Files& data, int slot, const LevelFile& level, std::string& error) {
    const LvlStringsCacheLock lock(data);
    if (!lock.taken()) {
        error = lock.error();
        return false;
    }
    ScriptableLvlStringsCache cache;
    const std::string cachePath = data.path(ScriptableLvlStringsCache::fileName);
    const engine::ReadResult cacheText = engine::Files::readWhole(cachePath, maxLvlStringsCacheBytes);
    if (cacheText.ok && !cacheText.text.empty()) readLvlStringsCache(cache, cacheText.text);
    setLvlStringsCacheEntry(cache, slot, levelTextAsLoaded(level.name, true),
                            levelTextAsLoaded(level.description, false), true);
    const engine::WriteResult written = engine::Files::writeWhole(cachePath, serializeLvlStringsCache(cache));
    if (!written) error = written.error;
    return written.ok;
}

// The text a level scene would save after opening `text`: what loads of it, and nothing the
// load would drop. A forced import installs this, so the level's first opening has no faulty
// original left to keep (the faulty file stays where the player has it).
std::string levelTextAsOpened(const std::string& text) {
    struct Opened : TilePlacer {
        using TilePlacer::TilePlacer;
        Level head;
        void onName(std::string_view n) override { head.levelName = levelTextAsLoaded(n, true); }
        void onDescription(std::string_view d) override { head.levelDescription = levelTextAsLoaded(d, false); }
        void onSpawn(engine::Vec3 p) override { head.spawnPlayerPos = p; }
    };
    std::array<engine::CellLayer, tileLayerCount> owned;
    LevelLayers layers{};
    for (int i = 0; i < tileLayerCount; ++i) layers[i] = &owned[i];
    Opened opened(layers);
    opened.head.spawnPlayerPos = {0, 0, -10};
    opened.head.spawnCamScale = 15;
    readLevelText(engine::Files::withoutByteOrderMark(text), opened);
    std::erase(opened.head.levelName, '|');
    std::erase(opened.head.levelDescription, '|');
    std::string saved;
    appendLiveLevelText(opened.head, layers, saved);
    return saved;
}

}  // namespace

int exportLevel(const engine::Files& data, int slot, const std::string& file, std::ostream& out) {
    if (!isSaveSlot(slot)) return refuse("--export-level: " + std::to_string(slot) + " is no save slot (0 to 6)");
    const std::string slotPath = data.path(slotFileName(slot));
    if (const std::string refusal = refusedOutput(data, file, slotPath); !refusal.empty())
        return refuse("--export-level: " + engine::echoed(file) + " is " + refusal);
    // A running game saves over what the copy would take: it is taken once that game is done.
    if (engine::FileLock::heldElsewhere(data.path(slotLockFileName(slot))))
        return refuse("--export-level: slot " + std::to_string(slot) +
                      " is open in a running game; close its level and try again");
    // The bytes as they are, so the copy is the slot's file exactly.
    const engine::ReadResult read = engine::Files::readBytes(slotPath, maxLevelFileBytes);
    if (!read.ok) return refuse("--export-level: " + read.error);
    if (read.missing || read.text.empty())
        return refuse("--export-level: slot " + std::to_string(slot) + " holds no level");
    const engine::WriteResult written = engine::Files::writeWhole(file, read.text);
    if (!written) return refuse("--export-level: " + written.error);
    HeadReader head;
    readLevelText(engine::Files::withoutByteOrderMark(read.text), head);
    out << "exported slot " << slot << " (" << std::quoted(head.name) << ") to " << file << '\n';
    return levelShared;
}

int importLevel(const engine::Files& data, const std::string& file, int slot, bool force, std::ostream& out) {
    if (!isSaveSlot(slot)) return refuse("--import-level: " + std::to_string(slot) + " is no save slot (0 to 6)");
    std::string why;
    std::optional<LevelFile> level = readLevelFile(file, why);
    if (!level) return refuse("--import-level: " + why);
    if (level->report.fault && !force)
        return refuse(
            "--import-level: " + file +
                " is faulty, nothing installed (--force installs it anyway): fault: " + level->report.fault->what,
            levelFaultyRefused);

    std::string error;
    if (!data.prepareDataDir(&error)) return refuse("--import-level: " + error);
    // Held until the level is in, so a game cannot open the slot halfway through.
    engine::FileLock lock;
    switch (lock.tryLock(data.path(slotLockFileName(slot)), &error)) {
        case engine::FileLock::Result::taken:
            break;
        case engine::FileLock::Result::heldElsewhere:
            return refuse("--import-level: slot " + std::to_string(slot) +
                          " is open in a running game; close its level and try again");
        case engine::FileLock::Result::failed:
            return refuse("--import-level: " + error);
    }

    const std::string slotName = slotFileName(slot);
    const engine::ReadResult old = engine::Files::readBytes(data.path(slotName), maxLevelFileBytes);
    if (!old.ok)
        return refuse("--import-level: the level in slot " + std::to_string(slot) +
                      " cannot be read to keep it: " + old.error);
    std::string kept;
    if (!old.missing && !old.text.empty() && old.text != level->text) {
        kept = keepSlotOriginal(data, slotName, old.text);
        if (kept.empty())
            return refuse("--import-level: the level in slot " + std::to_string(slot) +
                          " could not be kept as a backup, so it is not replaced");
    }
    // A faulty level goes in as the game opens it, so opening it keeps no second original.
    const bool mended = level->report.fault.has_value();
    const engine::WriteResult written =
        engine::Files::writeWhole(data.path(slotName), mended ? levelTextAsOpened(level->text) : level->text);
    if (!written) return refuse("--import-level: " + written.error);

    if (!recordInCache(data, slot, *level, error))
        return refuse("--import-level: the level is in slot " + std::to_string(slot) +
                      " but the menu's list was not updated: " + error);

    out << "imported " << file << " (" << std::quoted(level->name) << ") into slot " << slot;
    if (mended) out << ", as far as it loads";
    if (level->headMended) out << ", its name and description mended as the game opens them";
    if (!kept.empty()) out << "; the level it replaced is kept as " << kept;
    out << '\n';
    return levelShared;
}

int installLevel(const engine::Files& data, const std::string& text, const std::string& name,
                 const std::string& description, int slot, std::string& kept, std::string& why) {
    auto fail = [&](std::string reason) {
        why = std::move(reason);
        return levelShareRefused;
    };
    if (!isSaveSlot(slot)) return fail(std::to_string(slot) + " is no save slot (0 to 6)");
    std::string error;
    if (!data.prepareDataDir(&error)) return fail(error);
    // Held until the level is in, as an import holds it.
    engine::FileLock lock;
    switch (lock.tryLock(data.path(slotLockFileName(slot)), &error)) {
        case engine::FileLock::Result::taken:
            break;
        case engine::FileLock::Result::heldElsewhere:
            return fail("slot " + std::to_string(slot) + " is open in a running game; close its level and try again");
        case engine::FileLock::Result::failed:
            return fail(error);
    }
    const std::string slotName = slotFileName(slot);
    const engine::ReadResult old = engine::Files::readBytes(data.path(slotName), maxLevelFileBytes);
    if (!old.ok) return fail("the level in slot " + std::to_string(slot) + " cannot be read to keep it: " + old.error);
    kept.clear();
    if (!old.missing && !old.text.empty() && old.text != text) {
        kept = keepSlotOriginal(data, slotName, old.text);
        if (kept.empty())
            return fail("the level in slot " + std::to_string(slot) +
                        " could not be kept as a backup, so it is not replaced");
    }
    const engine::WriteResult written = engine::Files::writeWhole(data.path(slotName), text);
    if (!written) return fail(written.error);
    LevelFile level;
    level.name = name;
    level.description = description;
    if (!recordInCache(data, slot, level, error))
        return fail("the level is in slot " + std::to_string(slot) + " but the menu's list was not updated: " + error);
    return levelShared;
}

int renderLevel(const engine::Files& data, const std::string& file, const std::string& png, int cellPixels,
                std::ostream& out) {
    if (cellPixels < 1 || cellPixels > maxRenderCellPixels)
        return refuse("--render-level: --cell-pixels must be 1 to " + std::to_string(maxRenderCellPixels));
    if (const std::string refusal = refusedOutput(data, png, file); !refusal.empty())
        return refuse("--render-level: " + engine::echoed(png) + " is " + refusal);
    std::string why;
    std::optional<LevelFile> level = readLevelFile(file, why);
    if (!level) return refuse("--render-level: " + why);
    if (level->report.fault)
        engine::Log::warning("--render-level: " + file +
                             " is faulty, drawn as far as it loads: fault: " + level->report.fault->what);
    // The void between tiles is black, as the game shows it.
    const LevelPicture picture = drawLevelText(level->text, cellPixels, engine::packRgba(0, 0, 0));
    std::string error;
    if (!engine::writePng(png, picture.image, &error)) return refuse("--render-level: " + error);
    out << "drew " << file << " (" << std::quoted(level->name) << ", " << picture.tiles << " tiles) into " << png
        << ", " << picture.image.width << " x " << picture.image.height << " pixels\n";
    return levelShared;
}

}  // namespace game
