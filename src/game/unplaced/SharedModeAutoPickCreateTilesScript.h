// The auto-picking painter of the shared-screen level: both players draw from the one guided
// sequence of 21 strokes, handed out in the order in which their touches land. A player keeps
// the stroke they were handed for the rest of that touch. The world's edge does not stop it,
// and presses on controls are ignored, as for the palette-driven shared painter.
#pragma once

#include <array>
#include <cstdint>

#include "game/painting/painters/SharedModeBrushRouting.h"
#include "game/unplaced/AutoPickTileRules.h"

namespace game {

class SharedModeAutoPickCreateTilesScript : public SharedModeBrushRouting<std::int32_t>, public AutoPickTileRules {
public:
    SharedModeAutoPickCreateTilesScript();

    // Taken from the sequence when a player's touch lands.
    std::int32_t p1ChosenTileTileType = 0;
    std::int32_t p2ChosenTileTileType = 0;

    // The next stroke of the sequence, for whichever player's touch lands next.
    std::int32_t drawStrokeCounter = 0;
    std::array<std::int32_t, strokeCount> autoTilesTileOrder;
    std::array<std::int32_t, strokeCount> autoTilesTileLayerOrder;
    std::array<std::int32_t, strokeCount> autoTilesBrushSizeOrder;

    using SharedModeBrushRouting::SetWhicheverBackgroundTile;
    using SharedModeBrushRouting::SetWhicheverCliffEdgeTiles;
    using SharedModeBrushRouting::SetWhicheverColliderTile;
    void SetWhicheverBackgroundTile(engine::CellCoord coordinate, std::int32_t tileType) override;
    void SetWhicheverColliderTile(engine::CellCoord coordinate, std::int32_t tileType) override;
    void SetWhicheverCliffEdgeTiles(engine::CellCoord coordinate, std::int32_t tileType) override;

protected:
    bool takeTouch(SharedPlayer which, const engine::Touch& touch) override;
    std::int32_t choiceOf(SharedPlayer which) const override;
    bool canPaint() const override { return hasAllLayers(); }

private:
    // Whether the player's current touch was handed a stroke: one that landed after the
    // sequence ran out paints nothing.
    std::array<bool, 2> strokeHasEntry_{true, true};
};

}  // namespace game
