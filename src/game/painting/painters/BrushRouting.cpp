#include "game/painting/painters/BrushRouting.h"

#include "game/painting/painters/BrushOffsets.h"
#include "game/painting/painters/FillRegion.h"
#include "game/world/LevelReach.h"

namespace game {

BrushRouting::BrushRouting(StampEdge edge)
    : fivePtBrushCoordinates(fivePointBrush), twentyPtBrushCoordinates(twentyPointBrush), edge_(edge) {}

BrushRouting::PlacementRule BrushRouting::ruleOfGroup(int group) {
    switch (group) {
        case backgroundGroup:
            return &BrushRouting::SetWhicheverBackgroundTile;
        case colliderGroup:
            return &BrushRouting::SetWhicheverColliderTile;
        case cliffGroup:
            return &BrushRouting::SetWhicheverCliffEdgeTiles;
        default:
            return nullptr;
    }
}

void BrushRouting::paint(engine::CellCoord centre, int group, int brush) {
    if (PlacementRule rule = ruleOfGroup(group)) paintWithRule(centre, brush, rule, static_cast<PlacementGroup>(group));
}

void BrushRouting::paintWithRule(engine::CellCoord centre, int brush, PlacementRule rule, PlacementGroup group) {
    switch (brush) {
        case brush::oneCell:
            // The stroke logic has already judged this cell against the world's edge; a cell no
            // slot file could hold is never painted, by any painter.
            if (withinLevelReach(centre)) (this->*rule)(centre);
            break;
        case brush::fivePoint:
            stamp(centre, fivePtBrushCoordinates, rule);
            break;
        case brush::twentyPoint:
            stamp(centre, twentyPtBrushCoordinates, rule);
            break;
        case brush::fill:
            fillAt(centre, group);
            break;
        default:
            break;
    }
}

void BrushRouting::stamp(engine::CellCoord centre, std::span<const engine::CellCoord> offsets, PlacementRule rule) {
    for (const engine::CellCoord& offset : offsets) {
        engine::CellCoord target = centre + offset;
        // The stamp ends at the world's edge rather than skipping past it: the offsets after
        // the first outside cell are left alone even where they would lie inside.
        if (edge_ == StampEdge::stopsAtWorldEdge && !insideWorld(target)) return;
        // Brushes that paint wherever they reach still leave out what no slot file can hold.
        if (withinLevelReach(target)) (this->*rule)(target);
    }
}

void BrushRouting::fillRegionAt(engine::CellCoord centre, PlacementGroup group) {
    const PlacementRule rule = ruleOfGroup(group);
    const std::array<const engine::CellLayer*, 3> layers = regionLayers(group);
    if (!rule || !layers[0]) return;
    // The region is found first, then painted: cells the fill has painted no longer look
    // like the pressed one and must not end it early.
    for (const engine::CellCoord& cell : fillRegion(centre, layers)) (this->*rule)(cell);
}

}  // namespace game
