#include "game/painting/painters/CreateTilesScript.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "game/painting/painters/BrushOffsets.h"
#include "game/painting/painters/ToolCodes.h"
#include "game/ui_input/UiPointer.h"
#include "game/world/LevelTiles.h"

namespace game {

CreateTilesScript::CreateTilesScript() : PointerBrushRouting(StampEdge::stopsAtWorldEdge) {}

void CreateTilesScript::DrawTile() {
    // A painter the scene has not wired to a camera and its layers has nothing to paint on.
    if (!m_camera || !hasAllLayers()) return;
    // With a builder's tool in hand the tools read the pointer (PlayerTools).
    if (brush::isTool(brushSize)) return;
    const engine::Input& in = input();
    if (in.pointerDown()) {
        // A press that lands on the palette or any other control belongs to the UI.
        if (UiPointer::isOverUi(scene(), 0)) return;
        // Alt held with the press picks the tile there: that press paints nothing.
        pickPress_ = in.keyHeld(engine::Key::Alt);
        if (pickPress_) return;
        beginStroke();
        engine::CellCoord cell = cellUnderPointer();
        initCoordinate = cell;
        latestCoordinate = cell;
        if (!IsCoordinateWithinBounds(cell)) return;
        routeByGroup();
    } else if (in.pointerHeld()) {
        if (pickPress_ || UiPointer::isOverUi(scene(), 0)) return;
        engine::CellCoord cell = cellUnderPointer();
        latestCoordinate = cell;
        // Out-of-bounds cells are still accepted as stroke points, so that coming back into
        // the world from outside paints the first cell inside.
        if (!IsItANewPoint(cell)) return;
        if (!IsCoordinateWithinBounds(cell)) return;
        routeByGroup();
    } else if (in.pointerUp()) {
        // The last move of a quick drag comes in the frame of the release: the stroke reaches
        // the cell the pointer came up on.
        if (strokeOpen() && !pickPress_ && !UiPointer::isOverUi(scene(), 0)) {
            engine::CellCoord cell = cellUnderPointer();
            latestCoordinate = cell;
            if (IsItANewPoint(cell) && IsCoordinateWithinBounds(cell)) routeByGroup();
        }
        pickPress_ = false;
        endStroke();
    }
}

bool CreateTilesScript::IsCoordinateWithinBounds(engine::CellCoord coordinate) { return insideWorld(coordinate); }

std::array<const engine::CellLayer*, 3> CreateTilesScript::regionLayers(PlacementGroup group) const {
    return layersOfGroup(group);
}

const engine::TileAsset* CreateTilesScript::liquidForWater(const LevelTile&) const { return waterBaseLevelTile; }

void CreateTilesScript::SetWhicheverBackgroundTile(engine::CellCoord c) {
    engine::Log::info("starting SetWhicheverBackgroundTile()");
    placeBackground(c, chosenTile);
}

void CreateTilesScript::SetWhicheverColliderTile(engine::CellCoord c) { placeCollider(c, chosenTile); }

void CreateTilesScript::SetWhicheverCliffEdgeTiles(engine::CellCoord c) { placeCliff(c, chosenTile); }

}  // namespace game
