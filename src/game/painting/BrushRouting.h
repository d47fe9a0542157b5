// What every single-player painter does the same way once it knows its tile, placement group
// and brush: find the cell under the finger, tell a new stroke point from the last one, and send
// the brush to the placement rule of the group, one cell or stamped around the finger.
// A painter brings where its settings come from, its stroke logic and its three placement
// rules, and says whether its stamps stop at the world's edge.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/scene/Component.h"
#include "engine/tiles/CellCoord.h"
#include "game/world/TileInfoAsset.h"

namespace engine {
class Camera;
class Grid;
class TileLayer;
}  // namespace engine

namespace game {

class StrokeHistory;

class BrushRouting : public engine::Component {
public:
    // Whether a stamp ends at its first cell outside the playable square, or paints wherever
    // the brush reaches.
    enum class StampEdge { stopsAtWorldEdge, none };

    engine::Camera* m_camera = nullptr;
    engine::Grid* grid = nullptr;

    std::int32_t tilesLayer = 0;
    std::int32_t brushSize = 0;

    engine::CellCoord initCoordinate{0, 0, 10};
    engine::CellCoord latestCoordinate{0, 0, 0};

    std::array<engine::CellCoord, 5> fivePtBrushCoordinates;
    std::array<engine::CellCoord, 21> twentyPtBrushCoordinates;

    // Where strokes go to be undone; none: they are not kept.
    StrokeHistory* strokeHistory = nullptr;

    void update() override { DrawTile(); }
    // Draw mode closing in the middle of a stroke ends it.
    void onDisable() override { endStroke(); }

    virtual void DrawTile() = 0;
    bool IsItANewPoint(engine::CellCoord newPt);

    void InputBackgroundTiles();
    void InputColliderTiles();
    void InputCliffTiles();

    void NewBackgroundTileAtInputPoint();
    void NewColliderTileAtInputPoint();
    void NewCliffEdgeTileAtInputPoint();
    void FiveBackgroundTilesAtInputPoint();
    void FiveColliderTilesAtInputPoint();
    void FiveCliffEdgeTilesAtInputPoint();
    void TwentyBackgroundTilesAtInputPoint();
    void TwentyColliderTilesAtInputPoint();
    void TwentyCliffEdgeTilesAtInputPoint();

    virtual void SetWhicheverBackgroundTile(engine::CellCoord coordinate) = 0;
    virtual void SetWhicheverColliderTile(engine::CellCoord coordinate) = 0;
    virtual void SetWhicheverCliffEdgeTiles(engine::CellCoord coordinate) = 0;

    // The fill brush at latestCoordinate: the placement rule of the group at every cell of the
    // region that looks like the pressed one on the layers the group paints.
    void FillTilesAtInputPoint(PlacementGroup group);

protected:
    explicit BrushRouting(StampEdge edge);

    // The layers whose tiles tell a fill's region apart for a placement group; a painter
    // without any does not fill.
    virtual std::array<const engine::TileLayer*, 3> regionLayers(PlacementGroup /*group*/) const { return {}; }

    // Needs m_camera.
    engine::CellCoord cellUnderPointer() const;
    // Paints at latestCoordinate with the group of tilesLayer and the brush of brushSize; what
    // it changes belongs to the open stroke.
    void routeByGroup();
    // A press begins a stroke and the release ends it: one step of the undo history.
    void beginStroke();
    void endStroke();

private:
    using PlacementRule = void (BrushRouting::*)(engine::CellCoord);

    void routeByBrush(PlacementRule rule, PlacementGroup group);
    void stamp(std::span<const engine::CellCoord> offsets, PlacementRule rule);

    StampEdge edge_;
    // A fill stroke fills once, at its press; dragging on fills nothing more.
    bool strokeFilled_ = false;
};

}  // namespace game
