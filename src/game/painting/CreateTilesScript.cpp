/*
 * Turns pointer input into tiles for the tile, group and brush chosen in the palette. DrawTile
 * decides whether a press or drag counts, and the inherited routing then calls one of the three
 * placement rules for each cell the brush covers. A rule with no chosen tile erases; otherwise it
 * swaps a palette placeholder for its real tile where one exists and writes the layers of its
 * group. The rules use the layers unchecked, relying on the test at the top of DrawTile.
 */
#include "game/painting/CreateTilesScript.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/tiles/TileLayer.h"
#include "engine/ui/EventSystem.h"
#include "game/painting/BrushOffsets.h"
#include "game/world/LevelTiles.h"
#include "game/world/TileInfoAsset.h"
#include "game/world/TileType.h"

namespace game {

namespace {
int codeOf(const LevelTile& tile) { return static_cast<int>(tile.Type); }
}  // namespace

CreateTilesScript::CreateTilesScript() : BrushRouting(StampEdge::stopsAtWorldEdge) {}

void CreateTilesScript::DrawTile() {
    // A painter the scene has not wired to a camera and its layers has nothing to paint on.
    if (!m_camera || !(groundTilemap && liquidTilemap && waterfallTilemap && cliffFaceTilemap && cliffEdgeTilemap &&
                       colliderTilemap))
        return;
    const engine::Input& in = input();
    if (in.pointerDown()) {
        // A press that lands on the palette or any other control belongs to the UI.
        if (pointerOverUi()) return;
        // Opened before the bounds test, so a stroke pressed outside the world and dragged inside
        // still has its undo step.
        beginStroke();
        engine::CellCoord cell = cellUnderPointer();
        initCoordinate = cell;
        latestCoordinate = cell;
        if (!IsCoordinateWithinBounds(cell)) return;
        routeByGroup();
    } else if (in.pointerHeld()) {
        // Returns before the stroke point is updated, so a drag that crosses a control carries on
        // from the last cell seen outside it.
        if (pointerOverUi()) return;
        engine::CellCoord cell = cellUnderPointer();
        latestCoordinate = cell;
        // Out-of-bounds cells are still accepted as stroke points, so that coming back into
        // the world from outside paints the first cell inside.
        if (!IsItANewPoint(cell)) return;
        if (!IsCoordinateWithinBounds(cell)) return;
        routeByGroup();
    } else if (in.pointerUp()) {
        endStroke();
    }
}

bool CreateTilesScript::IsCoordinateWithinBounds(engine::CellCoord coordinate) { return insideWorld(coordinate); }

// Lists the layers a fill compares for each group. The first entry must not be null, since the
// fill takes a null there to mean that the painter does not fill; unused places stay null.
std::array<const engine::TileLayer*, 3> CreateTilesScript::regionLayers(PlacementGroup group) const {
    switch (group) {
        case backgroundGroup:
            return {groundTilemap, liquidTilemap, waterfallTilemap};
        case colliderGroup:
            return {colliderTilemap, nullptr, nullptr};
        case cliffGroup:
            return {cliffFaceTilemap, cliffEdgeTilemap, nullptr};
    }
    return {};
}

// A scene without an event system counts as having no controls in the way, so presses paint.
bool CreateTilesScript::pointerOverUi() const {
    const auto* events = scene().findService<engine::ui::EventSystem>();
    return events && events->IsPointerOverUI(0);
}

// Leaves a cell with one of ground, liquid and waterfall: the chosen tile goes to its layer and
// the other two are cleared. Erasing comes before the cliff face test, so background tiles can be
// removed under a cliff face although none can be painted there.
void CreateTilesScript::SetWhicheverBackgroundTile(engine::CellCoord c) {
    engine::Log::info("starting SetWhicheverBackgroundTile()");
    if (!chosenTile) {
        if (groundTilemap->has(c) || liquidTilemap->has(c) || waterfallTilemap->has(c)) {
            groundTilemap->set(c, nullptr);
            liquidTilemap->set(c, nullptr);
            waterfallTilemap->set(c, nullptr);
        }
        return;
    }
    // Ground, water and lava never show through a cliff face.
    if (cliffFaceTilemap->has(c)) return;

    // All three start as null and one branch below fills one of them; the writes at the end then
    // place that tile and clear the other layers together.
    const engine::TileAsset* ground = nullptr;
    const engine::TileAsset* liquid = nullptr;
    const engine::TileAsset* waterfall = nullptr;
    const int chosen = codeOf(*chosenTile);
    if (chosen == code(TileType::WaterBase)) {
        engine::Log::info("Chosen tile is WaterBaseTile");
        // Water and lava are stored as their wired real tiles, not as the palette's choice,
        // whereas a waterfall is stored as chosen.
        liquid = waterBaseLevelTile;
    } else if (chosen == code(TileType::Waterfall)) {
        engine::Log::info("Chosen tile is waterfallTile");
        waterfall = chosenTile;
    } else if (chosen == code(TileType::LavaATPlaceholderTile)) {
        engine::Log::info("Chosen tile is lavaATPlaceholderTile");
        liquid = lavaAniTile;
    } else {
        engine::Log::info("Chosen tile is whatever");
        // Any other type lands on the ground layer, so a new floor tile needs no case of its own
        // here.
        ground = chosenTile;
    }
    groundTilemap->set(c, ground);
    liquidTilemap->set(c, liquid);
    waterfallTilemap->set(c, waterfall);
}

// Shared by the collider and cliff groups: erasing with either one clears colliders, cliff faces
// and cliff edges alike. The background layers are left alone.
void CreateTilesScript::eraseColliderAndCliff(engine::CellCoord c) {
    if (colliderTilemap->has(c) || cliffFaceTilemap->has(c) || cliffEdgeTilemap->has(c)) {
        colliderTilemap->set(c, nullptr);
        cliffFaceTilemap->set(c, nullptr);
        cliffEdgeTilemap->set(c, nullptr);
    }
}

void CreateTilesScript::SetWhicheverColliderTile(engine::CellCoord c) {
    if (!chosenTile) {
        eraseColliderAndCliff(c);
        return;
    }
    // The chosen tile itself is the default; only the placeholders listed below are exchanged for
    // their rule or animated tiles.
    const engine::TileAsset* placed = chosenTile;
    switch (codeOf(*chosenTile)) {
        case code(TileType::GreyWallRTPlaceholderTile):
            placed = greyWallRuleTile;
            break;
        case code(TileType::RedWallRTPlaceholderTile):
            placed = redWallRuleTile;
            break;
        case code(TileType::FencepostsRTPlaceholderTile):
            placed = fencepostsRuleTile;
            break;
        case code(TileType::FlameNormalATPlaceholderTile):
            placed = flameNormalAniTile;
            break;
        case code(TileType::FireplaceFullATPlaceholderTile):
            placed = fireplaceFullAniTile;
            break;
        default:
            break;
    }
    colliderTilemap->set(c, placed);
}

// Writes a cliff face or a cliff edge, each to its own layer, so one cell can hold both.
void CreateTilesScript::SetWhicheverCliffEdgeTiles(engine::CellCoord c) {
    if (!chosenTile) {
        eraseColliderAndCliff(c);
        return;
    }
    // The cliff face is told apart by the asset itself: a cliff edge never clears the water
    // below it, a cliff face always does.
    if (chosenTile == cliffFaceLevelTile) {
        // Only liquid and waterfall are cleared. A ground tile stays on its layer and is still
        // there if the cliff is erased later.
        liquidTilemap->set(c, nullptr);
        waterfallTilemap->set(c, nullptr);
        cliffFaceTilemap->set(c, chosenTile);
        return;
    }
    // Everything that is not the cliff face asset is placed as an edge, with the other layers
    // unchanged.
    cliffEdgeTilemap->set(c, chosenTile);
}

}  // namespace game
