/*
 * Paints a fixed sequence of strokes: a press copies one entry of three parallel tables into the
 * tile, group and brush settings, and a release moves the counter on. The shared brush routing
 * turns those settings into calls of the placement rules below, which write the layers. DrawTile
 * checks the camera and the layers before anything else, so the rules use the layers unchecked and
 * need them wired when called directly.
 */
#include "game/painting/AutoPickCreateTilesScripts.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/tiles/TileLayer.h"
#include "game/world/LevelTiles.h"
#include "game/world/TileInfoAsset.h"
#include "game/world/TileType.h"

namespace game {

namespace {

// Entry i of this table, groupOrder and brushOrder together describe stroke i, so inserting or
// removing a stroke must change all three at the same place. Index 8, for example, gives tile 15
// with group 3 and brush 2.
constexpr std::array<std::int32_t, AutoPickCreateTilesScripts::strokeCount> tileOrder{
    13, 8, 0, 0, 130, 130, 10, 16, 15, 15, 15, 15, 21, 45, 53, 120, 73, 46, 55, 54, 54};
constexpr std::array<std::int32_t, AutoPickCreateTilesScripts::strokeCount> groupOrder{1, 1, 2, 2, 2, 2, 1, 1, 3, 3, 3,
                                                                                       3, 1, 2, 2, 2, 1, 2, 2, 2, 2};
constexpr std::array<std::int32_t, AutoPickCreateTilesScripts::strokeCount> brushOrder{2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 2,
                                                                                       1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
}  // namespace

// No world edge here: the guided build paints wherever the brush reaches.
AutoPickCreateTilesScripts::AutoPickCreateTilesScripts()
    : BrushRouting(StampEdge::none),
      autoTilesTileOrder(tileOrder),
      autoTilesTileLayerOrder(groupOrder),
      autoTilesBrushSizeOrder(brushOrder) {}

void AutoPickCreateTilesScripts::DrawTile() {
    // A painter the scene has not wired to a camera and its layers has nothing to paint on.
    if (!m_camera || !(groundTilemap && liquidTilemap && waterfallTilemap && cliffFaceTilemap && colliderTilemap))
        return;
    const engine::Input& in = input();
    if (in.pointerDown()) {
        // Past the last stroke the sequence has nothing left to offer: the press and any drag
        // after it paint nothing.
        strokeHasEntry_ = drawStrokeCounter >= 0 && drawStrokeCounter < strokeCount;
        // Runs even when the sequence has run out, which keeps it paired with the endStroke of the
        // release.
        beginStroke();
        if (strokeHasEntry_) {
            chosenTileTileType = autoTilesTileOrder[drawStrokeCounter];
            tilesLayer = autoTilesTileLayerOrder[drawStrokeCounter];
            brushSize = autoTilesBrushSizeOrder[drawStrokeCounter];
        }
        engine::CellCoord cell = cellUnderPointer();
        // Recording the pressed cell as the last stroke point keeps a pointer held still from
        // painting it again on the next frame.
        initCoordinate = cell;
        latestCoordinate = cell;
        if (strokeHasEntry_) routeByGroup();
    } else if (in.pointerHeld()) {
        engine::CellCoord cell = cellUnderPointer();
        latestCoordinate = cell;
        if (!IsItANewPoint(cell)) return;
        if (strokeHasEntry_) routeByGroup();
    } else if (in.pointerUp()) {
        // Counting on release lets a whole drag keep the entry its press chose. From a start of 0,
        // the ninth stroke reads index 8.
        ++drawStrokeCounter;
        endStroke();
    }
}

// Puts the chosen tile on one of three layers and null on the other two, so that a cell does not
// keep old water under a new floor. A type that is not listed returns before the writes and leaves
// the cell as it was.
void AutoPickCreateTilesScripts::SetWhicheverBackgroundTile(engine::CellCoord c) {
    const engine::TileAsset* ground = nullptr;
    const engine::TileAsset* liquid = nullptr;
    const engine::TileAsset* fall = nullptr;
    switch (chosenTileTileType) {
        case code(TileType::DiagonalWoodFloor):
            engine::Log::info("Chosen tile is diagonalWoodFloor");
            ground = diagonalFloor;
            break;
        case code(TileType::Sand):
            engine::Log::info("Chosen tile is sand");
            ground = sand;
            break;
        case code(TileType::WaterBase):
            engine::Log::info("Chosen tile is waterBaseTile");
            liquid = water;
            break;
        case code(TileType::VerticalWoodFloor):
            ground = verticalFloor;
            break;
        case code(TileType::Waterfall):
            engine::Log::info("Chosen tile is waterfallTile");
            fall = waterfall;
            break;
        case code(TileType::SlateFloor):
            engine::Log::info("Chosen tile is slateFloor");
            ground = slateFloor;
            break;
        default:
            return;
    }
    groundTilemap->set(c, ground);
    liquidTilemap->set(c, liquid);
    waterfallTilemap->set(c, fall);
}

// Translates the type code into the tile wired for it and replaces what the collider layer held at
// the cell. The other layers stay untouched, and so does the cell when the code is not listed.
void AutoPickCreateTilesScripts::SetWhicheverColliderTile(engine::CellCoord c) {
    const engine::TileAsset* placed = nullptr;
    switch (chosenTileTileType) {
        case code(TileType::GreyWallRTPlaceholderTile):
            placed = greyWallRuleTile;
            break;
        case code(TileType::BedPart1):
            placed = bedP1;
            break;
        case code(TileType::Chair):
            placed = chair;
            break;
        case code(TileType::BedPart2):
            placed = bedP2;
            break;
        case code(TileType::Table):
            placed = table;
            break;
        case code(TileType::Drawer):
            placed = drawer;
            break;
        case code(TileType::FireplaceFullATPlaceholderTile):
            placed = fireplaceFullAniTile;
            break;
        case code(TileType::RightHingeWoodenDoorClosed):
            placed = woodenDoor;
            break;
        default:
            return;
    }
    colliderTilemap->set(c, placed);
}

// Paints only when the chosen code is that of the wired cliff face. The liquid and waterfall tiles
// of the cell are cleared, while its ground tile stays.
void AutoPickCreateTilesScripts::SetWhicheverCliffEdgeTiles(engine::CellCoord c) {
    if (!cliffFace || chosenTileTileType != static_cast<int>(cliffFace->Type)) return;
    liquidTilemap->set(c, nullptr);
    waterfallTilemap->set(c, nullptr);
    cliffFaceTilemap->set(c, cliffFace);
}

}  // namespace game
