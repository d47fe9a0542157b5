/*
 * Builds each mark tile once, on the first call, and returns a reference to that same static
 * object, so callers may keep its address.
 */
#include "game/painting/painters/BuilderMarks.h"

#include "art/TileArt.h"
#include "engine/tiles/TileAsset.h"

namespace game {

namespace {
engine::RuleTile markTile(const char* name, const std::array<engine::SpriteId, 256>& sprites) {
    engine::RuleTile t;
    t.name = name;
    t.spriteForMask = sprites;
    // The sprite for mask 0 doubles as the tile's plain sprite.
    t.sprite = sprites[0];
    return t;
}
}  // namespace

const engine::RuleTile& selectionMarkTile() {
    static const engine::RuleTile tile = markTile("SelectionMark", art::selectionMarkSprites());
    return tile;
}

const engine::RuleTile& eraseMarkTile() {
    static const engine::RuleTile tile = markTile("EraseMark", art::eraseMarkSprites());
    return tile;
}

}  // namespace game
