/*
 * Decides which layer gets a chosen palette tile and what is cleared along with it. The place
 * functions write to the layers, while placedTile gives the same answer without writing; for
 * background and collider tiles both ask the same helpers, so a preview and the painted cell
 * agree. The painter supplies the water's tile and the test for the cliff face through virtual
 * calls. The place functions use the layer pointers unchecked, so all six must be set before the
 * first stroke.
 */
#include "game/painting/painters/PaletteTileRules.h"

#include "engine/platform/Log.h"
#include "engine/tiles/CellLayer.h"
#include "game/world/LevelTiles.h"
#include "game/world/TileType.h"

namespace game {

namespace {
int codeOf(const LevelTile& tile) { return static_cast<int>(tile.Type); }
}  // namespace

bool PaletteTileRules::hasAllLayers() const {
    return groundTilemap && liquidTilemap && waterfallTilemap && cliffFaceTilemap && cliffEdgeTilemap &&
           colliderTilemap;
}

std::array<const engine::CellLayer*, 3> PaletteTileRules::layersOfGroup(PlacementGroup group) const {
    switch (group) {
        case backgroundGroup:
            return {groundTilemap, liquidTilemap, waterfallTilemap};
        case colliderGroup:
            return {colliderTilemap, nullptr, nullptr};
        case cliffGroup:
            return {cliffFaceTilemap, cliffEdgeTilemap, nullptr};
    }
    // Reached only by a value outside the three groups; the caller gets three null layers.
    return {};
}

void PaletteTileRules::placeBackground(engine::CellCoord c, const LevelTile* chosen) {
    if (!chosen) {
        // The background eraser leaves walls and cliffs alone, and comes before the cliff face
        // test, so it also clears beneath a face. A cell already empty on all three layers gets no
        // write.
        if (groundTilemap->has(c) || liquidTilemap->has(c) || waterfallTilemap->has(c)) {
            groundTilemap->set(c, nullptr);
            liquidTilemap->set(c, nullptr);
            waterfallTilemap->set(c, nullptr);
        }
        return;
    }
    // Ground, water and lava never show through a cliff face.
    if (cliffFaceTilemap->has(c)) return;

    // Each branch of backgroundTileFor names a line, so this is no longer null when it is logged.
    const char* logLine = nullptr;
    const Placed placed = backgroundTileFor(*chosen, &logLine);
    engine::Log::info(logLine);
    // One of the three takes the tile, the other two are cleared, in this order.
    groundTilemap->set(c, placed.layer == TileLayer::ground ? placed.tile : nullptr);
    // For a chosen Waterfall, ground and liquid get null here and only the waterfall layer gets
    // the tile.
    liquidTilemap->set(c, placed.layer == TileLayer::liquid ? placed.tile : nullptr);
    waterfallTilemap->set(c, placed.layer == TileLayer::waterfall ? placed.tile : nullptr);
}

PaletteTileRules::Placed PaletteTileRules::backgroundTileFor(const LevelTile& chosen, const char** logLine) const {
    auto named = [&](const char* line, Placed placed) {
        if (logLine) *logLine = line;
        return placed;
    };
    // Whatever has none of the three codes below counts as ground, so a new kind of tile that
    // belongs on another layer needs its own case here; placedTile follows along.
    const int code = codeOf(chosen);
    if (code == game::code(TileType::WaterBase))
        return named("Chosen tile is WaterBaseTile", {TileLayer::liquid, liquidForWater(chosen)});
    if (code == game::code(TileType::Waterfall))
        return named("Chosen tile is waterfallTile", {TileLayer::waterfall, &chosen});
    if (code == game::code(TileType::LavaATPlaceholderTile))
        return named("Chosen tile is lavaATPlaceholderTile", {TileLayer::liquid, lavaAniTile});
    return named("Chosen tile is whatever", {TileLayer::ground, &chosen});
}

PaletteTileRules::Placed PaletteTileRules::placedTile(PlacementGroup group, const LevelTile* chosen) const {
    switch (group) {
        case backgroundGroup:
            return chosen ? backgroundTileFor(*chosen) : Placed{TileLayer::ground, nullptr};
        case colliderGroup:
            return {TileLayer::collider, chosen ? colliderTileFor(*chosen) : nullptr};
        case cliffGroup:
            if (!chosen) return {TileLayer::collider, nullptr};
            return {isCliffFace(*chosen) ? TileLayer::cliffFace : TileLayer::cliffEdge, chosen};
    }
    return {};
}

// Serves the erasers of both the collider and the cliff group, so erasing in either removes walls,
// cliff faces and cliff edges together.
void PaletteTileRules::eraseColliderAndCliff(engine::CellCoord c) {
    if (colliderTilemap->has(c) || cliffFaceTilemap->has(c) || cliffEdgeTilemap->has(c)) {
        colliderTilemap->set(c, nullptr);
        cliffFaceTilemap->set(c, nullptr);
        cliffEdgeTilemap->set(c, nullptr);
    }
}

void PaletteTileRules::placeCollider(engine::CellCoord c, const LevelTile* chosen) {
    if (!chosen) {
        eraseColliderAndCliff(c);
        return;
    }
    // Writes the collider layer alone: ground, water and any cliff in the cell stay.
    colliderTilemap->set(c, colliderTileFor(*chosen));
}

// The replacement fields must be filled before painting starts; while one is null, its placeholder
// yields null and the cell would be written as empty.
const engine::TileAsset* PaletteTileRules::colliderTileFor(const LevelTile& chosen) const {
    switch (codeOf(chosen)) {
        case code(TileType::GreyWallRTPlaceholderTile):
            return greyWallRuleTile;
        case code(TileType::RedWallRTPlaceholderTile):
            return redWallRuleTile;
        case code(TileType::FencepostsRTPlaceholderTile):
            return fencepostsRuleTile;
        case code(TileType::FlameNormalATPlaceholderTile):
            return flameNormalAniTile;
        case code(TileType::FireplaceFullATPlaceholderTile):
            return fireplaceFullAniTile;
        default:
            return &chosen;
    }
}

void PaletteTileRules::placeCliff(engine::CellCoord c, const LevelTile* chosen) {
    if (!chosen) {
        eraseColliderAndCliff(c);
        return;
    }
    // A cliff edge never clears the water below it, a cliff face always does.
    if (isCliffFace(*chosen)) {
        // Ground under the face is kept. While the face stands, placeBackground lays nothing new
        // in this cell.
        liquidTilemap->set(c, nullptr);
        waterfallTilemap->set(c, nullptr);
        cliffFaceTilemap->set(c, chosen);
        return;
    }
    cliffEdgeTilemap->set(c, chosen);
}

}  // namespace game
