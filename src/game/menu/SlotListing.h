// What the menu lists for each save slot, believed from the slot's own file and lock rather
// than from the level-names cache: the cache is only a mirror, and one that forgot a level (a
// file copied in by hand, imported or restored while a menu was open) would offer that level
// as an empty slot to be created over. Where the cache disagrees with the files it is mended
// from them; entries past the seventh slot are ignored.
#pragma once

#include <string>
#include <vector>

#include "game/world/ScriptableLvlStringsCache.h"

namespace engine {
class Files;
}

namespace game {

struct ListedSlot {
    bool holdsLevel = false;
    std::string name, description;  // as the level loads them
    std::string unreadable;         // why the file cannot be read; empty when it can
    bool heldElsewhere = false;     // another running game has the slot open
};

// Slot `slot` as its file says. A file that cannot be read says nothing: the cache's entry is
// listed then. `disagreement` receives what the cache has wrong about the slot ("slot 3 holds
// \"Farm\", listed as empty"), or is left empty.
ListedSlot listSlot(const engine::Files& files, int slot, const ScriptableLvlStringsCache& cache,
                    std::string& disagreement);

// The warning of a menu that found the cache wrong about some slots: one line for all of them.
std::string lvlStringsCacheMendedMessage(const std::vector<std::string>& disagreements);
// The warning for cache entries past the seventh slot, which nothing lists.
std::string lvlStringsCacheExtraEntriesMessage(std::size_t entries);

// Sets the cache entries of `slots` to what their files say, as one locked read, change and
// write of the cache (readable slot files only; the other entries stay as the file has them).
// `seenText` and `seen` are the cache as the menu last read it: while the file still holds
// that text it is not read into a record again. False, the reason logged, when it could not
// be written.
bool mendLvlStringsCache(const engine::Files& files, const std::vector<int>& slots, const std::string& seenText,
                         const ScriptableLvlStringsCache& seen);

}  // namespace game
