/*
 * Turns the primary pointer into cells and sends them through the placement rules inherited from
 * BrushRouting. The code here reads latestCoordinate but does not set it, so a painter stores the
 * cell there before it routes a stamp. A press calls beginStroke, which rearms the fill;
 * routeByGroup then paints and reports each stamp, and endStroke closes the step.
 */
#include "game/painting/painters/PointerBrushRouting.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tiles/Grid.h"
#include "game/painting/painters/StrokeHistory.h"

namespace game {

// A true answer also stores the cell, so asking twice about one cell gives true, then false. Only
// the last accepted cell is remembered: moving from A to B and back to A accepts A again.
bool PointerBrushRouting::IsItANewPoint(engine::CellCoord newPt) {
    if (newPt == initCoordinate) return false;
    initCoordinate = newPt;
    return true;
}

engine::CellCoord PointerBrushRouting::cellUnderPointer() const {
    engine::Vec2 p = input().pointerPosition();
    engine::Vec3 world = m_camera->screenToWorld({p.x, p.y, 0});
    // The camera stands 10 units in front of the tile plane.
    world.z += 10;
    return engine::Grid::worldToCell(world);
}

void PointerBrushRouting::beginStroke() {
    strokeFilled_ = false;
    strokeOpen_ = true;
    if (strokeHistory) strokeHistory->beginStroke();
    if (strokeListener) strokeListener->strokeBegan();
}

void PointerBrushRouting::endStroke() {
    if (strokeHistory) strokeHistory->endStroke();
    // endStroke also runs from onDisable, when no stroke may be open; the flag keeps the listener
    // from hearing an end without a beginning.
    if (strokeListener && strokeOpen_) strokeListener->strokeEnded();
    strokeOpen_ = false;
}

void PointerBrushRouting::routeByGroup() {
    // Lives until the method returns, so it spans the paint and both listener calls.
    const StrokeHistory::Recording recording(strokeHistory);
    if (strokeListener) strokeListener->beforeStamp(latestCoordinate, tilesLayer, brushSize);
    paint(latestCoordinate, tilesLayer, brushSize);
    if (strokeListener) strokeListener->afterStamp();
}

// The centre goes unused because the fill starts from latestCoordinate, the same cell routeByGroup
// hands to paint. The once-a-stroke guard sits here, so a direct call of FillTilesAtInputPoint is
// not held back by it.
void PointerBrushRouting::fillAt(engine::CellCoord, PlacementGroup group) {
    if (strokeFilled_) return;
    strokeFilled_ = true;
    FillTilesAtInputPoint(group);
}

void PointerBrushRouting::FillTilesAtInputPoint(PlacementGroup group) { fillRegionAt(latestCoordinate, group); }

// These three fix the group themselves and ignore tilesLayer, but still take the brush from
// brushSize.
void PointerBrushRouting::InputBackgroundTiles() { paint(latestCoordinate, backgroundGroup, brushSize); }
void PointerBrushRouting::InputColliderTiles() { paint(latestCoordinate, colliderGroup, brushSize); }
void PointerBrushRouting::InputCliffTiles() { paint(latestCoordinate, cliffGroup, brushSize); }

void PointerBrushRouting::NewBackgroundTileAtInputPoint() { SetWhicheverBackgroundTile(latestCoordinate); }
void PointerBrushRouting::NewColliderTileAtInputPoint() { SetWhicheverColliderTile(latestCoordinate); }
void PointerBrushRouting::NewCliffEdgeTileAtInputPoint() { SetWhicheverCliffEdgeTiles(latestCoordinate); }

// The offsets and the rule are both passed in, so neither brushSize nor tilesLayer affects the
// five and twenty cell stamps.
void PointerBrushRouting::FiveBackgroundTilesAtInputPoint() {
    stamp(latestCoordinate, fivePtBrushCoordinates, &BrushRouting::SetWhicheverBackgroundTile);
}
void PointerBrushRouting::FiveColliderTilesAtInputPoint() {
    stamp(latestCoordinate, fivePtBrushCoordinates, &BrushRouting::SetWhicheverColliderTile);
}
void PointerBrushRouting::FiveCliffEdgeTilesAtInputPoint() {
    stamp(latestCoordinate, fivePtBrushCoordinates, &BrushRouting::SetWhicheverCliffEdgeTiles);
}
void PointerBrushRouting::TwentyBackgroundTilesAtInputPoint() {
    stamp(latestCoordinate, twentyPtBrushCoordinates, &BrushRouting::SetWhicheverBackgroundTile);
}
void PointerBrushRouting::TwentyColliderTilesAtInputPoint() {
    stamp(latestCoordinate, twentyPtBrushCoordinates, &BrushRouting::SetWhicheverColliderTile);
}
void PointerBrushRouting::TwentyCliffEdgeTilesAtInputPoint() {
    stamp(latestCoordinate, twentyPtBrushCoordinates, &BrushRouting::SetWhicheverCliffEdgeTiles);
}

}  // namespace game
