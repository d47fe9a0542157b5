/*
 * Compares the level-names cache with the slot files and brings the cache back in line with them.
 * listSlot() builds what is listed for one slot and words any mismatch; the message functions turn
 * such findings into warnings, and mendLvlStringsCache() corrects the entries. Listing writes
 * nothing, while mending holds the cache lock across its read, change and write. Mending reads the
 * slot heads anew, so a slot changed since it was listed is entered as it is now.
 */
#include "game/menu/SlotListing.h"

#include "engine/platform/EchoedInput.h"
#include "engine/platform/FileLock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/world/LvlStringsCacheLock.h"
#include "game/world/LvlStringsCacheRebuild.h"
#include "game/world/SlotFiles.h"
#include "game/world/SlotHead.h"

namespace game {

namespace {

struct CacheEntry {
    bool holdsLevel = false;
    std::string name, description;
};

CacheEntry entryOf(const ScriptableLvlStringsCache& cache, int slot) {
    CacheEntry e;
    // The three lists may differ in length, so each is checked on its own and a short one leaves
    // its default. A negative slot becomes a huge index and falls outside them all.
    const auto i = static_cast<std::size_t>(slot);
    e.holdsLevel = i < cache.saveFileExistenceCheck.size() && cache.saveFileExistenceCheck[i];
    if (i < cache.saveFileLvlNames.size()) e.name = cache.saveFileLvlNames[i];
    if (i < cache.saveFileLvlDescriptions.size()) e.description = cache.saveFileLvlDescriptions[i];
    return e;
}

std::string quoted(const std::string& text) { return "\"" + engine::echoed(text) + "\""; }

}  // namespace

ListedSlot listSlot(const engine::Files& files, int slot, const ScriptableLvlStringsCache& cache,
                    std::string& disagreement) {
    ListedSlot listed;
    // Asked before the file is read, so an unreadable slot still reports whether another game has
    // it open.
    listed.heldElsewhere = engine::FileLock::heldElsewhere(files.path(slotLockFileName(slot)));
    const CacheEntry cached = entryOf(cache, slot);
    const SlotHead head = readSlotHead(files, slot);
    // With nothing to compare against, the cache's entry stands and no disagreement is reported.
    if (!head.readable) {
        listed.unreadable = head.reason;
        listed.holdsLevel = cached.holdsLevel;
        listed.name = cached.name;
        listed.description = cached.description;
        return listed;
    }
    listed.holdsLevel = head.holdsLevel;
    listed.name = head.name;
    listed.description = head.description;
    const std::string name = "slot " + std::to_string(slot);
    // When both sides say empty, leftover texts in the cache are not compared. If only the
    // description differs, the result reads: slot 3 holds "Farm", listed as "Farm" with another
    // description.
    if (head.holdsLevel && !cached.holdsLevel)
        disagreement = name + " holds " + quoted(head.name) + ", listed as empty";
    else if (!head.holdsLevel && cached.holdsLevel)
        disagreement = name + " holds no level, listed as " + quoted(cached.name);
    else if (head.holdsLevel && (head.name != cached.name || head.description != cached.description))
        disagreement = name + " holds " + quoted(head.name) + ", listed as " + quoted(cached.name) +
                       (head.name == cached.name ? " with another description" : "");
    return listed;
}

std::string lvlStringsCacheMendedMessage(const std::vector<std::string>& disagreements) {
    std::string line = std::string(ScriptableLvlStringsCache::fileName) + " does not agree with the slot files (";
    for (std::size_t i = 0; i < disagreements.size(); ++i) line += (i ? "; " : "") + disagreements[i];
    return line + "); the slots are listed as their files say, and the cache is mended";
}

std::string lvlStringsCacheExtraEntriesMessage(std::size_t entries) {
    return std::string(ScriptableLvlStringsCache::fileName) + " holds " + std::to_string(entries) +
           " entries; those past the seventh slot are ignored";
}

bool mendLvlStringsCache(const engine::Files& files, const std::vector<int>& slots, const std::string& seenText,
                         const ScriptableLvlStringsCache& seen) {
    const std::string path = files.path(ScriptableLvlStringsCache::fileName);
    // Lives until the function returns, so the read, the change and the write below all happen
    // under one lock.
    const LvlStringsCacheLock lock(files);
    if (!lock.taken()) {
        engine::Log::error(path + " was not mended: " + lock.error());
        return false;
    }
    // Read again under the lock: another game may have saved its entry since the menu looked.
    const engine::ReadResult read = engine::Files::readWhole(path, maxLvlStringsCacheBytes);
    // A cache that cannot be read is left as it is, as at the menu's start.
    if (!read.ok) return false;
    // The record already parsed serves as long as the file's text is unchanged.
    ScriptableLvlStringsCache cache = seen;
    if (read.text != seenText) {
        // Cleared first so that nothing from the older record survives. An empty or unparsable
        // text is replaced by a rebuild from the slot files.
        cache = {};
        if (read.text.empty() || !readLvlStringsCache(cache, read.text))
            cache = rebuildLvlStringsCache(slotFilesOf(files), cache);
    }
    for (int slot : slots) {
        const SlotHead head = readSlotHead(files, slot);
        // An unreadable slot keeps the entry it has; a readable one without a level is entered as
        // empty.
        if (head.readable) setLvlStringsCacheEntry(cache, slot, head.name, head.description, head.holdsLevel);
    }
    // The whole cache is written, including the entries of slots that were not asked for, which is
    // why it had to be current.
    const engine::WriteResult written = engine::Files::writeWhole(path, serializeLvlStringsCache(cache));
    if (!written) engine::Log::error("Write to file(): " + written.error);
    return written.ok;
}

}  // namespace game
