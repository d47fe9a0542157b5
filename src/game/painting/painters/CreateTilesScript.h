// The draw-mode painter: turns the primary pointer into tiles on the six layers with the tile,
// placement group and brush the palette chose. A press paints once, holding still paints
// nothing more, and dragging paints each newly entered cell. It works while its object is
// active, which is exactly while draw mode shows the draw camera. With one of the builder's
// tools in hand (a tool code in brushSize) it paints nothing, and neither does a press made
// with Alt held: the player's tools (PlayerTools) take those.
#pragma once

#include "game/painting/painters/PaletteTileRules.h"
#include "game/painting/painters/PointerBrushRouting.h"

namespace game {

class LevelTile;

class CreateTilesScript : public PointerBrushRouting, public PaletteTileRules {
public:
    CreateTilesScript();

    // Written by the palette, as are tilesLayer and brushSize. A chosen tile of none erases
    // within the placement group.
    const LevelTile* chosenTile = nullptr;

    // Water paints this on the liquid layer; painting exactly this asset in the cliff group is
    // cliff-face painting.
    const LevelTile* waterBaseLevelTile = nullptr;
    const LevelTile* cliffFaceLevelTile = nullptr;

    void DrawTile() override;
    static bool IsCoordinateWithinBounds(engine::CellCoord coordinate);

    void SetWhicheverBackgroundTile(engine::CellCoord coordinate) override;
    void SetWhicheverColliderTile(engine::CellCoord coordinate) override;
    void SetWhicheverCliffEdgeTiles(engine::CellCoord coordinate) override;

private:
    std::array<const engine::CellLayer*, 3> regionLayers(PlacementGroup group) const override;
    const engine::TileAsset* liquidForWater(const LevelTile& chosen) const override;
    // Told apart by the asset itself, not its code.
    bool isCliffFace(const LevelTile& chosen) const override { return &chosen == cliffFaceLevelTile; }

    // The press under way was a desktop's pick (Alt held), which paints nothing.
    bool pickPress_ = false;
};

}  // namespace game
