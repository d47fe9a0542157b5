/*
 * Builds the level text in a single string: the head first, then the six tile lists in layer order
 * through one buffered entry writer.
 */
#include "game/world/Level.h"

#include "game/world/NumberForms.h"

namespace game {

void appendLevelHead(const Level& level, std::string& out) {
    out += level.levelName;
    out += '|';
    out += level.levelDescription;
    out += '|';
    appendFloat32(out, level.spawnPlayerPos.x);
    out += 'Q';
    appendFloat32(out, level.spawnPlayerPos.y);
    out += 'Q';
    appendFloat32(out, level.spawnPlayerPos.z);
    out += '|';
    appendFloat32(out, level.spawnCamScale);
    out += '|';
}

std::string Level::Serialize() const {
    const std::vector<SavedTile>* lists[] = {&baseTiles,      &liquidTiles,    &waterfallTiles,
                                             &cliffFaceTiles, &cliffEdgeTiles, &colliderTiles};
    std::size_t entries = 0;
    for (const auto* list : lists) entries += list->size();
    std::string out;
    // A typical entry of a full world ("11.-100.-57,") is about twelve bytes.
    out.reserve(levelName.size() + levelDescription.size() + 64 + entries * 12);
    appendLevelHead(*this, out);
    LevelEntryWriter writer(out);
    // Each tile pointer is read without a check, so none may be null.
    for (const auto* list : lists)
        for (const SavedTile& t : *list) writer.add(t.Tile->Type, t.Position.x, t.Position.y);
    // Entries still in the writer's buffer must reach the string before it is returned; the flush
    // in the destructor may come too late.
    writer.flush();
    return out;
}

}  // namespace game
