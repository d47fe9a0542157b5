// A painter that ignores the palette: each stroke takes its tile, placement group and brush
// from a fixed sequence of 21 strokes (water, floors, walls, doors, cliffs, a waterfall, a
// bed, a fireplace and furniture), as a guided first build of a house by a lake. Presses on
// controls paint too and the world's edge does not stop it. Once the 21 strokes are used up,
// further presses paint nothing.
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

class AutoPickCreateTilesScripts : public engine::Component {
public:
    static constexpr int strokeCount = 21;

    AutoPickCreateTilesScripts();

    engine::Camera* m_camera = nullptr;
    engine::Grid* grid = nullptr;
    engine::TileLayer* groundTilemap = nullptr;
    engine::TileLayer* liquidTilemap = nullptr;
    engine::TileLayer* waterfallTilemap = nullptr;
    engine::TileLayer* cliffFaceTilemap = nullptr;
    engine::TileLayer* colliderTilemap = nullptr;

    std::int32_t chosenTileTileType = 0;
    std::int32_t tilesLayer = 0;
    std::int32_t brushSize = 0;
    engine::CellCoord initCoordinate{0, 0, 10};
    engine::CellCoord latestCoordinate{0, 0, 0};
    std::array<engine::CellCoord, 5> fivePtBrushCoordinates;

    const LevelTile* water = nullptr;
    const LevelTile* diagonalFloor = nullptr;
    const LevelTile* woodenDoor = nullptr;
    const LevelTile* sand = nullptr;
    const LevelTile* verticalFloor = nullptr;
    const LevelTile* cliffFace = nullptr;
    const LevelTile* waterfall = nullptr;
    const LevelTile* bedP1 = nullptr;
    const LevelTile* bedP2 = nullptr;
    const LevelTile* slateFloor = nullptr;
    const LevelTile* chair = nullptr;
    const LevelTile* drawer = nullptr;
    const LevelTile* table = nullptr;
    const engine::TileAsset* greyWallRuleTile = nullptr;
    const engine::TileAsset* fireplaceFullAniTile = nullptr;

    std::array<engine::CellCoord, 21> twentyPtBrushCoordinates;
    std::int32_t drawStrokeCounter = 0;
    std::array<std::int32_t, strokeCount> autoTilesTileOrder;
    std::array<std::int32_t, strokeCount> autoTilesTileLayerOrder;
    std::array<std::int32_t, strokeCount> autoTilesBrushSizeOrder;

    void update() override { DrawTile(); }

    void DrawTile();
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

    void SetWhicheverBackgroundTile(engine::CellCoord coordinate);
    void SetWhicheverColliderTile(engine::CellCoord coordinate);
    void SetWhicheverCliffEdgeTiles(engine::CellCoord coordinate);

private:
    engine::CellCoord cellUnderPointer() const;
    void route();
    template <std::size_t N>
    void stamp(const std::array<engine::CellCoord, N>& offsets,
               void (AutoPickCreateTilesScripts::*rule)(engine::CellCoord));
    // False for a stroke begun after the sequence ran out. Until the first press a drag that
    // was already under way paints with the scene's settings.
    bool strokeHasEntry_ = true;
};

}  // namespace game
