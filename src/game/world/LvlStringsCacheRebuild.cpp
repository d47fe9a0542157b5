/*
 * Gives callers a usable level-names cache even when its own text is unreadable, empty or does not
 * parse. The text is tried first; failing that, each slot file is read through a SlotFileReader,
 * the name and description are cut from the head of its text, and the slots found holding levels
 * are named in a log warning. What a failed parse left behind is the starting point, so a slot
 * whose file cannot be read keeps its old entry. The result is only returned, not written back
 * here.
 */
#include "game/world/LvlStringsCacheRebuild.h"

#include <string_view>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/world/LevelTextReader.h"
#include "game/world/SlotFiles.h"
#include "game/world/SlotHead.h"

namespace game {

namespace {

// The first two "|"-separated fields of a level text: its name and description. The entries
// after them are not needed, so the text is not parsed any further.
void levelHead(std::string_view text, std::string& name, std::string& description) {
    // "Cave|Dark|1Q2Q0|5|" gives "Cave" and "Dark". Without any "|" nameEnd is npos, so the whole
    // text becomes the name and the description stays empty.
    const std::size_t nameEnd = text.find('|');
    name = std::string(text.substr(0, nameEnd));
    description.clear();
    if (nameEnd == std::string_view::npos) return;
    const std::size_t descriptionEnd = text.find('|', nameEnd + 1);
    description = std::string(text.substr(
        nameEnd + 1, descriptionEnd == std::string_view::npos ? std::string_view::npos : descriptionEnd - nameEnd - 1));
}

}  // namespace

// The returned reader holds `files` by reference, so it must not outlive it.
SlotFileReader slotFilesOf(const engine::Files& files) {
    return [&files](int slot) {
        // A directory or any other file that is not a regular one reads as unreadable.
        // So is one larger than any level the game reads.
        engine::ReadResult read = engine::Files::readWhole(files.path(slotFileName(slot)), maxLevelFileBytes);
        if (!read.ok) return SlotFileText{false, {}};
        return SlotFileText{true, std::move(read.text)};
    };
}

ScriptableLvlStringsCache rebuildLvlStringsCache(const SlotFileReader& readSlot,
                                                 const ScriptableLvlStringsCache& salvaged,
                                                 std::vector<int>* heldLevels) {
    ScriptableLvlStringsCache cache = salvaged;
    for (int slot = 0; slot < ScriptableLvlStringsCache::slotCount; ++slot) {
        const SlotFileText file = readSlot(slot);
        if (!file.readable) {
            // Nothing to go by: whatever the old cache said about it stays.
            const bool held = slot < static_cast<int>(cache.saveFileExistenceCheck.size()) &&
                              cache.saveFileExistenceCheck[static_cast<std::size_t>(slot)];
            if (held && heldLevels) heldLevels->push_back(slot);
            continue;
        }
        std::string name, description;
        // A readable but empty file counts as no level: its entry is overwritten with empty
        // strings, unlike an unreadable one, which is skipped above.
        const bool holdsLevel = !file.text.empty();
        if (holdsLevel) {
            levelHead(file.text, name, description);
            // As a level's load keeps them.
            name = levelTextAsLoaded(name, true);
            description = levelTextAsLoaded(description, false);
        }
        setLvlStringsCacheEntry(cache, slot, name, description, holdsLevel);
        if (holdsLevel && heldLevels) heldLevels->push_back(slot);
    }
    return cache;
}

ScriptableLvlStringsCache readOrRebuildLvlStringsCache(const engine::Files& files, std::string_view fileName,
                                                       std::string_view text, bool readable, int savingSlot,
                                                       bool* rebuilt) {
    ScriptableLvlStringsCache cache;
    // Unreadable or empty text skips the parse, so the rebuild below then starts from a default
    // cache.
    const bool sound = readable && !text.empty() && readLvlStringsCache(cache, text, fileName);
    if (rebuilt) *rebuilt = !sound;
    if (sound) return cache;
    std::vector<int> held;
    cache = rebuildLvlStringsCache(slotFilesOf(files), cache, &held);
    // Only the warning leaves out the slot being saved; its rebuilt entry stays in the cache.
    std::erase(held, savingSlot);
    // Readable, empty text with no other slot holding a level, as in a new data directory, lost
    // nothing, so it passes silently.
    if (!readable || !text.empty() || !held.empty())
        engine::Log::warning(lvlStringsCacheRebuiltMessage(!readable      ? "cannot be read"
                                                           : text.empty() ? "is missing"
                                                                          : "is damaged",
                                                           held));
    return cache;
}

std::string lvlStringsCacheRebuiltMessage(const std::string& why, const std::vector<int>& heldLevels) {
    std::string line = std::string(ScriptableLvlStringsCache::fileName) + " " + why + "; rebuilt from the slot files: ";
    if (heldLevels.empty()) return line + "no slot holds a level";
    // Slots 2 and 5 read "slots 2, 5 hold levels"; slot 3 alone reads "slot 3 holds a level".
    line += heldLevels.size() == 1 ? "slot " : "slots ";
    for (std::size_t i = 0; i < heldLevels.size(); ++i) {
        if (i > 0) line += ", ";
        line += std::to_string(heldLevels[i]);
    }
    return line + (heldLevels.size() == 1 ? " holds a level" : " hold levels");
}

}  // namespace game
