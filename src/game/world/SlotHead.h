// What the head of a slot file says (whether it holds a level, and that level's name and
// description), read from the file itself without reading its tiles: the menu lists a slot
// from its own file, so a level the names cache does not know is never offered as an empty
// slot, and a cache entry for a file that is gone is never offered as a level.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Files;
}

namespace game {

struct SlotHead {
    bool readable = true;     // false: the file is there but cannot be read (the reason says why)
    bool holdsLevel = false;  // the file holds any text
    std::string name, description;
    std::string reason, error;
};

// The head of slot `slot`'s file in the data directory. Reads only as far as the end of the
// description, and keeps no more of either text than a level keeps (maxLevelTextCharacters),
// so a file of any size costs a few kilobytes. A missing or empty file holds no level.
SlotHead readSlotHead(const engine::Files& files, int slot);
// The same for the file at `path`.
SlotHead readSlotHeadAt(const std::string& path);

// A name or description as a level scene holds it once loaded: leading byte-order marks gone,
// cut to maxLevelTextCharacters characters, broken UTF-8 and NUL bytes dropped.
std::string levelTextAsLoaded(std::string_view raw, bool isName);

}  // namespace game
