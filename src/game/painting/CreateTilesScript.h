// The draw-mode painter: turns the primary pointer into tiles on the six layers with the tile,
// placement group and brush the palette chose. A press paints once, holding still paints
// nothing more, and dragging paints each newly entered cell. It works while its object is
// active, which is exactly while draw mode shows the draw camera.
#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/tiles/CellCoord.h"

namespace engine {
class Camera;
class Grid;
class TileAsset;
class TileLayer;
}  // namespace engine

namespace game {

class LevelTile;

class CreateTilesScript : public engine::Component {
public:
    CreateTilesScript();

    engine::Camera* m_camera = nullptr;
    engine::Grid* grid = nullptr;
    engine::TileLayer* groundTilemap = nullptr;
    engine::TileLayer* liquidTilemap = nullptr;
    engine::TileLayer* waterfallTilemap = nullptr;
    engine::TileLayer* cliffFaceTilemap = nullptr;
    engine::TileLayer* cliffEdgeTilemap = nullptr;
    engine::TileLayer* colliderTilemap = nullptr;

    // Written by the palette. A chosen tile of none erases within the placement group.
    const LevelTile* chosenTile = nullptr;
    std::int32_t tilesLayer = 0;
    std::int32_t brushSize = 0;

    engine::CellCoord initCoordinate{0, 0, 10};
    engine::CellCoord latestCoordinate{0, 0, 0};

    // The real tiles that replace the palette's placeholders.
    const LevelTile* waterBaseLevelTile = nullptr;
    const LevelTile* cliffFaceLevelTile = nullptr;
    const engine::TileAsset* greyWallRuleTile = nullptr;
    const engine::TileAsset* redWallRuleTile = nullptr;
    const engine::TileAsset* fencepostsRuleTile = nullptr;
    const engine::TileAsset* fireplaceFullAniTile = nullptr;
    const engine::TileAsset* flameNormalAniTile = nullptr;
    const engine::TileAsset* lavaAniTile = nullptr;

    std::array<engine::CellCoord, 5> fivePtBrushCoordinates;
    std::array<engine::CellCoord, 21> twentyPtBrushCoordinates;

    void update() override { DrawTile(); }

    void DrawTile();
    bool IsItANewPoint(engine::CellCoord newPt);
    static bool IsCoordinateWithinBounds(engine::CellCoord coordinate);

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

    void SetWhicheverBackgroundTile(engine::CellCoord coordinate);
    void SetWhicheverColliderTile(engine::CellCoord coordinate);
    void SetWhicheverCliffEdgeTiles(engine::CellCoord coordinate);

private:
    engine::CellCoord cellUnderPointer() const;
    bool pointerOverUi() const;
    void routeByGroup();
    template <std::size_t N>
    void stamp(const std::array<engine::CellCoord, N>& offsets, void (CreateTilesScript::*rule)(engine::CellCoord));
    void eraseColliderAndCliff(engine::CellCoord coordinate);
};

}  // namespace game
