#include "game/painting/BrushRouting.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tiles/Grid.h"
#include "game/painting/BrushOffsets.h"
#include "game/world/TileInfoAsset.h"

namespace game {

BrushRouting::BrushRouting(StampEdge edge)
    : fivePtBrushCoordinates(fivePointBrush), twentyPtBrushCoordinates(twentyPointBrush), edge_(edge) {}

bool BrushRouting::IsItANewPoint(engine::CellCoord newPt) {
    if (newPt == initCoordinate) return false;
    initCoordinate = newPt;
    return true;
}

engine::CellCoord BrushRouting::cellUnderPointer() const {
    engine::Vec2 p = input().pointerPosition();
    engine::Vec3 world = m_camera->screenToWorld({p.x, p.y, 0});
    // The camera stands 10 units in front of the tile plane.
    world.z += 10;
    return engine::Grid::worldToCell(world);
}

void BrushRouting::routeByGroup() {
    switch (tilesLayer) {
        case backgroundGroup:
            InputBackgroundTiles();
            break;
        case colliderGroup:
            InputColliderTiles();
            break;
        case cliffGroup:
            InputCliffTiles();
            break;
        default:
            break;
    }
}

void BrushRouting::routeByBrush(PlacementRule rule) {
    switch (brushSize) {
        case brush::oneCell:
            // The stroke logic has already judged this cell.
            (this->*rule)(latestCoordinate);
            break;
        case brush::fivePoint:
            stamp(fivePtBrushCoordinates, rule);
            break;
        case brush::twentyPoint:
            stamp(twentyPtBrushCoordinates, rule);
            break;
        default:
            break;
    }
}

void BrushRouting::stamp(std::span<const engine::CellCoord> offsets, PlacementRule rule) {
    for (const engine::CellCoord& offset : offsets) {
        engine::CellCoord target = latestCoordinate + offset;
        // The stamp ends at the world's edge rather than skipping past it: the offsets after
        // the first outside cell are left alone even where they would lie inside.
        if (edge_ == StampEdge::stopsAtWorldEdge && !insideWorld(target)) return;
        (this->*rule)(target);
    }
}

void BrushRouting::InputBackgroundTiles() { routeByBrush(&BrushRouting::SetWhicheverBackgroundTile); }
void BrushRouting::InputColliderTiles() { routeByBrush(&BrushRouting::SetWhicheverColliderTile); }
void BrushRouting::InputCliffTiles() { routeByBrush(&BrushRouting::SetWhicheverCliffEdgeTiles); }

void BrushRouting::NewBackgroundTileAtInputPoint() { SetWhicheverBackgroundTile(latestCoordinate); }
void BrushRouting::NewColliderTileAtInputPoint() { SetWhicheverColliderTile(latestCoordinate); }
void BrushRouting::NewCliffEdgeTileAtInputPoint() { SetWhicheverCliffEdgeTiles(latestCoordinate); }

void BrushRouting::FiveBackgroundTilesAtInputPoint() {
    stamp(fivePtBrushCoordinates, &BrushRouting::SetWhicheverBackgroundTile);
}
void BrushRouting::FiveColliderTilesAtInputPoint() {
    stamp(fivePtBrushCoordinates, &BrushRouting::SetWhicheverColliderTile);
}
void BrushRouting::FiveCliffEdgeTilesAtInputPoint() {
    stamp(fivePtBrushCoordinates, &BrushRouting::SetWhicheverCliffEdgeTiles);
}
void BrushRouting::TwentyBackgroundTilesAtInputPoint() {
    stamp(twentyPtBrushCoordinates, &BrushRouting::SetWhicheverBackgroundTile);
}
void BrushRouting::TwentyColliderTilesAtInputPoint() {
    stamp(twentyPtBrushCoordinates, &BrushRouting::SetWhicheverColliderTile);
}
void BrushRouting::TwentyCliffEdgeTilesAtInputPoint() {
    stamp(twentyPtBrushCoordinates, &BrushRouting::SetWhicheverCliffEdgeTiles);
}

}  // namespace game
