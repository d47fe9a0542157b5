/*
 * Carries a stroke from the pointer to the placement rules of a derived painter. The painter's
 * DrawTile finds the cell, stores it in latestCoordinate and calls routeByGroup; tilesLayer then
 * picks the rule and brushSize decides which cells it is applied to. The rules are virtual and are
 * passed as member pointers, so each call reaches the derived painter's override. beginStroke must
 * come before the painting of a stroke, because it rearms the fill brush and opens the undo step.
 */
#include "game/painting/BrushRouting.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tiles/Grid.h"
#include "game/painting/BrushOffsets.h"
#include "game/painting/FillRegion.h"
#include "game/painting/StrokeHistory.h"
#include "game/world/TileInfoAsset.h"

namespace game {

BrushRouting::BrushRouting(StampEdge edge)
    : fivePtBrushCoordinates(fivePointBrush), twentyPtBrushCoordinates(twentyPointBrush), edge_(edge) {}

// Not a pure test: a new cell is stored as the last stroke point. Only the latest point is
// remembered, so dragging from A to B and back to A accepts A again.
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

// The fill flag is reset whether or not a history is kept; otherwise the fill brush would work for
// one stroke only.
void BrushRouting::beginStroke() {
    strokeFilled_ = false;
    if (strokeHistory) strokeHistory->beginStroke();
}

// Also reached through onDisable, so it can be called when no stroke is open.
void BrushRouting::endStroke() {
    if (strokeHistory) strokeHistory->endStroke();
}

void BrushRouting::routeByGroup() {
    // Named so that it lives until the function returns and spans all the painting below; an
    // unnamed temporary would be destroyed at its semicolon.
    const StrokeHistory::Recording recording(strokeHistory);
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

// The stamps and the single cell use the rule, while the fill uses the group, from which it finds
// both its rule and the layers to compare. An unknown brush size paints nothing.
void BrushRouting::routeByBrush(PlacementRule rule, PlacementGroup group) {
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
        case brush::fill:
            // Each newly entered cell of a drag comes through here again, so the flag is what
            // limits the fill to one per stroke.
            if (strokeFilled_) break;
            strokeFilled_ = true;
            FillTilesAtInputPoint(group);
            break;
        default:
            break;
    }
}

void BrushRouting::FillTilesAtInputPoint(PlacementGroup group) {
    PlacementRule rule = nullptr;
    switch (group) {
        case backgroundGroup:
            rule = &BrushRouting::SetWhicheverBackgroundTile;
            break;
        case colliderGroup:
            rule = &BrushRouting::SetWhicheverColliderTile;
            break;
        case cliffGroup:
            rule = &BrushRouting::SetWhicheverCliffEdgeTiles;
            break;
    }
    const std::array<const engine::TileLayer*, 3> layers = regionLayers(group);
    // The first layer being null marks a painter that names no region layers, as the base class
    // does by default, so the fill ends without painting.
    if (!rule || !layers[0]) return;
    // The region is found first, then painted: cells the fill has painted no longer look
    // like the pressed one and must not end it early.
    for (const engine::CellCoord& cell : fillRegion(latestCoordinate, layers)) (this->*rule)(cell);
}

// Applies the rule at latestCoordinate plus each offset, in array order. With the edge check on,
// that order decides which cells are still painted near the border.
void BrushRouting::stamp(std::span<const engine::CellCoord> offsets, PlacementRule rule) {
    for (const engine::CellCoord& offset : offsets) {
        engine::CellCoord target = latestCoordinate + offset;
        // The stamp ends at the world's edge rather than skipping past it: the offsets after
        // the first outside cell are left alone even where they would lie inside.
        if (edge_ == StampEdge::stopsAtWorldEdge && !insideWorld(target)) return;
        (this->*rule)(target);
    }
}

void BrushRouting::InputBackgroundTiles() { routeByBrush(&BrushRouting::SetWhicheverBackgroundTile, backgroundGroup); }
void BrushRouting::InputColliderTiles() { routeByBrush(&BrushRouting::SetWhicheverColliderTile, colliderGroup); }
void BrushRouting::InputCliffTiles() { routeByBrush(&BrushRouting::SetWhicheverCliffEdgeTiles, cliffGroup); }

// These three paint the one cell whatever brushSize says, and make no check against the world's
// edge.
void BrushRouting::NewBackgroundTileAtInputPoint() { SetWhicheverBackgroundTile(latestCoordinate); }
void BrushRouting::NewColliderTileAtInputPoint() { SetWhicheverColliderTile(latestCoordinate); }
void BrushRouting::NewCliffEdgeTileAtInputPoint() { SetWhicheverCliffEdgeTiles(latestCoordinate); }

// The fixed-size variants ignore brushSize too, but go through stamp and so keep its edge rule.
void BrushRouting::FiveBackgroundTilesAtInputPoint() {
    stamp(fivePtBrushCoordinates, &BrushRouting::SetWhicheverBackgroundTile);
}
void BrushRouting::FiveColliderTilesAtInputPoint() {
    stamp(fivePtBrushCoordinates, &BrushRouting::SetWhicheverColliderTile);
}
void BrushRouting::FiveCliffEdgeTilesAtInputPoint() {
    stamp(fivePtBrushCoordinates, &BrushRouting::SetWhicheverCliffEdgeTiles);
}
// The twenty-point brush array holds 21 offsets.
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
