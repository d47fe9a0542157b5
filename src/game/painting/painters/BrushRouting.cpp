#include "game/painting/painters/BrushRouting.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/tiles/CellLayer.h"
#include "game/painting/painters/BrushOffsets.h"
#include "game/painting/painters/FillRegion.h"
#include "game/world/LevelReach.h"
#include "game/world/LevelTiles.h"
#include "sound/GameSounds.h"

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
    PlacementRule rule = ruleOfGroup(group);
    if (!rule) return;
    paintWithRule(centre, brush, rule, static_cast<PlacementGroup>(group));
    if (brush != brush::fill) stampSound(centre, static_cast<PlacementGroup>(group));
}

// What a stamp sounds like follows what it left at its centre: a pitch for ground, water,
// walls and things, the eraser's rub where nothing is left. Stamps come as fast as cells go
// by under a finger; they are heard at most every `stampSoundGap`, so a fast stroke is a
// quick patter and never a rattle.
void BrushRouting::stampSound(engine::CellCoord centre, PlacementGroup group) {
    const double now = time().realtime();
    if (now - lastStampSound_ < stampSoundGap) return;
    lastStampSound_ = now;
    const std::array<const engine::CellLayer*, 3> layers = regionLayers(group);
    auto has = [&](int i) { return layers[i] && layers[i]->has(centre); };
    namespace names = sound::names;
    std::string_view name = names::paintGround;
    switch (group) {
        case backgroundGroup:
            name = has(1) || has(2) ? names::paintWater : has(0) ? names::paintGround : names::paintErase;
            break;
        case colliderGroup:
            if (!has(0))
                name = names::paintErase;
            else
                name = asExactRuleLevelTile(layers[0]->get(centre)) ? names::paintWall : names::paintThing;
            break;
        case cliffGroup:
            name = has(0) || has(1) ? names::paintWall : names::paintErase;
            break;
    }
    // A painter without its layers cannot tell; it sounds like ground.
    if (!layers[0]) name = names::paintGround;
    runtime().audio.play(name);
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
    const std::vector<engine::CellCoord> region = fillRegion(centre, layers);
    for (const engine::CellCoord& cell : region) (this->*rule)(cell);
    if (!region.empty()) runtime().audio.play(sound::names::paintFill);
}

}  // namespace game
