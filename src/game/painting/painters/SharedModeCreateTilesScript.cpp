/*
 * Keeps each player's chosen tile, group and brush and answers the questions of the shared brush
 * routing it inherits from: takeTouch() tells whether a touch may paint, choiceOf() with which
 * tile. The overrides that set a tile at a cell hand it on to the matching place function
 * unchanged.
 */
#include "game/painting/painters/SharedModeCreateTilesScript.h"

#include "engine/input/Input.h"
#include "game/painting/painters/ToolCodes.h"
#include "game/world/LevelTiles.h"
#include "game/world/TileType.h"

namespace game {

SharedModeCreateTilesScript::SharedModeCreateTilesScript()
    : SharedModeBrushRouting(StampEdge::none, /*everyPhase=*/false) {}

void SharedModeCreateTilesScript::start() {
    p1DrawEnabled = false;
    p2DrawEnabled = false;
}

void SharedModeCreateTilesScript::setPlayerTile(SharedPlayer which, const LevelTile* tile, std::int32_t group) {
    (which == SharedPlayer::one ? p1ChosenTile : p2ChosenTile) = tile;
    player(which).tilesLayer = group;
}

void SharedModeCreateTilesScript::setPlayerBrush(SharedPlayer which, std::int32_t brush) {
    player(which).brushSize = brush;
}

bool SharedModeCreateTilesScript::takeTouch(SharedPlayer which, const engine::Touch& touch) {
    if (brush::isTool(player(which).brushSize)) return false;
    if (touch.fingerId != SharedScreenInput::mouseFinger) return true;
    bool& picking = mousePicks_[which == SharedPlayer::one ? 0 : 1];
    // Alt is read only on the frame the mouse goes down and the answer is kept per player, so
    // pressing or releasing it in mid-drag does not turn a pick into painting or the reverse.
    // Other fingers have returned above and leave the flag alone.
    if (touch.began) picking = input().keyHeld(engine::Key::Alt);
    return !picking;
}

const LevelTile* SharedModeCreateTilesScript::choiceOf(SharedPlayer which) const {
    return which == SharedPlayer::one ? p1ChosenTile : p2ChosenTile;
}

const engine::TileAsset* SharedModeCreateTilesScript::liquidForWater(const LevelTile& chosen) const { return &chosen; }

bool SharedModeCreateTilesScript::isCliffFace(const LevelTile& chosen) const {
    return chosen.Type == code(TileType::CliffFace);
}

void SharedModeCreateTilesScript::SetWhicheverBackgroundTile(engine::CellCoord c, const LevelTile* tile) {
    placeBackground(c, tile);
}
void SharedModeCreateTilesScript::SetWhicheverColliderTile(engine::CellCoord c, const LevelTile* tile) {
    placeCollider(c, tile);
}
void SharedModeCreateTilesScript::SetWhicheverCliffEdgeTiles(engine::CellCoord c, const LevelTile* tile) {
    placeCliff(c, tile);
}

}  // namespace game
