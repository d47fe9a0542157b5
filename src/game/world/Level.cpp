#include "game/world/Level.h"

#include "game/world/NumberForms.h"

namespace game {

std::string Level::Serialize() const {
    const std::vector<SavedTile>* lists[] = {&baseTiles,      &liquidTiles,    &waterfallTiles,
                                             &cliffFaceTiles, &cliffEdgeTiles, &colliderTiles};
    std::size_t entries = 0;
    for (const auto* list : lists) entries += list->size();

    std::string out;
    // A typical entry of a full world ("11.-100.-57,") is about twelve bytes; reserving once
    // keeps a quarter-million entries from reallocating.
    out.reserve(levelName.size() + levelDescription.size() + 64 + entries * 13);
    out += levelName;
    out += '|';
    out += levelDescription;
    out += '|';
    appendFloat32(out, spawnPlayerPos.x);
    out += 'Q';
    appendFloat32(out, spawnPlayerPos.y);
    out += 'Q';
    appendFloat32(out, spawnPlayerPos.z);
    out += '|';
    appendFloat32(out, spawnCamScale);
    out += '|';
    for (const auto* list : lists)
        for (const SavedTile& t : *list) {
            appendInt32(out, t.Tile->Type);
            out += '.';
            appendInt32(out, t.Position.x);
            out += '.';
            appendInt32(out, t.Position.y);
            out += ',';
        }
    return out;
}

}  // namespace game
