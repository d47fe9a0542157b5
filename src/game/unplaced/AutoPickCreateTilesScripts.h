// A painter that ignores the palette: each stroke takes its tile, placement group and brush
// from a fixed sequence of 21 strokes (water, floors, walls, doors, cliffs, a waterfall, a
// bed, a fireplace and furniture), as a guided first build of a house by a lake. Presses on
// controls paint too and the world's edge does not stop it. Once the 21 strokes are used up,
// further presses paint nothing.
#pragma once

#include <array>
#include <cstdint>

#include "game/painting/painters/PointerBrushRouting.h"
#include "game/unplaced/AutoPickTileRules.h"

namespace game {

class AutoPickCreateTilesScripts : public PointerBrushRouting, public AutoPickTileRules {
public:
    AutoPickCreateTilesScripts();

    // Taken from the sequence at each press, as are tilesLayer and brushSize.
    std::int32_t chosenTileTileType = 0;

    std::int32_t drawStrokeCounter = 0;
    std::array<std::int32_t, strokeCount> autoTilesTileOrder;
    std::array<std::int32_t, strokeCount> autoTilesTileLayerOrder;
    std::array<std::int32_t, strokeCount> autoTilesBrushSizeOrder;

    void DrawTile() override;

    void SetWhicheverBackgroundTile(engine::CellCoord coordinate) override;
    void SetWhicheverColliderTile(engine::CellCoord coordinate) override;
    void SetWhicheverCliffEdgeTiles(engine::CellCoord coordinate) override;

private:
    // False for a stroke begun after the sequence ran out. Until the first press a drag that
    // was already under way paints with the scene's settings.
    bool strokeHasEntry_ = true;
};

}  // namespace game
