#include "game/unplaced/SharedModeAutoPickCreateTilesScript.h"

#include "engine/input/Input.h"

namespace game {

// No world edge: the guided build paints wherever the brush reaches.
SharedModeAutoPickCreateTilesScript::SharedModeAutoPickCreateTilesScript()
    : SharedModeBrushRouting(StampEdge::none, /*everyPhase=*/true),
      autoTilesTileOrder(strokeTiles()),
      autoTilesTileLayerOrder(strokeGroups()),
      autoTilesBrushSizeOrder(strokeBrushes()) {}

bool SharedModeAutoPickCreateTilesScript::takeTouch(SharedPlayer which, const engine::Touch& touch) {
    bool& hasEntry = strokeHasEntry_[which == SharedPlayer::one ? 0 : 1];
    if (touch.phase == engine::TouchPhase::Began) {
        // The stroke is handed out as the finger lands (not as it lifts), so two players
        // touching one after the other get consecutive strokes.
        hasEntry = drawStrokeCounter >= 0 && drawStrokeCounter < strokeCount;
        if (hasEntry) {
            Player p = player(which);
            (which == SharedPlayer::one ? p1ChosenTileTileType : p2ChosenTileTileType) =
                autoTilesTileOrder[drawStrokeCounter];
            p.tilesLayer = autoTilesTileLayerOrder[drawStrokeCounter];
            p.brushSize = autoTilesBrushSizeOrder[drawStrokeCounter];
        }
        ++drawStrokeCounter;
        return hasEntry;
    }
    return touch.phase == engine::TouchPhase::Moved && hasEntry;
}

std::int32_t SharedModeAutoPickCreateTilesScript::choiceOf(SharedPlayer which) const {
    return which == SharedPlayer::one ? p1ChosenTileTileType : p2ChosenTileTileType;
}

void SharedModeAutoPickCreateTilesScript::SetWhicheverBackgroundTile(engine::CellCoord c, std::int32_t tileType) {
    placeBackground(c, tileType);
}
void SharedModeAutoPickCreateTilesScript::SetWhicheverColliderTile(engine::CellCoord c, std::int32_t tileType) {
    placeCollider(c, tileType);
}
void SharedModeAutoPickCreateTilesScript::SetWhicheverCliffEdgeTiles(engine::CellCoord c, std::int32_t tileType) {
    placeCliff(c, tileType);
}

}  // namespace game
