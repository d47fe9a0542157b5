#include "game/unplaced/AutoPickCreateTilesScripts.h"

#include "engine/input/Input.h"

namespace game {

// No world edge here: the guided build paints wherever the brush reaches.
AutoPickCreateTilesScripts::AutoPickCreateTilesScripts()
    : PointerBrushRouting(StampEdge::none),
      autoTilesTileOrder(strokeTiles()),
      autoTilesTileLayerOrder(strokeGroups()),
      autoTilesBrushSizeOrder(strokeBrushes()) {}

void AutoPickCreateTilesScripts::DrawTile() {
    // A painter the scene has not wired to a camera and its layers has nothing to paint on.
    if (!m_camera || !hasAllLayers()) return;
    const engine::Input& in = input();
    if (in.pointerDown()) {
        // Past the last stroke the sequence has nothing left to offer: the press and any drag
        // after it paint nothing.
        strokeHasEntry_ = drawStrokeCounter >= 0 && drawStrokeCounter < strokeCount;
        beginStroke();
        if (strokeHasEntry_) {
            chosenTileTileType = autoTilesTileOrder[drawStrokeCounter];
            tilesLayer = autoTilesTileLayerOrder[drawStrokeCounter];
            brushSize = autoTilesBrushSizeOrder[drawStrokeCounter];
        }
        engine::CellCoord cell = cellUnderPointer();
        initCoordinate = cell;
        latestCoordinate = cell;
        if (strokeHasEntry_) routeByGroup();
    } else if (in.pointerHeld()) {
        engine::CellCoord cell = cellUnderPointer();
        latestCoordinate = cell;
        if (!IsItANewPoint(cell)) return;
        if (strokeHasEntry_) routeByGroup();
    } else if (in.pointerUp()) {
        ++drawStrokeCounter;
        endStroke();
    }
}

void AutoPickCreateTilesScripts::SetWhicheverBackgroundTile(engine::CellCoord c) {
    placeBackground(c, chosenTileTileType);
}
void AutoPickCreateTilesScripts::SetWhicheverColliderTile(engine::CellCoord c) { placeCollider(c, chosenTileTileType); }
void AutoPickCreateTilesScripts::SetWhicheverCliffEdgeTiles(engine::CellCoord c) { placeCliff(c, chosenTileTileType); }

}  // namespace game
