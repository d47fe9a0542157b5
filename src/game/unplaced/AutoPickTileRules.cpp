/*
 * Holds the fixed stroke sequence and turns a tile code into writes on the tile layers. A painter
 * reads tile, group and brush at the same stroke index, then passes the code to one of the place
 * functions, each of which ignores codes it does not know. The layers must be wired before
 * anything is placed, and the tile pointers can be filled from the shared catalogue.
 */
#include "game/unplaced/AutoPickTileRules.h"

#include "engine/platform/Log.h"
#include "engine/tiles/CellLayer.h"
#include "game/world/LevelTiles.h"
#include "game/world/TileAssets.h"
#include "game/world/TileType.h"

namespace game {

namespace {
using Sequence = std::array<std::int32_t, AutoPickTileRules::strokeCount>;
// A house by a lake: water, floors, walls and doors, sand, cliffs with a waterfall, then a
// bed, the fireplace, a slate floor and furniture.
constexpr Sequence tileOrder{13, 8, 0, 0, 130, 130, 10, 16, 15, 15, 15, 15, 21, 45, 53, 120, 73, 46, 55, 54, 54};
// Runs parallel to tileOrder and brushOrder: index 8 gives tile 15, group 3, brush 2, and index 9
// the same tile and group with brush 1. Insert or remove a stroke in all three at once; a list
// left short is silently padded with zeros, and 0 is itself a tile code in use.
constexpr Sequence groupOrder{1, 1, 2, 2, 2, 2, 1, 1, 3, 3, 3, 3, 1, 2, 2, 2, 1, 2, 2, 2, 2};
constexpr Sequence brushOrder{2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
}  // namespace

const Sequence& AutoPickTileRules::strokeTiles() { return tileOrder; }
const Sequence& AutoPickTileRules::strokeGroups() { return groupOrder; }
const Sequence& AutoPickTileRules::strokeBrushes() { return brushOrder; }

// The place functions use the layers without a null check, so DrawTile() asks this first. It
// covers the layers only, not the tile pointers.
bool AutoPickTileRules::hasAllLayers() const {
    return groundTilemap && liquidTilemap && waterfallTilemap && cliffFaceTilemap && colliderTilemap;
}

void AutoPickTileRules::placeBackground(engine::CellCoord c, std::int32_t code) {
    const engine::TileAsset* ground = nullptr;
    const engine::TileAsset* liquid = nullptr;
    const engine::TileAsset* fall = nullptr;
    switch (code) {
        case game::code(TileType::DiagonalWoodFloor):
            engine::Log::info("Chosen tile is diagonalWoodFloor");
            ground = diagonalFloor;
            break;
        case game::code(TileType::Sand):
            engine::Log::info("Chosen tile is sand");
            ground = sand;
            break;
        case game::code(TileType::WaterBase):
            engine::Log::info("Chosen tile is waterBaseTile");
            liquid = water;
            break;
        case game::code(TileType::VerticalWoodFloor):
            ground = verticalFloor;
            break;
        case game::code(TileType::Waterfall):
            engine::Log::info("Chosen tile is waterfallTile");
            fall = waterfall;
            break;
        case game::code(TileType::SlateFloor):
            engine::Log::info("Chosen tile is slateFloor");
            ground = slateFloor;
            break;
        default:
            // Leaves before any write, so an unknown code keeps the cell as it was.
            return;
    }
    // All three layers are written each time, two of them with null: sand over water sets the
    // ground and takes the water out of the liquid layer.
    groundTilemap->set(c, ground);
    liquidTilemap->set(c, liquid);
    waterfallTilemap->set(c, fall);
}

void AutoPickTileRules::placeCollider(engine::CellCoord c, std::int32_t code) {
    const engine::TileAsset* placed = nullptr;
    switch (code) {
        case game::code(TileType::GreyWallRTPlaceholderTile):
            placed = greyWallRuleTile;
            break;
        case game::code(TileType::BedPart1):
            placed = bedP1;
            break;
        case game::code(TileType::Chair):
            placed = chair;
            break;
        case game::code(TileType::BedPart2):
            placed = bedP2;
            break;
        case game::code(TileType::Table):
            placed = table;
            break;
        case game::code(TileType::Drawer):
            placed = drawer;
            break;
        case game::code(TileType::FireplaceFullATPlaceholderTile):
            placed = fireplaceFullAniTile;
            break;
        case game::code(TileType::RightHingeWoodenDoorClosed):
            placed = woodenDoor;
            break;
        default:
            return;
    }
    colliderTilemap->set(c, placed);
}

void AutoPickTileRules::placeCliff(engine::CellCoord c, std::int32_t code) {
    // The code is matched against the asset's own Type, so without a cliff tile nothing is
    // written.
    if (!cliffFace || code != static_cast<int>(cliffFace->Type)) return;
    liquidTilemap->set(c, nullptr);
    waterfallTilemap->set(c, nullptr);
    cliffFaceTilemap->set(c, cliffFace);
}

// Stores pointers into the catalogue, not copies, so the catalogue must outlive p. The layers are
// left for the caller to wire.
void useCatalogueTiles(AutoPickTileRules& p) {
    const TileAssets& tiles = tileAssets();
    p.water = &tiles.WaterBase;
    p.diagonalFloor = &tiles.DiagonalWoodFloor;
    p.woodenDoor = &tiles.rightHingeWoodenDoorClosedTile;
    p.sand = &tiles.Sand;
    p.verticalFloor = &tiles.VerticalWoodFloor;
    p.cliffFace = &tiles.CliffFace;
    p.waterfall = &tiles.Waterfall;
    p.bedP1 = &tiles.BedPart1;
    p.bedP2 = &tiles.BedPart2;
    p.slateFloor = &tiles.SlateFloor;
    p.chair = &tiles.Chair;
    p.drawer = &tiles.Drawer;
    p.table = &tiles.Table;
    p.greyWallRuleTile = &tiles.GreyWallRuleTile;
    p.fireplaceFullAniTile = &tiles.FireplaceFullAniTile;
}

}  // namespace game
