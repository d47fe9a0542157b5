// The draw-mode painter: turns the primary pointer into tiles on the six layers with the tile,
// placement group and brush the palette chose. A press paints once, holding still paints
// nothing more, and dragging paints each newly entered cell. It works while its object is
// active, which is exactly while draw mode shows the draw camera.
#pragma once

#include "game/painting/BrushRouting.h"

namespace engine {
class TileAsset;
class TileLayer;
}  // namespace engine

namespace game {

class LevelTile;

class CreateTilesScript : public BrushRouting {
public:
    CreateTilesScript();

    engine::TileLayer* groundTilemap = nullptr;
    engine::TileLayer* liquidTilemap = nullptr;
    engine::TileLayer* waterfallTilemap = nullptr;
    engine::TileLayer* cliffFaceTilemap = nullptr;
    engine::TileLayer* cliffEdgeTilemap = nullptr;
    engine::TileLayer* colliderTilemap = nullptr;

    // Written by the palette, as are tilesLayer and brushSize. A chosen tile of none erases
    // within the placement group.
    const LevelTile* chosenTile = nullptr;

    // The real tiles that replace the palette's placeholders.
    const LevelTile* waterBaseLevelTile = nullptr;
    const LevelTile* cliffFaceLevelTile = nullptr;
    const engine::TileAsset* greyWallRuleTile = nullptr;
    const engine::TileAsset* redWallRuleTile = nullptr;
    const engine::TileAsset* fencepostsRuleTile = nullptr;
    const engine::TileAsset* fireplaceFullAniTile = nullptr;
    const engine::TileAsset* flameNormalAniTile = nullptr;
    const engine::TileAsset* lavaAniTile = nullptr;

    void DrawTile() override;
    static bool IsCoordinateWithinBounds(engine::CellCoord coordinate);

    void SetWhicheverBackgroundTile(engine::CellCoord coordinate) override;
    void SetWhicheverColliderTile(engine::CellCoord coordinate) override;
    void SetWhicheverCliffEdgeTiles(engine::CellCoord coordinate) override;

private:
    std::array<const engine::TileLayer*, 3> regionLayers(PlacementGroup group) const override;
    bool pointerOverUi() const;
    void eraseColliderAndCliff(engine::CellCoord coordinate);
};

}  // namespace game
