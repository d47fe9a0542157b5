// What every painter does the same way once it knows a cell, a placement group and a brush:
// send the brush to the placement rule of the group, at one cell, stamped around it, or (the
// fill brush) over the region of the cell's look. The single-player painters
// (PointerBrushRouting) and the shared-screen ones (SharedModeBrushRouting) bring where the
// cell and the settings come from, and when a stroke begins and ends; each painter brings its
// three placement rules and says whether its stamps stop at the world's edge.
#pragma once

#include <array>
#include <span>

#include "engine/scene/Component.h"
#include "engine/tiles/CellCoord.h"
#include "game/world/TileInfoAsset.h"

namespace engine {
class Grid;
class CellLayer;
}  // namespace engine

namespace game {

class BrushRouting : public engine::Component {
public:
    // Whether a stamp ends at its first cell outside the playable square, or paints wherever
    // the brush reaches.
    enum class StampEdge { stopsAtWorldEdge, none };

    engine::Grid* grid = nullptr;

    std::array<engine::CellCoord, 5> fivePtBrushCoordinates;
    std::array<engine::CellCoord, 21> twentyPtBrushCoordinates;

    virtual void SetWhicheverBackgroundTile(engine::CellCoord coordinate) = 0;
    virtual void SetWhicheverColliderTile(engine::CellCoord coordinate) = 0;
    virtual void SetWhicheverCliffEdgeTiles(engine::CellCoord coordinate) = 0;

protected:
    using PlacementRule = void (BrushRouting::*)(engine::CellCoord);

    explicit BrushRouting(StampEdge edge);

    // The rule of a placement group (1 background, 2 collider, 3 cliff); none for any other.
    static PlacementRule ruleOfGroup(int group);
    // Paints around `centre` with the group's rule in the shape of the brush (1 one cell, 2
    // five points, 3 twenty points, 4 the fill); other groups and brushes paint nothing.
    void paint(engine::CellCoord centre, int group, int brush);
    void paintWithRule(engine::CellCoord centre, int brush, PlacementRule rule, PlacementGroup group);
    void stamp(engine::CellCoord centre, std::span<const engine::CellCoord> offsets, PlacementRule rule);
    // The group's rule at every cell of the region that looks like `centre` on the layers the
    // group paints.
    void fillRegionAt(engine::CellCoord centre, PlacementGroup group);

    // The fill brush pressed at `centre`: a painter fills once a stroke (see
    // PointerBrushRouting); one that does not override this does not fill.
    virtual void fillAt(engine::CellCoord /*centre*/, PlacementGroup /*group*/) {}
    // The layers whose tiles tell a fill's region apart for a placement group; a painter
    // without any does not fill.
    virtual std::array<const engine::CellLayer*, 3> regionLayers(PlacementGroup /*group*/) const { return {}; }

private:
    void stampSound(engine::CellCoord centre, PlacementGroup group);
    static constexpr double stampSoundGap = 0.1;  // seconds of real time
    StampEdge edge_;
    double lastStampSound_ = -1;
};

}  // namespace game
