// Rebuilding the level-names cache from the slot files themselves. The cache is only a mirror
// of the first two fields of each slot file; when it is missing or damaged the menu would show
// saved levels as empty slots, and a new level created there would overwrite them. The slot
// files say what the cache should have said.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/ScriptableLvlStringsCache.h"

namespace engine {
class Files;
}

namespace game {

// What one slot file holds.
struct SlotFileText {
    bool readable = true;  // false: the file is there but could not be read
    std::string text;      // its whole text; "" when it is missing or empty
};
using SlotFileReader = std::function<SlotFileText(int slot)>;

// Reads "SaveFileSlot{slot}_json.txt" of the data directory without logging a missing file.
SlotFileReader slotFilesOf(const engine::Files& files);

// A cache made from the slot files: slot i holds a level when its file holds any text, with
// the file's first two fields as name and description. A slot whose file cannot be read keeps
// its entry from `salvaged` (what could be read of the old cache), as do entries past the
// seventh. `heldLevels` receives the slots found holding a level.
ScriptableLvlStringsCache rebuildLvlStringsCache(const SlotFileReader& readSlot,
                                                 const ScriptableLvlStringsCache& salvaged = {},
                                                 std::vector<int>* heldLevels = nullptr);

// The cache its file's `text` holds. A cache file that could not be read (`readable` false),
// is missing (no text) or is damaged gives way to the cache rebuilt from the slot files, with
// the warning of lvlStringsCacheRebuiltMessage; the slots it names leave out `savingSlot`, a
// level about to write its own entry (-1: none). A first run, with neither a cache nor a level
// yet, warns of nothing. `rebuilt` tells whether the cache was rebuilt.
ScriptableLvlStringsCache readOrRebuildLvlStringsCache(const engine::Files& files, std::string_view fileName,
                                                       std::string_view text, bool readable, int savingSlot = -1,
                                                       bool* rebuilt = nullptr);

// The warning a rebuild leaves in the log: why the cache was rebuilt and what was found, e.g.
// "LvlNamesCache_json.txt is missing; rebuilt from the slot files: slots 0, 3 hold levels".
std::string lvlStringsCacheRebuiltMessage(const std::string& why, const std::vector<int>& heldLevels);

}  // namespace game
