// The placement rules of the auto-picking painters (the single player's and the shared
// screen's), by the tile code the stroke sequence hands out: grounds and water on the
// background layers, walls, doors, furniture and the fireplace on the collider layer, and
// cliff faces. A code the rules do not list paints nothing, and nothing is ever erased.
#pragma once

#include <array>
#include <cstdint>

namespace engine {
class TileAsset;
class CellLayer;
struct CellCoord;
}  // namespace engine

namespace game {

class LevelTile;

class AutoPickTileRules {
public:
    static constexpr int strokeCount = 21;

    engine::CellLayer* groundTilemap = nullptr;
    engine::CellLayer* liquidTilemap = nullptr;
    engine::CellLayer* waterfallTilemap = nullptr;
    engine::CellLayer* cliffFaceTilemap = nullptr;
    engine::CellLayer* colliderTilemap = nullptr;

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

    // The guided build, one entry per stroke: tile code, placement group, brush size.
    static const std::array<std::int32_t, strokeCount>& strokeTiles();
    static const std::array<std::int32_t, strokeCount>& strokeGroups();
    static const std::array<std::int32_t, strokeCount>& strokeBrushes();

protected:
    AutoPickTileRules() = default;
    ~AutoPickTileRules() = default;

    bool hasAllLayers() const;

    void placeBackground(engine::CellCoord at, std::int32_t code);
    void placeCollider(engine::CellCoord at, std::int32_t code);
    void placeCliff(engine::CellCoord at, std::int32_t code);
};

// Hands the painter the shared catalogue's tiles of its stroke sequence.
void useCatalogueTiles(AutoPickTileRules& painter);

}  // namespace game
